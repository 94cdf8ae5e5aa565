// The tray icon: its tip's limit, the routing of clicks on the icon and the animation of its frames.
#include "util/KoSysTrayIcon.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kIconID = 144;
constexpr UINT kDefaultCommand = 32775;

// The owning window: records what it receives and answers the icon's callback message.
class RecordingOwner : public CWnd {
public:
    LRESULT m_nCallbackAnswer = 0;
    std::vector<std::pair<UINT, WPARAM>> m_received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CKoSysTrayIcon::kCallbackMessage || message == WM_COMMAND) {
            m_received.emplace_back(message, wParam);
            return message == WM_COMMAND ? 0 : m_nCallbackAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        tray.m_menuHook = [this](int x, int y) {
            hookCalls.emplace_back(x, y);
            return true;
        };
        // Whether the shell takes the icon does not matter for the routing.
        tray.Create("tip", &owner, 128, kIconID, kDefaultCommand, false);
    }

    RecordingOwner owner;
    CKoSysTrayIcon tray;
    std::vector<std::pair<int, int>> hookCalls;
};

TEST(TrayIconTipTest, LongTipsAreCutTo127Characters)
{
    CKoSysTrayIcon tray;
    EXPECT_TRUE(tray.SetTooltipText(std::string(200, 'a').c_str()));
    EXPECT_EQ(tray.GetTooltipText().GetLength(), 127);
    EXPECT_TRUE(tray.SetTooltipText("short"));
    EXPECT_STREQ(tray.GetTooltipText(), "short");
}

TEST_F(TrayIconTest, DoubleClickSendsTheDefaultCommand)
{
    EXPECT_TRUE(tray.OnTrayNotification(kIconID, WM_LBUTTONDBLCLK));
    ASSERT_EQ(owner.m_received.size(), 2u);
    EXPECT_EQ(owner.m_received[0].first, CKoSysTrayIcon::kCallbackMessage);  // the owner is asked first
    EXPECT_EQ(owner.m_received[1], std::make_pair(static_cast<UINT>(WM_COMMAND), static_cast<WPARAM>(kDefaultCommand)));
}

TEST_F(TrayIconTest, RightClickRunsTheMenuHookWithTheCursorPosition)
{
    EXPECT_TRUE(tray.OnTrayNotification(kIconID, WM_RBUTTONUP));
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0], std::make_pair(static_cast<int>(cursor.x), static_cast<int>(cursor.y)));
}

TEST_F(TrayIconTest, AnOwnerThatHandlesTheNotificationStopsTheRest)
{
    owner.m_nCallbackAnswer = 1;
    EXPECT_TRUE(tray.OnTrayNotification(kIconID, WM_RBUTTONUP));
    EXPECT_TRUE(tray.OnTrayNotification(kIconID, WM_LBUTTONDBLCLK));
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(owner.m_received.size(), 2u);  // only the two callback messages
}

