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
int SetCount(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nCount = IntArg(L, 2);
    return OnGrid(L, pszName, nullptr, [&](CKivoraDataGridObject& grid) {
        return (grid.*Set)(nCount) ? kStatusSuccess : kStatusGridRefused;
    });
}

// A count getter (name): the control's count.
template <int (CGridCore::*Get)() const>
int GetCount(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), PushZero, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushnumber(L, (control.*Get)());
        return kStatusSuccess;
    });
}

int InsertRow(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nIndex = IntArg(L, 2);
    const bool bRedraw = RedrawArg(L, 3);
    return OnGridControl(L, pszName, PushMinusOne, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        const int nRow = control.InsertRow("", nIndex < 0 ? -1 : nIndex);
        lua_pushnumber(L, nRow);
        if (nRow < 0)
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int InsertColumn(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nIndex = IntArg(L, 2);
    const bool bRedraw = RedrawArg(L, 3);
    return OnGridControl(L, pszName, PushMinusOne, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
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
int DeleteLine(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nIndex = IntArg(L, 2);
    const bool bRedraw = RedrawArg(L, 3);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (!(control.*Delete)(nIndex))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int DeleteAllItems(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.DeleteAllItems();
        return kStatusSuccess;
    });
}

// DeleteNonFixedRows, AutoSizeRows and ExpandLastColumn (name, redraw): one step on the whole grid.
template <auto Step>
int WholeGridStep(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bRedraw = RedrawArg(L, 2);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        (control.*Step)();
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int SetCellText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const char* pszName = GetStringArg(L, 1);
    const int nRow = IntArg(L, 2);
    const int nColumn = IntArg(L, 3);
    const char* pszText = GetStringArg(L, 4);
    const bool bRedraw = RedrawArg(L, 5);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // "On Cell Changed" runs before SetItemText returns.
        if (!control.SetItemText(nRow, nColumn, pszText))
            return kStatusGridRefused;
        return !bRedraw || control.RedrawCell(nRow, nColumn) ? kStatusSuccess : kStatusGridRefused;
    });
}

int GetCellText(lua_State* L)
{
    return OnGridCell(L, PushEmptyText, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        PushText(L, control.GetItemText(nRow, nColumn));
        return kStatusSuccess;
    });
}

int IsCellValid(lua_State* L)
{
    return OnGridCell(L, PushTrue, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsValid(nRow, nColumn));
        return kStatusSuccess;
    });
}

int IsCellFixed(lua_State* L)
{
    return OnGridCell(L, PushTrue, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_pushboolean(L, control.IsCellFixed(nRow, nColumn));
        return kStatusSuccess;
    });
}

int GetCellState(lua_State* L)
{
    return OnGridCell(L, PushNil, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        if (control.GetCell(nRow, nColumn) == nullptr) {
            lua_pushnil(L);
            return kStatusGridNoCell;
        }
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
        for (const auto& bit : kBits)
            SetTableBoolean(L, bit.pszKey, (nState & bit.nBit) != 0);
        return kStatusSuccess;
    });
}

int GetNextItem(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 5);
    const char* pszName = GetStringArg(L, 1);
    const CCellID start(IntArg(L, 2), IntArg(L, 3));
    const UINT nFlags = Low32Arg(L, 4) | Low32Arg(L, 5);
    return OnGridControl(L, pszName, PushNil, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        const CCellID found = control.GetNextItem(start, nFlags);
        if (found.IsValid())
            PushCellTable(L, found);
        else
            lua_pushnil(L);
        return kStatusSuccess;
    });
}

int SetModified(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bModified = GetBooleanArg(L, 2);
    const int nRow = OptNumberOnly(L, 3, -1);
    const int nColumn = OptNumberOnly(L, 4, -1);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetModified(bModified, nRow, nColumn);
        return kStatusSuccess;
    });
}

int GetModified(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bCell = lua_type(L, 2) == LUA_TNUMBER && lua_type(L, 3) == LUA_TNUMBER;
    const int nRow = bCell ? IntArg(L, 2) : -1;
    const int nColumn = bCell ? IntArg(L, 3) : -1;
    return OnGridControl(L, pszName, PushTrue, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.GetModified(nRow, nColumn));
        return kStatusSuccess;
    });
}

// GetRowHeight and GetColumnWidth (name, index): -1 outside the grid.
template <int (CGridCore::*Get)(int) const>
int GetSize(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nIndex = IntArg(L, 2);
    return OnGridControl(L, pszName, PushZero, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushnumber(L, (control.*Get)(nIndex));
        return kStatusSuccess;
    });
}

