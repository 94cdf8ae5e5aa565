// How the runner knows that the player has handled what was posted to its window thread: a window
// thread of this test, slow to handle its messages, posting more and leaving its window to paint
// while it does, stands for the player; the runner's hook is set on it as on the player's.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "tests/harness/PlayerQueue.h"
#include "tests/support/PumpMessages_win.h"

namespace {

// Messages of the stand-in's window.
constexpr UINT kChain = WM_APP + 1;  // wParam: how many more to post after this one; the last
                                     // one leaves the window to paint
constexpr UINT kStop = WM_APP + 2;   // handled without end until stopped
constexpr UINT kPumpThenPost = WM_APP + 3;  // looks at the queue in the middle of its handling
                                            // (wParam: PM_NOREMOVE, or PM_REMOVE to take and
                                            // handle one message), then posts kChain
constexpr UINT kPumpLoop = WM_APP + 4;  // pumps messages in a loop until stopped, as a long job
constexpr UINT kMenu = WM_APP + 5;      // opens a menu, whose loop runs until kEndMenu
constexpr UINT kEndMenu = WM_APP + 6;
constexpr UINT kBusyTimer = WM_APP + 7;  // starts a timer whose handling takes longer than its period
                                        // and leaves the window to paint each time
constexpr DWORD kHandlingMs = 50;
constexpr UINT kTimerPeriodMs = 20;

std::atomic<int> g_handled{0};
std::atomic<int> g_painted{0};
std::atomic<bool> g_busy{false};
std::atomic<bool> g_release{false};
std::atomic<int> g_ticks{0};

// Waits until the condition holds, up to the limit; fails the test saying what it waited for.
template <typename Condition>
::testing::AssertionResult Within(Condition condition, const char* what) {
    const ULONGLONG end = GetTickCount64() + ScaledByTimeFactor(10000);
    while (!condition()) {
        if (GetTickCount64() >= end)
            return ::testing::AssertionFailure() << "the stand-in's window thread did not " << what << " within "
                                                 << ScaledByTimeFactor(10000) << " ms";
        Sleep(1);
    }
    return ::testing::AssertionSuccess();
}

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kChain) {
        Sleep(kHandlingMs);
        ++g_handled;
        if (wParam > 0) PostMessageA(window, kChain, wParam - 1, 0);
        else InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        Sleep(kHandlingMs);
        EndPaint(window, &paint);
        ++g_painted;
        return 0;
    }
    if (message == kPumpThenPost) {
        // Long enough for the runner's marker to come, which the look at the queue then meets.
        Sleep(kHandlingMs * 2);
        MSG waiting;
        if (PeekMessageA(&waiting, nullptr, 0, 0, static_cast<UINT>(wParam)) && wParam == PM_REMOVE)
            DispatchMessageA(&waiting);
        Sleep(kHandlingMs);
        PostMessageA(window, kChain, 0, 0);
        return 0;
    }
    if (message == kPumpLoop) {
        g_busy = true;
        while (!g_release) {
            MSG waiting;
            while (PeekMessageA(&waiting, nullptr, 0, 0, PM_REMOVE)) {
                // The quit message is the thread's own loop's: this loop ends and posts it again
                // for that one, as a nested loop must (else the window closed in here leaves the
                // thread waiting for ever).
                if (waiting.message == WM_QUIT) {
                    g_busy = false;
                    PostQuitMessage(static_cast<int>(waiting.wParam));
                    return 0;
                }
                DispatchMessageA(&waiting);
            }
            Sleep(10);
        }
        g_busy = false;
        return 0;
    }
    if (message == kMenu) {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 1, "Item");
        g_busy = true;
        TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, window, nullptr);
        g_busy = false;
        DestroyMenu(menu);
        return 0;
    }
    if (message == kEndMenu) {
        EndMenu();
        return 0;
    }
    if (message == kBusyTimer) {
        SetTimer(window, 1, kTimerPeriodMs, nullptr);
        return 0;
    }
    if (message == WM_TIMER) {
        Sleep(kTimerPeriodMs + 10);
        ++g_ticks;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    if (message == kStop) {
        g_busy = true;
        while (!g_release) Sleep(5);
        g_busy = false;
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window thread of its own with one window, which ends when the window is destroyed.
class StandIn {
public:
    StandIn() : made_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        if (made_ == nullptr) return;
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        if (thread_ == nullptr) return;
        if (WaitForSingleObject(made_, ScaledByTimeFactor(10000)) != WAIT_OBJECT_0)
            ADD_FAILURE() << "the stand-in's window thread did not make its window within " << ScaledByTimeFactor(10000) << " ms";
    }
    ~StandIn() {
        if (thread_ != nullptr) {
            g_release = true;
            if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(thread_, ScaledByTimeFactor(10000)) != WAIT_OBJECT_0)
                ADD_FAILURE() << "the stand-in's window thread did not end within " << ScaledByTimeFactor(10000)
                              << " ms of its window being closed";
            CloseHandle(thread_);
        }
        if (made_ != nullptr) CloseHandle(made_);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    HWND Window() const { return window_; }

private:
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<StandIn*>(param);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = StandInProc;
        windowClass.lpszClassName = "KivoraQueueStandIn";
        RegisterClassA(&windowClass);
        // Shown without being activated: the end-to-end tests that run meanwhile keep their
        // players in front.
        self->window_ = CreateWindowExA(WS_EX_NOACTIVATE, "KivoraQueueStandIn", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
        const bool made = self->window_ != nullptr;
        if (made) ShowWindow(self->window_, SW_SHOWNOACTIVATE);
        SetEvent(self->made_);  // the stand-in is not touched after this
        if (!made) return 1;
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
        return 0;
    }

    HANDLE made_;
    HANDLE thread_ = nullptr;
    HWND window_ = nullptr;
};

// Polls the queue as the runner does, up to the time given (times the time factor); whether it
// settled.
::testing::AssertionResult SettlesWithin(e2e::PlayerQueue& queue, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ScaledByTimeFactor(ms);
    while (GetTickCount64() < end) {
        if (queue.Settled()) return ::testing::AssertionSuccess();
        WaitForSingleObject(queue.Progress(), 10);
    }
    return ::testing::AssertionFailure() << "not settled within " << ScaledByTimeFactor(ms) << " ms: waited for " << queue.Waiting();
}

// The stand-in followed by the runner's queue, which has handled what it did at its start.
class PlayerQueueTest : public testing::Test {
protected:
    void SetUp() override {
        g_release = false;
        g_busy = false;
        standIn_ = std::make_unique<StandIn>();
        ASSERT_TRUE(Window() != nullptr);
        std::string error;
        ASSERT_TRUE(queue_.Follow(Window(), error)) << error;
        ASSERT_TRUE(queue_.Follows(Window()));
        queue_.Settle(Window());
        ASSERT_TRUE(SettlesWithin(queue_, 10000));
    }
    HWND Window() const { return standIn_->Window(); }
    // Posts the message to the stand-in and starts the wait for its handling.
    void Post(UINT message, WPARAM wParam = 0) {
        PostMessageA(Window(), message, wParam, 0);
        queue_.Settle(Window());
    }

    std::unique_ptr<StandIn> standIn_;
    e2e::PlayerQueue queue_;
};

TEST_F(PlayerQueueTest, SettlesOnlyOnceWhatWasPostedAndWhatItsHandlingPostedOrLeftToPaintIsHandled) {
    // Each handling takes a while and posts the next, four times over, and the last leaves the
    // window to paint: the wait ends only after the paint, and never before it.
    for (int round = 0; round < 3; ++round) {
        g_handled = 0;
        g_painted = 0;
        Post(kChain, 4);
        bool settled = false;
        while (!settled) {
            const int handledBefore = g_handled;
            const int paintedBefore = g_painted;
            settled = queue_.Settled();
            if (settled) {
                EXPECT_EQ(handledBefore, 5) << "round " << round;
                EXPECT_EQ(paintedBefore, 1) << "round " << round;
            } else {
                ASSERT_LT(queue_.WaitedMs(), ScaledByTimeFactor(10000)) << "round " << round << ": waited for " << queue_.Waiting();
            }
            WaitForSingleObject(queue_.Progress(), 50);
        }
        EXPECT_EQ(g_handled, 5) << "round " << round;
    }
}

TEST_F(PlayerQueueTest, AHandlerThatLooksAtTheQueueIsNotDoneThere) {
    // Whether the look only peeks or takes one message and handles it, the handler goes on after
    // it and posts more: the wait ends once that is handled too.
    for (const UINT removal : {PM_NOREMOVE, PM_REMOVE}) {
        for (int round = 0; round < 3; ++round) {
            g_handled = 0;
            Post(kPumpThenPost, removal);
            ASSERT_TRUE(SettlesWithin(queue_, 10000));
            EXPECT_EQ(g_handled, 1) << "round " << round << ", removal " << removal;
        }
    }
}

TEST_F(PlayerQueueTest, ALoopThatPumpsWhileItWaitsSettles) {
    Post(kPumpLoop);
    ASSERT_TRUE(Within([] { return g_busy.load(); }, "start its loop"));
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    EXPECT_TRUE(g_busy);

    // What is posted meanwhile is handled by the loop's pump before the wait ends.
    g_handled = 0;
    Post(kChain, 2);
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    EXPECT_EQ(g_handled, 3);
    EXPECT_TRUE(g_busy);
}

TEST_F(PlayerQueueTest, AThreadThatATimerKeepsBusySettlesOnceItHandledWhatWasPosted) {
    // The timer's handling takes longer than its period and leaves the window to paint each time,
    // so the thread never waits for a message: a step is handled all the same once the thread took
    // it and what it posted, whatever the timer does meanwhile.
    Post(kBusyTimer);
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    for (int round = 0; round < 5; ++round) {
        // The step comes while the timer keeps the thread busy.
        const int ticks = g_ticks;
        ASSERT_TRUE(Within([ticks] { return g_ticks >= ticks + 2; }, "run its timer"));
        g_handled = 0;
        Post(kChain, 2);
        bool settled = false;
        while (!settled) {
            const int handledBefore = g_handled;
            settled = queue_.Settled();
            if (settled) EXPECT_EQ(handledBefore, 3) << "round " << round;
            else ASSERT_LT(queue_.WaitedMs(), ScaledByTimeFactor(10000)) << "round " << round << ": waited for " << queue_.Waiting();
            WaitForSingleObject(queue_.Progress(), 5);
        }
    }
}

TEST_F(PlayerQueueTest, AMenuOpenWaitsForTheUser) {
    Post(kMenu);
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    EXPECT_TRUE(g_busy);
    Post(kEndMenu);
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    EXPECT_FALSE(g_busy);
}

TEST_F(PlayerQueueTest, ABusyThreadNeverSettlesAndAGoneOneDoes) {
    Post(kStop);
    ASSERT_TRUE(Within([] { return g_busy.load(); }, "start its endless handling"));
    EXPECT_FALSE(SettlesWithin(queue_, 500));
    g_release = true;
    EXPECT_TRUE(SettlesWithin(queue_, 10000));

    // Once the thread is gone, a wait ends at once: nothing can be posted to it.
    standIn_.reset();
    queue_.Settle(nullptr);
    EXPECT_TRUE(queue_.Settled());
}

TEST(PlayerQueue, AWindowThatIsGoneCannotBeFollowed) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    DestroyWindow(window);
    e2e::PlayerQueue queue;
    std::string error;
    EXPECT_FALSE(queue.Follow(window, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(queue.Follows(window));
}

}  // namespace
