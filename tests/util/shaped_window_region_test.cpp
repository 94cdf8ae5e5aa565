// Window regions from mask images, read back as rectangles (GetRegionData) and as pixels, and
// the region handed over to a window exactly once.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "util/ShapedWindowRgn.h"
#include "platform/imaging/ImagingKit.h"
#include "util/ISImageEx.h"

namespace {

// A mask from rows of characters: '#' inside (white), '.' the key colour, 'r' pure red.
std::vector<BYTE> Mask(const std::vector<std::string>& rows, int nBitsPerPixel, COLORREF clrKey)
{
    // Each pixel is written as red, green and blue bytes, rows one after another from the top with
    // no padding between them.
    std::vector<BYTE> pixels;
    for (const std::string& row : rows) {
        for (char ch : row) {
            // '.' takes the key colour, 'r' pure red, and any other character white.
            COLORREF clr = ch == '.' ? clrKey : ch == 'r' ? RGB(255, 0, 0) : RGB(255, 255, 255);
            pixels.push_back(GetRValue(clr));
            pixels.push_back(GetGValue(clr));
            pixels.push_back(GetBValue(clr));
            // At 32 bits every pixel gets a fourth byte of 255.
            if (nBitsPerPixel == 32)
                pixels.push_back(255);
        }
    }
    return pixels;
}

// The mask as an image of 24 or 32 bits.
void MakeImage(CISImageEx& image, const std::vector<std::string>& rows, int nBitsPerPixel, COLORREF clrKey)
{
    // The width comes from the first row and the height from the row count, so all rows must be
    // equally long; a failing ASSERT here returns only from this helper, not from the test.
    const std::vector<BYTE> pixels = Mask(rows, nBitsPerPixel, clrKey);
    ASSERT_EQ(image.Allocate(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), nBitsPerPixel),
              ISIMG_OK);
    // The bytes are copied straight into the image's bits, pixels.size() of them.
    std::memcpy(image.GetBits(), pixels.data(), pixels.size());
}

std::vector<RECT> Rects(HRGN hRegion)
{
    // The first call with no buffer asks for the size needed; the second fills the buffer, and a
    // size of 0 or a short fill gives an empty list.
    const DWORD dwSize = ::GetRegionData(hRegion, 0, nullptr);
    std::vector<BYTE> data(dwSize);
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (dwSize == 0 || ::GetRegionData(hRegion, dwSize, pData) != dwSize)
        return {};
    // The rectangles follow the header in Buffer, rdh.nCount of them.
    const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    return std::vector<RECT>(pRects, pRects + pData->rdh.nCount);
}

// Each rectangle shows as (left,top,right,bottom), right and bottom exclusive, all in one string.
std::string Text(const std::vector<RECT>& rects)
{
    std::string text;
    for (const RECT& r : rects)
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
    return text;
}

// In the first case the 4 x 3 image has a hole at (1,1): rows 0 and 2 are whole, and row 1 splits
// into x 0..1 and 2..4.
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
    // Both depths must give the same rectangles.
    for (int nBits : {24, 32}) {
        for (const auto& c : cases) {
            CISImageEx image;
            MakeImage(image, c.rows, nBits, c.clrKey);
            CShapedWindowRgn shape;
            // BuildRegionFromImage answers 1 when the image could be used.
            ASSERT_EQ(shape.BuildRegionFromImage(image, nullptr, c.clrKey), 1);
            ASSERT_NE(shape.GetWindowRegion(), nullptr);
            EXPECT_EQ(Text(Rects(shape.GetWindowRegion())), c.shape) << nBits << " bits";
            // Shape and outside together are the image, without overlap.
            HRGN hBoth = ::CreateRectRgn(0, 0, 0, 0);
            ::CombineRgn(hBoth, shape.GetWindowRegion(), shape.GetOutsideRegion(), RGN_XOR);
            RECT box;
            ::GetRgnBox(hBoth, &box);
            EXPECT_EQ(Text({box}), Text({RECT{0, 0, static_cast<LONG>(c.rows[0].size()),
                                              static_cast<LONG>(c.rows.size())}}));
            EXPECT_EQ(Rects(hBoth).size(), 1u);
            ::DeleteObject(hBoth);
        }
    }
}

