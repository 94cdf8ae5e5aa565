#pragma once
// Follows how far the player's window thread has handled what was posted to it, through the
// runner's hooks in the player (InputHandled.h). A wait is over once a probe finds nothing waiting
// in the thread's queue while the thread waits for messages: in a call of its own that waits (its
// loop's, a dialog's, a script's wait), in a loop of the system's (a menu's), or in a loop that
// pumps while it waits for something (a long job), seen by two probes at the same place with nothing
// taken between. Everything posted before has then been handled, with what that handling posted or
// left to paint.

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

    // Sets the hooks on the window's thread (in place of those on another thread); false, with the
    // reason, when they cannot be set.
    bool Follow(HWND window, std::string& error);
    // Whether the hooks are on the window's thread.
    bool Follows(HWND window) const;

    // Starts a wait until the thread has handled all that was posted to it so far; the probes go to
    // the window.
    void Settle(HWND window);
    // Whether that wait is over: true once the thread was found done as above, after kMaxProbes
    // probes whatever they found (a thread that never stops posting or painting), or once no probe
    // can reach the thread any more (the window is gone). A thread whose calls cannot be followed in
    // the player ends the wait with Failure() telling why.
    bool Settled();
    const std::string& Failure() const { return failure_; }

    // Set whenever the wait under way may have moved on, so that a watch can wait on it; null until
    // the first Follow.
    HANDLE Progress() const { return event_; }

    static constexpr int kMaxProbes = 200;
    // How long a thread that makes no message call and takes no message is left before the next
    // probe all the same.
    static constexpr ULONGLONG kQuietMs = 1000;

private:
    // What a probe found.
    struct Answer {
        bool given = false;
        bool idle = false;    // nothing waited in the queue
        bool inWait = false;  // taken by a call that waits for messages
        LONG call = 0;        // which call took it
        LONG depth = 0;       // where the thread's stack stood
        LONG calls = 0;       // the thread's message calls then
        LONG taken = 0;       // and messages taken
    };

    bool SendProbe();
    // The next probe goes once the thread made another message call or took a message, or after
    // kQuietMs.
    void AwaitProgress();
    bool Moved() const;
    // Whether the thread runs a loop of the system's that waits for the user (a menu, a move).
    bool InSystemLoop() const;
    void CloseShared();
    void Unhook();

    HHOOK probeHook_ = nullptr;
    HHOOK takenHook_ = nullptr;
    HANDLE section_ = nullptr;
    HANDLE event_ = nullptr;
    HandledState* state_ = nullptr;
    DWORD processId_ = 0;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
    LONG probe_ = 0;          // the number of the last probe sent
    int probesThisWait_ = 0;  // probes sent in the wait under way
    bool settling_ = false;
    Answer last_;             // what the last probe of the wait found
    bool awaiting_ = false;   // the next probe waits for the thread to move on
    ULONGLONG awaitStart_ = 0;
    std::string failure_;
};

}  // namespace e2e
