// The Grid library's first group: the structure of the grid (counts, inserting and deleting),
// cell texts, states and Modified marks, row heights and column widths with the automatic sizing,
// repainting, and the common object functions. The four count setters store the count in the
// object and need no control; everything else here works on the control.
#include "scriptlib/objects/GridLibrary.h"

#include <windows.h>

#include "scriptlib/objects/GridLibraryFrame_win.h"

namespace {

using Common = CommonFunctions<kKindGrid, true>;

// The text format InsertColumn gives the cells of a new column: centred on one line.
constexpr UINT kInsertedColumnFormat = 0x25;
// SetRedraw's redraw of the window with its frame: invalidate, erase, no internal paint, update
// now, frame.
constexpr UINT kRedrawWithFrame = RDW_INVALIDATE | RDW_ERASE | RDW_NOINTERNALPAINT | RDW_UPDATENOW | RDW_FRAME;

// A count setter (name, count): stored in the object, applied to the control when there is one.
template <bool (CKivoraDataGridObject::*Set)(int)>
int SetCount(lua_State*, CScriptArgs args)
{
    // The lambda gets only the grid object and calls the setter through the member pointer chosen
    // in the registration table, such as &CKivoraDataGridObject::SetRowCount.
    const char* pszName = args.Text(1);
    const int nCount = args.Integer(2);
    return OnGrid(args, pszName, [&](CKivoraDataGridObject& grid) {
        // A false from the setter becomes kStatusGridRefused, and the count itself is not pushed
        // back.
        return (grid.*Set)(nCount) ? kStatusSuccess : kStatusGridRefused;
    });
}

// A count getter (name): the control's count.
template <int (CGridCore::*Get)() const>
int GetCount(lua_State* L, CScriptArgs args)
{
    // The getter is a CGridCore member pointer applied to the CQelGridCtrl, which compiles only
    // because the control type derives from CGridCore; the count goes back as a Lua number.
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushnumber(L, (control.*Get)());
        return kStatusSuccess;
    });
}

int InsertRow(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const bool bRedraw = RedrawArg(args, 3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // Any negative index becomes -1 and other indexes pass unchanged: -5 gives -1, 3 gives 3.
        const int nRow = control.InsertRow("", nIndex < 0 ? -1 : nIndex);
        // The row index is pushed before the check, so a refused insert still hands its negative
        // result to the script along with kStatusGridRefused; only a successful insert is
        // refreshed.
        lua_pushnumber(L, nRow);
        if (nRow < 0)
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int InsertColumn(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const bool bRedraw = RedrawArg(args, 3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // Uses the same normalising and pushing as InsertRow, and the new column gets
        // kInsertedColumnFormat and an empty text.
        const int nColumn = control.InsertColumn("", kInsertedColumnFormat, nIndex < 0 ? -1 : nIndex);
        lua_pushnumber(L, nColumn);
        if (nColumn < 0)
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// DeleteRow and DeleteColumn (name, index, redraw).
template <bool (CGridCore::*Delete)(int)>
int DeleteLine(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const bool bRedraw = RedrawArg(args, 3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // The index is passed unchanged, unlike in InsertRow, and a refused delete skips the
        // refresh.
        if (!(control.*Delete)(nIndex))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int DeleteAllItems(lua_State*, CScriptArgs args)
{
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // This takes no redraw argument and does no refresh, and whatever DeleteAllItems returns
        // is ignored.
        control.DeleteAllItems();
        return kStatusSuccess;
    });
}

// DeleteNonFixedRows, AutoSizeRows and ExpandLastColumn (name, redraw): one step on the whole grid.
template <auto Step>
int WholeGridStep(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bRedraw = RedrawArg(args, 2);
    // The template parameter is auto, so one template takes all three member pointers; whatever
    // the step returns is ignored, and RefreshIf follows every step.
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        (control.*Step)();
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int SetCellText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nRow = args.Integer(2);
    const int nColumn = args.Integer(3);
    const char* pszText = args.Text(4);
    const bool bRedraw = RedrawArg(args, 5);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // "On Cell Changed" runs before SetItemText returns.
        if (!control.SetItemText(nRow, nColumn, pszText))
            return kStatusGridRefused;
        // Only the changed cell is redrawn, not the whole grid. With redraw false, short-circuit
        // skips RedrawCell; a failed RedrawCell reports kStatusGridRefused even though the text is
        // already set.
        return !bRedraw || control.RedrawCell(nRow, nColumn) ? kStatusSuccess : kStatusGridRefused;
    });
}

int GetCellText(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        // PushText pushes the cell's text, and the registration table pairs this function with
        // PushEmptyText.
        PushText(L, control.GetItemText(nRow, nColumn));
        return kStatusSuccess;
    });
}

