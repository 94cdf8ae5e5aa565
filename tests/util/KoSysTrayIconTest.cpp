// The tray icon: its tip's limit and the routing of clicks on the icon.
#include "util/KoSysTrayIcon.h"

#include <gtest/gtest.h>

#include <string>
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

TEST_F(TrayIconTest, OtherIconsAreNotHandled)
{
    EXPECT_FALSE(tray.OnTrayNotification(kIconID + 1, WM_LBUTTONDBLCLK));
    EXPECT_TRUE(owner.m_received.empty());
}

}  // namespace
