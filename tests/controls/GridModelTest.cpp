// The grid model's structure: counts and fixed rows and columns with the cells' state bits,
// inserting and deleting around the fixed cells, the limits, cell texts and the check cell, the
// default cells, the modified marks and sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GridTestSupport.h"

namespace {

// Every cell knows where it is, as the player's cells report it in their events.
void ExpectCoordinatesCurrent(const CTestGrid& grid)
{
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            const CRecordingCell* pCell = grid.Recording(r, c);
            // ASSERT_NE returns only from this helper, so a missing cell ends the walk but the
            // calling test goes on and still fails.
            ASSERT_NE(pCell, nullptr);
            EXPECT_EQ(pCell->m_nRow, r) << "cell " << r << "," << c;
            EXPECT_EQ(pCell->m_nCol, c) << "cell " << r << "," << c;
        }
}

TEST(GridStructure, FixedCountsGiveTheCellsTheirStateBits)
{
    // Expected state bits: a cell in both a fixed row and a fixed column carries all three bits,
    // and one in only a fixed row or only a fixed column carries GridStateFixed plus that one.
    const DWORD kCorner = GridStateFixed | GridStateFixedRow | GridStateFixedCol;
    const DWORD kRow = GridStateFixed | GridStateFixedRow;
    const DWORD kCol = GridStateFixed | GridStateFixedCol;
    struct Case {
        const char* pszName;
        int nFixedRows, nFixedCols;   // first applied
        int nFixedRows2, nFixedCols2;  // then changed to
        DWORD states[3][3];            // of the cells (0..2, 0..2)
    } const cases[] = {
        {"none", 0, 0, 0, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"one each", 1, 1, 1, 1, {{kCorner, kRow, kRow}, {kCol, 0, 0}, {kCol, 0, 0}}},
        {"grown", 1, 1, 2, 2, {{kCorner, kCorner, kRow}, {kCorner, kCorner, kRow}, {kCol, kCol, 0}}},
        {"shrunk", 2, 2, 1, 1, {{kCorner, kRow, kRow}, {kCol, 0, 0}, {kCol, 0, 0}}},
        {"rows only shrunk", 2, 1, 0, 1, {{kCol, 0, 0}, {kCol, 0, 0}, {kCol, 0, 0}}},
        {"columns only shrunk", 1, 2, 1, 0, {{kRow, kRow, kRow}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        // Each case builds with the first fixed counts and colours cell (1,1) before changing the
        // counts, so the test sees both the new state bits and what the change does to the colour.
        grid.Build(4, 4, c.nFixedRows, c.nFixedCols);
        grid.SetCellBkColour(1, 1, 0x123456);
        ASSERT_TRUE(grid.SetFixedRowCount(c.nFixedRows2));
        ASSERT_TRUE(grid.SetFixedColumnCount(c.nFixedCols2));
        // The modified bit is masked off because only the fixed bits are compared; building and
        // changing counts may also leave the modified mark.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(grid.GetCellState(r, col) & ~static_cast<DWORD>(GridStateModified),
                          c.states[r][col])
                    << "cell " << r << "," << col;
        // A cell that changes between fixed and not fixed loses its own colours.
        bool bChanged = (c.nFixedRows > 1) != (c.nFixedRows2 > 1) || (c.nFixedCols > 1) != (c.nFixedCols2 > 1);
        // Cell (1,1) is fixed only while a count is above 1. For "grown", 1 becomes 2 on both
        // axes, so bChanged is true and the background falls back to kGridDefaultColour. For "one
        // each" neither side crosses 1, so 0x123456 stays.
        EXPECT_EQ(grid.GetCellBkColour(1, 1), bChanged ? kGridDefaultColour : 0x123456u);
    }
}

TEST(GridStructure, CountsAndFixedCountsAdjustEachOther)
{
    CTestGrid grid;
    grid.Build(5, 5, 3, 3);
    // Shrinking the row count below the 3 fixed rows pulls the fixed count down to match: 2 rows
    // leave 2 fixed rows.
    EXPECT_TRUE(grid.SetRowCount(2));
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_TRUE(grid.SetColumnCount(1));
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    // Raising the fixed count above the row count, which is now 2, grows the grid: 6 fixed rows
    // need 6 rows.
    EXPECT_TRUE(grid.SetFixedRowCount(6));
    EXPECT_EQ(grid.GetRowCount(), 6);
    EXPECT_TRUE(grid.SetFixedColumnCount(4));
    EXPECT_EQ(grid.GetColumnCount(), 4);
    // Cells made by growing are fixed where they lie in fixed rows and columns.
    EXPECT_EQ(grid.GetCellState(5, 3), static_cast<DWORD>(GridStateFixed | GridStateFixedRow | GridStateFixedCol));
    // Growing must renumber the new cells too, or their events would report stale positions.
    ExpectCoordinatesCurrent(grid);
}

TEST(GridStructure, NegativeCountsAreZeroAndAbsurdSizesAreRefused)
{
    CTestGrid grid;
    grid.Build(5, 3, 1, 1);
    // Sizes beyond kGridMaxCount are refused and leave the grid at 5 by 3.
    EXPECT_FALSE(grid.SetRowCount(CGridCore::kGridMaxCount + 1));
    EXPECT_FALSE(grid.SetColumnCount(0x7FFFFFFF));
    // Within the count limit, but too many cells.
    EXPECT_FALSE(grid.SetColumnCount(static_cast<int>(CGridCore::kGridMaxCells / 5) + 1));
    EXPECT_FALSE(grid.SetFixedRowCount(CGridCore::kGridMaxCount + 1));
    EXPECT_FALSE(grid.SetFixedColumnCount(CGridCore::kGridMaxCount + 1));
    // After the refusals the grid still accepts an insert. Row 4's text moves down to row 5, which
    // the check on column 2 confirms.
    EXPECT_EQ(grid.InsertRow("x", 2), 2);
    EXPECT_EQ(grid.GetRowCount(), 6);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.Text(5, 2), "r4c2");

    // A negative fixed count is taken as zero and succeeds rather than failing.
    EXPECT_TRUE(grid.SetFixedRowCount(-1));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    // Zero columns also take the fixed column count down to zero.
    EXPECT_TRUE(grid.SetColumnCount(-5));
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    // Even the most negative int is clamped to zero instead of refused.
    EXPECT_TRUE(grid.SetRowCount(-2147483647 - 1));
    EXPECT_EQ(grid.GetRowCount(), 0);
}

