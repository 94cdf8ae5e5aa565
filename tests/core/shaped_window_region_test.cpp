// Window regions from mask pixels, read back as rectangles (GetRegionData) and as pixels, and
// the region handed over to a window exactly once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ShapedWindowRgn.h"

namespace {

// A mask from rows of characters: '#' inside (white), '.' the key colour, 'r' pure red.
std::vector<BYTE> Mask(const std::vector<std::string>& rows, int nBitsPerPixel, COLORREF clrKey)
{
    // Each pixel takes three bytes in red, green, blue order. At 32 bits a fourth byte follows: 0
    // for key pixels, 255 for all others. With a black key, "#." at 24 bits gives
    // 255,255,255,0,0,0.
    std::vector<BYTE> pixels;
    for (const std::string& row : rows) {
        for (char ch : row) {
            // Any character other than '.' and 'r' becomes a white, inside pixel.
            COLORREF clr = ch == '.' ? clrKey : ch == 'r' ? RGB(255, 0, 0) : RGB(255, 255, 255);
            pixels.push_back(GetRValue(clr));
            pixels.push_back(GetGValue(clr));
            pixels.push_back(GetBValue(clr));
            if (nBitsPerPixel == 32)
                pixels.push_back(ch == '.' ? 0 : 255);
        }
    }
    return pixels;
}

std::vector<RECT> Rects(HRGN hRegion)
{
    // The first call with size 0 returns the buffer size needed, and the second call fills the
    // buffer. A size of 0 or a short copy gives an empty list.
    const DWORD dwSize = ::GetRegionData(hRegion, 0, nullptr);
    std::vector<BYTE> data(dwSize);
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (dwSize == 0 || ::GetRegionData(hRegion, dwSize, pData) != dwSize)
        return {};
    // The rectangles follow the header in Buffer, and rdh.nCount of them are copied.
    const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    return std::vector<RECT>(pRects, pRects + pData->rdh.nCount);
}

std::string Text(const std::vector<RECT>& rects)
{
    // The right and bottom edges are exclusive, so the single pixel at (1,1) reads "(1,1,2,2)".
    std::string text;
    for (const RECT& r : rects)
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
    return text;
}

TEST(ShapedWindowRgn, RegionRectanglesFromMasks) {
    const struct {
        std::vector<std::string> rows;
        COLORREF clrKey;
        std::string shape;
    } cases[] = {
        // A black pixel punches a one-pixel hole.
        {{"####", "#.##", "####"}, RGB(0, 0, 0), "(0,0,4,1)(0,1,1,2)(2,1,4,2)(0,2,4,3)"},
        // Runs, not pixels, become rectangles; equal rows next to each other are one band.
        {{"..##..", "..##..", "#....#"}, RGB(0, 0, 0), "(2,0,4,2)(0,2,1,3)(5,2,6,3)"},
        // The key compares red, green and blue each: pure red is not the blue key.
        {{"r.r", "..."}, RGB(0, 0, 255), "(0,0,1,1)(2,0,3,1)"},
        {{"r#", "##"}, RGB(255, 0, 0), "(1,0,2,1)(0,1,2,2)"},
    };
    // Every case must give the same rectangles at both depths.
    for (int nBits : {24, 32}) {
        for (const auto& c : cases) {
            const std::vector<BYTE> pixels = Mask(c.rows, nBits, c.clrKey);
            CShapedWindowRgn shape;
            // The width comes from the first row's length and the height from the row count; 1
            // means the build succeeded.
            ASSERT_EQ(shape.BuildRegionFromPixels(pixels.data(), pixels.size(),
                                                  static_cast<int>(c.rows[0].size()),
                                                  static_cast<int>(c.rows.size()), nBits, c.clrKey),
                      1);
            ASSERT_NE(shape.GetWindowRegion(), nullptr);
            EXPECT_EQ(Text(Rects(shape.GetWindowRegion())), c.shape) << nBits << " bits";
            // Shape and outside together are the image, without overlap.
            HRGN hBoth = ::CreateRectRgn(0, 0, 0, 0);
            ::CombineRgn(hBoth, shape.GetWindowRegion(), shape.GetOutsideRegion(), RGN_XOR);
            RECT box;
            ::GetRgnBox(hBoth, &box);
            // The XOR of the shape and the outside region must have the whole image as its box.
            // Being one rectangle (checked below) means no pixel is missing or lies in both
            // regions.
            EXPECT_EQ(Text({box}), Text({RECT{0, 0, static_cast<LONG>(c.rows[0].size()),
                                              static_cast<LONG>(c.rows.size())}}));
            EXPECT_EQ(Rects(hBoth).size(), 1u);
            ::DeleteObject(hBoth);
        }
    }
}

TEST(ShapedWindowRgn, AllKeyColourGivesNoRegion) {
    const std::vector<BYTE> pixels = Mask({"...", "..."}, 24, RGB(0, 0, 0));
    CShapedWindowRgn shape;
    // A mask that is all key colour still counts as success, but it yields no region, and IsBuilt
    // stays false.
    EXPECT_EQ(shape.BuildRegionFromPixels(pixels.data(), pixels.size(), 3, 2, 24, RGB(0, 0, 0)), 1);
    EXPECT_EQ(shape.GetWindowRegion(), nullptr);
    EXPECT_FALSE(shape.IsBuilt());
}

TEST(ShapedWindowRgn, UnusablePixelsAreRefused) {
    const std::vector<BYTE> pixels = Mask({"##", "##"}, 32, RGB(0, 0, 0));
    // The cases are a null buffer, zero width, negative height, 8 bits per pixel, a buffer one
    // byte short, width 3 (24 bytes needed, 16 given) and a size too large to count. Each must
    // return 0 and leave no region.
    const struct {
        const BYTE* pPixels;
        size_t nSize;
        int nWidth, nHeight, nBits;
    } cases[] = {
        {nullptr, pixels.size(), 2, 2, 32}, {pixels.data(), pixels.size(), 0, 2, 32},
        {pixels.data(), pixels.size(), 2, -1, 32}, {pixels.data(), pixels.size(), 2, 2, 8},
        {pixels.data(), pixels.size() - 1, 2, 2, 32}, {pixels.data(), pixels.size(), 3, 2, 32},
        {pixels.data(), pixels.size(), 0x7FFFFFFF, 0x7FFFFFFF, 32},
    };
    for (const auto& c : cases) {
        CShapedWindowRgn shape;
        EXPECT_EQ(shape.BuildRegionFromPixels(c.pPixels, c.nSize, c.nWidth, c.nHeight, c.nBits,
                                              RGB(0, 0, 0)),
                  0);
        EXPECT_EQ(shape.GetWindowRegion(), nullptr);
    }
}

// A mask of many short runs: the rectangles are made into regions in parts along the way, and
// every pixel still lands on the right side.
TEST(ShapedWindowRgn, ManyRunsKeepEveryPixel) {
    // Two periodic patterns of key pixels split every row into many short runs. In row 0, for
    // example, x = 0, 5, 10, 11 and 15 are key pixels.
    const int nWidth = 301, nHeight = 97;
    std::vector<std::string> rows(nHeight, std::string(nWidth, '#'));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if ((x * 7 + y * 3) % 5 == 0 || (x + y) % 11 == 0)
                rows[y][x] = '.';
    const std::vector<BYTE> pixels = Mask(rows, 24, RGB(0, 0, 0));
    CShapedWindowRgn shape;
    ASSERT_EQ(shape.BuildRegionFromPixels(pixels.data(), pixels.size(), nWidth, nHeight, 24,
                                          RGB(0, 0, 0)),
              1);
    HRGN hShape = shape.GetWindowRegion();
    ASSERT_NE(hShape, nullptr);
    int nWrong = 0;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            nWrong += (::PtInRegion(hShape, x, y) != FALSE) != (rows[y][x] == '#');
    EXPECT_EQ(nWrong, 0);
}

TEST(ShapedWindowRgn, RegionIsHandedToTheWindowOnce) {
    // A hidden popup window of the STATIC class is enough to receive a region.
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "shape", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // The mask is a 5 by 3 ring whose middle row has a three-pixel hole.
    const std::vector<BYTE> pixels = Mask({"#####", "#...#", "#####"}, 32, RGB(0, 0, 0));
    {
        CShapedWindowRgn shape;
        EXPECT_FALSE(shape.GiveToWindow(hWnd, FALSE)); // nothing built yet
        ASSERT_EQ(shape.BuildRegionFromPixels(pixels.data(), pixels.size(), 5, 3, 32, RGB(0, 0, 0)),
                  1);
        EXPECT_FALSE(shape.GiveToWindow(nullptr, FALSE)); // kept
        ASSERT_NE(shape.GetWindowRegion(), nullptr);
        EXPECT_TRUE(shape.GiveToWindow(hWnd, FALSE));
        // Once the window has the region, the object holds no window region, so a second hand-over
        // fails while the outside region stays.
        EXPECT_EQ(shape.GetWindowRegion(), nullptr);
        EXPECT_FALSE(shape.GiveToWindow(hWnd, FALSE));
        EXPECT_NE(shape.GetOutsideRegion(), nullptr);
    } // the object goes; the window's region stays
    HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into hProbe; the ring is still there after the
    // object was destroyed.
    ASSERT_NE(::GetWindowRgn(hWnd, hProbe), ERROR);
    EXPECT_EQ(Text(Rects(hProbe)), "(0,0,5,1)(0,1,1,2)(4,1,5,2)(0,2,5,3)");
    ::DeleteObject(hProbe);
    ::DestroyWindow(hWnd);
}

} // namespace
