// The status dialog's window: texts set while it is hidden reach its controls when it shows, the
// cancel button and Escape set the cancelled flag (Escape only while the button shows, and then
// the dialog goes), auto-size fits the dialog to its texts, and the dialog goes back above its
// owner when it finds the owner above it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "resources/StatusDlgIds.h"
#include "services/LUAStatusDlg.h"
#include "tests/support/MessagePump_win.h"

namespace {

std::string TextOf(HWND hWnd)
{
    char text[512] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

RECT RectOf(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// Whether hUpper lies above hLower in the order of the windows.
bool IsAbove(HWND hUpper, HWND hLower)
{
    for (HWND hWnd = ::GetWindow(hLower, GW_HWNDPREV); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDPREV)) {
        if (hWnd == hUpper)
            return true;
    }
    return false;
}

bool Shows(HWND hWnd)
{
    return (::GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A key as the thread's message loop hands it over: pre-translation first, then dispatch.
void PressKey(HWND hWnd, WPARAM key)
{
    MSG msg{hWnd, WM_KEYDOWN, key, 1, 0, {0, 0}};
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

class StatusDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.CreateHidden(nullptr)); }
    void TearDown() override { dialog.DestroyWindow(); }
    HWND Item(int nID) const { return ::GetDlgItem(dialog.m_hWnd, nID); }

    CKoLUAStatusDlg dialog{0};
};

TEST_F(StatusDialogTest, TextsSetWhileHiddenShowWhenTheDialogShows)
{
    dialog.SetTitle("Copying");
    dialog.SetMessage("From: a.txt");
    dialog.SetStatusText("To: b.txt");
    dialog.ShowCancelButton(true, "Stop");
    EXPECT_FALSE(::IsWindowVisible(dialog.m_hWnd));
    EXPECT_EQ(TextOf(Item(IDC_STATUS_TEXT)), "");
    EXPECT_FALSE(Shows(Item(IDC_STATUS_CANCEL)));

    dialog.ShowWindow(SW_SHOWNORMAL);
    EXPECT_EQ(TextOf(dialog.m_hWnd), "Copying");
    EXPECT_EQ(TextOf(Item(IDC_STATUS_MESSAGE)), "From: a.txt");
    EXPECT_EQ(TextOf(Item(IDC_STATUS_TEXT)), "To: b.txt");
    EXPECT_EQ(TextOf(Item(IDC_STATUS_CANCEL)), "Stop");
    EXPECT_TRUE(Shows(Item(IDC_STATUS_CANCEL)));

    // While it shows, a text goes to its control at once.
    dialog.SetStatusText("To: c.txt");
    EXPECT_EQ(TextOf(Item(IDC_STATUS_TEXT)), "To: c.txt");
}

TEST_F(StatusDialogTest, CancelButtonAndEscape)
{
    const struct {
        const char* pszName;
        bool bCancelShown;
        bool bEscape;  // else the button is pressed
        bool bCancelled;
        bool bStillShows;
    } cases[] = {
        {"Escape without the button", false, true, false, true},
        {"Escape with the button", true, true, true, false},
        {"the button", true, false, true, true},
    };
    for (const auto& c : cases) {
        dialog.ShowCancelButton(c.bCancelShown, "Cancel");
        dialog.SetCancelled(false);
        dialog.ShowWindow(SW_SHOWNORMAL);
        if (c.bEscape)
            PressKey(Item(IDC_STATUS_TEXT), VK_ESCAPE);
        else
            ::SendMessageA(Item(IDC_STATUS_CANCEL), BM_CLICK, 0, 0);
        EXPECT_EQ(dialog.IsCancelled(), c.bCancelled) << c.pszName;
        EXPECT_EQ(::IsWindowVisible(dialog.m_hWnd) != FALSE, c.bStillShows) << c.pszName;
    }
}

TEST_F(StatusDialogTest, EnterLeavesTheDialogShowing)
{
    dialog.ShowWindow(SW_SHOWNORMAL);
    PressKey(Item(IDC_STATUS_TEXT), VK_RETURN);
    EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));
    EXPECT_FALSE(dialog.IsCancelled());
}