TEST(GridStructure, InsertPositionsAroundTheFixedCells)
{
    struct Case {
        bool bRow;
        int nIndex;
        int nResult;
    } const cases[] = {
        {true, -1, 10}, {true, 10, -1}, {true, 0, -1}, {true, 1, 1}, {true, 9, 9},
        {false, -1, 4}, {false, 4, 4}, {false, 5, -1}, {false, 0, -1}, {false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bRow ? "row " : "column ") + std::to_string(c.nIndex));
        CTestGrid grid;
        grid.Build(10, 4, 1, 1);
        int nResult = c.bRow ? grid.InsertRow("new", c.nIndex) : grid.InsertColumn("new", 0x25, c.nIndex);
        EXPECT_EQ(nResult, c.nResult);
        // A refused insert leaves both counts untouched.
        if (nResult < 0) {
            EXPECT_EQ(grid.GetRowCount(), 10);
            EXPECT_EQ(grid.GetColumnCount(), 4);
            continue;
        }
        if (c.bRow) {
            // The heading text goes in column 0 and the new row's other cells start empty.
            EXPECT_EQ(grid.Text(nResult, 0), "new");
            EXPECT_EQ(grid.Text(nResult, 1), "");
            // The row below the new one holds the old row nResult. When appended at 10 there is
            // none, so row 9 must still read "r9c1".
            EXPECT_EQ(grid.Text(nResult + 1 < 11 ? nResult + 1 : nResult - 1, 1),
                      nResult + 1 < 11 ? "r" + std::to_string(nResult) + "c1" : "r9c1");
        } else {
            EXPECT_EQ(grid.Text(0, nResult), "new");
            // Every row of the new column, fixed rows included, takes the format passed to
            // InsertColumn.
            for (int r = 0; r < 10; ++r)
                EXPECT_EQ(grid.GetCellFormat(r, nResult), 0x25u);
            // The heading's width: 7 pixels a character and the default margin each side.
            EXPECT_EQ(grid.GetColumnWidth(nResult), 3 * 7 + 2 * 3);
        }
        // Inserting renumbers the cells and sets the grid-wide modified mark.
        ExpectCoordinatesCurrent(grid);
        EXPECT_TRUE(grid.GetModified());
    }
}

