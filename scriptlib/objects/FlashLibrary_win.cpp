// The Flash script library. The functions that work on the player control do nothing and report 0
// while the object has no live control; a control call the control refuses reports 1115 with the
// function's failure result. No control error goes past a function of the library.
#include "scriptlib/objects/FlashLibrary.h"

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/ScriptBinding.h"
#include "objects/FlashObject.h"
#include "objects/HostedControl.h"
#include "objects/ShockwaveFlash_win.h"
#include "platform/activex/dispexception.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindFlash, true>;

CKivoraFlashObject* FindFlash(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraFlashObject>(L, pszName, kKindFlash);
}

// Runs control calls; false when the control refused one. No script runs in between that could
// raise a script error past the handler (events the control fires run in protected mode).
template <class Calls>
bool CallControl(Calls calls)
{
    try {
        calls();
        return true;
    } catch (const COleDispatchException&) {
        return false;
    }
}

// The work of a function on the object's live control: 1100 for a missing object, 0 without a
// control (the work does not run), 1115 when a control call of the work failed, else 0.
template <class Work>
int OnControl(CKivoraFlashObject* pFlash, Work work)
{
    if (pFlash == nullptr)
        return kStatusObjectNotFound;
    CShockwaveFlash* pControl = pFlash->GetLiveControl();
    if (pControl == nullptr)
        return kStatusSuccess;
    return CallControl([&] { work(*pControl); }) ? kStatusSuccess : kStatusControlCallFailed;
}