TEST_F(StatusDialogTest, AutoSizeFitsTheTexts)
{
    dialog.ShowWindow(SW_SHOWNORMAL);
    dialog.RecalcLayout();
    const RECT rcStart = RectOf(dialog.m_hWnd);
    const int nMeterWidth = RectOf(Item(IDC_STATUS_METER)).right - RectOf(Item(IDC_STATUS_METER)).left;
    dialog.SetAutoSize(true);

    // A status line longer than the meter widens the dialog; a short one gives the meter's width back.
    dialog.SetStatusText(std::string(120, 'W').c_str());
    EXPECT_GT(RectOf(dialog.m_hWnd).right, rcStart.right);
    dialog.SetStatusText("short");
    EXPECT_EQ(RectOf(dialog.m_hWnd).right, rcStart.right);
    const RECT rcMeter = RectOf(Item(IDC_STATUS_METER));
    EXPECT_EQ(rcMeter.right - rcMeter.left, nMeterWidth);

    // Four message lines make the message four lines high and the dialog taller.
    const RECT rcOneLine = RectOf(Item(IDC_STATUS_MESSAGE));
    dialog.SetMessage("1\r\n2\r\n3\r\n4");
    const RECT rcFourLines = RectOf(Item(IDC_STATUS_MESSAGE));
    EXPECT_EQ(rcFourLines.bottom - rcFourLines.top, 4 * (rcOneLine.bottom - rcOneLine.top));
    EXPECT_GT(RectOf(dialog.m_hWnd).bottom, rcStart.bottom);
}

TEST_F(StatusDialogTest, CancelButtonAndMeterTakeTheirSpace)
{
    const int nStartHeight = RectOf(dialog.m_hWnd).bottom - RectOf(dialog.m_hWnd).top;
    const int nButtonHeight = RectOf(Item(IDC_STATUS_CANCEL)).bottom - RectOf(Item(IDC_STATUS_CANCEL)).top;
    const int nMeterHeight = RectOf(Item(IDC_STATUS_METER)).bottom - RectOf(Item(IDC_STATUS_METER)).top;
    const auto height = [&] { return RectOf(dialog.m_hWnd).bottom - RectOf(dialog.m_hWnd).top; };

    dialog.ShowCancelButton(true, "Cancel");
    EXPECT_EQ(height(), nStartHeight + nButtonHeight);
    dialog.ShowCancelButton(true, "Cancel");  // already shown: no more space
    EXPECT_EQ(height(), nStartHeight + nButtonHeight);
    dialog.ShowMeter(false);
    EXPECT_EQ(height(), nStartHeight + nButtonHeight - nMeterHeight);
    dialog.ShowMeter(true);
    dialog.ShowCancelButton(false, "");
    EXPECT_EQ(height(), nStartHeight);
}

// Its owner above it in the order of the windows, as under X without a window manager a click that
// gives the owner the focus leaves it: the dialog comes back on top by itself and leaves the
// activation where it is. (The owner stays hidden here, so that the X server's stacking of the
// windows, which the system's order follows, plays no part.)
TEST_F(StatusDialogTest, GoesBackAboveItsOwner)
{
    HWND hOwner = ::CreateWindowExA(0, "STATIC", "Owner", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hOwner, nullptr);
    dialog.ShowWindow(SW_SHOWNA);
    ::SetWindowPos(hOwner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowLongPtrA(dialog.m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
    ASSERT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), hOwner);
    ASSERT_TRUE(IsAbove(hOwner, dialog.m_hWnd));
    const HWND hActive = ::GetActiveWindow();

    const DWORD nStart = ::GetTickCount();
    while (IsAbove(hOwner, dialog.m_hWnd) && ::GetTickCount() - nStart < 2000) {
        PumpMessages();
        ::Sleep(10);
    }
    EXPECT_TRUE(IsAbove(dialog.m_hWnd, hOwner));
    EXPECT_EQ(::GetActiveWindow(), hActive);

    ::SetWindowLongPtrA(dialog.m_hWnd, GWLP_HWNDPARENT, 0);
    ::DestroyWindow(hOwner);
}

}  // namespace
