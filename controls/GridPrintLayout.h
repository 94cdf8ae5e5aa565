// The page layout of a printed grid: the sizes on paper scaled from the screen, how many pages
// the rows (and with PrintAcrossPages the columns) take, and which rows and columns a page shows.
// Margins, header and footer are counted in characters of the print font; the window measures
// the font and the printer and draws the pages.
#pragma once

#include "controls/GridCore.h"

// What the window measures: the print font's character size and the two devices.
struct GridPrintDevice {
    int nCharWidth = 0;   // width of the 52 letters a-z A-Z / 52
    int nCharHeight = 0;
    int nHorzRes = 0;     // printer page size (HORZRES, VERTRES)
    int nVertRes = 0;
    int nScreenLogPixelsX = 96;
    int nScreenLogPixelsY = 96;
    int nPrinterLogPixelsX = 600;
    int nPrinterLogPixelsY = 600;
};

struct GridPrintLayout {
    int nCharWidth = 0;
    int nCharHeight = 0;
    int nMarginWidth = 0;    // character width x (left + right margin)
    int nPaperWidth = 0;     // logical units of the page
    int nPaperHeight = 0;
    int nPageHeight = 0;     // height for the non-fixed rows of a page
    int nPrintableWidth = 0; // width for the non-fixed columns of a page
    int nRowPages = 1;
    int nColPages = 1;
    int nPageCount = 1;
};

// The rows and columns one page shows: the non-fixed rows [nFirstRow, nEndRow) and columns
// [nFirstCol, nEndCol). A page always shows at least its first row and column; one taller
// (wider) than the page gets a page of its own and is clipped to it (bClipRow, bClipCol),
// never left out.
struct GridPrintPage {
    int nFirstRow = 0;
    int nEndRow = 0;
    int nFirstCol = 0;
    int nEndCol = 0;
    bool bClipRow = false;
    bool bClipCol = false;
};

GridPrintLayout ComputeGridPrintLayout(const CGridCore& grid, const GridPrintDevice& device);
// Page nPage (1 to nPageCount), ordered row page by row page.
GridPrintPage GetGridPrintPage(const CGridCore& grid, const GridPrintLayout& layout, int nPage);