// The shell sends its notices from another thread, waiting for the answer or not: each is answered
// at once and handled later from the window's own queue, in the order they came, so that neither the
// menu, the scripts' hook nor a command runs inside a wait of this thread that answers other threads.
TEST_F(TrayIconTest, NoticesFromAnotherThreadAreHandledFromTheOwnQueue)
{
    std::atomic<bool> bSent{false};
    std::thread shell([hTray = tray.GetSafeHwnd(), &bSent] {
        DWORD_PTR nResult = 0;
        ::SendMessageTimeoutA(hTray, CKoSysTrayIcon::kCallbackMessage, kIconID, WM_RBUTTONUP, SMTO_NORMAL, 20000,
                              &nResult);
        ::SendNotifyMessageA(hTray, CKoSysTrayIcon::kCallbackMessage, kIconID, WM_LBUTTONDBLCLK);
        bSent = true;
    });
    // Only the messages other threads send are handled until the shell is done.
    const ULONGLONG nEnd = ::GetTickCount64() + 20000;
    MSG msg;
    while (!bSent && ::GetTickCount64() < nEnd) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    shell.join();
    ASSERT_TRUE(bSent) << "the shell's sends were not answered within 20 s";
    // The notice sent without waiting may still be on its way in: it is taken with the queue.
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    EXPECT_TRUE(hookCalls.empty()) << "the menu hook ran inside the shell's send";
    EXPECT_TRUE(owner.m_received.empty()) << "the owner was asked inside the shell's send";

    while (::PeekMessageA(&msg, tray.GetSafeHwnd(), 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(hookCalls.size(), 1u);
    ASSERT_EQ(owner.m_received.size(), 3u);
    EXPECT_EQ(owner.m_received[0].first, CKoSysTrayIcon::kCallbackMessage);  // the right click's
    EXPECT_EQ(owner.m_received[1].first, CKoSysTrayIcon::kCallbackMessage);  // then the double click's
    EXPECT_EQ(owner.m_received[2], std::make_pair(static_cast<UINT>(WM_COMMAND), static_cast<WPARAM>(kDefaultCommand)));
}

TEST_F(TrayIconTest, OtherIconsAreNotHandled)
{
    EXPECT_FALSE(tray.OnTrayNotification(kIconID + 1, WM_LBUTTONDBLCLK));
    EXPECT_TRUE(owner.m_received.empty());
}

// Frames from the program's icon resource 128 (the player's resources are linked in): each load
// gives a handle of its own, so the frames can be told apart.
TEST_F(TrayIconTest, AnimationShowsTheFramesInTurnOnItsTimer)
{
    const UINT ids[] = {128, 0x10000 | 128, 128};  // only the low 16 bits name the resource
    const char* const tips[] = {"one", "two", "three"};
    ASSERT_TRUE(tray.SetAnimationIcons(ids, tips, 3));
    const auto& frames = tray.GetAnimationFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NE(frames[0].hIcon, frames[1].hIcon);
    EXPECT_STREQ(frames[2].strTip, "three");
    const HICON hDefault = tray.GetShownIcon();
    ASSERT_NE(hDefault, nullptr);

    ASSERT_TRUE(tray.StartAnimation(CKoSysTrayIcon::kAnimationTimer, 30));
    EXPECT_EQ(tray.GetAnimationTimerID(), 1001u);
    EXPECT_EQ(tray.GetShownIcon(), frames[0].hIcon);
    EXPECT_STREQ(tray.GetShownTip(), "one");
    // The timer's ticks go through the hidden window's procedure: each shows the next frame, the
    // last one is followed by the first.
    for (size_t nNext : {1u, 2u, 0u, 1u}) {
        ::SendMessageA(tray.GetSafeHwnd(), WM_TIMER, 1001, 0);
        EXPECT_EQ(tray.GetShownIcon(), frames[nNext].hIcon) << nNext;
        EXPECT_STREQ(tray.GetShownTip(), tips[nNext]);
    }
    // Another timer's tick changes nothing.
    ::SendMessageA(tray.GetSafeHwnd(), WM_TIMER, 1002, 0);
    EXPECT_EQ(tray.GetShownIcon(), frames[1].hIcon);
    EXPECT_STREQ(tray.GetTooltipText(), "tip");  // the current tip stays

    // The real timer runs the frames on by itself: its first tick shows the next frame.
    const HICON hBefore = tray.GetShownIcon();
    const ULONGLONG nEnd = ::GetTickCount64() + 5000;
    while (tray.GetShownIcon() == hBefore && ::GetTickCount64() < nEnd) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);  // one at a time: the check sees each tick's frame
        else
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    EXPECT_EQ(tray.GetShownIcon(), frames[2].hIcon);

    tray.StopAnimation();
    EXPECT_FALSE(::KillTimer(tray.GetSafeHwnd(), 1001));  // the timer is gone
    EXPECT_STREQ(tray.GetShownTip(), "tip");
    EXPECT_EQ(tray.GetShownIcon(), tray.GetIcon());  // the default icon, loaded again
    for (const auto& frame : frames)
        EXPECT_NE(tray.GetShownIcon(), frame.hIcon);
    ::SendMessageA(tray.GetSafeHwnd(), WM_TIMER, 1001, 0);  // a late tick shows no frame
    EXPECT_EQ(tray.GetShownIcon(), tray.GetIcon());
}

TEST_F(TrayIconTest, AnimationFramesInTheOtherArgumentOrderAndWithoutTips)
{
    const UINT ids[] = {128, 128};
    ASSERT_TRUE(tray.SetAnimationIcons(ids, 2, nullptr));
    ASSERT_EQ(tray.GetAnimationFrames().size(), 2u);
    EXPECT_STREQ(tray.GetAnimationFrames()[1].strTip, "tip");  // the current tip
    // A timer id of the caller's own.
    ASSERT_TRUE(tray.StartAnimation(77, 10000));
    ::SendMessageA(tray.GetSafeHwnd(), WM_TIMER, 77, 0);
    EXPECT_EQ(tray.GetShownIcon(), tray.GetAnimationFrames()[1].hIcon);
    tray.ClearAnimationIcons();  // stops the animation too
    EXPECT_TRUE(tray.GetAnimationFrames().empty());
    EXPECT_EQ(tray.GetShownIcon(), tray.GetIcon());
    EXPECT_FALSE(tray.StartAnimation(77, 10));  // nothing to show
}

TEST_F(TrayIconTest, AnIconThatCannotBeLoadedEndsTheFrames)
{
    const UINT ids[] = {128, 4321, 128};
    EXPECT_FALSE(tray.SetAnimationIcons(ids, 3, nullptr));
    EXPECT_EQ(tray.GetAnimationFrames().size(), 1u);  // the frame made before stays
    // New frames replace the old ones.
    EXPECT_TRUE(tray.SetAnimationIcons(ids, 1, nullptr));
    EXPECT_EQ(tray.GetAnimationFrames().size(), 1u);
}

TEST(TrayIconAnimationTest, NoAnimationBeforeTheIconIsCreated)
{
    CKoSysTrayIcon tray;
    const UINT ids[] = {128};
    ASSERT_TRUE(tray.SetAnimationIcons(ids, 1, nullptr));
    EXPECT_FALSE(tray.StartAnimation(CKoSysTrayIcon::kAnimationTimer, 10));
}

}  // namespace