// An image all of the key colour still answers 1, but no region is built.
TEST(ShapedWindowRgn, AllKeyColourGivesNoRegion) {
    CISImageEx image;
    MakeImage(image, {"...", "..."}, 24, RGB(0, 0, 0));
    CShapedWindowRgn shape;
    EXPECT_EQ(shape.BuildRegionFromImage(image, nullptr, RGB(0, 0, 0)), 1);
    EXPECT_EQ(shape.GetWindowRegion(), nullptr);
    EXPECT_FALSE(shape.IsBuilt());
}

// Three images it refuses with 0: one never allocated, one asked to be 0 wide, and one asked to be
// 0x7FFFFFFF on each side.
TEST(ShapedWindowRgn, UnusableImagesAreRefused) {
    const CSize empty(0, 3), huge(0x7FFFFFFF, 0x7FFFFFFF);
    const struct {
        bool bPixels;
        const CSize* pWanted;
    } cases[] = {{false, nullptr}, {true, &empty}, {true, &huge}};
    for (const auto& c : cases) {
        CISImageEx image;
        if (c.bPixels)
            MakeImage(image, {"##", "##"}, 32, RGB(0, 0, 0));
        CShapedWindowRgn shape;
        EXPECT_EQ(shape.BuildRegionFromImage(image, c.pWanted, RGB(0, 0, 0)), 0);
        EXPECT_EQ(shape.GetWindowRegion(), nullptr);
    }
}

// Other depths go through 24 bits first; a wanted size resizes the mask before the region is made.
TEST(ShapedWindowRgn, ImagesAreConvertedAndResized) {
    // A 2 x 2 diagonal mask turned into an 8-bit image with two palette entries.
    CISImageEx paletted;
    MakeImage(paletted, {"#.", ".#"}, 24, RGB(0, 0, 0));
    const BYTE palette[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    ASSERT_EQ(paletted.ConvertTo8Bit(palette, 2), ISIMG_OK);
    ASSERT_EQ(paletted.GetBitDepth(), 8);
    {
        CShapedWindowRgn shape;
        ASSERT_EQ(shape.BuildRegionFromImage(paletted, nullptr, RGB(0, 0, 0)), 1);
        ASSERT_NE(shape.GetWindowRegion(), nullptr);
        EXPECT_EQ(Text(Rects(shape.GetWindowRegion())), "(0,0,1,1)(1,1,2,2)");
        // Building converted the caller's own image to 24 bits, so the second build starts from 24
        // bits.
        EXPECT_EQ(paletted.GetBitDepth(), 24);
    }
    const CSize wanted(4, 4);
    CShapedWindowRgn shape;
    // Scaled from 2 x 2 to 4 x 4, each pixel becomes a 2 x 2 block: the white pixels at (0,0) and
    // (1,1) give (0,0,2,2) and (2,2,4,4).
    ASSERT_EQ(shape.BuildRegionFromImage(paletted, &wanted, RGB(0, 0, 0)), 1);
    ASSERT_NE(shape.GetWindowRegion(), nullptr);
    EXPECT_EQ(Text(Rects(shape.GetWindowRegion())), "(0,0,2,2)(2,2,4,4)");
}

// A mask of many short runs: the rectangles are made into regions in parts along the way, and
// every pixel still lands on the right side.
TEST(ShapedWindowRgn, ManyRunsKeepEveryPixel) {
    // A pixel takes the key colour when 7x + 3y is a multiple of 5 or x + y one of 11; on row 0
    // that is x 0, 5, 10, 11, 15, and so on, which breaks every row into short runs.
    const int nWidth = 301, nHeight = 97;
    std::vector<std::string> rows(nHeight, std::string(nWidth, '#'));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if ((x * 7 + y * 3) % 5 == 0 || (x + y) % 11 == 0)
                rows[y][x] = '.';
    CISImageEx image;
    MakeImage(image, rows, 24, RGB(0, 0, 0));
    CShapedWindowRgn shape;
    ASSERT_EQ(shape.BuildRegionFromImage(image, nullptr, RGB(0, 0, 0)), 1);
    HRGN hShape = shape.GetWindowRegion();
    ASSERT_NE(hShape, nullptr);
    // Counts the pixels where the region and the mask disagree, inside against '#'.
    int nWrong = 0;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            nWrong += (::PtInRegion(hShape, x, y) != FALSE) != (rows[y][x] == '#');
    EXPECT_EQ(nWrong, 0);
}

TEST(ShapedWindowRgn, RegionIsHandedToTheWindowOnce) {
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "shape", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CISImageEx image;
    MakeImage(image, {"#####", "#...#", "#####"}, 32, RGB(0, 0, 0));
    {
        CShapedWindowRgn shape;
        // Nothing built yet, so there is no region to give.
        EXPECT_FALSE(shape.GiveToWindow(hWnd, FALSE)); // nothing built yet
        ASSERT_EQ(shape.BuildRegionFromImage(image, nullptr, RGB(0, 0, 0)), 1);
        // A null window is refused and the region stays with the object.
        EXPECT_FALSE(shape.GiveToWindow(nullptr, FALSE)); // kept
        ASSERT_NE(shape.GetWindowRegion(), nullptr);
        // Once given, the region belongs to the window: the object no longer holds it and a second
        // give fails, but the outside region stays with the object.
        EXPECT_TRUE(shape.GiveToWindow(hWnd, FALSE));
        EXPECT_EQ(shape.GetWindowRegion(), nullptr);
        EXPECT_FALSE(shape.GiveToWindow(hWnd, FALSE));
        EXPECT_NE(shape.GetOutsideRegion(), nullptr);
    } // the object goes; the window's region stays
    // After the object is gone the window still has the shape, with the hole in row 1 from x 1 to
    // 4.
    HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(hWnd, hProbe), ERROR);
    EXPECT_EQ(Text(Rects(hProbe)), "(0,0,5,1)(0,1,1,2)(4,1,5,2)(0,2,5,3)");
    ::DeleteObject(hProbe);
    ::DestroyWindow(hWnd);
}

