#pragma once
// Plays the input steps of a run into the player's view and its controls, the way a person's mouse and keyboard
// would reach it: posted messages, in order, with a pause after each step. Keys go to the control of the page
// that has the focus, else to the view. A wait-for step holds the steps after it until a file of the run
// holds its text.

#include <windows.h>

#include <vector>

#include "tests/harness/RunOptions.h"
#include "tests/harness/Verdict.h"

namespace e2e {

class InputDriver {
public:
    InputDriver(const std::vector<InputStep>& steps, FileReader readFile) : steps_(steps), readFile_(readFile) {}

    // One look: when the main window shows, no message box is asking and the pause of the
    // previous step is over, the next step is posted to the main window's view.
    void Poll(HWND mainWindow, bool messageBoxShowing);

    // Every step posted and the pause after the last one over.
    bool Done() const { return next_ >= steps_.size() && GetTickCount64() >= notBefore_; }
    size_t StepsRun() const { return next_; }

    // Pause after every step, so that the player handles one step's messages (and the messages
    // its scripts post) before the next.
    static constexpr ULONGLONG kPauseMs = 300;

    // Time given to the player's window to come to the front before a step, and how often that
    // is tried for one step.
    static constexpr ULONGLONG kActivationMs = 100;
    static constexpr int kMaxActivations = 5;

    // How long a PushButton step waits for its button to show.
    static constexpr ULONGLONG kButtonWaitMs = 10000;

private:
    void Post(HWND view, const InputStep& step);
    // Menu command and resize steps, which go to the main window.
    void ToFrame(HWND mainWindow, const InputStep& step);
    // Presses the button of the step in another top-level window of the main window's thread;
    // false while there is none.
    static bool PushButton(HWND mainWindow, const InputStep& step);

    std::vector<InputStep> steps_;
    FileReader readFile_;
    size_t next_ = 0;
    int activations_ = 0;  // tries to bring the window to the front for the next step
    ULONGLONG notBefore_ = 0;  // tick count before which no step is posted; 0 until the window shows
    ULONGLONG buttonWaitEnd_ = 0;  // when the PushButton step under way gives up; 0 when none is
    bool waiting_ = false;  // a WaitFor step is under way
};

}  // namespace e2e
