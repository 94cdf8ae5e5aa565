// The Flash script library: project scripts load, play, stop and seek the movies of the Flash
// objects of pages and dialogs, read and set their variables, call their functions, read or set
// their property tables and move, show and enable them. The functions that work on the player control do nothing and report 0
// while the object has no live control; a control call the control refuses reports 1115 with the
// function's failure result. No control error goes past a function of the library.
#include "scriptlib/objects/FlashLibrary.h"

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/LibraryCall.h"
#include "objects/FlashObject.h"
#include "objects/HostedControl.h"
#include "objects/ShockwaveFlash_win.h"
#include "platform/activex/dispexception.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindFlash, true>;

CKivoraFlashObject* FindFlash(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraFlashObject>(pszName, kKindFlash);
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

int Load(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszFile = args.Text(2);
    // The flags count as given wherever their position exists: an explicit nil is a wrong type.
    const bool bPlay = args.BooleanIfGiven(3, false);
    const bool bLoop = args.BooleanIfGiven(4, false);
    CKivoraFlashObject* pFlash = FindFlash(args, pszName);
    if (pFlash == nullptr)
        return kStatusObjectNotFound;
    const CString strPath = ResolveRelativePath(pszFile);
    return CallControl([&] { pFlash->LoadMovie(strPath, bPlay, bLoop); }) ? kStatusSuccess : kStatusControlCallFailed;
}

// Play and Stop: one control method without arguments.
template <void (CShockwaveFlash::*Method)()>
int CallMethod(lua_State*, CScriptArgs args)
{
    return OnControl(FindFlash(args, args.Text(1)), [](CShockwaveFlash& c) { (c.*Method)(); });
}

int Seek(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nType = args.Integer(2);
    const int nFrames = args.IntegerIfPresent(3, 0);
    CKivoraFlashObject* pFlash = FindFlash(args, pszName);
    bool bUnknownType = false;
    const int nStatus = OnControl(pFlash, [&](CShockwaveFlash& c) {
        const int nTotal = c.GetTotalFrames();
        const int nCurrent = c.CurrentFrame();
        const FlashSeekStep step = PlanFlashSeek(nType, nTotal, nCurrent, nFrames);
        if (step.action == FlashSeekStep::Rewind)
            c.Rewind();
        else if (step.action == FlashSeekStep::GoToFrame)
            c.GotoFrame(step.nFrame);
        bUnknownType = step.action == FlashSeekStep::UnknownType;
    });
    return nStatus == kStatusSuccess && bUnknownType ? kStatusFlashUnknownSeekType : nStatus;
}

// -1 without a control.
int GetState(lua_State* L, CScriptArgs args)
{
    long nState = -1;
    const int nStatus = OnControl(FindFlash(args, args.Text(1)), [&](CShockwaveFlash& c) { nState = c.GetReadyState(); });
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, nState);
    return nStatus;
}

// Empty without a control.
int GetFilename(lua_State* L, CScriptArgs args)
{
    CKivoraFlashObject* pFlash = FindFlash(args, args.Text(1));
    if (pFlash == nullptr)
        return kStatusObjectNotFound;
    if (pFlash->GetLiveControl() != nullptr)
        PushText(L, pFlash->GetResolvedFile());
    return kStatusSuccess;
}

// GetFlashVariable and CallFunction: one text in, the control's text out; empty without a control
// or when the call fails.
template <CString (CShockwaveFlash::*Method)(LPCSTR)>
int CallForText(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    CKivoraFlashObject* pFlash = FindFlash(args, pszName);
    CString strResult;
    const int nStatus = OnControl(pFlash, [&](CShockwaveFlash& c) { strResult = (c.*Method)(pszText); });
    if (nStatus == kStatusSuccess)
        PushText(L, strResult);
    return nStatus;
}

int SetFlashVariable(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszVariable = args.Text(2);
    const char* pszValue = args.Text(3);
    return OnControl(FindFlash(args, pszName), [&](CShockwaveFlash& c) { c.SetVariable(pszVariable, pszValue); });
}

int SetReturnValue(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszValue = args.Text(2);
    return OnControl(FindFlash(args, pszName), [&](CShockwaveFlash& c) { c.SetReturnValue(pszValue); });
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraFlashObject* pFlash = FindFlash(args, args.Text(1));
    if (pFlash == nullptr)
        return kStatusObjectNotFound;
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
    return kStatusSuccess;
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

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraFlashObject* pFlash = FindFlash(args, pszName);
    if (pFlash == nullptr)
        return kStatusObjectNotFound;
    const bool bRedraw = IsObjectRedrawEnabled(*pFlash);
    const CRect rectBefore = pFlash->m_rect;
    FlashMarks marks;
    bool bRectChanged = false;
    {
        CCommonPropertyWriter writer(pFlash, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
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
    return marks.bCallFailed ? kStatusControlCallFailed : kStatusSuccess;
}

}  // namespace

const luaL_Reg g_FlashLibrary[] = {
    {"CallFunction", LibraryFunction<CallForText<&CShockwaveFlash::CallFunction>, 2, PushEmptyText>},
    {"GetFilename", LibraryFunction<GetFilename, 1, PushEmptyText>},
    {"GetFlashVariable", LibraryFunction<CallForText<&CShockwaveFlash::GetVariable>, 2, PushEmptyText>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetState", LibraryFunction<GetState, 1, PushMinusOne>},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"Load", LibraryFunction<Load, 2>},
    {"Play", LibraryFunction<CallMethod<&CShockwaveFlash::Play>, 1>},
    {"Stop", LibraryFunction<CallMethod<&CShockwaveFlash::Stop>, 1>},
    {"Seek", LibraryFunction<Seek, 2>},
    {"SetEnabled", Common::SetEnabled},
    {"SetFlashVariable", LibraryFunction<SetFlashVariable, 3>},
    {"SetPos", Common::SetPos},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {"SetReturnValue", LibraryFunction<SetReturnValue, 2>},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisible},
    {nullptr, nullptr},
};