int IsCellValid(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsValid(nRow, nColumn));
        return kStatusSuccess;
    });
}

int IsCellFixed(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsCellFixed(nRow, nColumn));
        return kStatusSuccess;
    });
}

int GetCellState(lua_State* L, CScriptArgs args)
{
    return OnGridCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        // A missing cell returns kStatusGridNoCell before any table is pushed, so the table is
        // built only for an existing cell.
        if (control.GetCell(nRow, nColumn) == nullptr)
            return kStatusGridNoCell;
        // This table is built once, as a static, and each of its eight keys names one bit of the
        // state word.
        static constexpr struct {
            const char* pszKey;
            DWORD nBit;
        } kBits[] = {
            {"Focused", GridStateFocused},
            {"Selected", GridStateSelected},
            {"DropHighlighted", GridStateDropHighlighted},
            {"ReadOnly", GridStateReadOnly},
            {"Fixed", GridStateFixed},
            {"FixedRow", GridStateFixedRow},
            {"FixedCol", GridStateFixedCol},
            {"Modified", GridStateModified},
        };
        const DWORD nState = control.GetItemState(nRow, nColumn);
        lua_newtable(L);
        // Every key gets true or false, so a state with only the Selected and ReadOnly bits yields
        // those two as true and the other six as false.
        for (const auto& bit : kBits)
            SetTableBoolean(L, bit.pszKey, (nState & bit.nBit) != 0);
        return kStatusSuccess;
    });
}

int GetNextItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const CCellID start(args.Integer(2), args.Integer(3));
    // Arguments 4 and 5 are combined with bitwise OR, so the flags may be split over both: 1 and 4
    // give 5, and giving the same bit twice changes nothing.
    const UINT nFlags = Low32Arg(args, 4) | Low32Arg(args, 5);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // No such cell gives nil.
        const CCellID found = control.GetNextItem(start, nFlags);
        if (found.IsValid())
            PushCellTable(L, found);
        return kStatusSuccess;
    });
}

int SetModified(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bModified = args.Boolean(2);
    // Row and column each fall back to -1 on their own, so (name, true, 3) passes row 3 and column
    // -1.
    const int nRow = args.IntegerIfNumber(3, -1);
    const int nColumn = args.IntegerIfNumber(4, -1);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetModified(bModified, nRow, nColumn);
        return kStatusSuccess;
    });
}

int GetModified(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // A cell only when both its row and column are numbers; else the whole grid.
    const bool bCell = lua_type(L, 2) == LUA_TNUMBER && lua_type(L, 3) == LUA_TNUMBER;
    // For example, (name, 2) has no number at argument 3, so both become -1 and the row 2 is
    // dropped; SetModified would keep it.
    const int nRow = bCell ? args.Integer(2) : -1;
    const int nColumn = bCell ? args.Integer(3) : -1;
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.GetModified(nRow, nColumn));
        return kStatusSuccess;
    });
}

// GetRowHeight and GetColumnWidth (name, index): -1 outside the grid.
template <int (CGridCore::*Get)(int) const>
int GetSize(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushnumber(L, (control.*Get)(nIndex));
        return kStatusSuccess;
    });
}

