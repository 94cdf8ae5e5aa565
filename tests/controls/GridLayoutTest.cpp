// The grid model's geometry: cell origins and rectangles under scrolling and with hidden rows
// and columns, the cell under a point, the scroll bars a client area needs and the scroll steps,
// sizing to contents and stretching to the client area, and the printed pages.
#include <gtest/gtest.h>

#include <vector>

#include "GridTestSupport.h"
#include "controls/GridPrintLayout.h"

namespace {

// Ten rows of 20 and six columns of 50, one fixed row and column; client 200 x 100.
void BuildScrolling(CTestGrid& grid)
{
    // The virtual size is 50 + 5 × 50 = 300 by 20 + 9 × 20 = 200 against a 200 × 100 client, so
    // both bars are needed.
    grid.Build(10, 6, 1, 1);
    for (int r = 0; r < 10; ++r)
        grid.SetRowHeight(r, 20);
    for (int c = 0; c < 6; ++c)
        grid.SetColumnWidth(c, 50);
    grid.m_sizeClient = CSize(200, 100);
    grid.ResetScrollBars();
}

TEST(GridGeometry, OriginsRectanglesAndPointsUnderScrolling)
{
    CTestGrid grid;
    BuildScrolling(grid);
    grid.SetScrollPos32(40, GridBarVert);  // two rows scrolled away
    grid.SetScrollPos32(50, GridBarHorz);  // one column
    // The first non-fixed row and column are 1, so 40 / 20 = 2 rows and 50 / 50 = 1 column put row
    // 3 and column 2 at the top left.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CCellID(3, 2));
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(3, 2, &rect));
    // Scrolled cells start right after the fixed ones, and a rectangle's right and bottom are its
    // last pixels: 50 wide from 50 ends at 99.
    EXPECT_EQ(rect, CRect(50, 20, 99, 39));
    EXPECT_TRUE(grid.GetCellRect(0, 0, &rect));
    // The fixed corner cell never moves.
    EXPECT_EQ(rect, CRect(0, 0, 49, 19));
    EXPECT_TRUE(grid.GetCellRect(0, 3, &rect));
    // The fixed row follows the horizontal scroll: column 3 is the second shown non-fixed column,
    // from 50 + 50 = 100 to 149.
    EXPECT_EQ(rect, CRect(100, 0, 149, 19));
    EXPECT_FALSE(grid.GetCellRect(2, 3, &rect));  // scrolled away
    // Row 10 is past the last row, 9.
    EXPECT_FALSE(grid.GetCellRect(10, 1, &rect));

