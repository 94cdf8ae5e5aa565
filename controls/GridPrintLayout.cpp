// The page layout of a printed grid.
#include "controls/GridPrintLayout.h"

#include <algorithm>
#include <climits>

namespace {

// a x b / c rounded to the nearest integer, as the system's MulDiv; -1 when c is 0.
int MulDivRounded(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, so it cannot overflow before the division.
    long long n = static_cast<long long>(a) * b;
    long long nHalf = (c < 0 ? -static_cast<long long>(c) : c) / 2;
    // Half the divisor is added or taken away in the direction of the result, so halves round away
    // from zero: 7 x 1 / 2 gives 4 and -7 x 1 / 2 gives -4.
    long long nResult = ((n < 0) != (c < 0)) ? (n - nHalf) / c : (n + nHalf) / c;
    return static_cast<int>(std::clamp<long long>(nResult, INT_MIN, INT_MAX));
}

// Splits the entries [nFirst, nEnd) into pages of nPageSize: a new page begins with an entry
// that does not fit on a page that already holds something, so an entry larger than a page gets
// a page of its own (and is clipped there) instead of an empty page before it. Returns the page
// count; page nWanted's entries are [*pnFirstOfPage, *pnEndOfPage).
template <class SizeOf>
int SplitPages(int nFirst, int nEnd, int nPageSize, SizeOf sizeOf, int nWanted, int* pnFirstOfPage,
               int* pnEndOfPage)
{
    // Pages count from 1, so nWanted 0 matches no page and leaves the outputs untouched; that is
    // how the layout only counts pages. An empty range is one page.
    int nPage = 1;
    int nStart = nFirst;
    long long nSum = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        int nSize = sizeOf(i);
        // With entries of 30, 30 and 50 on pages of 60, the first two fill page 1 exactly and the
        // third starts page 2.
        if (nSum > 0 && nSum + nSize > nPageSize) {
            if (nPage == nWanted) {
                *pnFirstOfPage = nStart;
                *pnEndOfPage = i;
            }
            ++nPage;
            nSum = 0;
            nStart = i;
        }
        nSum += nSize;
    }
    if (nPage == nWanted) {
        *pnFirstOfPage = nStart;
        *pnEndOfPage = nEnd;
    }
    return nPage;
}

}  // namespace

GridPrintLayout ComputeGridPrintLayout(const CGridCore& grid, const GridPrintDevice& device)
{
    GridPrintLayout layout;
    layout.nCharWidth = device.nCharWidth;
    layout.nCharHeight = device.nCharHeight;
    layout.nMarginWidth = device.nCharWidth * (grid.m_nLeftMargin + grid.m_nRightMargin);
    if (grid.m_bPrintAcrossPages) {
        // A printer resolution of 0 or less is taken as 1, avoiding a division by zero.
        int nPrinterX = device.nPrinterLogPixelsX > 0 ? device.nPrinterLogPixelsX : 1;
        int nPrinterY = device.nPrinterLogPixelsY > 0 ? device.nPrinterLogPixelsY : 1;
        // Across pages, the paper size is the device resolution converted from printer to screen
        // pixels, then multiplied by 3/4.
        layout.nPaperWidth = static_cast<int>(static_cast<long long>(device.nHorzRes) *
                                              device.nScreenLogPixelsX / nPrinterX * 3 / 4);
        layout.nPaperHeight = static_cast<int>(static_cast<long long>(device.nVertRes) *
                                               device.nScreenLogPixelsY / nPrinterY * 3 / 4);
    } else {
        // On one page the whole grid width plus margins is the paper width, and the height follows
        // the device's aspect ratio; a horizontal resolution of 0 gives -1.
        layout.nPaperWidth = grid.GetVirtualWidth() + layout.nMarginWidth;
        layout.nPaperHeight = MulDivRounded(layout.nPaperWidth, device.nVertRes, device.nHorzRes);
    }
    // The fixed rows are not split into pages, so their height, with the header, footer and gaps
    // in character heights, comes off every page.
    layout.nPageHeight = layout.nPaperHeight -
                         (grid.m_nHeaderHeight + grid.m_nFooterHeight + 2 * grid.m_nGap) * device.nCharHeight -
                         grid.GetFixedRowHeight();
    layout.nPrintableWidth = layout.nPaperWidth - grid.GetFixedColumnWidth() - layout.nMarginWidth;

    auto rowHeight = [&grid](int i) { return grid.GetRowHeight(i); };
    auto colWidth = [&grid](int i) { return grid.GetColumnWidth(i); };
    int nFirst = 0;
    int nEnd = 0;
    // Passing 0 as the wanted page only counts pages; nFirst and nEnd are never written.
    layout.nRowPages = SplitPages(grid.GetFixedRowCount(), grid.GetRowCount(), layout.nPageHeight,
                                  rowHeight, 0, &nFirst, &nEnd);
    layout.nColPages = grid.m_bPrintAcrossPages
                           ? SplitPages(grid.GetFixedColumnCount(), grid.GetColumnCount(),
                                        layout.nPrintableWidth, colWidth, 0, &nFirst, &nEnd)
                           : 1;
    layout.nPageCount = layout.nRowPages * layout.nColPages;
    return layout;
}

GridPrintPage GetGridPrintPage(const CGridCore& grid, const GridPrintLayout& layout, int nPage)
{
    GridPrintPage page;
    int nColPages = std::max(layout.nColPages, 1);
    // Pages are 1-based and numbered along the columns first: with 3 column pages, page 5 is row
    // page 2, column page 2, and page 6 is row page 2, column page 3.
    int nRowPage = nPage / nColPages + (nPage % nColPages ? 1 : 0);
    int nColPage = nPage % nColPages == 0 ? nColPages : nPage % nColPages;

    auto rowHeight = [&grid](int i) { return grid.GetRowHeight(i); };
    auto colWidth = [&grid](int i) { return grid.GetColumnWidth(i); };
    // Ranges start empty at the count, so a page beyond the split keeps them empty.
    page.nFirstRow = page.nEndRow = grid.GetRowCount();
    SplitPages(grid.GetFixedRowCount(), grid.GetRowCount(), layout.nPageHeight, rowHeight, nRowPage,
               &page.nFirstRow, &page.nEndRow);
    page.nFirstCol = page.nEndCol = grid.GetColumnCount();
    SplitPages(grid.GetFixedColumnCount(), grid.GetColumnCount(), layout.nPrintableWidth, colWidth,
               nColPage, &page.nFirstCol, &page.nEndCol);
    // Clipping is needed only for a page holding one entry larger than the page, the case
    // SplitPages gives a page of its own.
    page.bClipRow = page.nEndRow - page.nFirstRow == 1 &&
                    grid.GetRowHeight(page.nFirstRow) > layout.nPageHeight;
    page.bClipCol = page.nEndCol - page.nFirstCol == 1 &&
                    grid.GetColumnWidth(page.nFirstCol) > layout.nPrintableWidth;
    return page;
}
