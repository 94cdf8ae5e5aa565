// The measures of the self-painted progress bar: the filled fraction, its blocks and shading.
#include <gtest/gtest.h>

#include "controls/KoProgressLayout.h"

namespace {

TEST(ProgressLayout, FractionOfTheRange)
{
    struct Case {
        int nPosition, nLower, nUpper;
        double dFraction;
    };
    const Case cases[] = {
        {0, 0, 100, 0.0},      // at the lower bound: nothing filled
        {50, 0, 100, 0.5},
        {100, 0, 100, 1.0},
        {-20, 0, 100, 0.0},    // below the lower bound counts as the lower bound
        {150, 0, 100, 1.5},    // no upper limit
        {30, 20, 40, 0.5},
        {7, 7, 7, 0.0},        // equal bounds: an empty range fills nothing
        {9, 7, 7, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ProgressFraction(c.nPosition, c.nLower, c.nUpper), c.dFraction)
            << c.nPosition << " in " << c.nLower << ".." << c.nUpper;
}

TEST(ProgressLayout, BlocksOfABar15PixelsHigh)
{
    // Blocks 10 wide with 2 between, the first 1 from the left edge.
    const ProgressBlocks blocks = ProgressBlockRow(100, 15, false);
    EXPECT_EQ(blocks.nBlock, 10);
    EXPECT_EQ(blocks.nCount, 8);
    EXPECT_EQ(blocks.Start(0), 1);
    EXPECT_EQ(blocks.Start(1), 13);
    // With the gradient the blocks are 6 long whatever the thickness.
    EXPECT_EQ(ProgressBlockRow(100, 15, true).nBlock, 6);
    EXPECT_EQ(ProgressBlockRow(100, 15, true).nCount, 12);
    EXPECT_EQ(ProgressBlockRow(0, 15, false).nCount, 0);
    EXPECT_EQ(ProgressBlockRow(50, 0, false).nCount, 25);  // a bar without thickness divides by 2
}

TEST(ProgressLayout, ShadingFillsTheThickness)
{
    for (int nThickness : {15, 16}) {
        for (bool bLast : {false, true}) {
            const ProgressShading shading = ProgressShadingAcross(nThickness, bLast);
            EXPECT_EQ(2 * shading.nHalf + shading.nBand, nThickness) << nThickness << " " << bLast;
        }
    }
    EXPECT_EQ(ProgressShadingAcross(15, false).nBand, 5);
    EXPECT_EQ(ProgressShadingAcross(15, true).nBand, 1);
}

}  // namespace
