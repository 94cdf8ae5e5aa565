// The missing-technology icons: pictures held in memory made into 32 by 32 bitmaps for the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/TechnologyIcon.h"

namespace {

// A bottom-up 24-bit BMP of one row: red then blue.
std::vector<BYTE> RedBlueBmp()
{
    // A 54-byte header (14 for the file, 40 for the info) and then one row: two 3-byte pixels make
    // 6 bytes, padded to the 4-byte multiple 8.
    std::vector<BYTE> bytes(54 + 8, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    // Width 2 and height 1; a positive height means the rows are stored bottom-up.
    put32(18, 2);
    put32(22, 1);
    bytes[26] = 1;
    bytes[28] = 24;
    const BYTE row[6] = {0, 0, 255, 255, 0, 0}; // B,G,R
    std::memcpy(&bytes[54], row, 6);
    return bytes;
}

TEST(TechnologyIcon, PictureBecomesA32By32Bitmap)
{
    const std::vector<BYTE> bmp = RedBlueBmp();
    HBITMAP hBitmap = MakeTechnologyIcon(bmp.data(), bmp.size());
    ASSERT_NE(hBitmap, nullptr);
    BITMAP bm{};
    ASSERT_NE(::GetObjectA(hBitmap, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    HDC hMemory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    // Column 4 lies in the left half, which comes from the red pixel; column 27 lies in the right
    // half, which comes from the blue one.
    EXPECT_EQ(::GetPixel(hMemory, 4, 16), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(hMemory, 27, 16), RGB(0, 0, 255));
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
    ::DeleteObject(hBitmap);
}

TEST(TechnologyIcon, NoPictureNoBitmap)
{
    const BYTE text[] = "not a picture";
    EXPECT_EQ(MakeTechnologyIcon(text, sizeof text), nullptr);
    EXPECT_EQ(MakeTechnologyIcon(nullptr, 10), nullptr);
    std::vector<BYTE> cut = RedBlueBmp();
    // Cut to 40 bytes, the data stops short of the 54-byte header and has no pixel data.
    cut.resize(40);
    EXPECT_EQ(MakeTechnologyIcon(cut.data(), cut.size()), nullptr);
}

} // namespace