// SetRowHeight and SetColumnWidth (name, index, size, redraw).
template <bool (CGridCore::*Set)(int, int)>
int SetSize(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const int nIndex = IntArg(L, 2);
    const int nSize = IntArg(L, 3);
    const bool bRedraw = RedrawArg(L, 4);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (!(control.*Set)(nIndex, nSize))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// The automatic column sizing style: read only when a number; outside 0 to 3 the default 0.
UINT AutoSizeStyleArg(lua_State* L, int n)
{
    const int nStyle = OptNumberOnly(L, n, 0);
    return nStyle >= 0 && nStyle <= 3 ? static_cast<UINT>(nStyle) : 0;
}

int AutoSizeRow(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nRow = IntArg(L, 2);
    const bool bResetScroll = OptBooleanOnly(L, 3, true);
    const bool bRedraw = RedrawArg(L, 4);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.EndEditing();
        if (!control.AutoSizeRow(nRow, bResetScroll))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int AutoSizeColumn(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nColumn = IntArg(L, 2);
    const UINT nStyle = AutoSizeStyleArg(L, 3);
    const bool bResetScroll = OptBooleanOnly(L, 4, true);
    const bool bRedraw = RedrawArg(L, 5);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.EndEditing();
        if (!control.AutoSizeColumn(nColumn, nStyle, bResetScroll))
            return kStatusGridRefused;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// AutoSizeColumns and AutoSize (name, style, redraw); AutoSize ends the focus cell's edit first.
template <bool EndEdit>
int AutoSizeAll(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const UINT nStyle = AutoSizeStyleArg(L, 2);
    const bool bRedraw = RedrawArg(L, 3);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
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
int ExpandToFitOf(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bExpandFixed = OptBooleanOnly(L, 2, true);
    const bool bRedraw = RedrawArg(L, 3);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        (control.*Expand)(bExpandFixed);
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

int ExpandToFit(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bExpandFixed = OptBooleanOnly(L, 2, true);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.ExpandToFit(bExpandFixed);
        control.Refresh();
        return kStatusSuccess;
    });
}

int Refresh(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnGridControl(L, GetStringArg(L, 1), nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.Refresh();
        return kStatusSuccess;
    });
}

int RedrawCell(lua_State* L)
{
    return OnGridCell(L, nullptr, [](CQelGridCtrl& control, int nRow, int nColumn) {
        return control.RedrawCell(nRow, nColumn) ? kStatusSuccess : kStatusGridRefused;
    });
}

// RedrawRow and RedrawColumn (name, index): every cell of the line at once; 12400 when one was not
// drawn.
template <bool (CGridCtrl::*Redraw)(int)>
int RedrawLine(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nIndex = IntArg(L, 2);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        return (control.*Redraw)(nIndex) ? kStatusSuccess : kStatusGridRefused;
    });
}

int SetRedraw(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bAllow = GetBooleanArg(L, 2);
    const bool bResetScroll = OptBooleanOnly(L, 3, false);
    return OnGridControl(L, pszName, nullptr, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetRedraw(bAllow, bResetScroll);
        if (bAllow && bResetScroll && control.IsWindow())
            ::RedrawWindow(control.GetSafeHwnd(), nullptr, nullptr, kRedrawWithFrame);
        return kStatusSuccess;
    });
}

// An explicit nil shows the grid, as an absent argument does.
int SetVisible(lua_State* L)
{
    return CommonFunctions<kKindGrid, true>::SetVisibleNilAbsent(L);
}

}  // namespace

const luaL_Reg g_GridLibrary[] = {
    {"SetRowCount", SetCount<&CKivoraDataGridObject::SetRowCount>},
    {"SetColumnCount", SetCount<&CKivoraDataGridObject::SetColumnCount>},
    {"SetFixedRowCount", SetCount<&CKivoraDataGridObject::SetFixedRowCount>},
    {"SetFixedColumnCount", SetCount<&CKivoraDataGridObject::SetFixedColumnCount>},
    {"GetRowCount", GetCount<&CGridCore::GetRowCount>},
    {"GetColumnCount", GetCount<&CGridCore::GetColumnCount>},
    {"GetFixedRowCount", GetCount<&CGridCore::GetFixedRowCount>},
    {"GetFixedColumnCount", GetCount<&CGridCore::GetFixedColumnCount>},
    {"InsertRow", InsertRow},
    {"InsertColumn", InsertColumn},
    {"DeleteRow", DeleteLine<&CGridCore::DeleteRow>},
    {"DeleteColumn", DeleteLine<&CGridCore::DeleteColumn>},
    {"DeleteAllItems", DeleteAllItems},
    {"DeleteNonFixedRows", WholeGridStep<&CGridCore::DeleteNonFixedRows>},
    {"SetCellText", SetCellText},
    {"GetCellText", GetCellText},
    {"IsCellValid", IsCellValid},
    {"IsCellFixed", IsCellFixed},
    {"GetCellState", GetCellState},
    {"GetNextItem", GetNextItem},
    {"SetModified", SetModified},
    {"GetModified", GetModified},
    {"GetRowHeight", GetSize<&CGridCore::GetRowHeight>},
    {"GetColumnWidth", GetSize<&CGridCore::GetColumnWidth>},
    {"SetRowHeight", SetSize<&CGridCore::SetRowHeight>},
    {"SetColumnWidth", SetSize<&CGridCore::SetColumnWidth>},
    {"AutoSizeRow", AutoSizeRow},
    {"AutoSizeRows", WholeGridStep<&CGridCore::AutoSizeRows>},
    {"AutoSizeColumn", AutoSizeColumn},
    {"AutoSizeColumns", AutoSizeAll<false>},
    {"AutoSize", AutoSizeAll<true>},
    {"ExpandColumnsToFit", ExpandToFitOf<&CGridCore::ExpandColumnsToFit>},
    {"ExpandRowsToFit", ExpandToFitOf<&CGridCore::ExpandRowsToFit>},
    {"ExpandLastColumn", WholeGridStep<&CGridCore::ExpandLastColumn>},
    {"ExpandToFit", ExpandToFit},
    {"Refresh", Refresh},
    {"RedrawCell", RedrawCell},
    {"RedrawRow", RedrawLine<&CGridCtrl::RedrawRow>},
    {"RedrawColumn", RedrawLine<&CGridCtrl::RedrawColumn>},
    {"SetRedraw", SetRedraw},
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
