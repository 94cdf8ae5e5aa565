// The Progress script library: project scripts drive the progress bars of pages and dialogs (the
// bar window's position, range, step and text), read or set their property tables and move, show
// and enable them. The window's position, range and step live
// only while its page is shown; without a window the window functions do nothing and report 0.
#include "scriptlib/objects/ProgressLibrary.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include <lua.hpp>

#include "controls/KoProgressCtrl.h"
#include "core/LibraryCall.h"
#include "objects/ProgressObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindProgress, true>;

// The bar of argument 1; null when the container has none.
CKivoraProgressObject* FindBar(CScriptArgs args)
{
    // The name in argument 1 is looked up together with kKindProgress, so a null result covers
    // both a missing name and a name that belongs to an object of another kind.
    return args.Object<CKivoraProgressObject>(args.Text(1), kKindProgress);
}

// The 16-bit words the window's range is set with.
LPARAM RangeParam(int nLower, int nUpper)
{
    // Each bound keeps only its low 16 bits: the lower bound becomes the low word and the upper
    // bound the high word, which is how PBM_SETRANGE reads them. For example, bounds 0 and 70000
    // become the words 0 and 4464, because 70000 - 65536 = 4464.
    return MAKELPARAM(static_cast<WORD>(nLower & 0xFFFF), static_cast<WORD>(nUpper & 0xFFFF));
}

template <class Work>
int OnBarWindow(CScriptArgs args, Work work)
{
    // Runs the work on the bar's CKoProgressCtrl through the shared OnObjectControl helper, so
    // each window function below only says what to do to the control.
    return OnObjectControl<CKivoraProgressObject, kKindProgress>(args, work);
}

int GetCurrentPos(lua_State* L, CScriptArgs args)
{
    CKivoraProgressObject* pBar = FindBar(args);
    if (pBar == nullptr)
        return kStatusObjectNotFound;
    CKoProgressCtrl* pControl = pBar->GetControl();
    // Without a window the position reads as -1 rather than failing, and the status stays success.
    lua_pushnumber(L, pControl != nullptr ? pControl->GetPos() : -1);
    return kStatusSuccess;
}

int SetCurrentPos(lua_State*, CScriptArgs args)
{
    // Argument 2, read as an integer, goes straight to the control; the control's range is not
    // checked here.
    return OnBarWindow(args, [args](CKoProgressCtrl* pControl) { pControl->SetPos(args.Integer(2)); });
}

// Nil without a window.
int GetRange(lua_State* L, CScriptArgs args)
{
    CKivoraProgressObject* pBar = FindBar(args);
    if (pBar == nullptr)
        return kStatusObjectNotFound;
    CKoProgressCtrl* pControl = pBar->GetControl();
    // Success with nothing pushed: this is the no-window case that the comment above calls nil.
    if (pControl == nullptr)
        return kStatusSuccess;
    int nLower = 0;
    int nUpper = 0;
    pControl->GetRange(nLower, nUpper);
    // The range comes back as a table, for example {Begin = 0, End = 100}, not as two return
    // values.
    lua_newtable(L);
    SetTableNumber(L, "Begin", nLower);
    SetTableNumber(L, "End", nUpper);
    return kStatusSuccess;
}

int SetRange(lua_State*, CScriptArgs args)
{
    return OnBarWindow(args, [args](CKoProgressCtrl* pControl) {
        // Arguments 2 and 3 are the lower and upper bounds, packed by RangeParam.
        pControl->SendMessage(PBM_SETRANGE, 0, RangeParam(args.Integer(2), args.Integer(3)));
    });
}

int SetStep(lua_State*, CScriptArgs args)
{
    return OnBarWindow(args, [args](CKoProgressCtrl* pControl) {
        // Sets the amount that StepIt adds; the value is passed unchecked as the WPARAM.
        pControl->SendMessage(PBM_SETSTEP, static_cast<WPARAM>(args.Integer(2)));
    });
}

int StepIt(lua_State*, CScriptArgs args)
{
    // PBM_STEPIT adds the current step to the position; when the position passes the maximum, the
    // common control starts it again from the beginning.
    return OnBarWindow(args, [](CKoProgressCtrl* pControl) { pControl->SendMessage(PBM_STEPIT); });
}

