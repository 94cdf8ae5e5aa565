/*
 * Checks the layout arithmetic the page view relies on: centring a fixed-size page on a screen,
 * finding which part of the page a client area shows, adopting a new client size, and naming audio
 * states. Each test builds a PageViewLayout or calls a free function directly, so no window is
 * needed.
 */
#include "core/PageViewLayout.h"

#include <gtest/gtest.h>

namespace {

struct CenterCase {
    int nPageWidth, nPageHeight, nScreenWidth, nScreenHeight;
    int nOffsetX, nOffsetY;
};

TEST(PageViewLayout, CentresThePageOnTheScreen)
{
    // The offset is half the spare room. For 800x600 that is (1280-800)/2 = 240 and (1024-600)/2 =
    // 212. With 801 the spare 479 halves down to 239. A page larger than the screen gets offset 0
    // on that axis, never a negative one.
    const CenterCase cases[] = {
        {800, 600, 1280, 1024, 240, 212},
        {801, 601, 1280, 1024, 239, 211},    // halves truncate
        {1600, 600, 1280, 1024, 0, 212},     // wider than the screen: cut at the edge
        {800, 2000, 1280, 1024, 240, 0},     // taller than the screen
        {1280, 1024, 1280, 1024, 0, 0},
    };
    for (const auto& c : cases) {
        const PageViewLayout layout = CenterPageOnScreen(c.nPageWidth, c.nPageHeight, c.nScreenWidth, c.nScreenHeight);
        EXPECT_EQ(layout.nOffsetX, c.nOffsetX) << c.nPageWidth << "x" << c.nPageHeight;
        EXPECT_EQ(layout.nOffsetY, c.nOffsetY) << c.nPageWidth << "x" << c.nPageHeight;
        EXPECT_EQ(layout.nWidth, c.nPageWidth);
        EXPECT_EQ(layout.nHeight, c.nPageHeight);
    }
}

TEST(PageViewLayout, VisibleRectIsThePagePartTheClientShows)
{
    // The visible rectangle starts at the offset and is clipped to the smaller of client and page.
    // A 500x700 client shows 500 wide but only the page's 600 high, so the bottom is 212+600 =
    // 812.
    const PageViewLayout layout{800, 600, 240, 212};
    const CRect small = layout.VisibleRect(500, 700);
    EXPECT_EQ(small, CRect(240, 212, 740, 812));
    const CRect large = layout.VisibleRect(1280, 1024);
    EXPECT_EQ(large, CRect(240, 212, 1040, 812));
    EXPECT_TRUE(layout.VisibleRect(0, 0).IsRectEmpty());
}

TEST(PageViewLayout, FollowsTheClientSizeOnlyWhenItDiffers)
{
    // It returns false when the size already matches; on a change it stores the new width and
    // height and returns true.
    PageViewLayout layout{800, 600, 0, 0};
    EXPECT_FALSE(layout.FollowClientSize(800, 600));
    EXPECT_TRUE(layout.FollowClientSize(1024, 600));
    EXPECT_EQ(layout.nWidth, 1024);
    EXPECT_EQ(layout.nHeight, 600);
}

TEST(PageViewLayout, AudioStateNames)
{
    // Codes 0 to 3 name states; any other code, negative included, gives an empty string.
    EXPECT_STREQ(AudioStateName(0), "Finish");
    EXPECT_STREQ(AudioStateName(1), "Pause");
    EXPECT_STREQ(AudioStateName(2), "Play");
    EXPECT_STREQ(AudioStateName(3), "Stop");
    EXPECT_STREQ(AudioStateName(4), "");
    EXPECT_STREQ(AudioStateName(-1), "");
}

}  // namespace
