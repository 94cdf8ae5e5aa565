/*
 * Converts a dialog definition to and from a script property table. PushDialogProperties builds a
 * fresh table with one field per property. ReadDialogProperties copies each usable field into the
 * definition, then compares the result with snapshots taken beforehand to report what the window
 * showing it must refresh. Each reader pushes one field, converts it only when its type fits and
 * pops it, so the stack is left as it was found.
 */
#include "services/DialogProperties.h"

#include <cstdint>

#include <lua.hpp>

#include "objects/MenuDialog.h"
#include "scriptlib/objects/ObjectPropertyValues.h"

namespace {

// Each reader leaves the field alone unless the key holds a value of its type.
void ReadInt(lua_State* L, int nIndex, const char* pszKey, int& nField, bool* pGiven = nullptr)
{
    PushField(L, nIndex, pszKey);
    if (lua_type(L, -1) == LUA_TNUMBER || (lua_type(L, -1) == LUA_TSTRING && lua_isnumber(L, -1))) {
        const double d = lua_tonumber(L, -1);
        // Truncates toward zero and clamps to the int range, and NaN (d != d) gives 0. Example:
        // 3.9 gives 3, -3.9 gives -3 and 5e9 gives 2147483647.
        nField = d != d ? 0 : d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? static_cast<int>(-2147483647 - 1) : static_cast<int>(d);
        if (pGiven != nullptr)
            *pGiven = true;
    }
    lua_pop(L, 1);
}

// The cast goes through long long, so negative numbers wrap instead of failing. Example: -1
// becomes 0xFFFFFFFF, and 4294967297 (2^32 + 1) becomes 1.
void ReadColor(lua_State* L, int nIndex, const char* pszKey, DWORD& nField)
{
    PushField(L, nIndex, pszKey);
    if (lua_type(L, -1) == LUA_TNUMBER || (lua_type(L, -1) == LUA_TSTRING && lua_isnumber(L, -1))) {
        const double d = lua_tonumber(L, -1);
        // The low 32 bits of the truncated number; out of range or not a number gives 0.
        nField = (d == d && d > -9.2e18 && d < 9.2e18) ? static_cast<DWORD>(static_cast<std::uint32_t>(static_cast<unsigned long long>(static_cast<long long>(d)))) : 0;
    }
    lua_pop(L, 1);
}

void ReadText(lua_State* L, int nIndex, const char* pszKey, CString& strField)
{
    PushField(L, nIndex, pszKey);
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
        size_t nLength = 0;
        const char* psz = lua_tolstring(L, -1, &nLength);
        // The text is built from a pointer and a length, so embedded NUL bytes survive, and a
        // number arrives in its string form.
        strField = CString(psz, static_cast<int>(nLength));
    }
    lua_pop(L, 1);
}

template <class T>
void ReadFlag(lua_State* L, int nIndex, const char* pszKey, T& field, bool* pGiven = nullptr)
{
    PushField(L, nIndex, pszKey);
    // Only a real boolean counts, so 0, 1 or the text "true" leave the field unchanged; whatever
    // type the field has, it receives 1 or 0.
    if (lua_type(L, -1) == LUA_TBOOLEAN) {
        field = static_cast<T>(lua_toboolean(L, -1) ? 1 : 0);
        if (pGiven != nullptr)
            *pGiven = true;
    }
    lua_pop(L, 1);
}

void SetNumber(lua_State* L, const char* pszKey, double d)
{
    lua_pushnumber(L, d);
    // Index -2 is the table under the value just pushed; lua_setfield pops that value and leaves
    // the table on top.
    lua_setfield(L, -2, pszKey);
}

void SetText(lua_State* L, const char* pszKey, const CString& str)
{
    lua_pushlstring(L, str.GetString(), static_cast<size_t>(str.GetLength()));
    lua_setfield(L, -2, pszKey);
}

void SetFlag(lua_State* L, const char* pszKey, bool b)
{
    lua_pushboolean(L, b ? 1 : 0);
    lua_setfield(L, -2, pszKey);
}

}  // namespace

void PushDialogProperties(lua_State* L, const CKivoraMenuDialog& dialog, const CString& strImagePath)
{
    if (L == nullptr)
        return;
    // Preallocates 19 slots, one for each field set below; the table stays on the stack for the
    // caller.
    lua_createtable(L, 0, 19);
    SetNumber(L, "Width", dialog.m_nWidth);
    SetNumber(L, "Height", dialog.m_nHeight);
    SetText(L, "DialogTitle", dialog.m_strDialogTitle);
    SetNumber(L, "DialogStyle", dialog.m_nDialogStyle);
    SetFlag(L, "FitCustomMaskToWindow", dialog.m_nFitCustomMaskToWindow != 0);
    SetText(L, "CustomMask", dialog.m_strCustomMask);
    SetFlag(L, "Movable", dialog.m_nMovable != 0);
    SetFlag(L, "UseCustomIcon", dialog.m_nUseCustomIcon != 0);
    SetText(L, "CustomIcon", dialog.m_strCustomIcon);
    SetFlag(L, "AlwaysOnTop", dialog.m_nAlwaysOnTop != 0);
    SetFlag(L, "Resizable", dialog.m_nResizable != 0);
    SetNumber(L, "MinWidth", dialog.m_nMinWidth);
    SetNumber(L, "MinHeight", dialog.m_nMinHeight);
    SetFlag(L, "UseCustomSettings", dialog.m_bUseCustomSettings);
    SetNumber(L, "BackgroundType", dialog.m_nBackgroundType);
    SetNumber(L, "BackgroundColor", static_cast<double>(dialog.m_BackgroundColor));
    SetNumber(L, "GradientColorTop", static_cast<double>(dialog.m_GradientColorTop));
    // This reads back the path passed in, not m_strImageFilename as stored. A table passed back
    // unchanged therefore stores that path, and it reports bImage when the path differs from the
    // stored one.
    SetText(L, "ImageFilename", strImagePath);
    SetNumber(L, "ImageStretchMode", dialog.m_nImageStretchMode);
}

