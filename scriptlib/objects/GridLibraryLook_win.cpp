// The Grid library's appearance group: the eight grid colours, the cells' own colours and fonts,
// the grid-line mode, and the switches. The colours, the grid-line mode and five switches are
// held by the object as well (they need no control and outlive it); the other switches live in
// the control only.
#include <windows.h>

#include <cstring>
#include <iterator>

#include "scriptlib/objects/GridLibraryFrame_win.h"

namespace {

// The eight grid colours by their keys in the colour table, with the object's getter and setter.
struct GridColourKey {
    const char* pszKey;
    DWORD (CKivoraDataGridObject::*get)() const;
    void (CKivoraDataGridObject::*set)(DWORD);
};
// In the order SetGridColors applies them.
constexpr GridColourKey kColourKeys[] = {
    {"Text", &CKivoraDataGridObject::GetTextColor, &CKivoraDataGridObject::SetTextColor},
    {"TextBackground", &CKivoraDataGridObject::GetTextBackgroundColor, &CKivoraDataGridObject::SetTextBackgroundColor},
    {"FixedText", &CKivoraDataGridObject::GetFixedTextColor, &CKivoraDataGridObject::SetFixedTextColor},
    {"FixedTextBackground", &CKivoraDataGridObject::GetFixedTextBackgroundColor,
     &CKivoraDataGridObject::SetFixedTextBackgroundColor},
    {"GridLines", &CKivoraDataGridObject::GetGridLinesColor, &CKivoraDataGridObject::SetGridLinesColor},
    {"GridBackground", &CKivoraDataGridObject::GetGridBackgroundColor, &CKivoraDataGridObject::SetGridBackgroundColor},
    {"TooltipBackground", &CKivoraDataGridObject::GetTooltipBackgroundColor,
     &CKivoraDataGridObject::SetTooltipBackgroundColor},
    {"TooltipText", &CKivoraDataGridObject::GetTooltipTextColor, &CKivoraDataGridObject::SetTooltipTextColor},
};
constexpr int kColourCount = static_cast<int>(std::size(kColourKeys));

// The number value of a table entry only (no text that reads as a number), as a colour.
bool ReadNumberColour(lua_State* L, int nIndex, DWORD& crColour)
{
    if (lua_type(L, nIndex) != LUA_TNUMBER)
        return false;
    crColour = ColourFromNumber(lua_tonumber(L, nIndex));
    return true;
}

int SetGridColors(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject& grid, CQelGridCtrl&) {
        if (!lua_istable(L, 2))
            return kStatusSuccess;
        DWORD colours[kColourCount];
        for (int i = 0; i < kColourCount; ++i)
            colours[i] = (grid.*kColourKeys[i].get)();
        lua_pushnil(L);
        while (lua_next(L, 2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                const char* pszKey = lua_tostring(L, -2);
                for (int i = 0; i < kColourCount; ++i) {
                    if (std::strcmp(pszKey, kColourKeys[i].pszKey) == 0)
                        ReadNumberColour(L, -1, colours[i]);
                }
            }
            lua_pop(L, 1);
        }
        for (int i = 0; i < kColourCount; ++i)
            (grid.*kColourKeys[i].set)(colours[i]);
        return kStatusSuccess;
    });
}

int GetGridColors(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), PushNil, [&](CKivoraDataGridObject& grid, CQelGridCtrl&) {
        lua_newtable(L);
        for (const GridColourKey& key : kColourKeys)
            SetTableNumber(L, key.pszKey, (grid.*key.get)());
        return kStatusSuccess;
    });
}

// A call on one cell that must exist (name, row, column, more): 12402 without it.
template <class Work>
int OnExistingCell(lua_State* L, int nArgs, void (*pushFailure)(lua_State*), Work work)
{
    CallAppResetLastError(L);
    CheckArgCount(L, nArgs);
    const char* pszName = GetStringArg(L, 1);
    const int nRow = IntArg(L, 2);
    const int nColumn = IntArg(L, 3);
    return OnGridControl(L, pszName, pushFailure, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (control.GetCell(nRow, nColumn) == nullptr) {
            if (pushFailure != nullptr)
                pushFailure(L);
            return kStatusGridNoCell;
        }
        return work(control, nRow, nColumn);
    });
}

int SetCellColors(lua_State* L)
{
    return OnExistingCell(L, 4, nullptr, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        if (!lua_istable(L, 4))
            return kStatusSuccess;
        DWORD crBackground = control.GetItemBkColour(nRow, nColumn);
        DWORD crText = control.GetItemFgColour(nRow, nColumn);
        lua_getfield(L, 4, "Background");
        ReadNumberColour(L, -1, crBackground);
        lua_getfield(L, 4, "Text");
        ReadNumberColour(L, -1, crText);
        lua_pop(L, 2);
        control.SetItemBkColour(nRow, nColumn, crBackground);
        control.SetItemFgColour(nRow, nColumn, crText);
        if (OptBooleanOnly(L, 5, true))
            control.RedrawCell(nRow, nColumn);
        return kStatusSuccess;
    });
}

