// The player's slider paints itself over the trackbar: its own background colour, the channel's
// lines, and the dragging flag that only a press on the thumb sets.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "objects/SkinnedSlider_win.h"

namespace {

class SkinnedSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 30, 30, 300,
                                    60, nullptr, nullptr));
        const HWND hTrackbar = ::CreateWindowExA(0, TRACKBAR_CLASSA, "",
                                                 WS_CHILD | WS_VISIBLE | TBS_TOP | TBS_NOTICKS | TBS_FIXEDLENGTH, 10,
                                                 10, 200, 24, m_host.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(hTrackbar, nullptr);
        ::SendMessageA(hTrackbar, TBM_SETTHUMBLENGTH, 16, 0);
        ::SendMessageA(hTrackbar, TBM_SETRANGEMAX, TRUE, 1000);
        ::SendMessageA(hTrackbar, TBM_SETPOS, TRUE, 500);
        ASSERT_TRUE(m_slider.SubclassWindow(hTrackbar));
    }
    void TearDown() override
    {
        if (m_host.IsWindow())
            m_host.DestroyWindow();
    }
    RECT Rect(UINT message)
    {
        RECT rect{};
        ::SendMessageA(m_slider.m_hWnd, message, 0, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    CWnd m_host;
    CSkinnedSlider m_slider;
};

TEST_F(SkinnedSliderTest, PaintsItsBackgroundChannelAndThumb)
{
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
