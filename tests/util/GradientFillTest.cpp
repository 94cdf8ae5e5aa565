// The gradient fill, read back pixel by pixel from a real GDI bitmap.
#include <gtest/gtest.h>

#include "util/GradientFill.h"

namespace {

struct GradientCase {
    COLORREF clrStart;
    COLORREF clrEnd;
    int nExtent;     // the rectangle's extent across the bands
    int nOffset;     // a position from the rectangle's top (left)
    COLORREF clrAt;  // the colour there
};

class GradientFillTest : public ::testing::TestWithParam<GradientCase> {
protected:
    void SetUp() override
    {
        m_hDC = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 600;
        info.bmiHeader.biHeight = -600;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        m_dc.m_hDC = m_hDC;
    }
    void TearDown() override
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    COLORREF Pixel(int x, int y)
    {
        ::GdiFlush();
        return ::GetPixel(m_hDC, x, y);
    }

    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

TEST_P(GradientFillTest, VerticalBandsRunFromTheStartColourAtTheTop)
{
    const GradientCase& c = GetParam();
    FillGradientVertical(c.clrEnd, c.clrStart, CRect(10, 20, 30, 20 + c.nExtent), &m_dc);
    EXPECT_EQ(Pixel(10, 20 + c.nOffset), c.clrAt);
    EXPECT_EQ(Pixel(29, 20 + c.nOffset), c.clrAt);
    EXPECT_EQ(Pixel(30, 20 + c.nOffset), RGB(0, 0, 0));  // full width, not beyond
    EXPECT_EQ(Pixel(10, 19), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(10, 20 + c.nExtent), RGB(0, 0, 0));
}

// Band i of an extent e covers MulDiv(i, e, 256) to MulDiv(i + 1, e, 256); its channels are
// start + MulDiv(i, end - start, 255).
INSTANTIATE_TEST_SUITE_P(
    Bands, GradientFillTest,
    ::testing::Values(
        GradientCase{RGB(0, 0, 0), RGB(255, 255, 255), 256, 0, RGB(0, 0, 0)},
        GradientCase{RGB(0, 0, 0), RGB(255, 255, 255), 256, 37, RGB(37, 37, 37)},
        GradientCase{RGB(0, 0, 0), RGB(255, 255, 255), 256, 255, RGB(255, 255, 255)},
        GradientCase{RGB(200, 10, 0), RGB(0, 10, 200), 256, 128, RGB(100, 10, 100)},  // 128 x 200 / 255 = 100.4
        GradientCase{RGB(200, 10, 0), RGB(0, 10, 200), 256, 255, RGB(0, 10, 200)},
        GradientCase{RGB(10, 20, 30), RGB(250, 20, 30), 512, 1, RGB(10, 20, 30)},     // band 0: rows 0-1
        GradientCase{RGB(10, 20, 30), RGB(250, 20, 30), 512, 3, RGB(11, 20, 30)},     // band 1: 240 / 255
        GradientCase{RGB(10, 20, 30), RGB(250, 20, 30), 512, 511, RGB(250, 20, 30)},
        // Over 10 pixels most bands are empty: band 12 covers row 0 alone, band 243 row 9.
        GradientCase{RGB(0, 0, 0), RGB(255, 0, 0), 10, 0, RGB(12, 0, 0)},
        GradientCase{RGB(0, 0, 0), RGB(255, 0, 0), 10, 9, RGB(243, 0, 0)}));

}  // namespace