TEST(GridStructure, InsertOnAnEmptyGridMakesTheMissingRowOrColumn)
{
    CTestGrid grid;
    // A column inserted into an empty grid needs a row for its heading, so one is made. The
    // heading "Name" sets the width to 4 * 7 + 2 * 3 = 34.
    EXPECT_EQ(grid.InsertColumn("Name"), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.Text(0, 0), "Name");
    EXPECT_EQ(grid.GetColumnWidth(0), 4 * 7 + 2 * 3);

    CTestGrid other;
    // Likewise, a row inserted into an empty grid gets one column.
    EXPECT_EQ(other.InsertRow(""), 0);
    EXPECT_EQ(other.GetColumnCount(), 1);
    // An empty heading: the fixed-row default cell's height.
    EXPECT_EQ(other.GetRowHeight(0), 16);
}

TEST(GridStructure, DeletingKeepsTheFocusCellOnItsCell)
{
    struct Case {
        bool bRow;
        int nIndex;
        CCellID focusAfter;
    } const cases[] = {
        {true, 3, CCellID(3, 2)},  // the focus row itself
        {true, 1, CCellID(2, 2)},  // above it: moves up
        {true, 4, CCellID(3, 2)},  // below it: stays
        {false, 2, CCellID(-1, -1)},
        {false, 1, CCellID(3, 1)},
    };
    for (const Case& c : cases) {
        CTestGrid grid;
        grid.Build(6, 5, 1, 1);
        grid.SetFocusCell(3, 2);
        // A selection is set so the test can show that every delete clears it.
        grid.SetSelectedRange(1, 1, 2, 2);
        EXPECT_TRUE(c.bRow ? grid.DeleteRow(c.nIndex) : grid.DeleteColumn(c.nIndex));
        // Deleting the focus row itself clears the focus. The table's value for that case is
        // overridden here. Deleting column 2, the focus column, gives an invalid cell through the
        // table. Deleting row 1 or column 1 moves the focus up or left by one.
        CCellID expected = c.focusAfter;
        if (c.bRow && c.nIndex == 3)
            expected = CCellID();
        EXPECT_EQ(grid.GetFocusCell(), expected) << c.bRow << " " << c.nIndex;
        if (expected.IsValid()) {
            // The focused state bit must travel with the cell to its new position.
            EXPECT_TRUE(grid.GetCellState(expected.row, expected.col) & GridStateFocused);
        }
        EXPECT_EQ(grid.GetSelectedCount(), 0);
        ExpectCoordinatesCurrent(grid);
    }
    CTestGrid grid;
    grid.Build(3, 3);
    // Index 3 equals the row count and -1 is below zero, so both are refused.
    EXPECT_FALSE(grid.DeleteRow(3));
    EXPECT_FALSE(grid.DeleteColumn(-1));
    // Deleting column 0 leaves no fixed column behind.
    EXPECT_TRUE(grid.DeleteColumn(0));
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
}

TEST(GridStructure, DeleteNonFixedRowsAndDeleteAllItems)
{
    CTestGrid grid;
    grid.Build(8, 3, 2, 1);
    grid.SetFocusCell(4, 1);
    // Only the 2 fixed rows remain, with their texts. The focus at row 4 was in a deleted row and
    // is cleared.
    EXPECT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.Text(1, 2), "r1c2");
    EXPECT_EQ(grid.GetFocusCell(), CCellID());
    // The mark is cleared first so that the later check shows DeleteAllItems sets it itself.
    grid.SetModified(false);
    grid.SetSortColumn(1);
    EXPECT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_TRUE(grid.GetModified());
    EXPECT_EQ(grid.GetSortColumn(), -1);
    // Once empty, GetCell gives null and GetCellText gives an empty string for a cell that no
    // longer exists.
    EXPECT_EQ(grid.GetCell(0, 0), nullptr);
    EXPECT_EQ(grid.GetCellText(0, 0), CString(""));
}

