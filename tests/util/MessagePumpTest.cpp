// The message pump's rules: which messages each rule drops, and a quit message handed back.
#include "util/MessagePump.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Global, so SetUp clears it; it collects what reached the window procedure, in order.
std::vector<UINT> g_dispatched;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Messages below WM_KEYFIRST, such as those sent while the window is being created, are left
    // out of the record.
    if (nMessage >= WM_KEYFIRST && nMessage <= WM_APP)
        g_dispatched.push_back(nMessage);
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

class MessagePumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KvMessagePumpTest";
        // The result is ignored: the class stays registered after the first test, so later
        // registrations fail harmlessly.
        RegisterClassA(&wc);
        // HWND_MESSAGE makes a message-only window, which receives posted messages but is never
        // shown.
        m_hWnd = CreateWindowA("KvMessagePumpTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        g_dispatched.clear();
    }
    void TearDown() override { DestroyWindow(m_hWnd); }
    void Post(UINT nMessage) { PostMessageA(m_hWnd, nMessage, 0, 0); }

    HWND m_hWnd = nullptr;
};

TEST(MessagePumpRules, DroppedMessages)
{
    struct Case {
        PumpRule rule;
        UINT nMessage;
        bool bDropped;
    };
    // For example, DropPageInput drops WM_KEYDOWN and WM_LBUTTONUP but keeps WM_LBUTTONDBLCLK and
    // WM_KEYUP, while DropUserInput keeps WM_CHAR and WM_TIMER.
    const Case cases[] = {
        {PumpRule::DispatchAll, WM_LBUTTONDOWN, false},
        {PumpRule::ApplicationPump, WM_KEYDOWN, false},
        {PumpRule::DropPageInput, WM_KEYDOWN, true},
        {PumpRule::DropPageInput, WM_LBUTTONUP, true},
        {PumpRule::DropPageInput, WM_LBUTTONDBLCLK, false},
        {PumpRule::DropPageInput, WM_KEYUP, false},
        {PumpRule::DropClicks, WM_LBUTTONDBLCLK, true},
        {PumpRule::DropClicks, WM_MOUSEMOVE, true},
        {PumpRule::DropClicks, WM_KEYDOWN, false},
        {PumpRule::DropUserInput, WM_RBUTTONUP, true},
        {PumpRule::DropUserInput, WM_NCLBUTTONDOWN, true},
        {PumpRule::DropUserInput, WM_KEYUP, true},
        {PumpRule::DropUserInput, WM_CHAR, false},
        {PumpRule::DropUserInput, WM_TIMER, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDroppedByRule(c.rule, c.nMessage), c.bDropped)
            << static_cast<int>(c.rule) << " " << c.nMessage;
}

TEST_F(MessagePumpTest, OneMessageAtATimeUnderTheRule)
{
    Post(WM_KEYDOWN);
    Post(WM_APP);
    // The first call removes WM_KEYDOWN and drops it, yet still reports Taken; the second
    // dispatches WM_APP; the third finds the queue empty.
    EXPECT_EQ(PumpOneWaitingMessage(PumpRule::DropPageInput), PumpResult::Taken);
    EXPECT_TRUE(g_dispatched.empty());
    EXPECT_EQ(PumpOneWaitingMessage(PumpRule::DropPageInput), PumpResult::Taken);
    EXPECT_EQ(g_dispatched, std::vector<UINT>{WM_APP});
    EXPECT_EQ(PumpOneWaitingMessage(PumpRule::DropPageInput), PumpResult::Empty);
}

TEST_F(MessagePumpTest, AllWaitingMessagesAndTheQuitMessagePutBack)
{
    Post(WM_KEYDOWN);
    Post(WM_APP);
    // Returns true after dispatching everything waiting, and false once it meets WM_QUIT.
    EXPECT_TRUE(PumpWaitingMessages(PumpRule::DispatchAll));
    EXPECT_EQ(g_dispatched, (std::vector<UINT>{WM_KEYDOWN, WM_APP}));

    PostQuitMessage(7);
    EXPECT_FALSE(PumpWaitingMessages(PumpRule::DropClicks));
    MSG msg;
    // The quit message must still be queued with exit code 7 in wParam, so an outer loop can still
    // see it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