// A bottom-up 24-bit BMP file of the mask.
void WriteBmp(const std::string& path, const std::vector<std::string>& rows)
{
    // Each row of 3 bytes a pixel is padded to a multiple of 4 bytes: 4 pixels take 12 bytes, 5
    // pixels 16.
    const int nWidth = static_cast<int>(rows[0].size()), nHeight = static_cast<int>(rows.size());
    const int nRow = (nWidth * 3 + 3) / 4 * 4;
    // 54 bytes of headers, the 14-byte file header and the 40-byte info header, come before the
    // pixels.
    std::vector<BYTE> bytes(54 + static_cast<size_t>(nRow) * nHeight, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(nWidth));
    // A positive height marks the rows as stored bottom-up.
    put32(22, static_cast<uint32_t>(nHeight));
    bytes[26] = 1;
    bytes[28] = 24;
    // The top mask row goes last in the file; '.' is written black and every other character
    // white.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            std::memset(&bytes[54 + static_cast<size_t>(nHeight - 1 - y) * nRow + x * 3],
                        rows[y][x] == '.' ? 0 : 255, 3);
    // A failing ASSERT returns only from this helper.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

TEST(ShapedWindowRgn, WindowShapeFromAMaskFile) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    // The process ID in the name keeps test processes running at once off each other's files.
    const std::string mask = std::string(folder) + "kv_mask" + std::to_string(::GetCurrentProcessId()) + ".bmp";
    const std::string text = mask + ".txt";
    WriteBmp(mask, {"..##", "####"});
    FILE* file = std::fopen(text.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "shape", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
    {
        // Unreadable or missing masks leave the window rectangular.
        CShapedWindowRgn shape;
        // A file that is no picture and a file that does not exist both answer false and leave the
        // window without a region.
        EXPECT_FALSE(ApplyWindowShape(hWnd, text.c_str(), nullptr, shape));
        EXPECT_FALSE(ApplyWindowShape(hWnd, (mask + ".missing").c_str(), nullptr, shape));
        EXPECT_EQ(::GetWindowRgn(hWnd, hProbe), ERROR);
        // Stretched to the page: the outline follows the wanted size.
        const CSize page(8, 4);
        // The 4 x 2 mask stretched to 8 x 4 doubles every pixel both ways: the top row "..##"
        // gives (4,0,8,2) and the full bottom row gives (0,2,8,4), which the window keeps after
        // the object is gone.
        EXPECT_TRUE(ApplyWindowShape(hWnd, mask.c_str(), &page, shape));
    }
    ASSERT_NE(::GetWindowRgn(hWnd, hProbe), ERROR);
    EXPECT_EQ(Text(Rects(hProbe)), "(4,0,8,2)(0,2,8,4)");
    ::DeleteObject(hProbe);
    ::DestroyWindow(hWnd);
    ::DeleteFileA(mask.c_str());
    ::DeleteFileA(text.c_str());
}

} // namespace
