// Selection and focus in the grid model: ranges raised past the fixed cells, the selected-cell
// map and its keys, the previous selection, switching selection off and on, rows in list mode,
// header clicks, the search by state, and the focus movement of the keyboard at the edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridTestSupport.h"

namespace {

// Lists the selected cells as "row,col" strings in the order GetSelectedCells yields them. The
// expected lists below are written row by row, then by column, so each comparison also checks that
// order.
std::vector<std::string> SelectedCells(const CTestGrid& grid)
{
    std::vector<std::string> cells;
    for (const CCellID& cell : grid.GetSelectedCells())
        cells.push_back(std::to_string(cell.row) + "," + std::to_string(cell.col));
    return cells;
}

using Cells = std::vector<std::string>;

// Each case starts on a 5x5 grid with one fixed row and column and with (1,1)-(2,2) selected, then
// sets the case's range and checks the whole selection and the single report that follows.
TEST(GridSelection, RangesAreRaisedPastTheFixedCellsAndReplaceTheSelection)
{
    struct Case {
        const char* pszName;
        CellRange range;
        bool bSelect;
        Cells selected;
        // The cell the selection report carries is the range's second corner as passed, unclamped.
        // For example, it is (1,2) when the range covers the fixed cells, (9,1) past the grid, and
        // (-1,-1) for an empty range.
        std::pair<int, int> report;
    } const cases[] = {
        {"inside", CellRange(2, 2, 3, 3), true, {"2,2", "2,3", "3,2", "3,3"}, {3, 3}},
        {"over the fixed cells", CellRange(0, 0, 1, 2), true, {"1,1", "1,2"}, {1, 2}},
        {"reversed", CellRange(3, 3, 2, 2), true, {}, {2, 2}},
        {"past the grid", CellRange(1, 1, 9, 1), true, {}, {9, 1}},
        {"none", CellRange(), true, {}, {-1, -1}},
        {"deselect part", CellRange(1, 1, 1, 4), false, {"2,1", "2,2"}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(5, 5, 1, 1);
        grid.SetSelectedRange(1, 1, 2, 2);
        // Clears the report from the starting selection, so the single report checked below comes
        // from the call under test.
        grid.m_selectionReports.clear();
        // The third argument picks select or deselect. Selecting replaces the starting selection,
        // while "deselect part" removes only row 1 and leaves (2,1) and (2,2).
        grid.SetSelectedRange(c.range, false, c.bSelect, true);
        EXPECT_EQ(SelectedCells(grid), c.selected);
        EXPECT_EQ(grid.GetSelectedCount(), static_cast<int>(c.selected.size()));
        // Checks every cell, the fixed row and column included, so any cell missing from the list
        // must read as unselected.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(grid.IsCellSelected(r, col),
                          std::find(c.selected.begin(), c.selected.end(),
                                    std::to_string(r) + "," + std::to_string(col)) != c.selected.end());
        // ASSERT rather than EXPECT stops the case before index 0 is read from an empty vector.
        ASSERT_EQ(grid.m_selectionReports.size(), 1u);
        EXPECT_EQ(grid.m_selectionReports[0], c.report);
    }
}

TEST(GridSelection, RangeOfTheSelectionAndItsReset)
{
    CTestGrid grid;
    grid.Build(6, 6, 1, 1);
    // A fresh grid has no selected cell, so the range it reports is invalid.
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedCellRange()));
    grid.SetCellState(4, 2, GridStateSelected);
    grid.SetCellState(2, 5, GridStateSelected);
    // The range is the bounding box of the selected cells: rows 2..4 from (2,5) and (4,2), and
    // columns 2..5. This holds even though most cells inside it are unselected.
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(2, 2, 4, 5));
    grid.SetFocusCell(3, 3);
    grid.ResetSelectedRange();
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_EQ(grid.GetCellState(4, 2) & GridStateSelected, 0u);
    // ResetSelectedRange also drops the focus cell and clears the focus bit of (3,3).
    EXPECT_EQ(grid.GetFocusCell(), CCellID());
    EXPECT_EQ(grid.GetCellState(3, 3) & GridStateFocused, 0u);

    // With the grid not selectable, SetSelectedRange neither selects nor reports.
    grid.m_bSelectable = false;
    grid.SetSelectedRange(1, 1, 2, 2);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_TRUE(grid.m_selectionReports.empty());
}

