// Printing's arithmetic: where the picture of a page lands on the paper, the edges of a grid's
// border and the status each outcome reports.
#include <gtest/gtest.h>

#include "services/PrintLayout.h"

namespace {

TEST(PrintLayout, PicturesAreCentredAndScaledToThePage)
{
    const struct {
        const char* pszCase;
        int w, h;
        double dScale;
        int nPageW, nPageH;
        bool bFit;
        int w2, h2;
        double s;
        int vw, vh, x, y;
    } cases[] = {
        // 800 x 600 at four times the screen's resolution on 4800 x 6600.
        {"fits, kept", 800, 600, 4.0, 4800, 6600, false, 3200, 2400, 1.0, 3200, 2400, 800, 2100},
        {"fits, fitted", 800, 600, 4.0, 4800, 6600, true, 3200, 2400, 1.5, 4801, 3601, 0, 1499},
        // Too wide only: scaled down by the smaller ratio, also without fitting.
        {"too wide", 800, 600, 4.0, 3000, 6600, false, 3200, 2400, 0.9375, 3000, 2250, 0, 2175},
        {"too high", 600, 800, 4.0, 6600, 3000, false, 2400, 3200, 0.9375, 2250, 3000, 2175, 0},
        // Too large both ways: scaled down, not cut.
        {"too large", 2000, 2000, 4.0, 4800, 6600, false, 8000, 8000, 0.6, 4800, 4800, 0, 900},
        // Exactly the page: kept as it is, fitted or not.
        {"exact", 1200, 1650, 4.0, 4800, 6600, true, 4800, 6600, 1.0, 4800, 6600, 0, 0},
        // Conversions truncate; an odd remainder halves towards zero, also below zero.
        {"truncated", 101, 51, 3.125, 1000, 1000, false, 315, 159, 1.0, 315, 159, 342, 420},
        {"a pixel too wide", 10, 10, 1.0, 9, 100, false, 10, 10, 0.9, 9, 9, 0, 45},
        // An empty picture: its ratio counts as 1.
        {"empty width", 0, 100, 1.0, 500, 400, true, 0, 100, 1.0, 1, 101, 249, 149},
        {"empty", 0, 0, 1.0, 500, 400, false, 0, 0, 1.0, 0, 0, 250, 200},
    };
    for (const auto& c : cases) {
        const PrintPlacement p = ComputePrintPlacement(c.w, c.h, c.dScale, c.dScale, c.nPageW, c.nPageH, c.bFit);
        EXPECT_EQ(p.nWidth, c.w2) << c.pszCase;
        EXPECT_EQ(p.nHeight, c.h2) << c.pszCase;
        EXPECT_DOUBLE_EQ(p.dScale, c.s) << c.pszCase;
        EXPECT_EQ(p.nViewportWidth, c.vw) << c.pszCase;
        EXPECT_EQ(p.nViewportHeight, c.vh) << c.pszCase;
        EXPECT_EQ(p.nOffsetX, c.x) << c.pszCase;
        EXPECT_EQ(p.nOffsetY, c.y) << c.pszCase;
    }
}

TEST(PrintLayout, HorizontalAndVerticalResolutionsScaleApart)
{
    const PrintPlacement p = ComputePrintPlacement(100, 100, 2.0, 3.0, 1000, 1000, false);
    EXPECT_EQ(p.nWidth, 200);
    EXPECT_EQ(p.nHeight, 300);
    EXPECT_EQ(p.nOffsetX, 400);
    EXPECT_EQ(p.nOffsetY, 350);
}

TEST(PrintLayout, GridBorderEdgesFollowTheWindowStyles)
{
    const struct {
        bool bBorder, bClientEdge;
        int nCount;
        GridBorderEdge first, second;
    } cases[] = {
        {false, false, 0, {}, {}},
        {true, false, 1, {3, 0xA00F}, {}},
        {true, true, 2, {12, 0x600F}, {10, 0x200F}},
        {false, true, 1, {10, 0x200F}, {}},
    };
    for (const auto& c : cases) {
        GridBorderEdge edges[2];
        ASSERT_EQ(GridBorderEdges(c.bBorder, c.bClientEdge, edges), c.nCount) << c.bBorder << c.bClientEdge;
        if (c.nCount > 0) {
            EXPECT_EQ(edges[0].nEdge, c.first.nEdge);
            EXPECT_EQ(edges[0].nFlags, c.first.nFlags);
        }
        if (c.nCount > 1) {
            EXPECT_EQ(edges[1].nEdge, c.second.nEdge);
            EXPECT_EQ(edges[1].nFlags, c.second.nFlags);
        }
    }
}

TEST(PrintLayout, EachOutcomeHasItsOwnStatusInEachLibrary)
{
    const struct {
        PrintOutcome outcome;
        int nPage, nDialogEx;
    } cases[] = {
        {PrintOutcome::Printed, 0, 0},
        {PrintOutcome::Cancelled, 1310, 5010},
        {PrintOutcome::NoPrinter, 1311, 5011},
        {PrintOutcome::Failed, 1312, 5012},
        {PrintOutcome::ObjectsMissing, 1313, 5013},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintStatus(c.outcome, kPagePrintStatusBase), c.nPage);
        EXPECT_EQ(PrintStatus(c.outcome, kDialogExPrintStatusBase), c.nDialogEx);
    }
}

}  // namespace
