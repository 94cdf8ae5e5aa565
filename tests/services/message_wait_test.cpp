// The waits of Application.Sleep and the timed message box: messages keep flowing, the user's input
// that the wait's rule withholds is lost.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "services/MessageWait.h"
#include "util/MessagePump.h"

namespace {

int g_nDispatched = 0;
int g_nInputSeen = 0;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_APP) ++g_nDispatched;
    if (IsDroppedByRule(PumpRule::DropUserInput, nMessage)) ++g_nInputSeen;
    return DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

class MessageWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KvMessageWaitTest";
        RegisterClassA(&wc);
        hWnd = CreateWindowA("KvMessageWaitTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(hWnd, nullptr);
        g_nDispatched = 0;
        g_nInputSeen = 0;
    }
    void TearDown() override { DestroyWindow(hWnd); }
    HWND hWnd = nullptr;
};

TEST_F(MessageWaitTest, DispatchesOtherMessagesAndDropsInput)
{
    PostMessageA(hWnd, WM_KEYDOWN, 'A', 0);
    PostMessageA(hWnd, WM_APP, 0, 0);
    PostMessageA(hWnd, WM_LBUTTONDOWN, 0, 0);
    PostMessageA(hWnd, WM_NCLBUTTONDOWN, 0, 0);
    PostMessageA(hWnd, WM_APP, 0, 0);
    WaitWithMessages(20);
    EXPECT_EQ(g_nDispatched, 2);
    EXPECT_EQ(g_nInputSeen, 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "message " << msg.message << " was left";
}

// The timed message box's wait: the mouse's moves and left clicks go, keys and the rest arrive.
TEST_F(MessageWaitTest, TimedMessageRuleDropsOnlyMovesAndLeftClicks)
{
    PostMessageA(hWnd, WM_MOUSEMOVE, 0, 0);
    PostMessageA(hWnd, WM_LBUTTONDOWN, 0, 0);
    PostMessageA(hWnd, WM_LBUTTONUP, 0, 0);
    PostMessageA(hWnd, WM_LBUTTONDBLCLK, 0, 0);
    PostMessageA(hWnd, WM_APP, 0, 0);
    PostMessageA(hWnd, WM_KEYDOWN, 'A', 0);
    WaitWithMessages(20, PumpRule::DropClicks);
    EXPECT_EQ(g_nDispatched, 1);
    EXPECT_EQ(g_nInputSeen, 1);  // the key
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "message " << msg.message << " was left";
}

TEST_F(MessageWaitTest, WaitsAtLeastTheGivenTime)
{
    const DWORD nStart = timeGetTime();
    WaitWithMessages(30);
    EXPECT_GT(timeGetTime() - nStart, 30u);  // strictly more than the wait
}

// One wait on a thread of its own, with a window of its own whose queue holds two notices and a
// key press: the counts of what the window saw.
struct ThreadWait {
    double dMilliseconds;
    int nDispatched = -1;
    int nInputSeen = -1;
};

DWORD WINAPI WaitOnItsOwnThread(void* pParameter)
{
    auto* pWait = static_cast<ThreadWait*>(pParameter);
    HWND hWnd = CreateWindowA("KvMessageWaitTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (hWnd == nullptr)
        return 1;
    PostMessageA(hWnd, WM_APP, 0, 0);
    PostMessageA(hWnd, WM_KEYDOWN, 'A', 0);
    PostMessageA(hWnd, WM_APP, 0, 0);
    WaitWithMessages(pWait->dMilliseconds);
    pWait->nDispatched = g_nDispatched;
    pWait->nInputSeen = g_nInputSeen;
    DestroyWindow(hWnd);
    return 0;
}

// Negative, zero and not-a-number waits take what is waiting in the queue and then end. Each runs
// on a thread of its own, so that a wait that never ends fails the test instead of hanging it.
TEST_F(MessageWaitTest, ShortWaitsEnd)
{
    for (const double dWait : {-5.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dWait);
        g_nDispatched = 0;
        g_nInputSeen = 0;
        // Left to a thread that does not end, the record is never freed.
        auto* pWait = new ThreadWait{dWait};
        HANDLE hThread = CreateThread(nullptr, 0, WaitOnItsOwnThread, pWait, 0, nullptr);
        ASSERT_NE(hThread, nullptr);
        const DWORD nResult = WaitForSingleObject(hThread, 30000);
        CloseHandle(hThread);
        ASSERT_EQ(nResult, WAIT_OBJECT_0) << "the wait did not end";
        const std::unique_ptr<ThreadWait> pEnded(pWait);
        EXPECT_EQ(pEnded->nDispatched, 2);
        EXPECT_EQ(pEnded->nInputSeen, 0);
    }
}

TEST_F(MessageWaitTest, AQuitMessageEndsTheWaitAndStaysForTheApplication)
{
    PostQuitMessage(4);
    const DWORD nStart = timeGetTime();
    WaitWithMessages(60000);
    EXPECT_LT(timeGetTime() - nStart, 30000u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
