// The Grid library's selection group: the selected cells and the focus cell, scrolling a cell
// into view, sorting by a column, and the clipboard commands. Everything here works on the
// control; a selection change runs the object's "On Selection Changed" before the call returns.
#include "scriptlib/objects/GridLibraryFrame_win.h"

#include <algorithm>

namespace {

// A call with the name only.
template <class Work>
int OnControl(CScriptArgs args, Work work)
{
    // Reads the object name from argument 1 and hands OnGridControl a wrapper that drops the grid
    // object, so the work sees only the control; the work's status is the call's result.
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        return work(control);
    });
}

int GetSelectedCount(lua_State* L, CScriptArgs args)
{
    // The control's selected count goes back as a Lua number, and the registration table pairs
    // this function with PushZero.
    return OnControl(args, [L](CQelGridCtrl& control) {
        lua_pushnumber(L, control.GetSelectedCount());
        return kStatusSuccess;
    });
}

int SetSelectedRange(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const CellRange range(args.Integer(2), args.Integer(3), args.Integer(4), args.Integer(5));
    // Argument 7 wins when it is a boolean, else argument 6 when it is one, else true: (name, 0,
    // 0, 2, 2, false) selects false, and adding true as argument 7 makes it true.
    const bool bSelect = args.BooleanIfBoolean(7, args.BooleanIfBoolean(6, true));
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // Only the third flag comes from the script; the other two are always passed as true here.
        control.SetSelectedRange(range, true, bSelect, true);
        return kStatusSuccess;
    });
}

int SelectAll(lua_State*, CScriptArgs args)
{
    return OnControl(args, [](CQelGridCtrl& control) {
        control.SelectAll();
        return kStatusSuccess;
    });
}

int IsCellSelected(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsCellSelected(nRow, nColumn));
        return kStatusSuccess;
    });
}

int GetFocusCell(lua_State* L, CScriptArgs args)
{
    return OnControl(args, [L](CQelGridCtrl& control) {
        // PushCellTable turns the focus cell into a table, and the registration table pairs this
        // function with PushNil.
        PushCellTable(L, control.GetFocusCell());
        return kStatusSuccess;
    });
}

int SetFocusCell(lua_State*, CScriptArgs args)
{
    return OnGridCell(args, [](CQelGridCtrl& control, int nRow, int nColumn) {
        control.SetFocusCell(nRow, nColumn);
        return kStatusSuccess;
    });
}

// The cell clamped into the grid; a grid without rows or columns is left alone.
int EnsureVisible(lua_State*, CScriptArgs args)
{
    return OnGridCell(args, [](CQelGridCtrl& control, int nRow, int nColumn) {
        const int nRows = control.GetRowCount();
        const int nColumns = control.GetColumnCount();
        // With 10 rows and 4 columns, a request for (25, -3) scrolls to (9, 0). With 0 rows or
        // columns the test skips the call, so std::clamp never gets a high bound below its low
        // bound.
        if (nRows > 0 && nColumns > 0)
            control.EnsureVisible(std::clamp(nRow, 0, nRows - 1), std::clamp(nColumn, 0, nColumns - 1));
        return kStatusSuccess;
    });
}

int IsCellVisible(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        // Without a window the answer is false, and by short-circuit IsCellVisible is then not
        // called.
        lua_pushboolean(L, control.IsWindow() && control.IsCellVisible(nRow, nColumn));
        return kStatusSuccess;
    });
}

int SortTextItems(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nColumn = args.Integer(2);
    const bool bAscending = args.Boolean(3);
    const bool bRedraw = RedrawArg(args, 4);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // A false from SortTextItems gives kStatusGridRefused and skips the refresh; all arguments
        // are read before the control is looked up.
        if (!control.SortTextItems(nColumn, bAscending))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int GetSortColumn(lua_State* L, CScriptArgs args)
{
    return OnControl(args, [L](CQelGridCtrl& control) {
        lua_pushnumber(L, control.GetSortColumn());
        return kStatusSuccess;
    });
}

int IsCellEditable(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsCellEditable(nRow, nColumn));
        return kStatusSuccess;
    });
}

int EditCut(lua_State*, CScriptArgs args)
{
    return OnControl(args, [](CQelGridCtrl& control) {
        // Cut, copy and paste take only the name, and the lambda reports success whatever the
        // control's command did.
        control.EditCut();
        return kStatusSuccess;
    });
}

int EditCopy(lua_State*, CScriptArgs args)
{
    return OnControl(args, [](CQelGridCtrl& control) {
        control.EditCopy();
        return kStatusSuccess;
    });
}

int EditPaste(lua_State*, CScriptArgs args)
{
    return OnControl(args, [](CQelGridCtrl& control) {
        control.EditPaste();
        return kStatusSuccess;
    });
}

}  // namespace

// Each entry wraps its function in LibraryFunction with a number that matches how many leading
// arguments the function reads without a default, and the getters also get a Push helper; the
// {nullptr, nullptr} entry ends the array, as luaL_Reg lists require.
const luaL_Reg g_GridSelectionFunctions[] = {
    {"GetSelectedCount", LibraryFunction<GetSelectedCount, 1, PushZero>},
    {"SetSelectedRange", LibraryFunction<SetSelectedRange, 5>},
    {"SelectAll", LibraryFunction<SelectAll, 1>},
    {"IsCellSelected", LibraryFunction<IsCellSelected, 3, PushTrue>},
    {"GetFocusCell", LibraryFunction<GetFocusCell, 1, PushNil>},
    {"SetFocusCell", LibraryFunction<SetFocusCell, 3>},
    {"EnsureVisible", LibraryFunction<EnsureVisible, 3>},
    {"IsCellVisible", LibraryFunction<IsCellVisible, 3, PushTrue>},
    {"SortTextItems", LibraryFunction<SortTextItems, 3>},
    {"GetSortColumn", LibraryFunction<GetSortColumn, 1, PushZero>},
    {"IsCellEditable", LibraryFunction<IsCellEditable, 3, PushTrue>},
    {"EditCut", LibraryFunction<EditCut, 1>},
    {"EditCopy", LibraryFunction<EditCopy, 1>},
    {"EditPaste", LibraryFunction<EditPaste, 1>},
    {nullptr, nullptr},
};