TEST(GridSelection, SwitchingSelectionOffKeepsTheSelectionAndTheFocusCell)
{
    CTestGrid grid;
    grid.Build(6, 6, 1, 1);
    grid.SetSelectedRange(2, 2, 2, 3);
    grid.SetFocusCell(4, 4);
    grid.m_selectionReports.clear();
    // Both values run on the same grid, so the pass with true checks that turning selection back
    // on brings the kept cells back.
    for (bool bSelectable : {false, true}) {
        SCOPED_TRACE(bSelectable);
        grid.m_invalidated.clear();
        grid.SetSelectable(bSelectable);
        EXPECT_EQ(grid.m_bSelectable, bSelectable);
        EXPECT_EQ(SelectedCells(grid), (Cells{"2,2", "2,3"}));
        // The selected-cell map still holds both cells, yet IsCellSelected answers false while
        // selection is off. It therefore looks at m_bSelectable as well as the cell state.
        EXPECT_EQ(grid.IsCellSelected(2, 2), bSelectable);
        EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 4));
        // The selected cells are drawn again; nothing is reported.
        EXPECT_EQ(grid.m_invalidated, (std::vector<std::pair<int, int>>{{2, 2}, {2, 3}}));
        EXPECT_TRUE(grid.m_selectionReports.empty());
    }
}

TEST(GridSelection, CellsFarApartNeverShareAMapEntry)
{
    // Rows 1 and 65537 (and columns 0 and 65536 apart) once mapped to the same entry.
    CTestGrid grid;
    // 65538 rows make row 65537 exist, 65536 rows after row 1.
    grid.SetRowCount(65538);
    grid.SetColumnCount(1);
    grid.SetCellState(1, 0, GridStateSelected);
    grid.SetCellState(65537, 0, GridStateSelected);
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    // Clearing (1,0) must remove only its own entry; the count and the range below show that
    // (65537,0) remains.
    grid.SetCellState(1, 0, 0);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_EQ(grid.GetSelectedCellRange(), CellRange(65537, 0, 65537, 0));

    // Build is not called here, so the grid has no fixed rows or columns and (0,1) can be
    // selected. Two cells from the range plus (0,65537) give three.
    CTestGrid wide;
    wide.SetRowCount(2);
    wide.SetColumnCount(65538);
    wide.SetSelectedRange(0, 1, 1, 1);
    wide.SetCellState(0, 65537, GridStateSelected);
    EXPECT_EQ(wide.GetSelectedCount(), 3);
}

TEST(GridSelection, PreviousSelectionIsKeptWhileANewRangeIsDragged)
{
    CTestGrid grid;
    grid.Build(6, 6, 1, 1);
    grid.SetSelectedRange(1, 1, 1, 2);
    // While the previous selection is stored, a new range adds to the cells selected before. Once
    // storing is switched off, the next range replaces them all.
    grid.StorePreviousSelection(true);
    grid.SetSelectedRange(3, 3, 4, 3);
    EXPECT_EQ(SelectedCells(grid), (Cells{"1,1", "1,2", "3,3", "4,3"}));
    grid.StorePreviousSelection(false);
    grid.SetSelectedRange(3, 3, 3, 3);
    EXPECT_EQ(SelectedCells(grid), (Cells{"3,3"}));
}

