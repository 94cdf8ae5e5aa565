// How the runner knows that the player has handled what was posted to its window thread: a window
// thread of this test, slow to handle its messages, posting more and leaving its window to paint
// while it does, stands for the player; the runner's hook is set on it as on the player's.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tests/harness/PlayerQueue.h"

namespace {

// Messages of the stand-in's window.
constexpr UINT kChain = WM_APP + 1;  // wParam: how many more to post after this one; the last
                                     // one leaves the window to paint
constexpr UINT kStop = WM_APP + 2;   // handled without end until stopped
constexpr UINT kPumpThenPost = WM_APP + 3;  // looks at the queue in the middle of its handling,
                                            // then posts kChain
constexpr UINT kPumpLoop = WM_APP + 4;  // pumps messages in a loop until stopped, as a long job
constexpr UINT kMenu = WM_APP + 5;      // opens a menu, whose loop runs until kEndMenu
constexpr UINT kEndMenu = WM_APP + 6;
constexpr DWORD kHandlingMs = 50;

std::atomic<int> g_handled{0};
std::atomic<int> g_painted{0};
std::atomic<bool> g_busy{false};
std::atomic<bool> g_release{false};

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
        // Long enough for a probe to come, which the look at the queue then takes.
        Sleep(kHandlingMs * 2);
        MSG waiting;
        PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(kHandlingMs);
        PostMessageA(window, kChain, 0, 0);
        return 0;
    }
    if (message == kPumpLoop) {
        g_busy = true;
        while (!g_release) {
            MSG waiting;
            while (PeekMessageA(&waiting, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&waiting);
            Sleep(10);
        }
        g_busy = false;
        return 0;
    }
    if (message == kMenu) {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 1, "Item");
        SetForegroundWindow(window);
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
    StandIn() {
        std::atomic<HWND> made{nullptr};
        thread_ = std::thread([&made] {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = StandInProc;
            windowClass.lpszClassName = "KivoraQueueStandIn";
            RegisterClassA(&windowClass);
            HWND window = CreateWindowExA(0, "KivoraQueueStandIn", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                          nullptr, nullptr, nullptr, nullptr);
            made = window;
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
        });
        while (made == nullptr) Sleep(1);
        window_ = made;
    }
    ~StandIn() {
        g_release = true;
        PostMessageA(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    HWND Window() const { return window_; }

private:
    std::thread thread_;
    HWND window_ = nullptr;
};

// Polls the queue as the runner does, up to the time given; whether it settled.
bool SettlesWithin(e2e::PlayerQueue& queue, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        if (queue.Settled()) return true;
        WaitForSingleObject(queue.Progress(), 10);
    }
    return false;
}

// The stand-in followed by the runner's queue, which has handled what it did at its start.
class PlayerQueueTest : public testing::Test {
protected:
    void SetUp() override {
        g_release = false;
        g_busy = false;
        standIn_ = std::make_unique<StandIn>();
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
            }
            WaitForSingleObject(queue_.Progress(), 50);
        }
        EXPECT_EQ(g_handled, 5) << "round " << round;
    }
    EXPECT_TRUE(queue_.Failure().empty()) << queue_.Failure();
}

TEST_F(PlayerQueueTest, AHandlerThatLooksAtTheQueueIsNotDoneThere) {
    for (int round = 0; round < 3; ++round) {
        g_handled = 0;
        Post(kPumpThenPost);
        ASSERT_TRUE(SettlesWithin(queue_, 10000));
        EXPECT_EQ(g_handled, 1) << "round " << round;
    }
}

TEST_F(PlayerQueueTest, ALoopThatPumpsWhileItWaitsSettles) {
    Post(kPumpLoop);
    while (!g_busy) Sleep(1);
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    EXPECT_TRUE(g_busy);

    // What is posted meanwhile is handled by the loop's pump before the wait ends.
    g_handled = 0;
    Post(kChain, 2);
    EXPECT_TRUE(SettlesWithin(queue_, 10000));
    EXPECT_EQ(g_handled, 3);
    EXPECT_TRUE(g_busy);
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
    while (!g_busy) Sleep(1);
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
