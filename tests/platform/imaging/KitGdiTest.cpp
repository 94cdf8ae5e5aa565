// The imaging kit's GDI side: pictures of every depth drawn into a DIB section and read back,
// bitmaps and packed DIBs converted, and metafiles the test records played into pictures.
#include "platform/imaging/ImagingKitGdi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A memory DC over a 24-bit section of the given size, filled with grey 100.
class Canvas {
public:
    // Builds a memory DC over a 24-bit DIB section and paints it all grey 100. Any pixel the
    // drawing calls leave alone therefore reads back as kGrey.
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the section top-down, so row y of Read's output is row y of the
        // canvas.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        m_hDC = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_hSection = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The DC's original bitmap is kept so the destructor can select it back before deleting
        // the section, since GDI will not delete a bitmap still selected into a DC.
        m_hOld = ::SelectObject(m_hDC, m_hSection);
        RECT all{0, 0, width, height};
        HBRUSH hGrey = ::CreateSolidBrush(RGB(100, 100, 100));
        ::FillRect(m_hDC, &all, hGrey);
        ::DeleteObject(hGrey);
    }
    // Undoes the constructor in reverse: restore the old object, then delete the section, then the
    // DC.
    ~Canvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hSection);
        ::DeleteDC(m_hDC);
    }
    HDC Dc() const { return m_hDC; }
    // Returns tightly packed R,G,B bytes, width × height × 3, top row first, as IS40_DCToRGB
    // writes them. A nonzero return means it succeeded.
    Bytes Read() const
    {
        Bytes rgb(size_t(m_width) * m_height * 3);
        EXPECT_NE(IS40_DCToRGB(m_hDC, 0, 0, m_width, m_height, rgb.data()), 0);
        return rgb;
    }

private:
    int m_width, m_height;
    HDC m_hDC;
    HBITMAP m_hSection;
    HGDIOBJ m_hOld;
};