// The grid has one fixed row and column, so rows 1..2 and columns 1..3 are selectable. OnSelecting
// selects from m_SelectionStartCell to the cell under the mouse, and the result depends on the
// mouse mode.
TEST(GridSelection, RowsColumnsAndAllByTheMouseMode)
{
    struct Case {
        const char* pszName;
        int nMode;
        bool bListMode, bSingleRow, bSingleColumn;
        CCellID start, cell;
        // In cell mode the box spans both corners in any order: (1,2) to (2,1) gives rows 1..2 and
        // columns 1..2. Row mode takes whole rows, and the single-row flag counts only in list
        // mode, leaving row 2 alone. Single-column mode keeps only column 2. Select-all ignores
        // both cells.
        Cells selected;
    } const cases[] = {
        {"cells", GridMouseSelectCells, false, false, false, CCellID(1, 2), CCellID(2, 1), {"1,1", "1,2", "2,1", "2,2"}},
        {"cells from a fixed cell", GridMouseSelectCells, false, false, false, CCellID(1, 1), CCellID(0, 1), {}},
        {"rows", GridMouseSelectRow, false, false, false, CCellID(1, 1), CCellID(2, 3), {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}},
        {"single row needs list mode", GridMouseSelectRow, false, true, false, CCellID(1, 1), CCellID(2, 3), {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}},
        {"single row in list mode", GridMouseSelectRow, true, true, false, CCellID(1, 1), CCellID(2, 3), {"2,1", "2,2", "2,3"}},
        {"columns", GridMouseSelectCol, false, false, false, CCellID(1, 3), CCellID(2, 2), {"1,2", "1,3", "2,2", "2,3"}},
        {"single column", GridMouseSelectCol, false, false, true, CCellID(1, 3), CCellID(2, 2), {"1,2", "2,2"}},
        {"all", GridMouseSelectAll, false, false, false, CCellID(), CCellID(0, 0), {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(3, 4, 1, 1);
        if (c.bListMode)
            grid.SetListMode(true);
        grid.m_bSingleRowSelection = c.bSingleRow;
        grid.m_bSingleColumnSelection = c.bSingleColumn;
        grid.m_nMouseMode = c.nMode;
        grid.m_SelectionStartCell = c.start;
        grid.OnSelecting(c.cell);
        EXPECT_EQ(SelectedCells(grid), c.selected);
    }
}

// On a 4x5 grid with one fixed row and column there are 3 selectable rows and 4 selectable
// columns. A click in the fixed row therefore selects 3 cells, a click in the fixed column 4, and
// the corner 12.
TEST(GridSelection, HeaderClicksSelectColumnsRowsOrAll)
{
    struct Case {
        CCellID cell;
        bool bFixedRowSelection, bFixedColumnSelection;
        // A click in the fixed row needs m_bFixedColumnSelection, and a click in the fixed column
        // needs m_bFixedRowSelection. A row outside the grid, such as row 9, selects nothing.
        size_t nSelected;
    } const cases[] = {
        {CCellID(0, 2), true, true, 3},   // a column of three rows
        {CCellID(2, 0), true, true, 4},   // a row of four columns
        {CCellID(0, 0), true, true, 12},  // the corner: all
        {CCellID(0, 2), true, false, 0},
        {CCellID(2, 0), false, true, 0},
        {CCellID(9, 0), true, true, 0},
    };
    for (const Case& c : cases) {
        CTestGrid grid;
        grid.Build(4, 5, 1, 1);
        grid.m_bFixedRowSelection = c.bFixedRowSelection;
        grid.m_bFixedColumnSelection = c.bFixedColumnSelection;
        grid.m_SelectionStartCell = c.cell;
        CCellID cell = c.cell;
        // Row 0 goes to the row handler and every other cell to the column handler, so the corner
        // (0,0) is handled as a fixed-row click.
        if (cell.row == 0)
            grid.OnFixedRowClick(cell);
        else
            grid.OnFixedColumnClick(cell);
        EXPECT_EQ(grid.GetSelectedCount(), static_cast<int>(c.nSelected)) << c.cell.row << "," << c.cell.col;
    }
}

TEST(GridSelection, SelectAllTellsTheOwnerBeforeAndAfter)
{
    CTestGrid grid;
    grid.Build(3, 3, 1, 1);
    grid.SetFocusCell(2, 2);
    grid.m_LeftClickDownCell = CCellID(1, 1);
    grid.SelectAll();
    EXPECT_EQ(grid.GetSelectedCount(), 4);
    // The changing notice carries m_LeftClickDownCell (1,1), while the changed notice and the
    // single report carry the focus cell (2,2).
    EXPECT_EQ(grid.m_notices, (std::vector<GridNotice>{{GridNotifySelChanging, 1, 1}, {GridNotifySelChanged, 2, 2}}));
    EXPECT_EQ(grid.m_selectionReports, (std::vector<std::pair<int, int>>{{2, 2}}));

    // Switching to list mode clears the selection and the focus cell and turns
    // m_bFixedRowSelection off.
    grid.SetListMode(true);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_EQ(grid.GetFocusCell(), CCellID());
    EXPECT_FALSE(grid.m_bFixedRowSelection);
    EXPECT_TRUE(grid.GetListMode());
}

TEST(GridSelection, FocusCellIsRaisedAndCarriesItsBit)
{
    CTestGrid grid;
    // The grid has two fixed rows and one fixed column, so the first non-fixed cell is (2,1).
    grid.Build(4, 4, 2, 1);
    // SetFocusCell returns the previous focus cell, empty at first, and raises (0,0) past the
    // fixed cells to (2,1).
    EXPECT_EQ(grid.SetFocusCell(0, 0), CCellID());
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    EXPECT_TRUE(grid.GetCellState(2, 1) & GridStateFocused);
    EXPECT_EQ(grid.SetFocusCell(3, 3), CCellID(2, 1));
    EXPECT_FALSE(grid.GetCellState(2, 1) & GridStateFocused);
    // A row of -1 is stored as it is rather than raised, and the old focus cell still loses its
    // bit.
    EXPECT_EQ(grid.SetFocusCell(-1, 2), CCellID(3, 3));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, 2));
    EXPECT_FALSE(grid.GetCellState(3, 3) & GridStateFocused);
}