int GetCellColors(lua_State* L)
{
    return OnExistingCell(L, 3, PushNil, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_newtable(L);
        SetTableNumber(L, "Background", control.GetItemBkColour(nRow, nColumn));
        SetTableNumber(L, "Text", control.GetItemFgColour(nRow, nColumn));
        return kStatusSuccess;
    });
}

// The default GUI font's description changed by the entries of the font table at n.
GridLogFont FontFromTable(lua_State* L, int n)
{
    LOGFONTA lf{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lua_getfield(L, n, "Height");
    if (lua_type(L, -1) == LUA_TNUMBER) {
        const HDC hScreen = ::GetDC(nullptr);
        lf.lfHeight = -::MulDiv(TruncateToInt(lua_tonumber(L, -1)), ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, hScreen);
    }
    lua_getfield(L, n, "Weight");
    if (lua_type(L, -1) == LUA_TNUMBER)
        lf.lfWeight = TruncateToInt(lua_tonumber(L, -1));
    lua_getfield(L, n, "Italic");
    if (lua_type(L, -1) == LUA_TBOOLEAN)
        lf.lfItalic = lua_toboolean(L, -1) ? 1 : 0;
    lua_getfield(L, n, "Underline");
    if (lua_type(L, -1) == LUA_TBOOLEAN)
        lf.lfUnderline = lua_toboolean(L, -1) ? 1 : 0;
    lua_getfield(L, n, "FaceName");
    if (lua_type(L, -1) == LUA_TSTRING) {
        // A longer name is cut to the record's 31 characters.
        std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
        std::strncpy(lf.lfFaceName, lua_tostring(L, -1), sizeof(lf.lfFaceName) - 1);
    }
    lua_pop(L, 5);
    GridLogFont font;
    static_assert(sizeof(font) == sizeof(lf), "GridLogFont has the LOGFONT layout");
    std::memcpy(static_cast<void*>(&font), &lf, sizeof(font));
    return font;
}

int SetCellFont(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const int nRow = IntArg(L, 2);
    const int nColumn = IntArg(L, 3);
    const bool bOwnFont = lua_istable(L, 4);
    const GridLogFont font = bOwnFont ? FontFromTable(L, 4) : GridLogFont();
    const bool bRedraw = OptBooleanOnly(L, 5, true);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (!control.SetItemFont(nRow, nColumn, bOwnFont ? &font : nullptr))
            return kStatusGridRefused;
        if (bRedraw)
            control.RedrawCell(nRow, nColumn);
        return kStatusSuccess;
    });
}

int MakeColorRGB(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    double dColour = 0;
    double dScale = 1;
    for (int n = 1; n <= 3; ++n, dScale *= 256) {
        const int nPart = TruncateToInt(GetNumberArg(L, n));
        dColour += dScale * (nPart < 0 ? 0 : nPart > 255 ? 255 : nPart);
    }
    lua_pushnumber(L, dColour);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetGridLines(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nMode = IntArg(L, 2);
    return OnGrid(L, pszName, nullptr, [&](CKivoraDataGridObject& grid) {
        grid.SetGridLines(nMode);
        return kStatusSuccess;
    });
}

int GetGridLines(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGrid(L, GetStringArg(L, 1), PushZero, [&](CKivoraDataGridObject& grid) {
        lua_pushnumber(L, grid.GetGridLines());
        return kStatusSuccess;
    });
}

// A switch held by the object (name, boolean): stored, and set in the control when there is one.
template <void (CKivoraDataGridObject::*Set)(bool)>
int SetObjectSwitch(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bOn = GetBooleanArg(L, 2);
    return OnGrid(L, pszName, nullptr, [&](CKivoraDataGridObject& grid) {
        (grid.*Set)(bOn);
        return kStatusSuccess;
    });
}

template <bool (CKivoraDataGridObject::*Get)() const>
int GetObjectSwitch(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGrid(L, GetStringArg(L, 1), PushTrue, [&](CKivoraDataGridObject& grid) {
        lua_pushboolean(L, (grid.*Get)());
        return kStatusSuccess;
    });
}

// How a control switch's setter reads its boolean and whether it takes a redraw argument.
enum class SwitchArgs { Required, OptionalTrue, RequiredWithRedraw };

// A switch held by the control only.
template <bool CGridCore::*Field, SwitchArgs Args = SwitchArgs::Required>
int SetControlSwitch(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, Args == SwitchArgs::OptionalTrue ? 1 : 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bOn = Args == SwitchArgs::OptionalTrue ? OptBooleanOnly(L, 2, true) : GetBooleanArg(L, 2);
    const bool bRedraw = Args == SwitchArgs::RequiredWithRedraw && RedrawArg(L, 3);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.*Field = bOn;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

template <bool CGridCore::*Field, void (*PushFailure)(lua_State*) = PushTrue>
int GetControlSwitch(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), PushFailure, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.*Field);
        return kStatusSuccess;
    });
}

int SetListMode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bOn = GetBooleanArg(L, 2);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetListMode(bOn);
        return kStatusSuccess;
    });
}