    // A point on a boundary belongs to the next cell, so 149 is column 3 and 150 is column 4. A
    // fixed cell without bAllowFixed gives the empty id, while a point past the rows or columns
    // gives -1 for that index alone and keeps the other one.
    struct Case {
        CPoint point;
        bool bAllowFixed;
        CCellID cell;
    } const cases[] = {
        {CPoint(60, 25), false, CCellID(3, 2)},
        {CPoint(149, 59), false, CCellID(4, 3)},
        {CPoint(150, 60), false, CCellID(5, 4)},
        {CPoint(10, 25), false, CCellID()},     // fixed column, not allowed
        {CPoint(10, 25), true, CCellID(3, 0)},
        {CPoint(60, 5), true, CCellID(0, 2)},
        {CPoint(5, 5), true, CCellID(0, 0)},
        {CPoint(60, 500), true, CCellID(-1, 2)},  // below the last row
        {CPoint(900, 25), true, CCellID(3, -1)},
        {CPoint(-1, 25), true, CCellID(3, -1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetCellFromPt(c.point, c.bAllowFixed), c.cell) << c.point.x << "," << c.point.y;

    // With both bars the area ends at 182 × 82. Row 6 spans 80 to 99 and column 4 spans 150 to
    // 199, so both start inside and count as visible, while row 7 at 100 does not.
    EXPECT_TRUE(grid.IsCellVisible(3, 2));
    EXPECT_TRUE(grid.IsCellVisible(6, 4));  // starts inside, cut off
    EXPECT_FALSE(grid.IsCellVisible(7, 2));
    EXPECT_FALSE(grid.IsCellVisible(2, 2));
    EXPECT_TRUE(grid.IsCellVisible(0, 0));
    // Both bars are shown: the client area is 182 x 82.
    CRect rectVisible;
    // The range runs from the top-left row 3 and column 2 to the last row and column that start
    // inside 182 × 82: row 6 and column 4.
    EXPECT_EQ(grid.GetVisibleNonFixedCellRange(&rectVisible), CellRange(3, 2, 6, 4));
    EXPECT_EQ(rectVisible, CRect(0, 0, 182, 82));
}

TEST(GridGeometry, HiddenRowsAndColumnsTakeNoSpace)
{
    CTestGrid grid;
    BuildScrolling(grid);
    // Zero height and width hide row 2 and column 1, so row 3 moves up to 40 and column 2 over to
    // 50.
    grid.SetRowHeight(2, 0);
    grid.SetColumnWidth(1, 0);
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(3, 2, &rect));
    EXPECT_EQ(rect, CRect(50, 40, 99, 59));
    EXPECT_EQ(grid.GetCellFromPt(CPoint(50, 40), false), CCellID(3, 2));
    // x 49 is still the fixed column, which is not allowed here, so the id is empty.
    EXPECT_EQ(grid.GetCellFromPt(CPoint(49, 39), false), CCellID());
    // y 39 is the last pixel of row 1; the zero-high row 2 is never picked.
    EXPECT_EQ(grid.GetCellFromPt(CPoint(55, 39), false), CCellID(1, 2));
}

TEST(GridScrollBars, WhatAClientAreaNeeds)
{
    GridScrollMetrics metrics;  // bars 17, borders 1
    // Maxima are the non-fixed extent less one: in "too wide", five columns of 40 give 199 and
    // nine rows of 9 give 80. The vertical page is the client height less the fixed row and, when
    // it is shown, the horizontal bar's 17: 80 in "too high" and 100 - 17 - 9 = 74 in "too wide".
    struct Case {
        const char* pszName;
        int nColumnWidth;  // of each of the six columns
        int nRowHeight;    // of each of the ten rows
        CSize client;
        GridScrollBars bars;  // bEmpty, horizontal, vertical, maxima, pages
    } const cases[] = {
        {"fits", 30, 9, CSize(200, 100), {false, false, false, 0, 0, 0, 0}},
        {"too high", 30, 20, CSize(200, 100), {false, false, true, 0, 179, 0, 80}},
        // Too wide: the horizontal bar takes 17 from the height, so rows that fit 100 no longer do.
        {"too wide", 40, 9, CSize(200, 100), {false, true, true, 199, 80, 160, 74}},
        {"wide without rows", 40, 1, CSize(200, 100), {false, true, false, 199, 0, 160, 0}},
        {"only fixed fits", 250, 20, CSize(200, 100), {true, false, false, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(10, 6, 1, 1);
        for (int r = 0; r < 10; ++r)
            grid.SetRowHeight(r, c.nRowHeight);
        for (int col = 0; col < 6; ++col)
            grid.SetColumnWidth(col, c.nColumnWidth);
        // In "only fixed fits" the fixed column alone, 250, is wider than the 200 client, so the
        // grid counts as empty and shows no bar. In "wide without rows" the ten rows of 1 still
        // fit under the horizontal bar.
        GridScrollBars bars = grid.ComputeScrollBars(c.client, metrics);
        EXPECT_EQ(bars.bEmpty, c.bars.bEmpty);
        EXPECT_EQ(bars.bShowHorz, c.bars.bShowHorz);
        EXPECT_EQ(bars.bShowVert, c.bars.bShowVert);
        EXPECT_EQ(bars.nHorzMax, c.bars.nHorzMax);
        EXPECT_EQ(bars.nVertMax, c.bars.nVertMax);
        EXPECT_EQ(bars.nHorzPage, c.bars.nHorzPage);
        EXPECT_EQ(bars.nVertPage, c.bars.nVertPage);
    }
}

TEST(GridScrollBars, ShownBarsAreCountedBackBeforeTheArithmetic)
{
    // The same content gives the same bars whether they are shown now or not.
    CTestGrid grid;
    BuildScrolling(grid);
    for (int c = 1; c < 6; ++c)
        grid.SetColumnWidth(c, 20);
    // Narrowing the columns already recomputes the bars: 50 + 5 × 20 = 150 fits the width, so only
    // the vertical bar, state 2, is left, with maximum 180 - 1 = 179 and page 100 - 20 = 80.
    EXPECT_EQ(grid.GetBarState(), 2);
    EXPECT_EQ(grid.GetScrollMax(GridBarVert), 179);
    EXPECT_EQ(grid.GetScrollPage(GridBarVert), 80);
    grid.ResetScrollBars();
    EXPECT_EQ(grid.GetBarState(), 2);
    EXPECT_EQ(grid.GetScrollMax(GridBarVert), 179);
    // Growing a column past the client width shows the horizontal bar too.
    grid.SetColumnWidth(5, 120);
    // 50 + 4 × 20 + 120 = 250 no longer fits, which gives state 3. The horizontal maximum is 200 -
    // 1, and the vertical page loses the bar's 17: 100 - 17 - 20 = 63.
    EXPECT_EQ(grid.GetBarState(), 3);
    EXPECT_EQ(grid.GetScrollMax(GridBarHorz), 199);
    EXPECT_EQ(grid.GetScrollPage(GridBarVert), 63);
}

TEST(GridScrolling, StepsOfEachRequest)
{
    // Line and page steps repaint the non-fixed cells. Jumps to the top, to the bottom or to a new
    // thumb row repaint everything. A request that leaves the position, or the top row, unchanged
    // repaints nothing.
    struct Case {
        const char* pszName;
        int nBar;
        int nStart;
        int nCode;
        int nTrack;
        int nEnd;
        GridRepaint repaint;
    } const cases[] = {
        {"line down", GridBarVert, 0, GridScrollLineDown, 0, 20, GridRepaintNonFixed},
        {"line down over a hidden row", GridBarVert, 20, GridScrollLineDown, 0, 40, GridRepaintNonFixed},
        {"line up", GridBarVert, 40, GridScrollLineUp, 0, 20, GridRepaintNonFixed},
        {"line up at the top", GridBarVert, 0, GridScrollLineUp, 0, 0, GridRepaintNone},
        {"page down", GridBarVert, 0, GridScrollPageDown, 0, 62, GridRepaintNonFixed},
        {"page down at the end", GridBarVert, 97, GridScrollPageDown, 0, 97, GridRepaintNone},
        {"page up", GridBarVert, 97, GridScrollPageUp, 0, 35, GridRepaintNonFixed},
        {"bottom", GridBarVert, 0, GridScrollBottom, 0, 97, GridRepaintAll},
        {"top", GridBarVert, 60, GridScrollTop, 0, 0, GridRepaintAll},
        {"thumb to a new row", GridBarVert, 0, GridScrollThumbTrack, 45, 45, GridRepaintAll},
        {"thumb within a row", GridBarVert, 41, GridScrollThumbPosition, 45, 45, GridRepaintNone},
        {"thumb past the end", GridBarVert, 0, GridScrollThumbTrack, 5000, 97, GridRepaintAll},
        {"line right over a hidden column", GridBarHorz, 0, GridScrollLineDown, 0, 50, GridRepaintNonFixed},
        {"end scroll", GridBarHorz, 50, GridScrollEnd, 0, 50, GridRepaintNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        BuildScrolling(grid);
        grid.SetColumnWidth(5, 120);  // a horizontal bar: maximum 369
        grid.SetRowHeight(2, 0);      // vertical maximum 159, page 63: positions up to 97;
                                      // a page step is the client height 82 less the fixed 20
        grid.SetColumnWidth(1, 0);
        grid.SetScrollPos32(c.nStart, c.nBar);
        EXPECT_EQ(grid.GetScrollPos32(c.nBar), c.nStart);
        // A page down from 0 moves 62, and a page up from 97 lands at 35. A line down from 20
        // moves by the next shown row's 20, not the hidden row's 0. A thumb past the end is held
        // at 97, and a line right from 0 moves by column 2's 50 because column 1 is hidden.
        EXPECT_EQ(grid.Scroll(c.nBar, c.nCode, c.nTrack), c.repaint);
        EXPECT_EQ(grid.GetScrollPos32(c.nBar), c.nEnd);
    }
}

TEST(GridScrolling, WheelRequests)
{
    struct Case {
        // The count is delta × lines / 120, multiplied before dividing so that 60 and 3 give 1
        // rather than 0; a positive delta scrolls up. Lines of -1 ask for pages, one per 120: -360
        // gives three page-downs and 100 gives none.
        int nDelta, nLines, nCode, nCount;
    } const cases[] = {
        {120, 3, GridScrollLineUp, 3},   {-120, 3, GridScrollLineDown, 3}, {240, 1, GridScrollLineUp, 2},
        {60, 3, GridScrollLineUp, 1},    {30, 3, GridScrollLineDown, 0},   {120, -1, GridScrollPageUp, 1},
        {-360, -1, GridScrollPageDown, 3}, {100, -1, GridScrollPageUp, 0},
    };
    for (const Case& c : cases) {
        int nCode = -1;
        int nCount = -1;
        CGridCore::WheelRequests(c.nDelta, c.nLines, &nCode, &nCount);
        EXPECT_EQ(nCount, c.nCount) << c.nDelta << " " << c.nLines;
        // With a count of 0 the code is not checked.
        if (c.nCount > 0) {
            EXPECT_EQ(nCode, c.nCode) << c.nDelta << " " << c.nLines;
        }
    }
}

TEST(GridScrolling, EnsureVisibleBringsFarCellsIn)
{
    CTestGrid grid;
    BuildScrolling(grid);
    grid.SetColumnWidth(5, 120);
    // A far cell is scrolled in so that its bottom lies within the client height.
    grid.EnsureVisible(9, 5);
    EXPECT_TRUE(grid.IsCellVisible(9, 5));
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(9, 5, &rect));
    EXPECT_LE(rect.bottom, grid.GetClientSize().cy);
    grid.EnsureVisible(1, 1);
    // Asking for the first non-fixed cell scrolls the grid back to its start.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CCellID(1, 1));
    // With redrawing off, EnsureVisible leaves the scroll position alone.
    grid.SetRedraw(false);
    grid.EnsureVisible(9, 5);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CCellID(1, 1));
}

TEST(GridSizing, SettersAndSums)
{
    CTestGrid grid;
    BuildScrolling(grid);
    // Out-of-range rows, negative sizes and sizes over kGridMaxCellSize are refused, and the
    // getters answer -1 for indexes outside the grid.
    EXPECT_FALSE(grid.SetRowHeight(10, 5));
    EXPECT_FALSE(grid.SetRowHeight(1, -1));
    EXPECT_FALSE(grid.SetColumnWidth(1, CGridCore::kGridMaxCellSize + 1));
    EXPECT_EQ(grid.GetRowHeight(-1), -1);
    EXPECT_EQ(grid.GetColumnWidth(6), -1);
    EXPECT_TRUE(grid.SetRowHeight(1, 0));
    // Hiding row 1 takes its 20 from the 200; the fixed sizes and the 300 width are unchanged.
    EXPECT_EQ(grid.GetVirtualHeight(), 180);
    EXPECT_EQ(grid.GetFixedRowHeight(), 20);
    EXPECT_EQ(grid.GetVirtualWidth(), 300);
    EXPECT_EQ(grid.GetFixedColumnWidth(), 50);
}

TEST(GridSizing, ExpandColumnsSpreadsTheRemainderFromTheLeft)
{
    // The spare width is split over the columns, and the remainder goes one pixel each from the
    // left. 197 - 190 = 7 over three gives 2 each plus 1 for column 1. With the fixed column
    // included, 7 over four gives 1 each plus 1 for the first three. Shrinking by 140 over three
    // gives -46 each and -1 more for the first two.
    struct Case {
        const char* pszName;
        std::vector<int> widths;
        bool bExpandFixed;
        int nClientWidth;
        std::vector<int> expected;
    } const cases[] = {
        {"seven spare over three", {40, 50, 50, 50}, false, 197, {40, 53, 52, 52}},
        {"hidden first column takes its share of the remainder", {40, 0, 50, 50, 50}, false, 197, {40, 0, 52, 52, 52}},
        {"fixed included", {40, 50, 50, 50}, true, 197, {42, 52, 52, 51}},
        {"shrinking", {40, 100, 100, 100}, false, 200, {40, 53, 53, 54}},
        {"nothing spare", {40, 50}, false, 90, {40, 50}},
        {"no visible column", {40, 0, 0}, false, 300, {40, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        grid.Build(2, static_cast<int>(c.widths.size()), 1, 1);
        for (size_t i = 0; i < c.widths.size(); ++i)
            grid.SetColumnWidth(static_cast<int>(i), c.widths[i]);
        // The bars are recomputed for the new client size, as in BuildScrolling, before the
        // columns are spread.
        grid.m_sizeClient = CSize(c.nClientWidth, 300);
        grid.ResetScrollBars();
        // In the hidden-column case the one pixel left over falls on column 1, which stays 0, so
        // each shown column gets 52.
        grid.ExpandColumnsToFit(c.bExpandFixed);
        for (size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(grid.GetColumnWidth(static_cast<int>(i)), c.expected[i]) << i;
    }
}

TEST(GridSizing, ExpandToFitRemovesTheBarsAndExpandLastColumnNeedsTwoColumns)
{
    CTestGrid grid;
    BuildScrolling(grid);
    grid.SetColumnWidth(5, 120);
    EXPECT_EQ(grid.GetBarState(), 3);
    // The columns and rows are stretched to exactly the 200 × 100 client, which then needs no bar.
    grid.ExpandToFit();
    EXPECT_EQ(grid.GetBarState(), 0);
    EXPECT_EQ(grid.GetVirtualWidth(), 200);
    EXPECT_EQ(grid.GetVirtualHeight(), 100);

    CTestGrid single;
    single.Build(2, 3, 0, 0);
    single.SetColumnWidth(1, 0);
    single.SetColumnWidth(2, 0);
    // Column 0 keeps its 40 while it is the only shown column.
    single.ExpandLastColumn();
    EXPECT_EQ(single.GetColumnWidth(0), 40);
    single.SetColumnWidth(1, 10);
    // Once column 1 shows, it is the last shown column because column 2 stays hidden, and it takes
    // what column 0's 40 leaves of 400.
    single.ExpandLastColumn();
    EXPECT_EQ(single.GetColumnWidth(1), 400 - 40);
}

TEST(GridSizing, AutoSizingMeasuresTheStyleRowsAndSkipsHiddenOnes)
{
    CTestGrid grid;
    grid.Build(4, 3, 1, 1);
    grid.SetCellText(0, 1, "heading text");   // 12 characters: 84 + 6 + 1 + 1 (fixed)
    grid.SetCellText(2, 1, "longer body text");  // 16 characters: 112 + 6 + 1
    grid.SetCellText(3, 2, "x");
    grid.SetColumnWidth(2, 0);
    // Style 1 measures only the fixed row's heading, giving 92, and style 2 only the body, giving
    // 119; styles 3 and 0 take the wider, 119.
    struct Case {
        UINT nStyle;
        int nWidth;
    } const cases[] = {{1, 92}, {2, 119}, {3, 119}, {0, 119}};
    for (const Case& c : cases) {
        EXPECT_TRUE(grid.AutoSizeColumn(1, c.nStyle));
        EXPECT_EQ(grid.GetColumnWidth(1), c.nWidth) << c.nStyle;
    }
    // The hidden column 2 is neither sized nor shown again, even by AutoSizeColumns, and column 3
    // does not exist.
    EXPECT_FALSE(grid.AutoSizeColumn(2));
    EXPECT_EQ(grid.GetColumnWidth(2), 0);
    grid.AutoSizeColumns();
    EXPECT_EQ(grid.GetColumnWidth(2), 0);
    EXPECT_FALSE(grid.AutoSizeColumn(3));

    grid.SetCellFormat(2, 1, GridFormatWordBreak);
    grid.SetCellText(2, 1, "two\nlines");
    // With word breaking each line counts: 2 lines of 13, plus 6 and 1.
    EXPECT_TRUE(grid.AutoSizeRow(2));
    EXPECT_EQ(grid.GetRowHeight(2), 2 * 13 + 6 + 1);
    grid.SetRowHeight(3, 0);
    // A hidden row is refused, and AutoSize leaves it at 0.
    EXPECT_FALSE(grid.AutoSizeRow(3));
    grid.AutoSize();
    EXPECT_EQ(grid.GetRowHeight(3), 0);
    EXPECT_EQ(grid.GetRowHeight(2), 2 * 13 + 6 + 1);
    EXPECT_EQ(grid.GetColumnWidth(1), 92);  // "heading text" is now the widest
}

// Rows of the given heights under one fixed row of 10; columns of 100 under one fixed of 20.
void BuildPrinted(CTestGrid& grid, const std::vector<int>& heights, int nColumns)
{
    // Build's counts include the fixed row and column, hence the + 1.
    grid.Build(static_cast<int>(heights.size()) + 1, nColumns + 1, 1, 1);
    grid.SetRowHeight(0, 10);
    for (size_t i = 0; i < heights.size(); ++i)
        grid.SetRowHeight(static_cast<int>(i) + 1, heights[i]);
    grid.SetColumnWidth(0, 20);
    for (int c = 1; c <= nColumns; ++c)
        grid.SetColumnWidth(c, 100);
}

TEST(GridPrinting, LayoutOfTheWholeWidthOnEachPage)
{
    CTestGrid grid;
    BuildPrinted(grid, {30, 30, 30, 30, 30}, 2);
    GridPrintDevice device;
    device.nCharWidth = 5;
    device.nCharHeight = 10;
    device.nHorzRes = 2400;
    device.nVertRes = 3000;
    GridPrintLayout layout = ComputeGridPrintLayout(grid, device);
    // Paper width: 220 + 5 x 8 = 260; height 260 x 3000 / 2400 = 325; the cells get
    // 325 - (2 + 2 + 2) x 10 - 10 = 255.
    EXPECT_EQ(layout.nMarginWidth, 40);
    EXPECT_EQ(layout.nPaperWidth, 260);
    EXPECT_EQ(layout.nPaperHeight, 325);
    EXPECT_EQ(layout.nPageHeight, 255);
    // The printable width is the paper's 260 less the fixed column's 20 and the margin's 40, so
    // the two columns of 100 fit on one page.
    EXPECT_EQ(layout.nPrintableWidth, 200);
    EXPECT_EQ(layout.nRowPages, 1);
    EXPECT_EQ(layout.nColPages, 1);
    // Pages count from 1 and give half-open ranges: rows [1, 6) and columns [1, 3) cover every
    // non-fixed row and column.
    GridPrintPage page = GetGridPrintPage(grid, layout, 1);
    EXPECT_EQ(page.nFirstRow, 1);
    EXPECT_EQ(page.nEndRow, 6);
    EXPECT_EQ(page.nFirstCol, 1);
    EXPECT_EQ(page.nEndCol, 3);
}

TEST(GridPrinting, RowsAndColumnsOverPagesWithTallRowsClipped)
{
    // Rows go on a page while their sum stays within 110: 40 + 40 fits, and a third 40 would make
    // 120. A row taller than the page gets a page of its own and is clipped. Zero-high rows ride
    // along with their neighbours, so 0 + 60 + 0 fills one page.
    struct Case {
        const char* pszName;
        std::vector<int> heights;
        int nRowPages;
        std::vector<std::pair<int, int>> rows;  // [first, end) of each row page
        std::vector<bool> clipped;
    } const cases[] = {
        {"even", {40, 40, 40, 40, 40}, 3, {{1, 3}, {3, 5}, {5, 6}}, {false, false, false}},
        {"exactly full", {50, 50, 50}, 2, {{1, 3}, {3, 4}}, {false, false}},
        {"tall first row", {250, 40}, 2, {{1, 2}, {2, 3}}, {true, false}},
        {"tall middle row", {40, 250, 40, 40}, 3, {{1, 2}, {2, 3}, {3, 5}}, {false, true, false}},
        {"hidden rows", {0, 60, 0, 60}, 2, {{1, 4}, {4, 5}}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestGrid grid;
        BuildPrinted(grid, c.heights, 5);
        grid.m_bPrintAcrossPages = true;
        GridPrintDevice device;
        device.nCharWidth = 5;
        device.nCharHeight = 10;
        // At 600 dpi and three quarters of the screen size: 4800 x 96 / 600 x 3 / 4 = 576 wide,
        // 1000 x 96 / 600 x 3 / 4 = 120 high; without header, footer and gap the rows get
        // 120 less the fixed row, 110.
        device.nHorzRes = 4800;
        device.nVertRes = 1000;
        device.nScreenLogPixelsX = device.nScreenLogPixelsY = 96;
        device.nPrinterLogPixelsX = device.nPrinterLogPixelsY = 600;
        grid.m_nHeaderHeight = grid.m_nFooterHeight = 0;
        grid.m_nGap = 0;
        GridPrintLayout layout = ComputeGridPrintLayout(grid, device);
        EXPECT_EQ(layout.nPageHeight, 110);
        // Printable width 576 - 20 - 40 = 516: five columns of 100 fit on one page.
        EXPECT_EQ(layout.nPrintableWidth, 516);
        EXPECT_EQ(layout.nColPages, 1);
        ASSERT_EQ(layout.nRowPages, c.nRowPages);
        EXPECT_EQ(layout.nPageCount, c.nRowPages);
        for (int p = 1; p <= layout.nPageCount; ++p) {
            GridPrintPage page = GetGridPrintPage(grid, layout, p);
            EXPECT_EQ(page.nFirstRow, c.rows[p - 1].first) << p;
            EXPECT_EQ(page.nEndRow, c.rows[p - 1].second) << p;
            EXPECT_EQ(page.bClipRow, c.clipped[p - 1]) << p;
        }
    }

    // Wide grids print their columns across pages, row page by row page.
    CTestGrid grid;
    BuildPrinted(grid, {50, 50, 60}, 12);
    grid.m_bPrintAcrossPages = true;
    grid.m_nHeaderHeight = grid.m_nFooterHeight = grid.m_nGap = 0;
    GridPrintDevice device;
    device.nCharWidth = 5;
    device.nCharHeight = 10;
    device.nHorzRes = 4800;
    device.nVertRes = 1000;
    GridPrintLayout layout = ComputeGridPrintLayout(grid, device);
    EXPECT_EQ(layout.nColPages, 3);  // 5 + 5 + 2 columns
    EXPECT_EQ(layout.nRowPages, 2);
    ASSERT_EQ(layout.nPageCount, 6);
    // Pages run across the column pages first and then move on to the next row page. 50 + 50 fill
    // the first row page, because row 3's 60 would pass 110.
    const int firstCols[] = {1, 6, 11, 1, 6, 11};
    const int firstRows[] = {1, 1, 1, 3, 3, 3};
    for (int p = 1; p <= 6; ++p) {
        GridPrintPage page = GetGridPrintPage(grid, layout, p);
        EXPECT_EQ(page.nFirstCol, firstCols[p - 1]) << p;
        EXPECT_EQ(page.nFirstRow, firstRows[p - 1]) << p;
    }
}

}  // namespace