TEST(GridSelection, NextItemByStateAndDirection)
{
    CTestGrid grid;
    grid.Build(5, 5, 1, 1);
    grid.SetCellState(1, 3, GridStateSelected);
    grid.SetCellState(3, 1, GridStateSelected);
    grid.SetCellState(3, 3, GridStateSelected | GridStateReadOnly);
    // Clears the modified flags left by Build, so (4,2) is the only modified cell.
    grid.SetModified(false);
    grid.SetModified(true, 4, 2);
    // GetNextItem returns the first cell after the start that has the asked state, searching in
    // the asked direction. With the all-cells flag it scans row by row: (0,0) gives (1,3), then
    // (3,1), then (3,3), then nothing. Above, below, left and right stay in the start's column or
    // row.
    struct Case {
        CCellID start;
        UINT nFlags;
        CCellID found;
    } const cases[] = {
        {CCellID(0, 0), GridFindSelected | GridFindAll, CCellID(1, 3)},
        {CCellID(1, 3), GridFindSelected | GridFindAll, CCellID(3, 1)},
        {CCellID(3, 1), GridFindSelected | GridFindAll, CCellID(3, 3)},
        {CCellID(3, 3), GridFindSelected | GridFindAll, CCellID()},
        {CCellID(1, 3), GridFindSelected | GridFindArea, CCellID()},  // columns after 3 only
        {CCellID(0, 0), GridFindSelected | GridFindArea, CCellID(1, 3)},
        {CCellID(4, 3), GridFindSelected | GridFindAbove, CCellID(3, 3)},
        {CCellID(3, 3), GridFindSelected | GridFindAbove, CCellID(1, 3)},
        {CCellID(1, 3), GridFindSelected | GridFindAbove, CCellID()},
        {CCellID(0, 1), GridFindSelected | GridFindBelow, CCellID(3, 1)},
        {CCellID(3, 4), GridFindSelected | GridFindToLeft, CCellID(3, 3)},
        {CCellID(3, 0), GridFindSelected | GridFindToRight, CCellID(3, 1)},
        {CCellID(0, 0), GridFindReadOnly | GridFindAll, CCellID(3, 3)},
        {CCellID(0, 0), GridFindModified | GridFindAll, CCellID(4, 2)},
        {CCellID(1, 0), GridFindFixed | GridFindAbove, CCellID()},
        {CCellID(0, 2), GridFindFixed | GridFindToRight, CCellID(0, 3)},
        {CCellID(0, 0), GridFindBelow, CCellID()},  // no state asked
        {CCellID(0, 0), GridFindSelected, CCellID()},  // no direction
    };
    // Both a state flag and a direction flag are needed; the last two cases show that either one
    // alone finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetNextItem(c.start, c.nFlags), c.found)
            << c.start.row << "," << c.start.col << " flags " << std::hex << c.nFlags;
}