DialogPropertyChanges ReadDialogProperties(lua_State* L, int nIndex, CKivoraMenuDialog& dialog)
{
    // The index is made absolute because each reader pushes a value, which would make a relative
    // index such as -1 point at that value instead of the table. Example: with 3 items on the
    // stack, -1 becomes 3.
    nIndex = nIndex < 0 ? lua_gettop(L) + nIndex + 1 : nIndex;
    DialogPropertyChanges changes;
    changes.nOldWidth = dialog.m_nWidth;
    changes.nOldHeight = dialog.m_nHeight;
    const CString strOldTitle = dialog.m_strDialogTitle;
    const int nOldStyle = dialog.m_nDialogStyle;
    const int nOldUseIcon = dialog.m_nUseCustomIcon;
    const CString strOldIcon = dialog.m_strCustomIcon;
    const int nOldResizable = dialog.m_nResizable;
    const int nOldStretch = dialog.m_nImageStretchMode;
    const CString strOldImage = dialog.m_strImageFilename;
    const CString strOldMask = dialog.m_strCustomMask;
    const int nOldFit = dialog.m_nFitCustomMaskToWindow;
    const bool bOldCustom = dialog.m_bUseCustomSettings;

    ReadInt(L, nIndex, "Width", dialog.m_nWidth);
    ReadInt(L, nIndex, "Height", dialog.m_nHeight);
    ReadText(L, nIndex, "DialogTitle", dialog.m_strDialogTitle);
    ReadInt(L, nIndex, "DialogStyle", dialog.m_nDialogStyle);
    // The style is normalised right away, so bFrame compares normalised styles, and a value that
    // normalises to the old style raises no flag.
    dialog.m_nDialogStyle = CKivoraMenuDialog::NormalizeDialogStyle(dialog.m_nDialogStyle);
    ReadFlag(L, nIndex, "FitCustomMaskToWindow", dialog.m_nFitCustomMaskToWindow);
    ReadText(L, nIndex, "CustomMask", dialog.m_strCustomMask);
    ReadFlag(L, nIndex, "Movable", dialog.m_nMovable);
    ReadFlag(L, nIndex, "UseCustomIcon", dialog.m_nUseCustomIcon);
    ReadText(L, nIndex, "CustomIcon", dialog.m_strCustomIcon);
    ReadFlag(L, nIndex, "AlwaysOnTop", dialog.m_nAlwaysOnTop);
    ReadFlag(L, nIndex, "Resizable", dialog.m_nResizable);
    // Both minimum sizes share this flag: either key being present forces a redraw, even when its
    // value equals the old one.
    bool bMinGiven = false;
    ReadInt(L, nIndex, "MinWidth", dialog.m_nMinWidth, &bMinGiven);
    ReadInt(L, nIndex, "MinHeight", dialog.m_nMinHeight, &bMinGiven);
    ReadFlag(L, nIndex, "UseCustomSettings", dialog.m_bUseCustomSettings);
    ReadInt(L, nIndex, "BackgroundType", dialog.m_nBackgroundType);
    ReadColor(L, nIndex, "BackgroundColor", dialog.m_BackgroundColor);
    ReadColor(L, nIndex, "GradientColorTop", dialog.m_GradientColorTop);
    ReadText(L, nIndex, "ImageFilename", dialog.m_strImageFilename);
    ReadInt(L, nIndex, "ImageStretchMode", dialog.m_nImageStretchMode);

    changes.bImage = dialog.m_strImageFilename != strOldImage;
    // Movable, AlwaysOnTop, BackgroundType and both colours raise no flag. A change of width or
    // height is left to the caller, which can compare against nOldWidth and nOldHeight.
    changes.bRedraw = bMinGiven || dialog.m_bUseCustomSettings != bOldCustom || changes.bImage ||
                      dialog.m_nImageStretchMode != nOldStretch;
    changes.bTitle = dialog.m_strDialogTitle != strOldTitle;
    changes.bIcon = dialog.m_nUseCustomIcon != nOldUseIcon || dialog.m_strCustomIcon != strOldIcon;
    changes.bFrame = dialog.m_nDialogStyle != nOldStyle || dialog.m_nResizable != nOldResizable ||
                     dialog.m_nFitCustomMaskToWindow != nOldFit || dialog.m_strCustomMask != strOldMask;
    return changes;
}
