// CISImageEx drawn on a device context by depth, and blended into the memory drawing surface with
// an opacity, read back as pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/imaging/ImagingKitGdi.h"
#include "util/DIBSMemDC.h"
#include "util/ISImageEx.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// A memory device context over a black top-down 24-bit section.
class Surface {
public:
    // A negative height makes the section top-down, so y 0 is the top row. PatBlt with BLACKNESS
    // starts every pixel at 0, 0, 0.
    Surface(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        m_dc.m_hDC = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_hSection = ::CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The first bitmap is kept so the destructor can select it back before deleting the
        // section, since GDI does not delete a bitmap still selected into a DC.
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hSection);
        ::SetBkColor(m_dc.m_hDC, RGB(0, 0, 0));
        ::PatBlt(m_dc.m_hDC, 0, 0, width, height, BLACKNESS);
    }
    ~Surface()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hSection);
        ::DeleteDC(m_dc.m_hDC);
    }
    CDC* Dc() { return &m_dc; }
    // Copies the whole surface on each call and picks the three bytes at (y * width + x) * 3; on a
    // 4 x 4 surface, (2, 1) starts at byte 18.
    Rgb At(int x, int y)
    {
        std::vector<uint8_t> rgb(size_t(m_width) * m_height * 3);
        EXPECT_NE(IS40_DCToRGB(m_dc.m_hDC, 0, 0, m_width, m_height, rgb.data()), 0);
        const uint8_t* p = rgb.data() + (size_t(y) * m_width + x) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    int m_width, m_height;
    CDC m_dc;
    HBITMAP m_hSection;
    HGDIOBJ m_hOld;
};

// A one-row image of the colours at the depth: 24 and 32 bits as they are (alpha 255), 8 bits
// dithered to exactly those colours.
void MakeRow(CISImageEx& image, const std::vector<Rgb>& colours, int depth)
{
    const int width = static_cast<int>(colours.size());
    ASSERT_EQ(image.Allocate(width, 1, 24), ISIMG_OK);
    // The colours are copied as given into the 24-bit row, and the other depths are made from it.
    std::memcpy(image.GetBits(), colours.data(), colours.size() * 3);
    if (depth == 32) {
        ASSERT_EQ(image.ConvertToRGBA(), ISIMG_OK);
    } else if (depth == 8) {
        // Entry i of the 256-entry palette gets colour i with its bytes reversed. The count passed
        // is the width, so each pixel has an exact entry.
        std::vector<uint8_t> palette(1024, 0);
        for (size_t i = 0; i < colours.size(); ++i) {
            palette[i * 4] = colours[i][2];
            palette[i * 4 + 1] = colours[i][1];
            palette[i * 4 + 2] = colours[i][0];
        }
        ASSERT_EQ(image.ConvertTo8Bit(palette.data(), width), ISIMG_OK);
    }
}

TEST(ISImageExDraw, DrawsEachDepthAtThePoint)
{
    const std::vector<Rgb> colours{{255, 0, 0}, {0, 128, 0}, {10, 20, 30}};
    for (int depth : {24, 32, 8}) {
        CISImageEx image;
        MakeRow(image, colours, depth);
        ASSERT_EQ(image.GetBitDepth(), depth);
        Surface surface(5, 3);
        // The row lands at (1, 1). The pixel left of it and the one above it must stay black, so
        // nothing is drawn outside the picture.
        EXPECT_EQ(image.Draw(surface.Dc(), CPoint(1, 1), nullptr), ISIMG_OK) << depth;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(surface.At(1 + x, 1), colours[size_t(x)]) << depth << " bits, pixel " << x;
        EXPECT_EQ(surface.At(0, 1), (Rgb{0, 0, 0}));
        EXPECT_EQ(surface.At(1, 0), (Rgb{0, 0, 0}));
    }
}

TEST(ISImageExDraw, EmptyImageDrawsNothing)
{
    CISImageEx image;
    Surface surface(2, 2);
    EXPECT_EQ(image.Draw(surface.Dc(), CPoint(0, 0), nullptr), ISIMG_ERR_NO_PIXELS);
}

TEST(ISImageExDraw, AlphaDrawBlendsWithTheOpacity)
{
    // One pixel of red 255 at alpha 128 over the surface's black.
    const struct {
        int depth;
        int opacity;
        int result;
        int red;
    } cases[] = {
        {32, 255, ISIMG_OK, 127},
        {32, 128, ISIMG_OK, 63}, // effective alpha 64
        {32, 0, ISIMG_OK, 0},    // nothing changes
        {32, 256, ISIMG_OK, 0},  // only the low byte counts
        {8, 255, ISIMG_ERR_NO_PIXELS, 0},
        {0, 255, ISIMG_ERR_NO_PIXELS, 0},
    };
    for (const auto& c : cases) {
        Surface target(4, 4);
        CISImageEx image;
        if (c.depth != 0) {
            // With depth 8 an image is made and still refused; with 0 nothing is allocated.
            MakeRow(image, {Rgb{255, 0, 0}}, c.depth == 32 ? 32 : 8);
            if (c.depth == 32)
                image.GetBits()[3] = 128;
        }
        {
            // The braces end mem before target is read, so the result is looked at only after the
            // memory surface is gone.
            CDIBSMemDC mem(target.Dc());
            ASSERT_TRUE(mem.IsValid());
            EXPECT_EQ(image.AlphaDraw(&mem, CPoint(2, 1), c.opacity), c.result) << c.depth << "/" << c.opacity;
        }
        // Where the draw fails, the pixel stays black.
        EXPECT_EQ(target.At(2, 1), (Rgb{uint8_t(c.red), 0, 0})) << c.depth << "/" << c.opacity;
    }
}

TEST(ISImageExDraw, AlphaDrawWithoutSurfaceFails)
{
    CISImageEx image;
    MakeRow(image, {Rgb{1, 2, 3}}, 32);
    // Without a memory surface the draw fails with ISIMG_ERR_ALPHA_BLEND.
    EXPECT_EQ(image.AlphaDraw(nullptr, CPoint(0, 0), 255), ISIMG_ERR_ALPHA_BLEND);
}

} // namespace