TEST(GridCells, TextsLoseACheckPrefixExceptInCheckCells)
{
    struct Case {
        const char* pszText;
        const char* pszPlain;      // what an ordinary cell keeps
        const char* pszCheckText;  // what a check cell keeps
        bool bChecked;
    } const cases[] = {
        {"[x]done", "done", "done", true},
        {"[ ]open", "open", "open", false},
        {"[X]upper", "[X]upper", "[X]upper", false},
        {"[x]", "", "", true},
        {"[x", "[x", "[x", false},
        {"x]", "x]", "x]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        CTestGrid grid;
        grid.Build(2, 2, 0, 0);
        EXPECT_TRUE(grid.SetCellText(1, 1, c.pszText));
        EXPECT_EQ(grid.Text(1, 1), c.pszPlain);

        CTestGrid checks;
        checks.m_bCheckCells = true;
        checks.Build(2, 2, 0, 0);
        EXPECT_TRUE(checks.SetCellText(1, 1, c.pszText));
        auto* pCheck = dynamic_cast<CGridCellCheck*>(checks.GetCell(1, 1));
        ASSERT_NE(pCheck, nullptr);
        EXPECT_EQ(checks.Text(1, 1), c.pszCheckText);
        EXPECT_EQ(pCheck->GetCheck(), c.bChecked);
        // GetCopyText puts the prefix back in front of the stored text, so copying a check cell
        // keeps its state.
        EXPECT_EQ(std::string(pCheck->GetCopyText()),
                  std::string(c.bChecked ? "[x]" : "[ ]") + c.pszCheckText);
    }
    CTestGrid grid;
    // On an empty grid there is no cell (0,0), so setting text fails and the state reads 0.
    EXPECT_FALSE(grid.SetCellText(0, 0, "x"));
    EXPECT_EQ(grid.GetCellState(0, 0), 0u);
}

TEST(GridCells, CheckCellTogglesAndComposesItsText)
{
    CTestGrid grid;
    grid.m_bCheckCells = true;
    grid.Build(3, 3, 1, 1);
    auto* pCheck = dynamic_cast<CGridCellCheck*>(grid.GetCell(1, 1));
    ASSERT_NE(pCheck, nullptr);
    // SetCheck returns the state the box had before: false the first time, true when it is already
    // checked.
    EXPECT_FALSE(pCheck->SetCheck(true));
    EXPECT_TRUE(pCheck->SetCheck(true));
    EXPECT_EQ(std::string(pCheck->GetCopyText()), "[x]r1c1");
    EXPECT_EQ(std::string(pCheck->GetText()), "r1c1");

    // The box: margin 3 in from the drawn rectangle's corner, then 1 in left, right and bottom and
    // 2 at the top; centred in a low rectangle.
    EXPECT_EQ(pCheck->GetCheckBoxRect(CRect(40, 16, 80, 60), 13), CRect(44, 21, 55, 31));
    EXPECT_EQ(pCheck->GetCheckBoxRect(CRect(40, 16, 80, 31), 13), CRect(44, 19, 55, 29));
    CRect rectText(40, 16, 80, 32);
    EXPECT_TRUE(pCheck->GetTextRect(&rectText));
    // The text starts past the box and a margin on each side of it: 40 + 6 + 13 = 59.
    EXPECT_EQ(rectText.left, 40 + 2 * 3 + 13);

    // A click in the box of a drawn, editable cell toggles it; elsewhere it does nothing.
    CRect rectCell;
    ASSERT_TRUE(grid.GetCellRect(1, 1, &rectCell));
    pCheck->SetDrawnRect(rectCell);
    // This point lies right of the box, so the check set above stays on.
    pCheck->OnClick(CPoint(30, 3));
    EXPECT_TRUE(pCheck->GetCheck());
    // This point falls inside the box and toggles the check off.
    pCheck->OnClick(CPoint(5, 6));
    EXPECT_FALSE(pCheck->GetCheck());
    grid.m_bEditable = false;
    // A non-editable grid ignores clicks in the box, so the check stays off.
    pCheck->OnClick(CPoint(5, 6));
    EXPECT_FALSE(pCheck->GetCheck());
}

TEST(GridCells, AttributesFallBackToTheMatchingDefaultCell)
{
    CTestGrid grid;
    grid.Build(3, 3, 1, 1);
    // Each of the four default cells, chosen by (fixed row, fixed column), gets a distinct format
    // so the test can tell which one a cell falls back to.
    grid.GetDefaultCell(false, false)->SetFormat(0x11);
    grid.GetDefaultCell(true, false)->SetFormat(0x22);
    grid.GetDefaultCell(false, true)->SetFormat(0x44);
    grid.GetDefaultCell(true, true)->SetFormat(0x88);
    GridLogFont font;
    font.lfHeight = -20;
    grid.GetDefaultCell(true, false)->SetFont(&font);
    struct Case {
        int nRow, nCol;
        CGridDefaultCell* pDefault;
    } const cases[] = {
        {1, 1, grid.GetDefaultCell(false, false)},
        {0, 1, grid.GetDefaultCell(true, false)},
        {1, 0, grid.GetDefaultCell(false, true)},
        {0, 0, grid.GetDefaultCell(true, true)},
    };
    for (const Case& c : cases) {
        CGridCellBase* pCell = grid.GetCell(c.nRow, c.nCol);
        // A format of -1 makes the cell report its default cell's format.
        pCell->SetFormat(static_cast<DWORD>(-1));
        EXPECT_EQ(pCell->GetDefaultCell(), c.pDefault);
        EXPECT_EQ(pCell->GetFormat(), c.pDefault->GetFormat());
        EXPECT_EQ(pCell->GetFont(), c.pDefault->GetFont());
        EXPECT_TRUE(pCell->IsDefaultFont());
        EXPECT_EQ(pCell->GetMargin(), 3);
        EXPECT_EQ(pCell->GetTextClr(), kGridDefaultColour);
    }
    // The font set only on the fixed-row default reaches the heading cell (0,1).
    EXPECT_EQ(grid.GetCell(0, 1)->GetFont()->lfHeight, -20);

    CGridDefaultCell* pDefault = grid.GetDefaultCell(false, false);
    // A default cell keeps GridStateReadOnly and data 0 whatever is set on it.
    pDefault->SetState(GridStateSelected);
    pDefault->SetData(7);
    EXPECT_EQ(pDefault->GetState(), static_cast<DWORD>(GridStateReadOnly));
    EXPECT_EQ(pDefault->GetData(), 0);
    // Without a measuring window a font gives the fallback sizes.
    EXPECT_EQ(pDefault->GetWidth(), 40);
    EXPECT_EQ(pDefault->GetHeight(), 16);
}

TEST(GridCells, CopyFromAndReset)
{
    CTestGrid grid;
    grid.Build(2, 2, 0, 0);
    CGridCell source;
    source.SetGrid(&grid);
    source.SetText("text");
    source.SetImage(4);
    source.SetData(9);
    source.SetState(GridStateReadOnly);
    source.SetFormat(0x25);
    source.SetTextClr(0x0000FF);
    source.SetBackClr(0x00FF00);
    GridLogFont font;
    font.lfWeight = 700;
    source.SetFont(&font);
    source.SetMargin(5);
    CGridCell copy;
    // CopyFrom copies the grid pointer along with every attribute, including a font of the cell's
    // own.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetGrid(), &grid);
    EXPECT_EQ(std::string(copy.GetText()), "text");
    EXPECT_EQ(copy.GetImage(), 4);
    EXPECT_EQ(copy.GetData(), 9);
    EXPECT_EQ(copy.GetState(), static_cast<DWORD>(GridStateReadOnly));
    EXPECT_EQ(copy.GetFormat(), 0x25u);
    EXPECT_EQ(copy.GetTextClr(), 0x0000FFu);
    EXPECT_EQ(copy.GetBackClr(), 0x00FF00u);
    ASSERT_FALSE(copy.IsDefaultFont());
    EXPECT_EQ(copy.GetFont()->lfWeight, 700);
    EXPECT_EQ(copy.GetMargin(), 5);
    // Copying a cell onto itself must leave its text intact.
    copy.CopyFrom(copy);
    EXPECT_EQ(std::string(copy.GetText()), "text");

    // Reset detaches the cell from its grid and returns each attribute to its unset value: no
    // image (-1), the default font, the default colour and format 0.
    copy.Reset();
    EXPECT_EQ(std::string(copy.GetText()), "");
    EXPECT_EQ(copy.GetImage(), -1);
    EXPECT_EQ(copy.GetState(), 0u);
    EXPECT_EQ(copy.GetGrid(), nullptr);
    EXPECT_TRUE(copy.IsDefaultFont());
    EXPECT_EQ(copy.GetBackClr(), kGridDefaultColour);
    EXPECT_EQ(copy.GetFormat(), 0u);
}

TEST(GridModified, MarksAndTheSortColumn)
{
    CTestGrid grid;
    grid.Build(5, 5, 1, 1);
    grid.SetModified(false);
    EXPECT_FALSE(grid.GetModified());
    EXPECT_FALSE(grid.GetModified(2, 3));

    // A cell's mark also makes the grid-wide query true, while neighbouring cells stay unmarked.
    grid.SetModified(true, 2, 3);
    EXPECT_TRUE(grid.GetModified(2, 3));
    EXPECT_TRUE(grid.GetModified());
    EXPECT_FALSE(grid.GetModified(2, 2));
    // Clearing the grid-wide mark clears every cell's mark too.
    grid.SetModified(false);
    EXPECT_FALSE(grid.GetModified(2, 3));

    // Clearing one cell's mark keeps the others while the grid is modified.
    grid.SetModified(true, 1, 1);
    grid.SetModified(true, 2, 2);
    grid.SetModified(false, 1, 1);
    EXPECT_FALSE(grid.GetModified(1, 1));
    EXPECT_TRUE(grid.GetModified(2, 2));
    // Row and column -1 with false clear all remaining cell marks.
    grid.SetModified(false, -1, -1);
    EXPECT_FALSE(grid.GetModified(2, 2));

    struct Case {
        const char* pszName;
        void (*change)(CTestGrid&);
        bool bSortColumnKept;
    } const cases[] = {
        {"text in the sort column", [](CTestGrid& g) { g.SetCellText(2, 2, "x"); }, false},
        {"text in another column", [](CTestGrid& g) { g.SetCellText(2, 3, "x"); }, true},
        {"grid-wide mark", [](CTestGrid& g) { g.SetModified(true); }, false},
        {"inserted row", [](CTestGrid& g) { g.InsertRow("h"); }, false},
        {"deleted column", [](CTestGrid& g) { g.DeleteColumn(4); }, false},
        {"row count", [](CTestGrid& g) { g.SetRowCount(7); }, false},
        {"list mode", [](CTestGrid& g) { g.SetListMode(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid sorted;
        sorted.Build(5, 5, 1, 1);
        sorted.SetSortColumn(2);
        c.change(sorted);
        EXPECT_EQ(sorted.GetSortColumn(), c.bSortColumnKept ? 2 : -1);
    }
}

TEST(GridSort, TextsSortByBytesWithCaseAndRowsMoveWhole)
{
    struct Case {
        bool bAscending;
        std::vector<std::string> texts;
        std::vector<std::string> sorted;
    } const cases[] = {
        {true, {"b", "A", "a"}, {"A", "a", "b"}},
        {false, {"b", "A", "a"}, {"b", "a", "A"}},
        {true, {"Zebra", "apple", "Apple", "zebra", "10", "9", ""}, {"", "10", "9", "Apple", "Zebra", "apple", "zebra"}},
        {true, {"\xe9t\xe9", "ete", "Ete"}, {"Ete", "ete", "\xe9t\xe9"}},
    };
    for (const Case& c : cases) {
        CTestGrid grid;
        int nRows = static_cast<int>(c.texts.size()) + 1;
        grid.Build(nRows, 3, 1, 1);
        for (int r = 1; r < nRows; ++r) {
            grid.SetCellText(r, 1, c.texts[r - 1].c_str());
            grid.SetCellText(r, 2, ("with " + c.texts[r - 1]).c_str());
            // Each row gets its own height so the test can show that heights move with the sorted
            // text.
            grid.SetRowHeight(r, 10 + r);
        }
        grid.SetFocusCell(2, 2);
        grid.SetSelectedRange(1, 1, 2, 2);
        EXPECT_TRUE(grid.SortTextItems(1, c.bAscending));
        EXPECT_EQ(grid.GetSortColumn(), 1);
        EXPECT_EQ(grid.GetSortAscending(), c.bAscending);
        EXPECT_EQ(grid.GetSelectedCount(), 0);
        EXPECT_EQ(grid.GetFocusCell(), CCellID());
        for (int r = 1; r < nRows; ++r) {
            EXPECT_EQ(grid.Text(r, 1), c.sorted[r - 1]);
            EXPECT_EQ(grid.Text(r, 2), "with " + c.sorted[r - 1]);
            // Texts within a case are unique, so find gives the row each text came from.
            size_t nFrom = std::find(c.texts.begin(), c.texts.end(), c.sorted[r - 1]) - c.texts.begin();
            // A text from index i was in row i + 1, which had height 10 + i + 1.
            EXPECT_EQ(grid.GetRowHeight(r), 10 + static_cast<int>(nFrom) + 1);
        }
        // The fixed row is never sorted.
        EXPECT_EQ(grid.Text(0, 1), "r0c1");
        ExpectCoordinatesCurrent(grid);
    }
}

TEST(GridSort, LargeAndRepetitiveDataSorts)
{
    const int kRows = 3000;
    CTestGrid grid;
    grid.Build(kRows + 1, 2, 1, 0);
    std::vector<std::string> texts;
    unsigned nSeed = 12345;
    for (int r = 1; r <= kRows; ++r) {
        // A fixed linear-congruential seed makes the data repeat exactly from run to run. Every
        // third row is "same", giving many equal keys among at most 500 numbers.
        nSeed = nSeed * 1103515245u + 12345u;
        std::string text = r % 3 == 0 ? "same" : std::to_string((nSeed >> 8) % 500);
        texts.push_back(text);
        grid.SetCellText(r, 0, text.c_str());
    }
    ASSERT_TRUE(grid.SortTextItems(0, false));
    // std::greater gives the same byte order reversed, which the grid's descending sort must
    // match.
    std::sort(texts.begin(), texts.end(), std::greater<std::string>());
    for (int r = 1; r <= kRows; ++r)
        ASSERT_EQ(grid.Text(r, 0), texts[r - 1]) << r;
    // Already sorted data, either way round.
    ASSERT_TRUE(grid.SortTextItems(0, false));
    ASSERT_TRUE(grid.SortTextItems(0, true));
    std::sort(texts.begin(), texts.end());
    for (int r = 1; r <= kRows; ++r)
        ASSERT_EQ(grid.Text(r, 0), texts[r - 1]) << r;
}

TEST(GridSort, RefusedSortsKeepTheRowsButSetTheColumn)
{
    CTestGrid grid;
    grid.Build(2, 3, 1, 1);
    grid.SetFocusCell(1, 1);
    // One data row under the fixed row gives nothing to sort, so the sort is refused. The column
    // and direction are still recorded and the focus cleared.
    EXPECT_FALSE(grid.SortTextItems(2, false));
    EXPECT_EQ(grid.GetSortColumn(), 2);
    EXPECT_FALSE(grid.GetSortAscending());
    EXPECT_EQ(grid.GetFocusCell(), CCellID());
    // Column 3 is past the last of the 3 columns, and the rows are left as they were.
    EXPECT_FALSE(grid.SortTextItems(3, true));
    EXPECT_EQ(grid.Text(1, 1), "r1c1");
}

TEST(GridSort, HeaderClicksAlternateTheDirection)
{
    CTestGrid grid;
    grid.Build(4, 3, 1, 1);
    grid.m_bHeaderSort = true;
    grid.SetCellText(1, 1, "b");
    grid.SetCellText(2, 1, "c");
    grid.SetCellText(3, 1, "a");
    CCellID header(0, 1);
    // With header sort on, the first click on a column sorts it ascending, so "a" comes first.
    grid.OnFixedRowClick(header);
    EXPECT_EQ(grid.Text(1, 1), "a");
    EXPECT_TRUE(grid.GetSortAscending());
    // A second click on the same column reverses the direction, so "c" comes first.
    grid.OnFixedRowClick(header);
    EXPECT_EQ(grid.Text(1, 1), "c");
    EXPECT_FALSE(grid.GetSortAscending());
    CCellID other(0, 2);
    // A click on another column starts again ascending and makes that column the sort column.
    grid.OnFixedRowClick(other);
    EXPECT_TRUE(grid.GetSortAscending());
    EXPECT_EQ(grid.GetSortColumn(), 2);
}

}  // namespace
