// The memory drawing surface over real GDI device contexts: its area, the copy back, and the
// blend and copy walks with their clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/classlib/wintypes.h"
#include "util/DIBSMemDC.h"
#include "util/ISImageEx.h"

namespace {

// A memory device context over a 32-bit bitmap of the given size, black and with a black
// background colour, as a paint's target.
class TargetDC {
public:
    TargetDC(int nWidth, int nHeight)
    {
        m_hDC = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::SetBkColor(m_hDC, RGB(0, 0, 0));
        m_dc.m_hDC = m_hDC;
    }
    ~TargetDC()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CDC* operator&() { return &m_dc; }
    HDC Handle() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        return ::GetPixel(m_hDC, x, y);
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

// The blue, green, red bytes of a surface pixel (x, y relative to the area's top-left corner).
std::vector<int> SectionPixel(const CDIBSMemDC& mem, int x, int y)
{
    ::GdiFlush();
    const BYTE* p = mem.GetBits() + (mem.GetArea().Height() - 1 - y) * mem.GetRowBytes() + x * 4;
    return {p[0], p[1], p[2]};
}

TEST(DIBSMemDCTest, ClipBoxBecomesASectionWhoseDrawingIsCopiedBack)
{
    TargetDC target(200, 100);
    ::SetBkColor(target.Handle(), RGB(9, 8, 7));
    ::IntersectClipRect(target.Handle(), 10, 10, 110, 60);
    {
        CDIBSMemDC mem(&target);
        ASSERT_TRUE(mem.IsValid());
        EXPECT_EQ(mem.GetArea(), CRect(10, 10, 110, 60));
        EXPECT_EQ(mem.GetRowBytes(), 400);  // four bytes a pixel, as the window's own
        ::SetPixelV(mem, 10, 10, RGB(1, 2, 3));
        EXPECT_EQ(SectionPixel(mem, 0, 0), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(SectionPixel(mem, 99, 49), (std::vector<int>{7, 8, 9}));  // the background
        EXPECT_EQ(target.Pixel(10, 10), RGB(0, 0, 0));  // nothing reaches the target yet
    }
    ::SelectClipRgn(target.Handle(), nullptr);
    EXPECT_EQ(target.Pixel(10, 10), RGB(1, 2, 3));
    EXPECT_EQ(target.Pixel(109, 59), RGB(9, 8, 7));
    EXPECT_EQ(target.Pixel(9, 9), RGB(0, 0, 0));
    EXPECT_EQ(target.Pixel(110, 60), RGB(0, 0, 0));
}

TEST(DIBSMemDCTest, ClearedCopyBackFlagLeavesTheTargetAlone)
{
    TargetDC target(20, 20);
    {
        CDIBSMemDC mem(&target);
        ::SetPixelV(mem, 3, 3, RGB(50, 60, 70));
        mem.m_bCopyBack = 0;
    }
    EXPECT_EQ(target.Pixel(3, 3), RGB(0, 0, 0));
}

TEST(DIBSMemDCTest, EmptyClipBoxDrawsOnTheTargetAndLeavesItUsable)
{
    TargetDC target(20, 20);
    ::IntersectClipRect(target.Handle(), 5, 5, 5, 5);
    {
        CDIBSMemDC mem(&target);
        EXPECT_FALSE(mem.IsValid());
        EXPECT_EQ(mem.m_hDC, target.Handle());
        const BYTE pixel[4] = {255, 255, 255, 255};
        EXPECT_TRUE(mem.AlphaBlendRGBA(pixel, 1, 1, CPoint(5, 5), 255));  // nothing to cover
    }
    ::SelectClipRgn(target.Handle(), nullptr);
    ::SetPixelV(target.Handle(), 1, 1, RGB(4, 5, 6));
    EXPECT_EQ(target.Pixel(1, 1), RGB(4, 5, 6));
}

TEST(DIBSMemDCTest, NoTargetGivesAnEmptySurfaceThatRefusesNothing)
{
    CDIBSMemDC mem(nullptr);
    EXPECT_FALSE(mem.IsValid());
    EXPECT_EQ(mem.m_hDC, nullptr);
    BYTE pixels[4] = {};
    EXPECT_TRUE(mem.AlphaBlendRGBA(pixels, 1, 1, CPoint(0, 0), 255));
    EXPECT_TRUE(mem.CopyToRGB(pixels, 1, 1, CPoint(0, 0)));
    EXPECT_FALSE(mem.AlphaBlendRGBA(nullptr, 1, 1, CPoint(0, 0), 255));
    EXPECT_FALSE(mem.CopyToRGB(nullptr, 1, 1, CPoint(0, 0)));
}

struct AreaCase {
    int nMapMode;
    int nExtent;      // window and viewport extent (MM_ANISOTROPIC only)
    CPoint origin;    // the target's window origin
    CRect clip;       // a clip rectangle in logical units; empty: the whole bitmap
    CRect area;
};

class DIBSMemDCAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(DIBSMemDCAreaTest, AreaGrowsOutsideTextModeAndSnapsToTheWindowExtent)
{
    const AreaCase& c = GetParam();
    TargetDC target(200, 100);
    ::SetMapMode(target.Handle(), c.nMapMode);
    if (c.nMapMode == MM_ANISOTROPIC) {
        ::SetWindowExtEx(target.Handle(), c.nExtent, c.nExtent, nullptr);
        ::SetViewportExtEx(target.Handle(), c.nExtent, c.nExtent, nullptr);
    }
    ::SetWindowOrgEx(target.Handle(), c.origin.x, c.origin.y, nullptr);
    if (!c.clip.IsRectEmpty())
        ::IntersectClipRect(target.Handle(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    CDIBSMemDC mem(&target);
    ASSERT_TRUE(mem.IsValid());
    EXPECT_EQ(mem.GetArea(), c.area);
    EXPECT_EQ(mem.GetRowBytes(), c.area.Width() * 4);
}

INSTANTIATE_TEST_SUITE_P(
    MappingModes, DIBSMemDCAreaTest,
    ::testing::Values(
        AreaCase{MM_TEXT, 1, CPoint(0, 0), CRect(10, 10, 110, 60), CRect(10, 10, 110, 60)},
        AreaCase{MM_TEXT, 1, CPoint(0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 200, 100)},
        AreaCase{MM_ANISOTROPIC, 1, CPoint(0, 0), CRect(10, 10, 110, 60), CRect(8, 8, 112, 62)},
        AreaCase{MM_ANISOTROPIC, 3, CPoint(0, 0), CRect(10, 10, 110, 60), CRect(6, 6, 114, 63)},
        AreaCase{MM_ANISOTROPIC, 3, CPoint(-20, -20), CRect(0, 0, 0, 0), CRect(-24, -24, 183, 84)}));

struct BlendCase {
    COLORREF destination;
    BYTE source[4];  // red, green, blue, alpha
    int nOpacity;
    std::vector<int> result;  // blue, green, red
};

class DIBSMemDCBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(DIBSMemDCBlendTest, BlendsOnePixelByTheFormula)
{
    const BlendCase& c = GetParam();
    TargetDC target(4, 4);
    CDIBSMemDC mem(&target);
    mem.FillSolidRect(CRect(0, 0, 4, 4), c.destination);
    EXPECT_TRUE(mem.AlphaBlendRGBA(c.source, 1, 1, CPoint(1, 2), c.nOpacity));
    EXPECT_EQ(SectionPixel(mem, 1, 2), c.result);
    EXPECT_EQ(SectionPixel(mem, 2, 2),
              (std::vector<int>{GetBValue(c.destination), GetGValue(c.destination), GetRValue(c.destination)}));
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, DIBSMemDCBlendTest,
    ::testing::Values(
        BlendCase{RGB(0, 0, 0), {255, 255, 255, 128}, 255, {127, 127, 127}},
        BlendCase{RGB(0, 0, 0), {255, 255, 255, 128}, 128, {63, 63, 63}},
        BlendCase{RGB(200, 200, 200), {0, 0, 0, 128}, 255, {100, 100, 100}},
        BlendCase{RGB(201, 201, 201), {0, 0, 0, 128}, 255, {100, 100, 100}},  // shift rounds down
        BlendCase{RGB(200, 100, 50), {10, 20, 30, 255}, 255, {30, 20, 10}},
        BlendCase{RGB(0, 0, 0), {255, 255, 255, 255}, 128, {126, 126, 126}},  // no shortcut
        BlendCase{RGB(40, 50, 60), {255, 255, 255, 0}, 255, {60, 50, 40}},
        BlendCase{RGB(40, 50, 60), {255, 255, 255, 255}, 0, {60, 50, 40}},
        BlendCase{RGB(0, 0, 0), {255, 255, 255, 128}, 0x180, {63, 63, 63}},   // low byte only
        BlendCase{RGB(40, 50, 60), {255, 255, 255, 255}, 0x100, {60, 50, 40}}));

// A buffer of w x h pixels whose red is 10 x column + row + 1 and green 100 + its number.
std::vector<BYTE> NumberedPixels(int nWidth, int nHeight, int nPixelBytes)
{
    std::vector<BYTE> pixels(static_cast<size_t>(nWidth * nHeight * nPixelBytes), 0);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            BYTE* p = &pixels[static_cast<size_t>((y * nWidth + x) * nPixelBytes)];
            p[0] = static_cast<BYTE>(10 * x + y + 1);
            p[1] = static_cast<BYTE>(100 + y * nWidth + x);
            p[2] = 7;
            if (nPixelBytes == 4)
                p[3] = 255;
        }
    }
    return pixels;
}

TEST(DIBSMemDCTest, BlendOfAPicturePartlyOutsideTheAreaIsClipped)
{
    TargetDC target(10, 10);
    ::IntersectClipRect(target.Handle(), 2, 2, 6, 6);
    CDIBSMemDC mem(&target);
    const std::vector<BYTE> picture = NumberedPixels(3, 3, 4);
    EXPECT_TRUE(mem.AlphaBlendRGBA(picture.data(), 3, 3, CPoint(0, 1), 255));
    // Only the picture's column 2, rows 1 and 2 fall on the area: at (2, 2) and (2, 3).
    EXPECT_EQ(SectionPixel(mem, 0, 0), (std::vector<int>{7, 100 + 5, 22}));
    EXPECT_EQ(SectionPixel(mem, 0, 1), (std::vector<int>{7, 100 + 8, 23}));
    EXPECT_EQ(SectionPixel(mem, 1, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(SectionPixel(mem, 0, 2), (std::vector<int>{0, 0, 0}));
}

TEST(DIBSMemDCTest, BlendOutsideTheAreaChangesNothing)
{
    TargetDC target(10, 10);
    CDIBSMemDC mem(&target);
    const std::vector<BYTE> picture = NumberedPixels(3, 3, 4);
    for (CPoint point : {CPoint(10, 0), CPoint(-3, 0), CPoint(0, 10), CPoint(0, -3)})
        EXPECT_TRUE(mem.AlphaBlendRGBA(picture.data(), 3, 3, point, 255));
    EXPECT_TRUE(mem.AlphaBlendRGBA(picture.data(), 0, 3, CPoint(0, 0), 255));
    EXPECT_TRUE(mem.AlphaBlendRGBA(picture.data(), -3, 3, CPoint(5, 5), 255));
    EXPECT_TRUE(mem.AlphaBlendRGBA(picture.data(), 0x7FFFFFFF, 0x7FFFFFFF, CPoint(20, 20), 255));
    std::vector<BYTE> copy(300, 1);
    ASSERT_TRUE(mem.CopyToRGB(copy.data(), 10, 10, CPoint(0, 0)));
    EXPECT_EQ(copy, std::vector<BYTE>(300, 0));
}

TEST(DIBSMemDCTest, CopyToRGBTakesTheOverlapAsRedGreenBlue)
{
    TargetDC target(10, 10);
    ::IntersectClipRect(target.Handle(), 2, 2, 6, 6);
    CDIBSMemDC mem(&target);
    ::SetPixelV(mem, 4, 4, RGB(11, 12, 13));
    ::SetPixelV(mem, 5, 5, RGB(21, 22, 23));
    ::SetPixelV(mem, 5, 4, RGB(31, 32, 33));
    std::vector<BYTE> buffer(3 * 3 * 3, 0xEE);
    ASSERT_TRUE(mem.CopyToRGB(buffer.data(), 3, 3, CPoint(4, 4)));
    const std::vector<BYTE> expected = {11, 12, 13, 31, 32, 33, 0xEE, 0xEE, 0xEE,
                                        0, 0, 0, 21, 22, 23, 0xEE, 0xEE, 0xEE,
                                        0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(buffer, expected);
}

// The picture reduced for a palette display: the section copied out by its area's corner and
// dithered to the palette's entries, or quantised without a palette.
TEST(DIBSMemDCTest, PaletteImageOfTheSurface)
{
    TargetDC target(20, 10);
    ::IntersectClipRect(target.Handle(), 4, 2, 8, 4);
    CDIBSMemDC mem(&target);
    ASSERT_TRUE(mem.IsValid());
    RECT left{4, 2, 6, 4}, right{6, 2, 8, 4};
    HBRUSH hRed = ::CreateSolidBrush(RGB(250, 0, 0)), hBlue = ::CreateSolidBrush(RGB(0, 0, 240));
    ::FillRect(mem, &left, hRed);
    ::FillRect(mem, &right, hBlue);
    ::DeleteObject(hRed);
    ::DeleteObject(hBlue);

    struct {
        LOGPALETTE header;
        PALETTEENTRY more[2];
    } log{{0x300, 3, {{0, 255, 0, 0}}}, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
    CPalette palette;
    palette.m_hObject = ::CreatePalette(&log.header);
    CDIBSMemDC paletted(&target, &palette);
    ::BitBlt(paletted, 4, 2, 4, 2, mem, 4, 2, SRCCOPY);

    CISImageEx reduced;
    ASSERT_EQ(paletted.MakePaletteImage(reduced), ISIMG_OK);
    ASSERT_EQ(reduced.GetBitDepth(), 8);
    EXPECT_EQ(reduced.GetWidth(), 4);
    EXPECT_EQ(reduced.GetHeight(), 2);
    EXPECT_EQ(reduced.GetPaletteCount(), 3);
    const std::vector<BYTE> entries(reduced.GetPalette(), reduced.GetPalette() + 12);
    EXPECT_EQ(entries, (std::vector<BYTE>{0, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}));
    const std::vector<BYTE> indexes(reduced.GetBits(), reduced.GetBits() + 8);
    EXPECT_EQ(indexes, (std::vector<BYTE>{1, 1, 2, 2, 1, 1, 2, 2}));

    CISImageEx quantised;
    ASSERT_EQ(mem.MakePaletteImage(quantised), ISIMG_OK);
    EXPECT_EQ(quantised.GetPaletteCount(), 256);
    ASSERT_EQ(quantised.ConvertToRGB(), ISIMG_OK);  // two colours are kept exactly
    const std::vector<BYTE> rgb(quantised.GetBits(), quantised.GetBits() + 9);
    EXPECT_EQ(rgb, (std::vector<BYTE>{250, 0, 0, 250, 0, 0, 0, 0, 240}));
}

TEST(DIBSMemDCTest, NoPaletteImageWithoutASection)
{
    TargetDC target(10, 10);
    ::IntersectClipRect(target.Handle(), 3, 3, 3, 3);
    CDIBSMemDC mem(&target);
    CISImageEx image;
    EXPECT_EQ(mem.MakePaletteImage(image), ISIMG_ERR_NO_PIXELS);
    EXPECT_FALSE(image.IsValid());
}

// A picture of the depth whose pixels run through colours and, at 32 bits, through the alphas
// that the blend treats apart (0, 255) and between them.
void MakePatternPicture(CISImageEx& image, int nWidth, int nHeight, int nDepth)
{
    ASSERT_EQ(image.Allocate(nWidth, nHeight, nDepth), ISIMG_OK);
    const BYTE channels[][4] = {{37, 255, 90, 0}, {74, 244, 95, 1}, {111, 233, 100, 127}, {148, 222, 105, 128},
                                {185, 211, 110, 200}, {222, 200, 115, 254}, {3, 189, 120, 255}};
    const int nBytes = nDepth / 8;
    BYTE* p = image.GetBits();
    for (int i = 0; i < nWidth * nHeight; ++i, p += nBytes)
        std::copy(channels[i % 7], channels[i % 7] + nBytes, p);
}

// Stripes of colours under the picture, so that every blend has something to show.
void PaintStripes(CDIBSMemDC& mem)
{
    const CRect& area = mem.GetArea();
    for (int x = area.left; x < area.right; ++x)
        mem.FillSolidRect(CRect(x, area.top, x + 1, area.bottom), RGB(13 * x, 200 - 7 * x, 60 + 3 * x));
}

std::vector<BYTE> AreaPixels(CDIBSMemDC& mem)
{
    const CRect& area = mem.GetArea();
    std::vector<BYTE> pixels(static_cast<size_t>(area.Width() * area.Height() * 3));
    EXPECT_TRUE(mem.CopyToRGB(pixels.data(), area.Width(), area.Height(), area.TopLeft()));
    return pixels;
}

struct PictureCase {
    const char* pszCase;
    int nDepth;
    CPoint point;
    CRect limit;        // empty: the whole picture
    CRect clip;         // a clip rectangle set on the surface; empty: none
    bool bSecondClip;   // a second clip rectangle beside the first: a clip region of two parts
};

class DIBSMemDCPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Straight into the section or through the image class's own drawing, the pixels are the same.
TEST_P(DIBSMemDCPictureTest, DrawsThePixelsTheImageClassDraws)
{
    const PictureCase& c = GetParam();
    TargetDC target(30, 20);
    ::IntersectClipRect(target.Handle(), 2, 1, 28, 19);
    CDIBSMemDC direct(&target);
    CDIBSMemDC reference(&target);
    ASSERT_TRUE(direct.IsValid());
    CISImageEx picture;
    MakePatternPicture(picture, 9, 7, c.nDepth);
    for (CDIBSMemDC* pMem : {&direct, &reference}) {
        PaintStripes(*pMem);
        if (!c.clip.IsRectEmpty()) {
            HRGN hRegion = ::CreateRectRgn(c.clip.left - 2, c.clip.top - 1, c.clip.right - 2, c.clip.bottom - 1);
            if (c.bSecondClip) {
                HRGN hSecond = ::CreateRectRgn(c.clip.right, c.clip.top - 1, c.clip.right + 3, c.clip.bottom + 2);
                ::CombineRgn(hRegion, hRegion, hSecond, RGN_OR);
                ::DeleteObject(hSecond);
            }
            ::SelectClipRgn(*pMem, hRegion);  // device coordinates: the area starts at 2, 1
            ::DeleteObject(hRegion);
        }
    }
    const CRect* pLimit = c.limit.IsRectEmpty() ? nullptr : &c.limit;
    EXPECT_TRUE(direct.DrawPicture(picture, c.point, pLimit)) << c.pszCase;
    if (pLimit != nullptr)
        ::IntersectClipRect(reference, pLimit->left, pLimit->top, pLimit->right, pLimit->bottom);
    EXPECT_EQ(picture.Draw(&reference, c.point, nullptr), ISIMG_OK) << c.pszCase;
    ::SelectClipRgn(direct, nullptr);
    ::SelectClipRgn(reference, nullptr);
    EXPECT_EQ(AreaPixels(direct), AreaPixels(reference)) << c.pszCase;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DIBSMemDCPictureTest,
    ::testing::Values(PictureCase{"blended", 32, CPoint(5, 4), CRect(), CRect(), false},
                      PictureCase{"copied", 24, CPoint(5, 4), CRect(), CRect(), false},
                      PictureCase{"over the area's edges", 32, CPoint(-3, 15), CRect(), CRect(), false},
                      PictureCase{"a part", 32, CPoint(5, 4), CRect(7, 5, 10, 9), CRect(), false},
                      PictureCase{"clipped", 24, CPoint(20, 10), CRect(), CRect(18, 8, 24, 13), false},
                      PictureCase{"a clip of two parts", 32, CPoint(5, 4), CRect(), CRect(4, 3, 8, 9), true},
                      PictureCase{"palette picture", 8, CPoint(5, 4), CRect(), CRect(), false}));

TEST(DIBSMemDCTest, PictureWithoutPixelsIsRefused)
{
    TargetDC target(10, 10);
    CDIBSMemDC mem(&target);
    const CISImageEx empty;
    EXPECT_FALSE(mem.DrawPicture(empty, CPoint(0, 0)));
}

// Kept memory serves later surfaces of any size: a smaller area draws in the larger section and
// copies back only the area; a larger one grows the section.
TEST(DIBSMemDCTest, KeptMemoryServesSurfacesOfAnySize)
{
    CSurfaceMemory memory;
    TargetDC target(40, 30);
    HDC hKept = nullptr;
    {
        CDIBSMemDC whole(&target, nullptr, &memory);
        EXPECT_EQ(whole.GetRowBytes(), 160);
        ::SetPixelV(whole, 39, 29, RGB(1, 2, 3));
        // What a painter leaves in the device context does not reach the next surface.
        hKept = whole.m_hDC;
        ::SetTextColor(whole, RGB(200, 0, 0));
        ::SetBkMode(whole, TRANSPARENT);
        ::SelectObject(whole, ::GetStockObject(ANSI_FIXED_FONT));
    }
    EXPECT_EQ(target.Pixel(39, 29), RGB(1, 2, 3));
    ::IntersectClipRect(target.Handle(), 5, 5, 15, 10);
    {
        ::SetBkColor(target.Handle(), RGB(9, 9, 9));
        CDIBSMemDC part(&target, nullptr, &memory);
        EXPECT_EQ(part.m_hDC, hKept);  // one device context for every surface
        EXPECT_EQ(::GetTextColor(part), RGB(0, 0, 0));
        EXPECT_EQ(::GetBkMode(part), OPAQUE);
        EXPECT_NE(::GetCurrentObject(part, OBJ_FONT), ::GetStockObject(ANSI_FIXED_FONT));
        EXPECT_EQ(part.GetArea(), CRect(5, 5, 15, 10));
        EXPECT_EQ(part.GetRowBytes(), 160);  // the kept section
        RECT clip{};
        EXPECT_EQ(::GetClipBox(part, &clip), SIMPLEREGION);
        EXPECT_EQ(FromRECT(clip), CRect(5, 5, 15, 10));
        part.FillSolidRect(CRect(0, 0, 40, 30), RGB(50, 60, 70));
        EXPECT_EQ(SectionPixel(part, 9, 4), (std::vector<int>{70, 60, 50}));
    }
    ::SelectClipRgn(target.Handle(), nullptr);
    EXPECT_EQ(target.Pixel(5, 5), RGB(50, 60, 70));
    EXPECT_EQ(target.Pixel(14, 9), RGB(50, 60, 70));
    EXPECT_EQ(target.Pixel(4, 5), RGB(0, 0, 0));
    EXPECT_EQ(target.Pixel(15, 9), RGB(0, 0, 0));
    EXPECT_EQ(target.Pixel(39, 29), RGB(1, 2, 3));

    TargetDC larger(60, 50);
    {
        CDIBSMemDC grown(&larger, nullptr, &memory);
        EXPECT_EQ(grown.GetArea(), CRect(0, 0, 60, 50));
        EXPECT_EQ(grown.GetRowBytes(), 240);
        ::SetPixelV(grown, 59, 49, RGB(4, 5, 6));
        ::SetPixelV(grown, 0, 0, RGB(7, 8, 9));
    }
    EXPECT_EQ(larger.Pixel(59, 49), RGB(4, 5, 6));
    EXPECT_EQ(larger.Pixel(0, 0), RGB(7, 8, 9));
}

// Memory that keeps the picture in place: a surface over a part draws it (and blends pictures into
// it) where it lies, the rest stays as the surface before left it, and the picture can be copied
// to a target again while no surface uses the memory and as far as it reaches.
TEST(DIBSMemDCTest, MemoryKeepingThePictureInPlaceDrawsPartsWhereTheyLie)
{
    CSurfaceMemory memory(true);
    TargetDC target(40, 30);
    {
        CDIBSMemDC whole(&target, nullptr, &memory);
        EXPECT_TRUE(whole.IsInPlace());
        whole.FillSolidRect(CRect(0, 0, 40, 30), RGB(1, 2, 3));
    }
    ::IntersectClipRect(target.Handle(), 5, 5, 15, 10);
    {
        CDIBSMemDC part(&target, nullptr, &memory);
        EXPECT_TRUE(part.IsInPlace());
        EXPECT_EQ(part.GetArea(), CRect(5, 5, 15, 10));
        part.FillSolidRect(CRect(0, 0, 40, 30), RGB(50, 60, 70));  // only the area
        CISImageEx red;
        ASSERT_EQ(red.Allocate(2, 2, 24), ISIMG_OK);
        for (int i = 0; i < 4; ++i) {
            red.GetBits()[i * 3] = 255;
            red.GetBits()[i * 3 + 1] = red.GetBits()[i * 3 + 2] = 0;
        }
        EXPECT_TRUE(part.DrawPicture(red, CPoint(14, 9)));  // only its first pixel lies in the area
        EXPECT_EQ(SectionPixel(part, 9, 4), (std::vector<int>{0, 0, 255}));
        EXPECT_EQ(SectionPixel(part, 8, 4), (std::vector<int>{70, 60, 50}));
        TargetDC elsewhere(40, 30);
        EXPECT_FALSE(memory.CopyTo(elsewhere.Handle(), CRect(0, 0, 40, 30)));  // in use
    }
    ::SelectClipRgn(target.Handle(), nullptr);
    TargetDC copy(40, 30);
    EXPECT_TRUE(memory.CopyTo(copy.Handle(), CRect(0, 0, 40, 30)));
    for (const TargetDC* pShown : {std::addressof(target), std::addressof(copy)}) {
        EXPECT_EQ(pShown->Pixel(5, 5), RGB(50, 60, 70));
        EXPECT_EQ(pShown->Pixel(13, 9), RGB(50, 60, 70));
        EXPECT_EQ(pShown->Pixel(14, 9), RGB(255, 0, 0));
        EXPECT_EQ(pShown->Pixel(4, 5), RGB(1, 2, 3));
        EXPECT_EQ(pShown->Pixel(15, 9), RGB(1, 2, 3));
        EXPECT_EQ(pShown->Pixel(14, 10), RGB(1, 2, 3));
        EXPECT_EQ(pShown->Pixel(39, 29), RGB(1, 2, 3));
    }
    EXPECT_FALSE(memory.CopyTo(copy.Handle(), CRect(0, 0, 41, 30)));  // beyond the kept picture

    // Memory that keeps its picture in the corner of its section has nothing to copy out.
    CSurfaceMemory corner;
    {
        CDIBSMemDC surface(&target, nullptr, &corner);
        EXPECT_FALSE(surface.IsInPlace());
    }
    EXPECT_FALSE(corner.CopyTo(copy.Handle(), CRect(0, 0, 10, 10)));
}

// A surface made while another uses the kept memory has a section of its own.
TEST(DIBSMemDCTest, NestedSurfaceMakesItsOwnSection)
{
    CSurfaceMemory memory;
    TargetDC outerTarget(40, 30);
    TargetDC innerTarget(10, 10);
    {
        CDIBSMemDC outer(&outerTarget, nullptr, &memory);
        ::SetPixelV(outer, 3, 3, RGB(10, 20, 30));
        {
            CDIBSMemDC inner(&innerTarget, nullptr, &memory);
            EXPECT_EQ(inner.GetRowBytes(), 40);
            ::SetPixelV(inner, 3, 3, RGB(40, 50, 60));
        }
        EXPECT_EQ(SectionPixel(outer, 3, 3), (std::vector<int>{30, 20, 10}));
    }
    EXPECT_EQ(outerTarget.Pixel(3, 3), RGB(10, 20, 30));
    EXPECT_EQ(innerTarget.Pixel(3, 3), RGB(40, 50, 60));
}

}  // namespace