// Indexes packed RGB rows with no padding. For width 6, the pixel at x 2, y 1 starts at (1 × 6 +
// 2) × 3 = 24.
std::array<uint8_t, 3> PixelAt(const Bytes& rgb, int width, int x, int y)
{
    const size_t i = (size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kGrey{100, 100, 100};

// A palette of B,G,R,A entries: red, green, blue, white.
std::array<uint8_t, 1024> FourColours()
{
    // A 256-entry table of four bytes each. Only the first four entries are set and the rest stay
    // zero, so entry 0 (B 0, G 0, R 255) is red.
    std::array<uint8_t, 1024> palette{};
    const uint8_t entries[4][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            palette[i * 4 + c] = entries[i][c];
    return palette;
}

// Each case draws a 3 by 2 picture at x 2, y 1 on a 6 by 4 canvas. The test then checks that those
// six pixels match and that the other eighteen stay grey.
TEST(KitGdi, DrawsEveryDepthAtThePoint)
{
    const auto palette = FourColours();
    const struct {
        int depth;
        Bytes pixels; // 3 by 2
        std::array<Rgb, 6> expected;
    } cases[] = {
        {24, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {Rgb{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {8, {0, 1, 2, 3, 2, 1}, {Rgb{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}}},
        // High bit first: 1,0,1 then 0,1,1.
        {1, {0xA0, 0x60}, {Rgb{0, 255, 0}, {255, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 255, 0}, {0, 255, 0}}},
        // Opaque, transparent and half: (100 x 127 + 200 x 128) / 255 = 150.2.
        {32, {10, 20, 30, 255, 10, 20, 30, 0, 200, 200, 200, 128, 200, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255},
         {Rgb{10, 20, 30}, kGrey, {150, 150, 150}, {200, 0, 0}, kGrey, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        Canvas canvas(6, 4);
        int32_t result = -1;
        switch (c.depth) {
        // The arguments are pixels, width 3, height 2, position (2, 1) and no palette handle. The
        // 8-bit call also takes the palette and its count of 4, and the 1-bit call takes the
        // palette with no count.
        case 24: result = IS40_DrawRGB(canvas.Dc(), c.pixels.data(), 3, 2, 2, 1, nullptr); break;
        case 32: result = IS40_DrawRGBA(canvas.Dc(), c.pixels.data(), 3, 2, 2, 1, nullptr); break;
        case 8: result = IS40_Draw8Bit(canvas.Dc(), c.pixels.data(), 3, 2, palette.data(), 4, 2, 1, nullptr); break;
        case 1: result = IS40_Draw1Bit(canvas.Dc(), c.pixels.data(), 3, 2, palette.data(), 2, 1, nullptr); break;
        }
        ASSERT_EQ(result, ISK_OK) << c.depth;
        const Bytes rgb = canvas.Read();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The drawn block covers x 2 to 4 and y 1 to 2. For x 4, y 2 the expected entry is
                // (2 − 1) × 3 + (4 − 2) = 5.
                const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
                const Rgb want = inside ? c.expected[(y - 1) * 3 + (x - 2)] : kGrey;
                EXPECT_EQ(PixelAt(rgb, 6, x, y), want) << c.depth << " bits at " << x << "," << y;
            }
        }
    }
}

// A two-entry logical palette, red then blue, is built by extending LOGPALETTE's one-entry array
// with one more entry. Version 0x300 is the value GDI expects.
TEST(KitGdi, DrawThroughAPaletteHandle)
{
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } log{{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
    HPALETTE hPalette = ::CreatePalette(&log.header);
    ASSERT_NE(hPalette, nullptr);
    Canvas canvas(2, 1);
    const Bytes pixels{9, 8, 7, 6, 5, 4};
    EXPECT_EQ(IS40_DrawRGB(canvas.Dc(), pixels.data(), 2, 1, 0, 0, hPalette), ISK_OK);
    // The second pixel is 6,5,4. It matches neither palette entry, which shows the colours are not
    // snapped to the palette.
    EXPECT_EQ(PixelAt(canvas.Read(), 2, 1, 0), (Rgb{6, 5, 4})); // a true-colour surface keeps the colours
    ::DeleteObject(hPalette);
}

// Each call lacks one required argument. The draw calls answer with a result code, while DCToRGB
// and GetHBITMAPDimensions signal failure by returning 0.
TEST(KitGdi, RefusesMissingArguments)
{
    Canvas canvas(2, 2);
    const Bytes pixels(12, 0);
    EXPECT_EQ(IS40_DrawRGB(nullptr, pixels.data(), 2, 2, 0, 0, nullptr), ISK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(IS40_DrawRGBA(canvas.Dc(), nullptr, 2, 2, 0, 0, nullptr), ISK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(IS40_Draw8Bit(canvas.Dc(), pixels.data(), 2, 2, nullptr, 4, 0, 0, nullptr), ISK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(IS40_Draw1Bit(canvas.Dc(), pixels.data(), 0, 2, pixels.data(), 0, 0, nullptr), ISK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(IS40_DCToRGB(canvas.Dc(), 0, 0, 2, 2, nullptr), 0);
    EXPECT_EQ(IS40_GetHBITMAPDimensions(nullptr, nullptr, nullptr), 0);
}

// Rows are 8 bytes apart, but two pixels need only 6, so the two trailing bytes of each row are
// padding and must not reach the bitmap. A stride of 5 is below those 6 bytes and must give no
// bitmap.
TEST(KitGdi, BitmapFromPaddedRowsKeepsPixels)
{
    // Two rows of 2 pixels, 8 bytes apart.
    const Bytes pixels{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = IS40_RGBToHBITMAP(pixels.data(), 2, 2, 8, nullptr, hScreen);
    ::ReleaseDC(nullptr, hScreen);
    ASSERT_NE(hBitmap, nullptr);
    uint32_t width = 0, height = 0;
    ASSERT_NE(IS40_GetHBITMAPDimensions(hBitmap, &width, &height), 0);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    // The bitmap is selected into a memory DC so that DCToRGB can read it back as 12 packed bytes
    // with the padding gone.
    HDC hMemory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    Bytes rgb(12);
    EXPECT_NE(IS40_DCToRGB(hMemory, 0, 0, 2, 2, rgb.data()), 0);
    EXPECT_EQ(rgb, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
    ::DeleteObject(hBitmap);
    EXPECT_EQ(IS40_RGBToHBITMAP(pixels.data(), 2, 2, 5, nullptr, hScreen), nullptr); // rows overlap
}

// A packed bottom-up 8-bit DIB of 3 by 2 with two colours.
Bytes PackedDib()
{
    // The size is a 40-byte header, two 4-byte colour entries and two rows. Each row holds 3 index
    // bytes padded to the 4-byte boundary DIB rows need.
    Bytes dib(sizeof(BITMAPINFOHEADER) + 2 * 4 + 2 * 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = 2;
    std::memcpy(dib.data(), &header, sizeof header);
    const uint8_t colours[8] = {0, 0, 255, 0, 255, 0, 0, 0}; // red, blue (B,G,R,0)
    std::memcpy(dib.data() + sizeof header, colours, 8);
    // The first stored row (1,1,1) is the bottom and is all blue. The top row (0,0,1) is red, red,
    // blue, so the top-down output begins 255,0,0.
    const uint8_t rows[8] = {1, 1, 1, 0, 0, 0, 1, 0}; // bottom row first
    std::memcpy(dib.data() + sizeof header + 8, rows, 8);
    return dib;
}

TEST(KitGdi, PackedDibToRgb)
{
    const Bytes dib = PackedDib();
    Bytes rgb(18);
    // The output is top-down RGB of 3 × 2 × 3 = 18 bytes.
    ASSERT_NE(IS40_DIBToRGB(dib.data(), uint32_t(dib.size()), rgb.data(), uint32_t(rgb.size())), 0);
    EXPECT_EQ(rgb, (Bytes{255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255}));
    // Truncated bits, a colour table beyond the block, a too small output: refused.
    EXPECT_EQ(IS40_DIBToRGB(dib.data(), uint32_t(dib.size() - 1), rgb.data(), uint32_t(rgb.size())), 0);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_CORRUPT);
    Bytes hostile = dib;
    // Offset 32 in BITMAPINFOHEADER is biClrUsed. 255 entries would need 1020 bytes after the
    // header, but the block holds 16.
    hostile[32] = 0xFF; // biClrUsed 255
    EXPECT_EQ(IS40_DIBToRGB(hostile.data(), uint32_t(hostile.size()), rgb.data(), uint32_t(rgb.size())), 0);
    // 17 is one byte short of the 18 the picture needs.
    EXPECT_EQ(IS40_DIBToRGB(dib.data(), uint32_t(dib.size()), rgb.data(), 17), 0);
    // 10 bytes cannot hold even the 40-byte header.
    EXPECT_EQ(IS40_DIBToRGB(dib.data(), 10, rgb.data(), uint32_t(rgb.size())), 0);
}

// The process id goes after the given name, so test processes running at once write separate
// files.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(::GetCurrentProcessId());
}

void FillRectangle(HDC hDC, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT rect{left, top, right, bottom};
    HBRUSH hBrush = ::CreateSolidBrush(colour);
    ::FillRect(hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

// Owns a buffer returned by the kit and frees it with IS40_FreeBuffer when the scope ends,
// including when an ASSERT returns early. At reads packed RGB rows.
struct Read {
    uint8_t* pixels = nullptr;
    uint32_t width = 0, height = 0;
    ~Read() { IS40_FreeBuffer(pixels); }
    Rgb At(uint32_t x, uint32_t y) const
    {
        const uint8_t* p = pixels + (size_t(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

// Records a 40 by 30 window with its left half red. At 100 and 200 percent the picture must be 40
// by 30 and then 80 by 60. The unpainted right half must read white when no fill is asked for.
TEST(KitGdi, PlainWindowsMetafileAtItsWindowAndScaled)
{
    const std::string path = TempPath("kv_plain.wmf");
    HDC hRecord = ::CreateMetaFileA(path.c_str());
    ASSERT_NE(hRecord, nullptr);
    ::SetWindowExtEx(hRecord, 40, 30, nullptr);
    FillRectangle(hRecord, 0, 0, 20, 30, RGB(255, 0, 0));
    ::DeleteMetaFile(::CloseMetaFile(hRecord));
    for (uint32_t percent : {100u, 200u}) {
        Read read;
        read.pixels = IS40_ReadMetafile(path.c_str(), &read.width, &read.height, percent, percent, 0, 0);
        ASSERT_NE(read.pixels, nullptr) << IS40_GetLastError();
        EXPECT_EQ(read.width, 40 * percent / 100);
        EXPECT_EQ(read.height, 30 * percent / 100);
        EXPECT_EQ(read.At(read.width / 4, read.height / 2), (Rgb{255, 0, 0}));
        EXPECT_EQ(read.At(read.width * 3 / 4, read.height / 2), (Rgb{255, 255, 255}));
    }
    // With the fill flag, the given colour, blue here, covers what the metafile leaves unpainted.
    // The point (30, 15) lies in the unpainted right half.
    Read filled;
    filled.pixels = IS40_ReadMetafile(path.c_str(), &filled.width, &filled.height, 100, 100, RGB(0, 0, 255),
                                      ISK_METAFILE_FILL_BACKGROUND);
    ASSERT_NE(filled.pixels, nullptr);
    EXPECT_EQ(filled.At(30, 15), (Rgb{0, 0, 255}));
    ::DeleteFileA(path.c_str());
}

// The frame is given in hundredths of a millimetre, so 2000 by 1000 is 20 by 10 mm. The expected
// pixel size comes from the screen's pixels per millimetre: at 1920 pixels over 508 mm that is
// about 3.78, giving about 75 by 37.
TEST(KitGdi, EnhancedMetafileAtItsFrame)
{
    HDC hScreen = ::GetDC(nullptr);
    const double pixelsPerMm = ::GetDeviceCaps(hScreen, HORZRES) / double(::GetDeviceCaps(hScreen, HORZSIZE));
    ::ReleaseDC(nullptr, hScreen);
    const std::string path = TempPath("kv_enhanced.emf");
    // A frame of 20 by 10 mm: the left half green.
    RECT frame{0, 0, 2000, 1000};
    HDC hRecord = ::CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(hRecord, nullptr);
    // The recording DC draws in device pixels of the screen it refers to, so the green half is
    // measured in pixels worked out from the frame.
    const int width = int(20 * pixelsPerMm), height = int(10 * pixelsPerMm);
    FillRectangle(hRecord, 0, 0, width / 2, height, RGB(0, 255, 0));
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(hRecord));
    Read read;
    read.pixels = IS40_ReadMetafile(path.c_str(), &read.width, &read.height, 100, 100, 0, 0);
    ASSERT_NE(read.pixels, nullptr) << IS40_GetLastError();
    // A tolerance of one pixel allows for rounding the millimetre size to whole pixels.
    EXPECT_NEAR(read.width, 20 * pixelsPerMm, 1.0);
    EXPECT_NEAR(read.height, 10 * pixelsPerMm, 1.0);
    EXPECT_EQ(read.At(read.width / 8, read.height / 2), (Rgb{0, 255, 0}));
    EXPECT_EQ(read.At(read.width * 7 / 8, read.height / 2), (Rgb{255, 255, 255}));
    ::DeleteFileA(path.c_str());
}

// Each damaged file is written to the same temporary path and must be refused with some error
// code. A path that does not exist must give ISK_ERR_FILE_OPEN in particular.
TEST(KitGdi, BrokenMetafilesAreRefused)
{
    const std::string path = TempPath("kv_broken.wmf");
    const struct {
        Bytes bytes;
    } cases[] = {
        {{1, 0, 9, 0, 0, 3, 0, 0}},                          // a header cut short, no window
        {{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0}},  // a placeable key and nothing else
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0, ' ', 'E', 'M', 'F'}},                  // an enhanced header cut short
        {{'n', 'o', 'n', 'e'}},
    };
    for (const auto& c : cases) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        uint32_t width = 0, height = 0;
        EXPECT_EQ(IS40_ReadMetafile(path.c_str(), &width, &height, 100, 100, 0, 0), nullptr);
        EXPECT_NE(IS40_GetLastError(), ISK_OK);
    }
    uint32_t width = 0, height = 0;
    EXPECT_EQ(IS40_ReadMetafile((path + ".missing").c_str(), &width, &height, 100, 100, 0, 0), nullptr);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_FILE_OPEN);
    ::DeleteFileA(path.c_str());
}

} // namespace
