// The Grid library's selection group: the selected cells and the focus cell, scrolling a cell
// into view, sorting by a column, and the clipboard commands. Everything here works on the
// control; a selection change runs the object's "On Selection Changed" before the call returns.
#include "scriptlib/objects/GridLibraryFrame_win.h"

#include <algorithm>

namespace {

// A call with the name only.
template <class Work>
int OnControl(lua_State* L, void (*pushFailure)(lua_State*), Work work)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), pushFailure, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        return work(control);
    });
}

int GetSelectedCount(lua_State* L)
{
    return OnControl(L, PushZero, [L](CQelGridCtrl& control) {
        lua_pushnumber(L, control.GetSelectedCount());
        return kStatusSuccess;
    });
}

int SetSelectedRange(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 5);
    const char* pszName = GetStringArg(L, 1);
    const CellRange range(IntArg(L, 2), IntArg(L, 3), IntArg(L, 4), IntArg(L, 5));
    const bool bSelect = OptBooleanOnly(L, 7, OptBooleanOnly(L, 6, true));
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetSelectedRange(range, true, bSelect, true);
        return kStatusSuccess;
    });
}

int SelectAll(lua_State* L)
{
    return OnControl(L, nullptr, [](CQelGridCtrl& control) {
        control.SelectAll();
        return kStatusSuccess;
    });
}

int IsCellSelected(lua_State* L)
{
    return OnGridCell(L, PushTrue, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsCellSelected(nRow, nColumn));
        return kStatusSuccess;
    });
}

int GetFocusCell(lua_State* L)
{
    return OnControl(L, PushNil, [L](CQelGridCtrl& control) {
        PushCellTable(L, control.GetFocusCell());
        return kStatusSuccess;
    });
}

int SetFocusCell(lua_State* L)
{
    return OnGridCell(L, nullptr, [](CQelGridCtrl& control, int nRow, int nColumn) {
        control.SetFocusCell(nRow, nColumn);
        return kStatusSuccess;
    });
}

// The cell clamped into the grid; a grid without rows or columns is left alone.
int EnsureVisible(lua_State* L)
{
    return OnGridCell(L, nullptr, [](CQelGridCtrl& control, int nRow, int nColumn) {
        const int nRows = control.GetRowCount();
        const int nColumns = control.GetColumnCount();
        if (nRows > 0 && nColumns > 0)
            control.EnsureVisible(std::clamp(nRow, 0, nRows - 1), std::clamp(nColumn, 0, nColumns - 1));
        return kStatusSuccess;
    });
}

int IsCellVisible(lua_State* L)
{
    return OnGridCell(L, PushTrue, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsWindow() && control.IsCellVisible(nRow, nColumn));
        return kStatusSuccess;
    });
}

int SortTextItems(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const int nColumn = IntArg(L, 2);
    const bool bAscending = GetBooleanArg(L, 3);
    const bool bRedraw = RedrawArg(L, 4);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (!control.SortTextItems(nColumn, bAscending))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int GetSortColumn(lua_State* L)
{
    return OnControl(L, PushZero, [L](CQelGridCtrl& control) {
        lua_pushnumber(L, control.GetSortColumn());
        return kStatusSuccess;
    });
}

int IsCellEditable(lua_State* L)
{
    return OnGridCell(L, PushTrue, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsCellEditable(nRow, nColumn));
        return kStatusSuccess;
    });
}

int EditCut(lua_State* L)
{
    return OnControl(L, nullptr, [](CQelGridCtrl& control) {
        control.EditCut();
        return kStatusSuccess;
    });
}

int EditCopy(lua_State* L)
{
    return OnControl(L, nullptr, [](CQelGridCtrl& control) {
        control.EditCopy();
        return kStatusSuccess;
    });
}

int EditPaste(lua_State* L)
{
    return OnControl(L, nullptr, [](CQelGridCtrl& control) {
        control.EditPaste();
        return kStatusSuccess;
    });
}

}  // namespace

const luaL_Reg g_GridSelectionFunctions[] = {
    {"GetSelectedCount", GetSelectedCount},
    {"SetSelectedRange", SetSelectedRange},
    {"SelectAll", SelectAll},
    {"IsCellSelected", IsCellSelected},
    {"GetFocusCell", GetFocusCell},
    {"SetFocusCell", SetFocusCell},
    {"EnsureVisible", EnsureVisible},
    {"IsCellVisible", IsCellVisible},
    {"SortTextItems", SortTextItems},
    {"GetSortColumn", GetSortColumn},
    {"IsCellEditable", IsCellEditable},
    {"EditCut", EditCut},
    {"EditCopy", EditCopy},
    {"EditPaste", EditPaste},
    {nullptr, nullptr},
};