// SetRowHeight and SetColumnWidth (name, index, size, redraw).
template <bool (CGridCore::*Set)(int, int)>
int SetSize(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const int nSize = args.Integer(3);
    const bool bRedraw = RedrawArg(args, 4);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // A refused resize skips the refresh.
        if (!(control.*Set)(nIndex, nSize))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// The automatic column sizing style: read only when a number; outside 0 to 3 the default 0.
UINT AutoSizeStyleArg(CScriptArgs args, int n)
{
    const int nStyle = args.IntegerIfNumber(n, 0);
    // For example, 2 stays 2, 5 and -1 become 0, and a string gives 0 through the IntegerIfNumber
    // default.
    return nStyle >= 0 && nStyle <= 3 ? static_cast<UINT>(nStyle) : 0;
}

int AutoSizeRow(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nRow = args.Integer(2);
    const bool bResetScroll = args.BooleanIfBoolean(3, true);
    const bool bRedraw = RedrawArg(args, 4);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // Editing is ended before the resize, and it stays ended when AutoSizeRow then refuses.
        control.EndEditing();
        if (!control.AutoSizeRow(nRow, bResetScroll))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int AutoSizeColumn(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nColumn = args.Integer(2);
    // The style goes through AutoSizeStyleArg, so an out-of-range value quietly becomes 0;
    // reset-scroll defaults to true when argument 4 is not a boolean.
    const UINT nStyle = AutoSizeStyleArg(args, 3);
    const bool bResetScroll = args.BooleanIfBoolean(4, true);
    const bool bRedraw = RedrawArg(args, 5);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.EndEditing();
        if (!control.AutoSizeColumn(nColumn, nStyle, bResetScroll))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// AutoSizeColumns and AutoSize (name, style, redraw); AutoSize ends the focus cell's edit first.
template <bool EndEdit>
int AutoSizeAll(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const UINT nStyle = AutoSizeStyleArg(args, 2);
    const bool bRedraw = RedrawArg(args, 3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // EndEdit is a compile-time constant, so each instance takes only one branch. Neither
        // sizing call's result is checked, so both branches go on to the refresh.
        if (EndEdit) {
            control.EndEditing();
            control.AutoSize(nStyle);
        } else {
            control.AutoSizeColumns(nStyle);
        }
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// ExpandColumnsToFit and ExpandRowsToFit (name, expand fixed, redraw).
template <void (CGridCore::*Expand)(bool)>
int ExpandToFitOf(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Expand-fixed defaults to true when argument 2 is not a boolean.
    const bool bExpandFixed = args.BooleanIfBoolean(2, true);
    const bool bRedraw = RedrawArg(args, 3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        (control.*Expand)(bExpandFixed);
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int ExpandToFit(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bExpandFixed = args.BooleanIfBoolean(2, true);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // Unlike ExpandToFitOf there is no redraw argument, so Refresh always follows the
        // expansion.
        control.ExpandToFit(bExpandFixed);
        control.Refresh();
        return kStatusSuccess;
    });
}

int Refresh(lua_State*, CScriptArgs args)
{
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.Refresh();
        return kStatusSuccess;
    });
}

int RedrawCell(lua_State*, CScriptArgs args)
{
    return OnGridCell(args, [](CQelGridCtrl& control, int nRow, int nColumn) {
        // A false from RedrawCell becomes kStatusGridRefused, and nothing is pushed.
        return control.RedrawCell(nRow, nColumn) ? kStatusSuccess : kStatusGridRefused;
    });
}

// RedrawRow and RedrawColumn (name, index): every cell of the line at once; 12400 when one was not
// drawn.
template <bool (CGridCtrl::*Redraw)(int)>
int RedrawLine(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // The line redraw is a CGridCtrl member pointer, not a CGridCore one like the other
        // templates here.
        return (control.*Redraw)(nIndex) ? kStatusSuccess : kStatusGridRefused;
    });
}

int SetRedraw(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bAllow = args.Boolean(2);
    // Reset-scroll defaults to false, so SetRedraw(name, true) alone does not reach RedrawWindow.
    const bool bResetScroll = args.BooleanIfBoolean(3, false);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetRedraw(bAllow, bResetScroll);
        // RedrawWindow runs only when redraw is allowed, reset-scroll is true and a window exists.
        if (bAllow && bResetScroll && control.IsWindow())
            ::RedrawWindow(control.GetSafeHwnd(), nullptr, nullptr, kRedrawWithFrame);
        return kStatusSuccess;
    });
}

}  // namespace

