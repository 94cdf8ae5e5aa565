// The Progress script library: the bar window's position, range, step and text, the property
// table of the bar objects and the common functions. The window's position, range and step live
// only while its page is shown; without a window the window functions do nothing and report 0.
#include "scriptlib/objects/ProgressLibrary.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include <lua.hpp>

#include "controls/KoProgressCtrl.h"
#include "core/ScriptBinding.h"
#include "objects/ProgressObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindProgress, true>;

CKivoraProgressObject* FindBar(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraProgressObject>(L, pszName, kKindProgress);
}

// The 16-bit words the window's range is set with.
LPARAM RangeParam(int nLower, int nUpper)
{
    return MAKELPARAM(static_cast<WORD>(nLower & 0xFFFF), static_cast<WORD>(nUpper & 0xFFFF));
}

void RedrawNow(CKoProgressCtrl* pControl)
{
    ::RedrawWindow(pControl->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Finds the bar of argument 1 and, when it has a window, does the work with it; 0 or 1100.
template <class Work>
int OnBarWindow(lua_State* L, int nArgs, Work work)
{
    CallAppResetLastError(L);
    CheckArgCount(L, nArgs);
    CKivoraProgressObject* pBar = FindBar(L, GetStringArg(L, 1));
    if (pBar == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    if (CKoProgressCtrl* pControl = pBar->GetControl())
        work(pControl);
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int GetCurrentPos(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraProgressObject* pBar = FindBar(L, GetStringArg(L, 1));
    CKoProgressCtrl* pControl = pBar != nullptr ? pBar->GetControl() : nullptr;
    lua_pushnumber(L, pControl != nullptr ? pControl->GetPos() : -1);
    CallAppSetLastError(L, pBar != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int SetCurrentPos(lua_State* L)
{
    return OnBarWindow(L, 2, [L](CKoProgressCtrl* pControl) {
        const int nPosition = TruncateToInt(GetNumberArg(L, 2));
        pControl->SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPosition));
        int nLower = 0;
        int nUpper = 0;
        pControl->GetRange(nLower, nUpper);
        // A full bar shows at once.
        if (nPosition == nUpper)
            RedrawNow(pControl);
    });
}

int GetRange(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraProgressObject* pBar = FindBar(L, GetStringArg(L, 1));
    CKoProgressCtrl* pControl = pBar != nullptr ? pBar->GetControl() : nullptr;
    if (pControl == nullptr) {
        lua_pushnil(L);
    } else {
        int nLower = 0;
        int nUpper = 0;
        pControl->GetRange(nLower, nUpper);
        lua_newtable(L);
        SetTableNumber(L, "Begin", nLower);
        SetTableNumber(L, "End", nUpper);
    }
    CallAppSetLastError(L, pBar != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int SetRange(lua_State* L)
{
    return OnBarWindow(L, 3, [L](CKoProgressCtrl* pControl) {
        const int nLower = TruncateToInt(GetNumberArg(L, 2));
        const int nUpper = TruncateToInt(GetNumberArg(L, 3));
        pControl->SendMessage(PBM_SETRANGE, 0, RangeParam(nLower, nUpper));
    });
}

int SetStep(lua_State* L)
{
    return OnBarWindow(L, 2, [L](CKoProgressCtrl* pControl) {
        pControl->SendMessage(PBM_SETSTEP, static_cast<WPARAM>(TruncateToInt(GetNumberArg(L, 2))));
    });
}

int StepIt(lua_State* L)
{
    return OnBarWindow(L, 1, [](CKoProgressCtrl* pControl) { pControl->SendMessage(PBM_STEPIT); });
}

int SetText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    CKivoraProgressObject* pBar = FindBar(L, pszName);
    if (pBar == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    pBar->m_strText = pszText;
    if (CKoProgressCtrl* pControl = pBar->GetControl()) {
        pControl->m_strText = pBar->m_strText;
        RedrawNow(pControl);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int GetProperties(lua_State* L)
{
    CKivoraProgressObject* pBar = BeginGetProperties(L, FindBar);
    if (pBar == nullptr)
        return 1;
    lua_newtable(L);
    SetTableString(L, "Text", pBar->m_strText);
    PushFontProperties(L, pBar->m_font);
    SetTableNumber(L, "Style", pBar->m_nStyle);
    SetTableNumber(L, "Orientation", pBar->m_nOrientation);
    SetTableNumber(L, "MinRange", pBar->m_nMinRange);
    SetTableNumber(L, "MaxRange", pBar->m_nMaxRange);
    SetTableNumber(L, "Step", pBar->m_nStep);
    SetTableNumber(L, "UseCustomColors", pBar->m_bUseCustomColors ? 1 : 0);
    SetTableNumber(L, "BackgroundColor", pBar->m_crBackgroundColor);
    SetTableNumber(L, "BarColor", pBar->m_crBarColor);
    SetTableNumber(L, "TextColor", pBar->m_crTextColor);
    SetTableBoolean(L, "XPStyle", pBar->m_nXPStyle != 0);
    PushCommonProperties(L, pBar, kKeysVisible | kKeysTooltip);
    const CKoProgressCtrl* pControl = pBar->GetControl();
    SetTableWindowHandle(L, pControl);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// The bar's own keys; true when the key is one. bRebuild tells that the window must be built again.
bool ApplyBarKey(lua_State* L, CKivoraProgressObject* pBar, const CString& strKey, int nValue, bool& bRebuild)
{
    int nNumber = 0;
    bool bFlag = false;
    struct NumberKey {
        const char* pszKey;
        int* pField;
    };
    const NumberKey numbers[] = {{"MinRange", &pBar->m_nMinRange}, {"MaxRange", &pBar->m_nMaxRange}, {"Step", &pBar->m_nStep}};
    struct ColourKey {
        const char* pszKey;
        DWORD* pField;
    };
    const ColourKey colours[] = {{"BackgroundColor", &pBar->m_crBackgroundColor},
                                 {"BarColor", &pBar->m_crBarColor},
                                 {"TextColor", &pBar->m_crTextColor}};
    if (strKey == "Text") {
        CString strText;
        if (ReadTextValue(L, nValue, strText)) {
            pBar->m_strText = strText;
            bRebuild = true;
        }
        return true;
    }
    for (const NumberKey& key : numbers) {
        if (strKey == key.pszKey) {
            if (ReadNumberValue(L, nValue, nNumber)) {
                *key.pField = nNumber;
                bRebuild = true;
            }
            return true;
        }
    }
    for (const ColourKey& key : colours) {
        if (strKey == key.pszKey) {
            if (ReadColourValue(L, nValue, *key.pField))
                bRebuild = true;
            return true;
        }
    }
    if (strKey == "Style" || strKey == "Orientation") {
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1)) {
            (strKey == "Style" ? pBar->m_nStyle : pBar->m_nOrientation) = nNumber;
            bRebuild = true;
        }
        return true;
    }
    if (strKey == "UseCustomColors" || strKey == "XPStyle") {
        if (ReadBooleanValue(L, nValue, bFlag)) {
            if (strKey == "XPStyle")
                pBar->m_nXPStyle = bFlag ? 1 : 0;
            else
                pBar->m_bUseCustomColors = bFlag;
            bRebuild = true;
        }
        return true;
    }
    return false;
}

int SetProperties(lua_State* L)
{
    CKivoraProgressObject* pBar = BeginSetProperties(L, FindBar);
    if (pBar == nullptr)
        return 0;
    const bool bRedraw = IsObjectRedrawEnabled(*pBar);
    const CRect rectBefore = pBar->m_rect;
    bool bRebuild = false;
    {
        CCommonPropertyWriter writer(pBar, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            bool bFontChanged = false;
            if (writer.Apply(L, pszKey, nValue))
                return;
            if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pBar->m_font, bFontChanged))
                bRebuild = bRebuild || bFontChanged;
            else
                ApplyBarKey(L, pBar, pszKey, nValue, bRebuild);
        });
        if (writer.IsRectChanged())
            pBar->RememberLayout();
    }
    if (bRedraw) {
        if (rectBefore != pBar->m_rect)
            RedrawObjectRect(*pBar, rectBefore);
        // The next paint builds the window from the new settings; a moved one only moves.
        if (bRebuild)
            pBar->ReleaseWindow();
        else if (CKoProgressCtrl* pControl = pBar->GetControl())
            pControl->PlaceAt(pBar->m_rect);
        RedrawObjectRect(*pBar, pBar->m_rect);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

}  // namespace

const luaL_Reg g_ProgressLibrary[] = {
    {"GetCurrentPos", GetCurrentPos},
    {"GetRange", GetRange},
    {"GetText", Common::GetText},
    {"SetCurrentPos", SetCurrentPos},
    {"SetRange", SetRange},
    {"SetStep", SetStep},
    {"SetText", SetText},
    {"StepIt", StepIt},
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
    {"GetSize", Common::GetSize},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"SetPos", Common::SetPos},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisible},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
