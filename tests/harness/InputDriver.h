#pragma once
// Plays the input steps of a run into the player's view and its controls, the way a person's mouse and keyboard
// would reach it: posted messages, in order, each step once the player has handled the one before it and what
// its handling posted (PlayerQueue). Keys go to the control of the page that has the focus, else to the view. A
// wait-for step holds the steps after it until a file of the run holds its text. Every wait before a step
// (for the player's handling, a window in front, a button, a file's text) ends within kStepLimitSeconds times
// the run's time factor, else the steps are given up with a failure that says what was waited for.

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "tests/harness/PlayerQueue.h"
#include "tests/harness/RunOptions.h"
#include "tests/harness/Verdict.h"

namespace e2e {

class InputDriver {
public:
    InputDriver(const std::vector<InputStep>& steps, FileReader readFile, unsigned timeScale)
        : steps_(steps), readFile_(readFile), limitMs_(kStepLimitSeconds * 1000ULL * timeScale),
          timeScale_(timeScale), settled_(steps.empty()) {}

    // One look: when the main window shows, no message box is asking and the player has handled the
    // previous step, the next step is posted to the main window's view.
    void Poll(HWND mainWindow, bool messageBoxShowing);

    // Every step posted and handled (or the steps given up on, with Failure() telling why).
    bool Done() const { return (next_ >= steps_.size() && settled_ && GetTickCount64() >= waitEnd_) || !failure_.empty(); }
    size_t StepsRun() const { return next_; }
    // Why the steps could not be played; empty while they can.
    const std::string& Failure() const { return failure_; }
    // Set whenever the wait for the player may have moved on, while a step waits for it; else null.
    HANDLE Progress() const { return settled_ ? nullptr : queue_.Progress(); }

    // How often the player's window is brought to the front for one step.
    static constexpr int kMaxActivations = 5;
    // How long the steps wait for anything before they are given up, times the time factor.
    static constexpr unsigned kStepLimitSeconds = 10;

private:
    // Posts a step's messages to the view or the window under its point; keys to `focus`, the
    // player's focus window read when the step was found ready, when that is a control of the page.
    void Post(HWND view, const InputStep& step, HWND focus);
    // Menu command and resize steps, which go to the main window.
    void ToFrame(HWND mainWindow, const InputStep& step);
    // Presses the button of the step in another top-level window of the main window's thread;
    // false while there is none.
    static bool PushButton(HWND mainWindow, const InputStep& step);
    // Starts waiting until the player has handled what was posted to it.
    void Settle(HWND mainWindow);
    // Stops playing the steps, telling why.
    void GiveUp(const std::string& why);
    // Starts a wait before the next step, named for its failure; true once it has lasted beyond the
    // limit, which gives the steps up with what was waited for.
    void StartWaiting(const std::string& what);
    // The time since the steps began, for the log: "at 1.25 s".
    std::string Elapsed() const;
    bool WaitedTooLong(const std::string& detail = {});

    std::vector<InputStep> steps_;
    FileReader readFile_;
    ULONGLONG limitMs_;
    unsigned timeScale_;
    PlayerQueue queue_;
    size_t next_ = 0;
    int activations_ = 0;  // tries to bring the window to the front for the next step
    std::shared_ptr<std::atomic<bool>> activating_;  // a try under way, until its call returned
    bool settled_;           // the player has handled what was posted to it
    ULONGLONG waitEnd_ = 0;  // the end of a wait-ms step
    std::string waitingFor_;   // what the wait before the next step waits for; empty: none
    ULONGLONG waitStart_ = 0;  // when it began
    ULONGLONG start_ = GetTickCount64();
    std::string failure_;
};

}  // namespace e2e