// The four count setters take 2 arguments each and have no Push helper; the common object
// functions at the end are registered directly, without LibraryFunction.
const luaL_Reg g_GridLibrary[] = {
    {"SetRowCount", LibraryFunction<SetCount<&CKivoraDataGridObject::SetRowCount>, 2>},
    {"SetColumnCount", LibraryFunction<SetCount<&CKivoraDataGridObject::SetColumnCount>, 2>},
    {"SetFixedRowCount", LibraryFunction<SetCount<&CKivoraDataGridObject::SetFixedRowCount>, 2>},
    {"SetFixedColumnCount", LibraryFunction<SetCount<&CKivoraDataGridObject::SetFixedColumnCount>, 2>},
    {"GetRowCount", LibraryFunction<GetCount<&CGridCore::GetRowCount>, 1, PushZero>},
    {"GetColumnCount", LibraryFunction<GetCount<&CGridCore::GetColumnCount>, 1, PushZero>},
    {"GetFixedRowCount", LibraryFunction<GetCount<&CGridCore::GetFixedRowCount>, 1, PushZero>},
    {"GetFixedColumnCount", LibraryFunction<GetCount<&CGridCore::GetFixedColumnCount>, 1, PushZero>},
    {"InsertRow", LibraryFunction<InsertRow, 2, PushMinusOne>},
    {"InsertColumn", LibraryFunction<InsertColumn, 2, PushMinusOne>},
    {"DeleteRow", LibraryFunction<DeleteLine<&CGridCore::DeleteRow>, 2>},
    {"DeleteColumn", LibraryFunction<DeleteLine<&CGridCore::DeleteColumn>, 2>},
    {"DeleteAllItems", LibraryFunction<DeleteAllItems, 1>},
    {"DeleteNonFixedRows", LibraryFunction<WholeGridStep<&CGridCore::DeleteNonFixedRows>, 1>},
    {"SetCellText", LibraryFunction<SetCellText, 4>},
    {"GetCellText", LibraryFunction<GetCellText, 3, PushEmptyText>},
    {"IsCellValid", LibraryFunction<IsCellValid, 3, PushTrue>},
    {"IsCellFixed", LibraryFunction<IsCellFixed, 3, PushTrue>},
    {"GetCellState", LibraryFunction<GetCellState, 3, PushNil>},
    {"GetNextItem", LibraryFunction<GetNextItem, 5, PushNil>},
    {"SetModified", LibraryFunction<SetModified, 2>},
    {"GetModified", LibraryFunction<GetModified, 1, PushTrue>},
    {"GetRowHeight", LibraryFunction<GetSize<&CGridCore::GetRowHeight>, 2, PushZero>},
    {"GetColumnWidth", LibraryFunction<GetSize<&CGridCore::GetColumnWidth>, 2, PushZero>},
    {"SetRowHeight", LibraryFunction<SetSize<&CGridCore::SetRowHeight>, 3>},
    {"SetColumnWidth", LibraryFunction<SetSize<&CGridCore::SetColumnWidth>, 3>},
    {"AutoSizeRow", LibraryFunction<AutoSizeRow, 2>},
    {"AutoSizeRows", LibraryFunction<WholeGridStep<&CGridCore::AutoSizeRows>, 1>},
    {"AutoSizeColumn", LibraryFunction<AutoSizeColumn, 2>},
    {"AutoSizeColumns", LibraryFunction<AutoSizeAll<false>, 1>},
    {"AutoSize", LibraryFunction<AutoSizeAll<true>, 1>},
    {"ExpandColumnsToFit", LibraryFunction<ExpandToFitOf<&CGridCore::ExpandColumnsToFit>, 1>},
    {"ExpandRowsToFit", LibraryFunction<ExpandToFitOf<&CGridCore::ExpandRowsToFit>, 1>},
    {"ExpandLastColumn", LibraryFunction<WholeGridStep<&CGridCore::ExpandLastColumn>, 1>},
    {"ExpandToFit", LibraryFunction<ExpandToFit, 1>},
    {"Refresh", LibraryFunction<Refresh, 1>},
    {"RedrawCell", LibraryFunction<RedrawCell, 3>},
    {"RedrawRow", LibraryFunction<RedrawLine<&CGridCtrl::RedrawRow>, 2>},
    {"RedrawColumn", LibraryFunction<RedrawLine<&CGridCtrl::RedrawColumn>, 2>},
    {"SetRedraw", LibraryFunction<SetRedraw, 2>},
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    // An explicit nil shows the grid, as an absent argument does.
    {"SetVisible", Common::SetVisibleNilAbsent},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