int GetListMode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), PushTrue, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.GetListMode());
        return kStatusSuccess;
    });
}

// Single-row selection counts only in list mode.
int GetSingleRowSelection(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), PushTrue, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.m_bSingleRowSelection && control.GetListMode());
        return kStatusSuccess;
    });
}

}  // namespace

const luaL_Reg g_GridLookFunctions[] = {
    {"SetGridColors", SetGridColors},
    {"GetGridColors", GetGridColors},
    {"SetCellColors", SetCellColors},
    {"GetCellColors", GetCellColors},
    {"SetCellFont", SetCellFont},
    {"MakeColorRGB", MakeColorRGB},
    {"SetGridLines", SetGridLines},
    {"GetGridLines", GetGridLines},
    {"SetEditable", SetObjectSwitch<&CKivoraDataGridObject::SetEditable>},
    {"GetEditable", GetObjectSwitch<&CKivoraDataGridObject::GetEditable>},
    {"SetSelectable", SetObjectSwitch<&CKivoraDataGridObject::SetSelectable>},
    {"GetSelectable", GetObjectSwitch<&CKivoraDataGridObject::GetSelectable>},
    {"SetDragAndDrop", SetObjectSwitch<&CKivoraDataGridObject::SetDragAndDrop>},
    {"GetDragAndDrop", GetObjectSwitch<&CKivoraDataGridObject::GetDragAndDrop>},
    {"SetRowResize", SetObjectSwitch<&CKivoraDataGridObject::SetRowResize>},
    {"GetRowResize", GetObjectSwitch<&CKivoraDataGridObject::GetRowResize>},
    {"SetColumnResize", SetObjectSwitch<&CKivoraDataGridObject::SetColumnResize>},
    {"GetColumnResize", GetObjectSwitch<&CKivoraDataGridObject::GetColumnResize>},
    {"SetListMode", SetListMode},
    {"GetListMode", GetListMode},
    {"SetSingleRowSelection", SetControlSwitch<&CGridCore::m_bSingleRowSelection>},
    {"GetSingleRowSelection", GetSingleRowSelection},
    {"SetSingleColumnSelection", SetControlSwitch<&CGridCore::m_bSingleColumnSelection>},
    {"GetSingleColumnSelection", GetControlSwitch<&CGridCore::m_bSingleColumnSelection>},
    {"SetFixedRowSelection", SetControlSwitch<&CGridCore::m_bFixedRowSelection>},
    {"GetFixedRowSelection", GetControlSwitch<&CGridCore::m_bFixedRowSelection>},
    {"SetFixedColumnSelection", SetControlSwitch<&CGridCore::m_bFixedColumnSelection>},
    {"GetFixedColumnSelection", GetControlSwitch<&CGridCore::m_bFixedColumnSelection>},
    {"SetHeaderSort", SetControlSwitch<&CGridCore::m_bHeaderSort>},
    {"GetHeaderSort", GetControlSwitch<&CGridCore::m_bHeaderSort, PushFalse>},
    {"SetSortAscending", SetControlSwitch<&CGridCore::m_bAscending>},
    {"GetSortAscending", GetControlSwitch<&CGridCore::m_bAscending>},
    {"SetToolTipsEnabled", SetControlSwitch<&CGridCore::m_bToolTipsEnabled>},
    {"GetToolTipsEnabled", GetControlSwitch<&CGridCore::m_bToolTipsEnabled>},
    {"SetTrackFocusCell", SetControlSwitch<&CGridCore::m_bTrackFocusCell, SwitchArgs::RequiredWithRedraw>},
    {"GetTrackFocusCell", GetControlSwitch<&CGridCore::m_bTrackFocusCell>},
    {"SetFrameFocusCell", SetControlSwitch<&CGridCore::m_bFrameFocusCell, SwitchArgs::RequiredWithRedraw>},
    {"GetFrameFocusCell", GetControlSwitch<&CGridCore::m_bFrameFocusCell>},
    {"SetTabEnabled", SetControlSwitch<&CGridCore::m_bTabEnabled, SwitchArgs::OptionalTrue>},
    {"GetTabEnabled", GetControlSwitch<&CGridCore::m_bTabEnabled>},
    {"SetColumnHiding", SetControlSwitch<&CGridCore::m_bColumnHiding>},
    {"GetColumnHiding", GetControlSwitch<&CGridCore::m_bColumnHiding>},
    {"SetRowHiding", SetControlSwitch<&CGridCore::m_bRowHiding>},
    {"GetRowHiding", GetControlSwitch<&CGridCore::m_bRowHiding>},
    {"SetUnhideColumn", SetControlSwitch<&CGridCore::m_bUnhideColumn>},
    {"GetUnhideColumn", GetControlSwitch<&CGridCore::m_bUnhideColumn>},
    {"SetUnhideRow", SetControlSwitch<&CGridCore::m_bUnhideRow>},
    {"GetUnhideRow", GetControlSwitch<&CGridCore::m_bUnhideRow>},
    {nullptr, nullptr},
};
