// The missing-media placeholder: its messages per kind and reason, and its drawing read back
// from a 32-bit surface (the icon strip is the test's own, drawn by the build).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/util/IconStripColours.h"
#include "util/KoBrokenLinkPainter.h"

namespace {

TEST(BrokenLinkPainter, MessagesByKindAndReason) {
    const struct {
        int nKind, nReason;
        const char* pszMessage;
        int nIcon;
    } cases[] = {
        {4, 0, "Flash Object: intro\n\nUnable to display object: Adobe Flash Player is not installed.", 3},
        {5, 1, "Video Object: intro\n\nUnable to display object: File can not be located.", 2},
        {18, 2, "PDF Object: intro\n\nUnable to display object: Adobe Reader is not installed.", 6},
        {19, 1, "QuickTime Object: intro\n\nUnable to display object: File can not be located.", 7},
        {0, 1, "Button Object: intro\n\nError loading .btn file.", 0},
        {3, 0, "Image Object: intro\n\nUnable to display object: File can not be loaded.", 1},
        {6, 1, "Web Object: intro\n\nError loading URL", 4},
        {40, 0, "Plugin Object: intro\n\nUnable to display object: Plugin can not be loaded.", 5},
        {7, 0, "", CKoBrokenLinkPainter::kNoIcon},
    };
    for (const auto& c : cases) {
        CKoBrokenLinkPainter painter;
        const CRect rect(0, 0, 300, 80);
        painter.SetObject(&rect, c.nKind, "intro");
        painter.m_nReason = c.nReason;
        EXPECT_EQ(painter.Paint(nullptr), 1);
        EXPECT_STREQ(painter.GetMessageText(), c.pszMessage) << c.nKind;
        EXPECT_EQ(painter.GetIconIndex(), c.nIcon) << c.nKind;
    }
}

TEST(BrokenLinkPainter, WithoutARectangleNothingChanges) {
    CKoBrokenLinkPainter painter;
    painter.SetObject(nullptr, 4, "intro");
    painter.Paint(nullptr);
    EXPECT_STREQ(painter.GetMessageText(), "");
    EXPECT_EQ(painter.GetIconIndex(), CKoBrokenLinkPainter::kNoIcon);
}

// A grey 32-bit surface to paint on, read back pixel by pixel as 0xRRGGBB.
class Surface {
public:
    Surface() {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hDC = ::CreateCompatibleDC(nullptr);
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<uint32_t*>(pBits);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        for (int i = 0; i < kWidth * kHeight; ++i)
            m_pBits[i] = 0x808080;
    }
    ~Surface() {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC DC() const { return m_hDC; }
    uint32_t At(int x, int y) const {
        ::GdiFlush();
        return m_pBits[y * kWidth + x] & 0xFFFFFF;
    }
    // Whether any pixel of the area is black.
    bool AnyBlack(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (At(x, y) == 0)
                    return true;
        return false;
    }

    static constexpr int kWidth = 320, kHeight = 120;

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    uint32_t* m_pBits;
};

uint32_t Rgb(COLORREF clr)
{
    return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
}

TEST(BrokenLinkPainter, DrawsBoxIconAndText) {
    Surface surface;
    CDC dc(surface.DC());
    CKoBrokenLinkPainter painter;
    const CRect rect(10, 10, 290, 90);
    painter.SetObject(&rect, 4, "intro");
    painter.Paint(&dc);

    EXPECT_EQ(surface.At(5, 5), 0x808080u);            // outside stays
    EXPECT_EQ(surface.At(290, 50), 0x808080u);
    EXPECT_EQ(surface.At(150, 10), 0x000000u);         // top edge: the DC's own pen
    EXPECT_EQ(surface.At(10, 50), 0x000000u);          // left edge
    EXPECT_EQ(surface.At(289, 50), Rgb(::GetSysColor(COLOR_BTNFACE))); // right frame
    EXPECT_EQ(surface.At(150, 89), Rgb(::GetSysColor(COLOR_BTNFACE))); // bottom frame
    EXPECT_EQ(surface.At(280, 80), 0xFFFFFFu);         // white inside
    EXPECT_EQ(surface.At(14 + 10, 14 + 10), IconColour(3)); // the Flash icon's square
    EXPECT_EQ(surface.At(14 + 1, 14 + 1), 0xFFFFFFu);  // its magenta is transparent
    EXPECT_TRUE(surface.AnyBlack(14 + 32, 16, 280, 86)); // the message
    EXPECT_FALSE(surface.AnyBlack(11, 11, 14 + 30, 86)); // no text left of the text area
}

// A placeholder 20 pixels high has 12 pixels for the icon.
TEST(BrokenLinkPainter, LowPlaceholderCutsTheIcon) {
    Surface surface;
    CDC dc(surface.DC());
    CKoBrokenLinkPainter painter;
    const CRect rect(10, 10, 200, 30);
    painter.SetObject(&rect, 5, "clip.avi");
    painter.m_nReason = 1;
    painter.Paint(&dc);
    EXPECT_EQ(surface.At(14 + 10, 14 + 11), IconColour(2)); // last icon row inside
    EXPECT_EQ(surface.At(14 + 10, 14 + 12), 0xFFFFFFu);     // cut below
    EXPECT_EQ(surface.At(14 + 10, 30), 0x808080u);
}

// A kind without an icon paints the box and no icon.
TEST(BrokenLinkPainter, OtherKindsPaintNoIcon) {
    Surface surface;
    CDC dc(surface.DC());
    CKoBrokenLinkPainter painter;
    const CRect rect(10, 10, 200, 60);
    painter.SetObject(&rect, 1, "label");
    painter.Paint(&dc);
    EXPECT_EQ(surface.At(14 + 10, 14 + 10), 0xFFFFFFu);
}

} // namespace
