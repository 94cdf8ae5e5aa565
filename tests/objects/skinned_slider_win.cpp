// The player's slider paints itself over the trackbar: its own background colour, the channel's
// lines or the skin's pieces, and the dragging flag that only a press on the thumb sets.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "objects/SkinnedSlider_win.h"

namespace {

// Each test gets a topmost, visible popup host with a 200 x 24 trackbar child at (10, 10). The
// trackbar's range is 0 to 1000 and its position is 500. The trackbar is subclassed by the
// CSkinnedSlider, so its painting and mouse messages go through the slider.
class SkinnedSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Topmost and visible, so no other window covers the pixels that GetPixel later reads back
        // from the screen through the window's DC.
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 30, 30, 300,
                                    60, nullptr, nullptr));
        // TBS_FIXEDLENGTH together with TBM_SETTHUMBLENGTH 16 fixes the thumb at 16 pixels. The
        // skinned test relies on this for its 16 x 16 pieces and its thumb.left + 8 centre.
        const HWND hTrackbar = ::CreateWindowExA(0, TRACKBAR_CLASSA, "",
                                                 WS_CHILD | WS_VISIBLE | TBS_TOP | TBS_NOTICKS | TBS_FIXEDLENGTH, 10,
                                                 10, 200, 24, m_host.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(hTrackbar, nullptr);
        ::SendMessageA(hTrackbar, TBM_SETTHUMBLENGTH, 16, 0);
        ::SendMessageA(hTrackbar, TBM_SETRANGEMAX, TRUE, 1000);
        ::SendMessageA(hTrackbar, TBM_SETPOS, TRUE, 500);
        // From here on the slider's handlers run for the trackbar; the ASSERT ends the test if the
        // subclassing fails.
        ASSERT_TRUE(m_slider.SubclassWindow(hTrackbar));
    }
    void TearDown() override
    {
        // SetUp may stop before the host exists, so the host is destroyed only if its window was
        // made; its child trackbar goes with it.
        if (m_host.IsWindow())
            m_host.DestroyWindow();
    }
    // Sends a trackbar query such as TBM_GETCHANNELRECT or TBM_GETTHUMBRECT, which fills the RECT
    // passed through lParam in client coordinates.
    RECT Rect(UINT message)
    {
        RECT rect{};
        ::SendMessageA(m_slider.m_hWnd, message, 0, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    CWnd m_host;
    CSkinnedSlider m_slider;
};

// RDW_UPDATENOW paints synchronously before the rectangles are read. The channel points sit
// halfway between the channel's left end and the thumb's left edge, on the bare channel left of
// the thumb.
TEST_F(SkinnedSliderTest, PaintsItsBackgroundChannelAndThumb)
{
    // A colour set only here, so a match at the corner and on the thumb face can only come from
    // m_crBackground.
    constexpr COLORREF kBackground = RGB(0x12, 0x34, 0x56);
    m_slider.m_crBackground = kBackground;
    ::RedrawWindow(m_slider.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT channel = Rect(TBM_GETCHANNELRECT);
    const RECT thumb = Rect(TBM_GETTHUMBRECT);
    const HDC hDC = ::GetDC(m_slider.m_hWnd);
    const struct {
        const char* pszWhere;
        int x, y;
        COLORREF crExpected;
    } kCases[] = {
        {"corner", 0, 0, kBackground},
        {"channel top line", (channel.left + thumb.left) / 2, channel.top, ::GetSysColor(COLOR_BTNSHADOW)},
        {"channel second line", (channel.left + thumb.left) / 2, channel.top + 1, ::GetSysColor(COLOR_3DDKSHADOW)},
        {"light line left of the channel", 0, channel.top + 3, ::GetSysColor(COLOR_3DLIGHT)},
        {"thumb face", (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2, kBackground},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(::GetPixel(hDC, c.x, c.y), c.crExpected) << c.pszWhere;
    ::ReleaseDC(m_slider.m_hWnd, hDC);
}

// A square skin piece of one grey, so that its pixels read the same in any byte order.
void MakePiece(CISImageEx& image, int nGrey)
{
    ASSERT_EQ(image.Allocate(16, 16, 24), ISIMG_OK);
    // GetRowBytes times 16 rows covers any row padding as well, so every byte of the picture holds
    // the grey.
    std::memset(image.GetBits(), nGrey, static_cast<size_t>(image.GetRowBytes()) * 16);
}

// Each piece has its own grey: 0x20, 0x40 and 0x60 for the channel's left, middle and right, and
// 0xA0, 0xB0 and 0xC0 for the normal, hover and pressed thumb. The green byte of a pixel therefore
// tells which piece drew it.
TEST_F(SkinnedSliderTest, SkinnedPaintsTheChannelPiecesAndTheThumbByItsState)
{
    CISImageEx pieces[6];
    static constexpr int kGreys[6] = {0x20, 0x40, 0x60, 0xA0, 0xB0, 0xC0};
    for (int i = 0; i < 6; ++i)
        MakePiece(pieces[i], kGreys[i]);
    m_slider.m_bSkinned = true;
    m_slider.m_pChannelLeft = &pieces[0];
    m_slider.m_pChannelMiddle = &pieces[1];
    m_slider.m_pChannelRight = &pieces[2];
    m_slider.m_pThumbNormal = &pieces[3];
    m_slider.m_pThumbHover = &pieces[4];
    m_slider.m_pThumbPressed = &pieces[5];
    ::SetCursorPos(600, 600);  // away from the thumb
    const RECT channel = Rect(TBM_GETCHANNELRECT);
    const RECT thumb = Rect(TBM_GETTHUMBRECT);
    RECT client{};
    ::GetClientRect(m_slider.m_hWnd, &client);
    // Vertical centre of a 16-pixel piece centred in the client area; for a client height of 24
    // this is (24 - 16) / 2 + 8 = 12.
    const int y = (client.bottom - 16) / 2 + 8;
    const POINT thumbCentre{thumb.left + 8, thumb.top + 8};
    // Repaints before every read, so a change of the thumb's state since the last read shows in
    // the pixel.
    const auto grey = [&](POINT pt) {
        ::RedrawWindow(m_slider.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const HDC hDC = ::GetDC(m_slider.m_hWnd);
        const COLORREF cr = ::GetPixel(hDC, pt.x, pt.y);
        ::ReleaseDC(m_slider.m_hWnd, hDC);
        return static_cast<int>(GetGValue(cr));
    };
    EXPECT_EQ(grey(POINT{channel.left + 2, y}), 0x20);
    EXPECT_EQ(grey(POINT{channel.left + 20, y}), 0x40);
    EXPECT_EQ(grey(POINT{channel.right - 2, y}), 0x60);
    // The cursor was moved away, so the thumb is drawn with the normal piece rather than the hover
    // one.
    EXPECT_EQ(grey(thumbCentre), 0xA0);
    ::SendMessageA(m_slider.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumbCentre.x, thumbCentre.y));
    EXPECT_EQ(grey(thumbCentre), 0xC0);
    ::SendMessageA(m_slider.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(thumbCentre.x, thumbCentre.y));
}

TEST_F(SkinnedSliderTest, OnlyAPressOnTheThumbDrags)
{
    const RECT thumb = Rect(TBM_GETTHUMBRECT);
    const LPARAM onThumb = MAKELPARAM((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    ::SendMessageA(m_slider.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, onThumb);
    EXPECT_TRUE(m_slider.IsDragging());
    ::SendMessageA(m_slider.m_hWnd, WM_LBUTTONUP, 0, onThumb);
    EXPECT_FALSE(m_slider.IsDragging());
    ::SendMessageA(m_slider.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.left > 20 ? 2 : 190, 12));
    EXPECT_FALSE(m_slider.IsDragging());
    ::SendMessageA(m_slider.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 12));
}

}  // namespace