int SetText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    // SetText does not go through OnBarWindow, so it works whether or not the bar has a window.
    CKivoraProgressObject* pBar = args.Object<CKivoraProgressObject>(pszName, kKindProgress);
    if (pBar == nullptr)
        return kStatusObjectNotFound;
    pBar->SetText(pszText);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraProgressObject* pBar = FindBar(args);
    if (pBar == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    SetTableString(L, "Text", pBar->m_strText);
    PushFontProperties(L, pBar->m_font);
    SetTableNumber(L, "Style", pBar->m_nStyle);
    SetTableNumber(L, "Orientation", pBar->m_nOrientation);
    SetTableNumber(L, "MinRange", pBar->m_nMinRange);
    SetTableNumber(L, "MaxRange", pBar->m_nMaxRange);
    SetTableNumber(L, "Step", pBar->m_nStep);
    // UseCustomColors is reported as 1 or 0 while XPStyle below is a boolean; ApplyBarKey reads
    // both keys with ReadBooleanValue.
    SetTableNumber(L, "UseCustomColors", pBar->m_bUseCustomColors ? 1 : 0);
    SetTableNumber(L, "BackgroundColor", pBar->m_crBackgroundColor);
    SetTableNumber(L, "BarColor", pBar->m_crBarColor);
    SetTableNumber(L, "TextColor", pBar->m_crTextColor);
    SetTableBoolean(L, "XPStyle", pBar->m_nXPStyle != 0);
    PushCommonProperties(L, pBar, kKeysVisible | kKeysTooltip);
    const CKoProgressCtrl* pControl = pBar->GetControl();
    // The control pointer is null while the page is not shown; SetTableWindowHandle receives it
    // either way.
    SetTableWindowHandle(L, pControl);
    return kStatusSuccess;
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
    // Each of these tables pairs a key with the field it writes, so the loops below share one
    // read-and-store path for numbers and one for colours.
    const NumberKey numbers[] = {{"MinRange", &pBar->m_nMinRange}, {"MaxRange", &pBar->m_nMaxRange}, {"Step", &pBar->m_nStep}};
    struct ColourKey {
        const char* pszKey;
        DWORD* pField;
    };
    const ColourKey colours[] = {{"BackgroundColor", &pBar->m_crBackgroundColor},
                                 {"BarColor", &pBar->m_crBarColor},
                                 {"TextColor", &pBar->m_crTextColor}};
    // A key that matches returns true even when its value has the wrong type; the field and
    // bRebuild are then left as they were.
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
            // Range and step are stored without checking, for example MinRange greater than
            // MaxRange. The window picks them up when it is built again.
            if (ReadNumberValue(L, nValue, nNumber)) {
                *key.pField = nNumber;
                bRebuild = true;
            }
            return true;
        }
    }
    for (const ColourKey& key : colours) {
        if (strKey == key.pszKey) {
            // ReadColourValue writes the field itself, and bRebuild follows its result.
            if (ReadColourValue(L, nValue, *key.pField))
                bRebuild = true;
            return true;
        }
    }
    if (strKey == "Style" || strKey == "Orientation") {
        // Only 0 and 1 are accepted; for example Style = 2 is read, then ignored, and the key
        // still counts as handled.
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
    // This result is not used by SetProperties, so an unknown key is silently ignored.
    return false;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraProgressObject* pBar = args.Object<CKivoraProgressObject>(pszName, kKindProgress);
    if (pBar == nullptr)
        return kStatusObjectNotFound;
    // The redraw flag and the old rectangle are captured before any key is applied, so the area
    // the bar used to cover can be repainted afterwards.
    const bool bRedraw = IsObjectRedrawEnabled(*pBar);
    const CRect rectBefore = pBar->m_rect;
    bool bRebuild = false;
    CCommonPropertyWriter writer(pBar, kKeysVisible | kKeysTooltip, nullptr, nullptr);
    // Each entry first tries the common writer, then the font keys, and only then the bar's own
    // keys, so a common key never reaches ApplyBarKey.
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
        bool bFontChanged = false;
        if (writer.Apply(L, pszKey, nValue))
            return;
        if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pBar->m_font, bFontChanged))
            bRebuild = bRebuild || bFontChanged;
        else
            ApplyBarKey(L, pBar, pszKey, nValue, bRebuild);
    });
    // The layout is remembered whenever the rectangle changed, even when redrawing is off.
    if (writer.IsRectChanged())
        pBar->RememberLayout();
    if (bRedraw) {
        // A moved or resized bar first repaints its old area, so it leaves no trace there.
        if (rectBefore != pBar->m_rect)
            RedrawObjectRect(*pBar, rectBefore);
        // The next paint builds the window from the new settings; a moved one only moves.
        if (bRebuild)
            pBar->ReleaseWindow();
        else if (CKoProgressCtrl* pControl = pBar->GetControl())
            pControl->PlaceAt(pBar->m_rect);
        // The new area is always repainted when redrawing is on, whether the window was released
        // or only moved.
        RedrawObjectRect(*pBar, pBar->m_rect);
    }
    return kStatusSuccess;
}

}  // namespace

// GetText and the position, size, visibility and enabled entries are the shared CommonFunctions
// for progress objects. The other entries wrap this file's functions in LibraryFunction with an
// argument count and, for most getters, a push helper.
const luaL_Reg g_ProgressLibrary[] = {
    {"GetCurrentPos", LibraryFunction<GetCurrentPos, 1, PushMinusOne>},
    {"GetRange", LibraryFunction<GetRange, 1, PushNil>},
    {"GetText", Common::GetText},
    {"SetCurrentPos", LibraryFunction<SetCurrentPos, 2>},
    {"SetRange", LibraryFunction<SetRange, 3>},
    {"SetStep", LibraryFunction<SetStep, 2>},
    {"SetText", LibraryFunction<SetText, 2>},
    {"StepIt", LibraryFunction<StepIt, 1>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {"GetSize", Common::GetSize},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"SetPos", Common::SetPos},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisible},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
