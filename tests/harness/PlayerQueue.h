#pragma once
// Follows how far the player's window thread has handled what was posted to it, through the
// runner's hook in the player (InputHandled.h): a wait is over once the thread has taken a marker
// posted behind everything else, twice at the same place in a loop that takes its messages, and
// found nothing but timers waiting in its queue. Everything posted before has then been handled,
// with what that handling posted or left to paint, however busy the thread's timers keep it.

#include <windows.h>

#include <string>

#include "tests/harness/InputHandled.h"

namespace e2e {

class PlayerQueue {
public:
    PlayerQueue() = default;
    PlayerQueue(const PlayerQueue&) = delete;
    PlayerQueue& operator=(const PlayerQueue&) = delete;
    ~PlayerQueue();

    // Sets the hook on the window's thread (in place of one on another thread); false, with the
    // reason, when it cannot be set.
    bool Follow(HWND window, std::string& error);
    // Whether the hook is on the window's thread.
    bool Follows(HWND window) const;

    // Starts a wait until the thread has handled all that was posted to it so far: posts a marker
    // to the window behind it.
    void Settle(HWND window);
    // Whether that wait is over: true once the thread was found done as above, or once nothing can
    // be posted to it any more (the window is gone).
    bool Settled();
    // How long the wait under way has gone on, and what it waits for, in words.
    ULONGLONG WaitedMs() const;
    std::string Waiting() const;

    // Set whenever the thread was found done, so that a watch can wait on it; null until the first
    // Follow.
    HANDLE Progress() const { return event_; }

    // A thread that takes no message for this long while the wait goes on gets a new marker: the
    // messages that the last look found waiting may have gone without being taken (a window painted
    // through a call of its own), and the new marker looks again.
    static constexpr ULONGLONG kQuietMs = 250;

private:
    bool PostMarker();
    void CloseShared();
    void Unhook();

    HHOOK hook_ = nullptr;
    HANDLE section_ = nullptr;
    HANDLE event_ = nullptr;
    HandledState* state_ = nullptr;
    DWORD processId_ = 0;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
    LONG marker_ = 0;          // the number of the last marker posted
    bool settling_ = false;
    ULONGLONG start_ = 0;      // when the wait under way began
    LONG lastTaken_ = 0;       // the thread's messages taken at the last look
    ULONGLONG lastMove_ = 0;   // when that count last changed, or a marker was posted
    int markers_ = 0;          // markers posted in the wait under way
};

}  // namespace e2e
