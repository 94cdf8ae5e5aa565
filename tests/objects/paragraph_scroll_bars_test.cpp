// The Paragraph's scroll bars: layout and thumb arithmetic (also for boxes too small to scroll),
// what presses, drags and repeat ticks do, and the skin strip's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "objects/ParagraphObject.h"
#include "objects/ParagraphScrollBars.h"
#include "util/ISImageEx.h"

namespace {

// A 200 x 100 box with only the vertical bar: the track runs from 16 to 84 (68 pixels).
CParagraphScrollBars::LayoutInput Box(int nBlockHeight, int nTextAreaHeight, int nLineHeight)
{
    // The block (170) is narrower than the text area (176), so only the heights decide scrolling:
    // Box(200, 80, 10) gives a range of 200 / 10 = 20 lines and a page of 80 / 10 = 8.
    CParagraphScrollBars::LayoutInput input;
    input.rectObject = CRect(0, 0, 200, 100);
    input.sizeBlock = CSize(170, nBlockHeight);
    input.sizeTextArea = CSize(176, nTextAreaHeight);
    input.nLineHeight = nLineHeight;
    return input;
}

// Tests that set these flags before Layout expect the vertical bar to run the box's full 100-pixel
// height, with no strip kept at the bottom.
void ShowVerticalOnly(CParagraphScrollBars& bars)
{
    bars.m_bVScrollShown = true;
    bars.m_bHScrollShown = false;
}

TEST(ParagraphScrollBars, VerticalLayoutPlacesArrowsTrackAndThumb)
{
    CParagraphScrollBars bars;
    ShowVerticalOnly(bars);
    bars.Layout(Box(200, 80, 10));
    // The bar is the right 16 pixels, and each arrow is a 16-pixel square at one end, which leaves
    // the track from 16 to 84.
    EXPECT_EQ(bars.m_VScrollBarRect, CRect(184, 0, 200, 100));
    EXPECT_EQ(bars.m_UpArrowRect, CRect(184, 0, 200, 16));
    EXPECT_EQ(bars.m_DownArrowRect, CRect(184, 84, 200, 100));
    EXPECT_EQ(bars.m_nVScrollRange, 20);
    EXPECT_EQ(bars.m_nVPageSize, 8);
    // trunc(8 / 20 * 68) = 27 is shorter than two bar widths.
    EXPECT_EQ(bars.m_VThumbRect, CRect(184, 16, 200, 48));
    EXPECT_TRUE(bars.m_bVScrollable);

    bars.m_nVScrollPos = 1000;  // a script's position: the paint shows the last page
    bars.Layout(Box(200, 80, 10));
    // Layout clamps the position to range minus page, 20 - 8 = 12, so the last page is full and
    // the thumb ends at the track's end.
    EXPECT_EQ(bars.m_nVScrollPos, 12);
    EXPECT_EQ(bars.m_VThumbRect.bottom, 84);
}

TEST(ParagraphScrollBars, BothBarsLeaveTheCornerFree)
{
    CParagraphScrollBars bars;
    CParagraphScrollBars::LayoutInput input = Box(200, 60, 10);
    // 500 / 10 = 50 columns of range against 176 / 10 = 17 per page turns the horizontal bar on,
    // while heights 200 and 60 keep the vertical one.
    input.sizeBlock.cx = 500;
    bars.Layout(input);
    // With both bars shown, each stops 16 pixels short, so the corner square from (184, 84) to
    // (200, 100) belongs to neither.
    EXPECT_EQ(bars.m_VScrollBarRect, CRect(184, 0, 200, 84));
    EXPECT_EQ(bars.m_HScrollBarRect, CRect(0, 84, 184, 100));
    EXPECT_EQ(bars.m_nHScrollRange, 50);
    EXPECT_EQ(bars.m_nHPageSize, 17);
    // The right arrow is the last 16 pixels of the horizontal bar and ends where the corner
    // begins.
    EXPECT_EQ(bars.m_RightArrowRect, CRect(168, 84, 184, 100));
}

TEST(ParagraphScrollBars, ThumbLengthHasAFloor)
{
    struct Case {
        int nBlockHeight;
        int nExpectedLength;
    };
    // trunc(8 / lines * 68): 54 stays; 27 becomes 2 s; 0 (a very long text) becomes s.
    for (const Case& c : {Case{100, 54}, Case{200, 32}, Case{100000, 16}}) {
        // A new bars object for each case, so each layout starts from position 0 and only the
        // thumb's length is compared.
        CParagraphScrollBars bars;
        ShowVerticalOnly(bars);
        bars.Layout(Box(c.nBlockHeight, 80, 10));
        EXPECT_EQ(bars.m_VThumbRect.Height(), c.nExpectedLength) << c.nBlockHeight;
    }
}

TEST(ParagraphScrollBars, TinyBoxesDoNotDivideByZero)
{
    struct Case {
        CRect rect;
        int nBlockHeight;
        int nLineHeight;
    };
    const Case cases[] = {
        {CRect(0, 0, 10, 10), 0, 10},    // no lines: range 0
        {CRect(0, 0, 10, 10), 50, 0},    // no line height
        {CRect(0, 0, 20, 32), 500, 10},  // the arrows fill the bar: no track
        {CRect(0, 0, 20, 20), 500, 10},  // the arrows overlap
    };
    for (const Case& c : cases) {
        CParagraphScrollBars bars;
        ShowVerticalOnly(bars);
        CParagraphScrollBars::LayoutInput input = Box(c.nBlockHeight, 4, c.nLineHeight);
        input.rectObject = c.rect;
        bars.Layout(input);
        // Each part is pressed and dragged whatever Layout made of the bar; the checks ask only
        // that the position stays between 0 and the range and that the shift is not negative.
        bars.Press(kScrollPartVThumb, CPoint(5, 5));
        bars.Drag(kScrollPartVThumb, CPoint(5, 40));
        bars.Press(kScrollPartPageDown, CPoint(5, 40));
        EXPECT_GE(bars.m_nVScrollPos, 0);
        // std::max keeps the bound at 0 when a degenerate layout leaves a range of zero or below.
        EXPECT_LE(bars.m_nVScrollPos, std::max(0, bars.m_nVScrollRange));
        EXPECT_EQ(bars.VerticalShift(100) >= 0, true);
    }
}

TEST(ParagraphScrollBars, PressesFindThePartAndMoveThePosition)
{
    struct Case {
        CPoint point;
        int nPart;
        int nPosAfter;  // from position 5
    };
    // Thumb at 5 of 20 lines: 16 + 68 * 5 / 20 = 33 .. 65.
    const Case cases[] = {
        {CPoint(190, 5), kScrollPartUpArrow, 4},   {CPoint(190, 95), kScrollPartDownArrow, 6},
        {CPoint(190, 20), kScrollPartPageUp, 0},   {CPoint(190, 70), kScrollPartPageDown, 12},
        {CPoint(190, 40), kScrollPartVThumb, 5},   {CPoint(100, 40), kScrollPartNone, 5},
    };
    // The position is set before Layout, because the thumb's place (33 .. 65) is computed from it.
    for (const Case& c : cases) {
        CParagraphScrollBars bars;
        ShowVerticalOnly(bars);
        bars.m_nVScrollPos = 5;
        bars.Layout(Box(200, 80, 10));
        const int nPart = bars.PartAt(c.point);
        EXPECT_EQ(nPart, c.nPart) << c.point.y;
        // Arrows move one line and the track moves a page of 8: page up gives 5 - 8 = -3, clamped
        // to 0; page down gives 13, clamped to 20 - 8 = 12. A thumb press or a miss leaves 5.
        bars.Press(nPart, c.point);
        EXPECT_EQ(bars.m_nVScrollPos, c.nPosAfter) << c.point.y;
    }
}

TEST(ParagraphScrollBars, ArrowsAndTrackDoNothingWhenTheTextFits)
{
    CParagraphScrollBars bars;
    ShowVerticalOnly(bars);
    // A block of 50 over a line of 10 is 5 lines, fewer than the page of 8, so nothing scrolls and
    // even the down arrow reports no part.
    bars.Layout(Box(50, 80, 10));
    EXPECT_FALSE(bars.m_bVScrollable);
    EXPECT_EQ(bars.PartAt(CPoint(190, 95)), kScrollPartNone);
}

TEST(ParagraphScrollBars, ThumbDragFollowsTheMouseAlongTheTrack)
{
    CParagraphScrollBars bars;
    ShowVerticalOnly(bars);
    bars.Layout(Box(200, 80, 10));
    // The press lands 4 pixels into the thumb, which sits from 16 to 48 at position 0.
    bars.Press(kScrollPartVThumb, CPoint(190, 20));
    bars.Drag(kScrollPartVThumb, CPoint(190, 54));  // half the track down
    // The mouse moved 34 of the track's 68 pixels, which is half of 20 lines: 10.
    EXPECT_EQ(bars.m_nVScrollPos, 10);
    // Far above the track, the position clamps to 0.
    bars.Drag(kScrollPartVThumb, CPoint(190, -500));
    EXPECT_EQ(bars.m_nVScrollPos, 0);
}

TEST(ParagraphScrollBars, HeldArrowRepeatsOnlyWhileTheCursorStaysOnIt)
{
    CParagraphScrollBars bars;
    ShowVerticalOnly(bars);
    bars.Layout(Box(200, 80, 10));
    // Each tick on the held down arrow steps one line, so two ticks take the position from 0 to 2.
    EXPECT_TRUE(bars.Tick(kScrollPartDownArrow, CPoint(190, 90)));
    EXPECT_TRUE(bars.Tick(kScrollPartDownArrow, CPoint(190, 90)));
    EXPECT_EQ(bars.m_nVScrollPos, 2);
    EXPECT_TRUE(bars.m_bDownPressed);
    // Off the arrow (x = 100), a tick still returns true but moves nothing and clears the pressed
    // look.
    EXPECT_TRUE(bars.Tick(kScrollPartDownArrow, CPoint(100, 90)));
    EXPECT_EQ(bars.m_nVScrollPos, 2);
    EXPECT_FALSE(bars.m_bDownPressed);
}

TEST(ParagraphScrollBars, HeldTrackPagesUntilTheThumbPassesTheCursor)
{
    CParagraphScrollBars bars;
    ShowVerticalOnly(bars);
    // 40 lines with a page of 8 leave positions 0 .. 32.
    bars.Layout(Box(400, 80, 10));  // 40 lines, 8 a page
    int nTicks = 0;
    // The 50-tick cap turns a track that never stops into a failure instead of a hung test. Layout
    // after each tick moves the thumb to its new position before the next tick compares it with
    // the cursor.
    while (bars.Tick(kScrollPartPageDown, CPoint(190, 70)) && nTicks < 50) {
        ++nTicks;
        bars.Layout(Box(400, 80, 10));
    }
    EXPECT_GT(nTicks, 0);
    EXPECT_LT(nTicks, 50);
    // Paging stopped once the thumb's bottom reached the cursor's y of 70.
    EXPECT_GE(bars.m_VThumbRect.bottom, 70);
}

TEST(ParagraphScrollBars, SkinStripRules)
{
    struct Case {
        int nWidth, nHeight;
        bool bAccepted;
        int nBarWidth;
    };
    // 304 x 16 (19 x 16 wide) is accepted. 1216 x 64 is refused even though it holds 19 squares.
    // 300 x 20 is refused yet still reports 20, and 0 x 0 falls back to 16.
    const Case cases[] = {{304, 16, true, 16}, {64 * 19, 64, false, 16}, {300, 20, false, 20}, {0, 0, false, 16}};
    for (const Case& c : cases) {
        // The flag starts opposite to the expected answer, so the check passes only if
        // CheckSkinStrip writes it.
        bool bAccepted = !c.bAccepted;
        EXPECT_EQ(CParagraphScrollBars::CheckSkinStrip(c.nWidth, c.nHeight, bAccepted), c.nBarWidth) << c.nHeight;
        EXPECT_EQ(bAccepted, c.bAccepted) << c.nHeight;
    }
}

// A 24-bit BMP file whose pixels come from the function.
template <typename Pixel>
void WriteBmp(const std::string& path, int nWidth, int nHeight, Pixel pixel)
{
    // Rows are padded to a multiple of 4 bytes: a 5-pixel row needs 15 bytes and is stored in 16.
    const int nRow = (nWidth * 3 + 3) & ~3;
    // 54 bytes of headers: the 14-byte file header and the 40-byte information header, whose size
    // is written at offset 14.
    const uint32_t nSize = 54u + static_cast<uint32_t>(nRow * nHeight);
    std::vector<uint8_t> data(nSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    data[0] = 'B';
    data[1] = 'M';
    put32(2, nSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(nWidth));
    // A positive height means the rows are stored from bottom to top.
    put32(22, static_cast<uint32_t>(nHeight));
    data[26] = 1;
    data[28] = 24;
    // Only the red byte of each pixel is written; blue and green stay 0 from the zeroed buffer.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const uint8_t red = pixel(x, y);
            // Row y is stored as row nHeight - 1 - y, which matches the positive height.
            const size_t at = 54u + static_cast<size_t>((nHeight - 1 - y) * nRow + x * 3);
            data[at + 2] = red;  // B, G, R
        }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(data.data(), 1, data.size(), file);
    std::fclose(file);
}

TEST(ParagraphScrollBars, SkinFileIsCutIntoTiles)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_paragraph_skin";
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "strip.bmp").string();
    const std::string wrong = (folder / "wrong.bmp").string();
    // Tile i of the 19 is 8 pixels wide with a red of i x 10, so tile 18 has 180.
    WriteBmp(good, 19 * 8, 8, [](int x, int) { return static_cast<uint8_t>(x / 8 * 10); });
    // A strip of the wrong shape, which loading has to refuse.
    WriteBmp(wrong, 100, 20, [](int, int) { return uint8_t{0}; });

    CKivoraParagraphObject paragraph;
    paragraph.m_strSkinFile = good.c_str();
    paragraph.LoadScrollBarSkinFrom(folder.string().c_str());
    ASSERT_TRUE(paragraph.m_scrollBars.IsSkinLoaded());
    // The bar width follows the strip's height of 8.
    EXPECT_EQ(paragraph.m_scrollBars.m_nScrollBarWidth, 8);
    const CISImageEx* pTile = paragraph.m_scrollBars.GetTile(kTileCorner);
    ASSERT_NE(pTile, nullptr);
    EXPECT_EQ(pTile->GetWidth(), 8);
    EXPECT_EQ(pTile->GetBits()[0], 180);  // red of tile 18

    paragraph.m_strSkinFile = wrong.c_str();
    paragraph.LoadScrollBarSkinFrom(folder.string().c_str());
    // A refused strip drops the tiles loaded before it, and the width becomes the strip's height
    // of 20, as CheckSkinStrip reports for 300 x 20.
    EXPECT_FALSE(paragraph.m_scrollBars.IsSkinLoaded());
    EXPECT_EQ(paragraph.m_scrollBars.GetTile(kTileCorner), nullptr);
    EXPECT_EQ(paragraph.m_scrollBars.m_nScrollBarWidth, 20);

    paragraph.m_nScrollStyle = 0;  // the standard look loads nothing
    paragraph.m_strSkinFile = good.c_str();
    paragraph.LoadScrollBarSkinFrom(folder.string().c_str());
    // With style 0, even the valid strip is ignored.
    EXPECT_FALSE(paragraph.m_scrollBars.IsSkinLoaded());
    std::filesystem::remove_all(folder);
}

}  // namespace