// Column 2 has width 0 and row 3 has height 0, so the focus can reach only rows 1, 2, 4, 5 and
// columns 1, 3, 4. Keys pass over the hidden cells and stay put at the edges.
TEST(GridKeys, MovementAtTheEdgesAndOverHiddenCells)
{
    struct Case {
        const char* pszName;
        CCellID from;
        int nKey;
        bool bShift, bCtrl;
        CCellID to;
        // bDefault is true only when Tab or Shift+Tab can go no further, at (5,4) or (1,1). These
        // cases leave the key to default handling.
        bool bDefault;
    } const cases[] = {
        {"right", CCellID(2, 1), GridKeyRight, false, false, CCellID(2, 3), false},  // column 2 hidden
        {"right at the end", CCellID(2, 4), GridKeyRight, false, false, CCellID(2, 4), false},
        {"left over hidden", CCellID(2, 3), GridKeyLeft, false, false, CCellID(2, 1), false},
        {"left at the fixed column", CCellID(2, 1), GridKeyLeft, false, false, CCellID(2, 1), false},
        {"up into fixed rows", CCellID(1, 1), GridKeyUp, false, false, CCellID(1, 1), false},
        {"down over hidden", CCellID(2, 1), GridKeyDown, false, false, CCellID(4, 1), false},  // row 3 hidden
        {"down at the end", CCellID(5, 1), GridKeyDown, false, false, CCellID(5, 1), false},
        {"tab", CCellID(2, 1), GridKeyTab, false, false, CCellID(2, 3), false},
        {"tab wraps", CCellID(2, 4), GridKeyTab, false, false, CCellID(4, 1), false},
        {"tab at the last cell", CCellID(5, 4), GridKeyTab, false, false, CCellID(5, 4), true},
        {"shift tab wraps back", CCellID(4, 1), GridKeyTab, true, false, CCellID(2, 4), false},
        {"shift tab at the first cell", CCellID(1, 1), GridKeyTab, true, false, CCellID(1, 1), true},
        {"home", CCellID(4, 4), GridKeyHome, false, false, CCellID(4, 1), false},
        {"ctrl home", CCellID(4, 4), GridKeyHome, false, true, CCellID(1, 1), false},
        {"end", CCellID(2, 1), GridKeyEnd, false, false, CCellID(2, 4), false},
        {"ctrl end", CCellID(2, 1), GridKeyEnd, false, true, CCellID(5, 4), false},
        {"page down without scrolling", CCellID(2, 1), GridKeyNext, false, false, CCellID(5, 1), false},
        {"page up without scrolling", CCellID(4, 1), GridKeyPrior, false, false, CCellID(1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(6, 5, 1, 1);
        grid.SetColumnWidth(2, 0);
        grid.SetRowHeight(3, 0);
        // No client size is set here, which is why Page Down and Page Up run to the last and first
        // row.
        grid.SetFocusCell(c.from);
        GridKeyResult result = grid.MoveFocusByKey(c.nKey, c.bShift, c.bCtrl);
        EXPECT_TRUE(result.bHandled);
        EXPECT_EQ(result.bDefault, c.bDefault);
        EXPECT_EQ(grid.GetFocusCell(), c.to);
        // A move selects just the new focus cell, and a key that leaves the focus in place selects
        // nothing.
        EXPECT_EQ(SelectedCells(grid), c.to == c.from ? Cells{} : Cells{std::to_string(c.to.row) + "," + std::to_string(c.to.col)});
    }
    // No focus cell is set on this grid, so the key is neither handled nor moved anything, and it
    // is left to default handling.
    CTestGrid grid;
    grid.Build(3, 3);
    GridKeyResult result = grid.MoveFocusByKey(GridKeyDown, false, false);
    EXPECT_FALSE(result.bHandled);
    EXPECT_TRUE(result.bDefault);
}

TEST(GridKeys, ShiftExtendsFromTheSelectionStartAndTheOwnerIsTold)
{
    CTestGrid grid;
    grid.Build(6, 5, 1, 1);
    grid.SetFocusCell(1, 1);
    // The plain move to (2,1) makes that cell the start the shifted moves extend from. Shift+Right
    // then selects (2,1)-(2,2), and Shift+Down selects (2,1)-(3,2).
    grid.MoveFocusByKey(GridKeyDown, false, false);
    grid.MoveFocusByKey(GridKeyRight, true, false);
    grid.MoveFocusByKey(GridKeyDown, true, false);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(SelectedCells(grid), (Cells{"2,1", "2,2", "3,1", "3,2"}));
    // Each of the three moves sends one changing/changed pair, both carrying the new focus cell.
    std::vector<GridNotice> expected = {
        {GridNotifySelChanging, 2, 1}, {GridNotifySelChanged, 2, 1},
        {GridNotifySelChanging, 2, 2}, {GridNotifySelChanged, 2, 2},
        {GridNotifySelChanging, 3, 2}, {GridNotifySelChanged, 3, 2},
    };
    EXPECT_EQ(grid.m_notices, expected);
    EXPECT_EQ(grid.m_nMouseMode, GridMouseNothing);
}

TEST(GridKeys, PagesAndFarMovesScrollTheFocusCellIntoView)
{
    CTestGrid grid;
    grid.Build(101, 3, 1, 1);
    // A client height of 160 holds ten rows of the default 16 pixels. ResetScrollBars sets the
    // scroll bars for that size.
    grid.m_sizeClient = CSize(200, 16 * 10);
    grid.ResetScrollBars();
    grid.SetFocusCell(1, 1);
    grid.MoveFocusByKey(GridKeyNext, false, false);
    // A page is the client height less the fixed row: 144 pixels, nine rows.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 10);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(10, 1));
    grid.MoveFocusByKey(GridKeyEnd, false, true);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(100, 2));
    EXPECT_TRUE(grid.IsCellVisible(100, 2));
    grid.MoveFocusByKey(GridKeyHome, false, true);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
    EXPECT_EQ(grid.TopScroll(), 0);
    // Twelve single moves from (1,1) reach (13,1), past the ten rows shown, so the grid must
    // scroll to keep the focus visible.
    for (int i = 0; i < 12; ++i)
        grid.MoveFocusByKey(GridKeyDown, false, false);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(13, 1));
    EXPECT_TRUE(grid.IsCellVisible(13, 1));
}

}  // namespace