int Load(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszFile = GetStringArg(L, 2);
    // The flags count as given wherever their position exists: an explicit nil is a wrong type.
    const bool bPlay = lua_gettop(L) >= 3 ? GetBooleanArg(L, 3) : false;
    const bool bLoop = lua_gettop(L) >= 4 ? GetBooleanArg(L, 4) : false;
    CKivoraFlashObject* pFlash = FindFlash(L, pszName);
    int nStatus = kStatusObjectNotFound;
    if (pFlash != nullptr) {
        const CString strPath = ResolveRelativePath(pszFile);
        nStatus = CallControl([&] { pFlash->LoadMovie(strPath, bPlay, bLoop); }) ? kStatusSuccess
                                                                                 : kStatusControlCallFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Play and Stop: one control method without arguments.
template <void (CShockwaveFlash::*Method)()>
int CallMethod(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraFlashObject* pFlash = FindFlash(L, GetStringArg(L, 1));
    CallAppSetLastError(L, OnControl(pFlash, [](CShockwaveFlash& c) { (c.*Method)(); }));
    return 0;
}

int Seek(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nType = IntArg(L, 2);
    const int nFrames = IsArgPresent(L, 3) ? IntArg(L, 3) : 0;
    CKivoraFlashObject* pFlash = FindFlash(L, pszName);
    bool bUnknownType = false;
    int nStatus = OnControl(pFlash, [&](CShockwaveFlash& c) {
        const int nTotal = c.GetTotalFrames();
        const int nCurrent = c.CurrentFrame();
        const FlashSeekStep step = PlanFlashSeek(nType, nTotal, nCurrent, nFrames);
        if (step.action == FlashSeekStep::Rewind)
            c.Rewind();
        else if (step.action == FlashSeekStep::GoToFrame)
            c.GotoFrame(step.nFrame);
        bUnknownType = step.action == FlashSeekStep::UnknownType;
    });
    if (nStatus == kStatusSuccess && bUnknownType)
        nStatus = kStatusFlashUnknownSeekType;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetState(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraFlashObject* pFlash = FindFlash(L, GetStringArg(L, 1));
    long nState = -1;
    const int nStatus = OnControl(pFlash, [&](CShockwaveFlash& c) { nState = c.GetReadyState(); });
    CallAppSetLastError(L, nStatus);
    lua_pushnumber(L, nStatus == kStatusSuccess ? nState : -1);
    return 1;
}

int GetFilename(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraFlashObject* pFlash = FindFlash(L, GetStringArg(L, 1));
    const bool bLive = pFlash != nullptr && pFlash->GetLiveControl() != nullptr;
    PushText(L, bLive ? pFlash->GetResolvedFile() : CString());
    CallAppSetLastError(L, pFlash != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

// GetFlashVariable and CallFunction: one text in, the control's text out; empty without a control
// or when the call fails.
template <CString (CShockwaveFlash::*Method)(LPCSTR)>
int CallForText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    CKivoraFlashObject* pFlash = FindFlash(L, pszName);
    CString strResult;
    const int nStatus = OnControl(pFlash, [&](CShockwaveFlash& c) { strResult = (c.*Method)(pszText); });
    CallAppSetLastError(L, nStatus);
    PushText(L, nStatus == kStatusSuccess ? strResult : CString());
    return 1;
}

int SetFlashVariable(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const char* pszVariable = GetStringArg(L, 2);
    const char* pszValue = GetStringArg(L, 3);
    CKivoraFlashObject* pFlash = FindFlash(L, pszName);
    CallAppSetLastError(L, OnControl(pFlash, [&](CShockwaveFlash& c) { c.SetVariable(pszVariable, pszValue); }));
    return 0;
}

int SetReturnValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszValue = GetStringArg(L, 2);
    CKivoraFlashObject* pFlash = FindFlash(L, pszName);
    CallAppSetLastError(L, OnControl(pFlash, [&](CShockwaveFlash& c) { c.SetReturnValue(pszValue); }));
    return 0;
}

int GetProperties(lua_State* L)
{
    CKivoraFlashObject* pFlash = BeginGetProperties(L, FindFlash);
    if (pFlash == nullptr)
        return 1;
    CShockwaveFlash* pLive = pFlash->GetLiveControl();
    lua_newtable(L);
    if (pLive != nullptr)
        SetTableString(L, "FlashFile", pFlash->GetResolvedFile());
    SetTableNumber(L, "Alignment", pFlash->m_nAlignment);
    SetTableNumber(L, "Menu", pFlash->m_nMenu != 0 ? 1 : 0);
    SetTableNumber(L, "Quality", pFlash->m_nQuality);
    SetTableNumber(L, "ScalingMode", pFlash->m_nScalingMode);
    SetTableBoolean(L, "OverrideBackground", pFlash->m_nOverrideBackground != 0);
    SetTableNumber(L, "BGOverrideColor", pFlash->m_crBGOverrideColor);
    SetTableBoolean(L, "DeviceFont", pFlash->m_nDeviceFont != 0);
    SetTableBoolean(L, "AutoStart", pFlash->m_nAutoStart != 0);
    SetTableBoolean(L, "Loop", pFlash->m_nLoop != 0);
    PushCommonProperties(L, pFlash, kKeysVisible | kKeysTooltip);
    const CShockwaveFlash* pControl = pFlash->GetControl();
    SetTableWindowHandle(L, pControl);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// What the Flash keys of a property table marked for after the visit.
struct FlashMarks {
    bool bMovie = false;
    bool bBackground = false;
    bool bCallFailed = false;
};

// The Flash keys; true when the key is one. Most reach the object only while it has a control,
// which takes them at once.
bool ApplyFlashKey(lua_State* L, CKivoraFlashObject* pFlash, const CString& strKey, int nValue, FlashMarks& marks)
{
    CShockwaveFlash* pControl = pFlash->GetLiveControl();
    const auto call = [&](auto work) {
        if (pControl != nullptr && !CallControl([&] { work(*pControl); }))
            marks.bCallFailed = true;
    };
    int nNumber = 0;
    bool bFlag = false;
    DWORD crColour = 0;
    CString strText;
    if (strKey == "FlashFile") {
        if (ReadTextValue(L, nValue, strText)) {
            pFlash->m_strFlashFile = ResolveRelativePath(strText);
            marks.bMovie = true;
        }
    } else if (strKey == "Alignment") {
        if (ReadNumberValue(L, nValue, nNumber)) {
            pFlash->m_nAlignment = nNumber;
            call([&](CShockwaveFlash& c) { c.SetAlignMode(FlashAlignMode(nNumber)); });
        }
    } else if (strKey == "Menu") {
        if (ReadNumberValue(L, nValue, nNumber)) {
            pFlash->m_nMenu = nNumber != 0 ? 1 : 0;
            call([&](CShockwaveFlash& c) { c.SetMenu(nNumber != 0); });
        }
    } else if (strKey == "Quality") {
        const char* pszQuality = nullptr;
        if (pControl != nullptr && ReadNumberValue(L, nValue, nNumber) &&
            (pszQuality = FlashQualityText(nNumber)) != nullptr) {
            if (CallControl([&] { pControl->SetQuality2(pszQuality); }))
                pFlash->m_nQuality = nNumber;  // a refused quality is not the control's
            else
                marks.bCallFailed = true;
        }
    } else if (strKey == "ScalingMode") {
        if (pControl != nullptr && ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2) {
            pFlash->m_nScalingMode = nNumber;
            call([&](CShockwaveFlash& c) { c.SetScaleMode(nNumber); });
        }
    } else if (strKey == "OverrideBackground") {
        if (pControl != nullptr && ReadBooleanValue(L, nValue, bFlag)) {
            pFlash->m_nOverrideBackground = bFlag ? 1 : 0;
            marks.bBackground = true;
        }
    } else if (strKey == "BGOverrideColor") {
        if (pControl != nullptr && ReadColourValue(L, nValue, crColour)) {
            pFlash->m_crBGOverrideColor = crColour;
            marks.bBackground = true;
        }
    } else if (strKey == "DeviceFont") {
        if (pControl != nullptr && ReadBooleanValue(L, nValue, bFlag)) {
            pFlash->m_nDeviceFont = bFlag ? 1 : 0;
            call([&](CShockwaveFlash& c) { c.SetDeviceFont(bFlag); });
        }
    } else if (strKey == "AutoStart") {
        if (pControl != nullptr && ReadBooleanValue(L, nValue, bFlag))
            pFlash->m_nAutoStart = bFlag ? 1 : 0;
    } else if (strKey == "Loop") {
        if (pControl != nullptr && ReadBooleanValue(L, nValue, bFlag)) {
            pFlash->m_nLoop = bFlag ? 1 : 0;
            call([&](CShockwaveFlash& c) { c.SetLoop(bFlag); });
        }
    } else {
        return false;
    }
    return true;
}

int SetProperties(lua_State* L)
{
    CKivoraFlashObject* pFlash = BeginSetProperties(L, FindFlash);
    if (pFlash == nullptr)
        return 0;
    const bool bRedraw = IsObjectRedrawEnabled(*pFlash);
    const CRect rectBefore = pFlash->m_rect;
    FlashMarks marks;
    bool bRectChanged = false;
    {
        CCommonPropertyWriter writer(pFlash, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            if (!writer.Apply(L, pszKey, nValue))
                ApplyFlashKey(L, pFlash, pszKey, nValue, marks);
        });
        bRectChanged = writer.IsRectChanged();
    }
    if (CShockwaveFlash* pControl = pFlash->GetLiveControl(); pControl != nullptr && bRectChanged)
        pControl->MoveWindow(pFlash->m_rect.left, pFlash->m_rect.top, pFlash->m_rect.Width(),
                             pFlash->m_rect.Height(), TRUE);
    // Without redraw the control takes the new movie itself; with redraw a new control is made
    // from the settings below.
    if (marks.bMovie && !bRedraw && !CallControl([&] { pFlash->ApplyMovie(); }))
        marks.bCallFailed = true;
    if (marks.bBackground && !CallControl([&] { pFlash->ApplyBackground(); }))
        marks.bCallFailed = true;
    if (bRedraw) {
        if (bRectChanged)
            RedrawObjectRect(*pFlash, rectBefore);
        if (marks.bMovie)
            pFlash->ReleaseWindow();
        RedrawObjectRect(*pFlash, pFlash->m_rect);
    }
    if (bRectChanged)
        pFlash->RememberLayout();
    CallAppSetLastError(L, marks.bCallFailed ? kStatusControlCallFailed : kStatusSuccess);
    return 0;
}

}  // namespace

const luaL_Reg g_FlashLibrary[] = {
    {"CallFunction", CallForText<&CShockwaveFlash::CallFunction>},
    {"GetFilename", GetFilename},
    {"GetFlashVariable", CallForText<&CShockwaveFlash::GetVariable>},
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"GetSize", Common::GetSize},
    {"GetState", GetState},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"Load", Load},
    {"Play", CallMethod<&CShockwaveFlash::Play>},
    {"Stop", CallMethod<&CShockwaveFlash::Stop>},
    {"Seek", Seek},
    {"SetEnabled", Common::SetEnabled},
    {"SetFlashVariable", SetFlashVariable},
    {"SetPos", Common::SetPos},
    {"SetProperties", SetProperties},
    {"SetReturnValue", SetReturnValue},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisible},
    {nullptr, nullptr},
};
