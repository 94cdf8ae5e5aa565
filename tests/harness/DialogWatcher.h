#pragma once
// Watches the desktop for the windows of one process: records and dismisses its message boxes,
// answers its own dialogs with the run's dialog answers in order, and closes its main window on
// request, so that no message box ever holds a run. The player's other windows (such as its debug
// window, or its dialogs once the answers are used up) are left alone.

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/harness/RunOptions.h"

namespace e2e {

class DialogWatcher {
public:
    DialogWatcher(DWORD processId, bool closeMainWindow, std::vector<DialogAnswer> answers = {});

    // One look at the desktop; call it repeatedly while the process runs.
    void Poll();

    // Texts of the message boxes seen, in the order they appeared.
    const std::vector<std::string>& Messages() const { return messages_; }
    // Whether a window other than a dialog showed (the first one is reported when it does).
    bool MainWindowShown() const { return mainWindowShown_; }
    // The showing window other than a dialog seen by the last look (the main frame when it shows);
    // null when none.
    HWND MainWindow() const { return mainWindow_; }
    // Whether the last look saw a message box of the process.
    bool MessageBoxShowing() const { return messageBoxShowing_; }
    // The dialog answers given so far, and the ones that could not be given (one line each).
    size_t AnswersGiven() const { return answersGiven_; }
    const std::vector<std::string>& AnswerFailures() const { return answerFailures_; }
    // While held, the main window is not closed (input steps are still to run).
    void HoldClose(bool hold) { closeHeld_ = hold; }

private:
    // Records and dismisses a message box; false when it went away while its texts were read.
    bool HandleMessageBox(HWND dialog, const std::string& caption);
    void HandleOwnDialog(HWND dialog, const std::string& caption);
    void CloseMainWindow(HWND window);  // posts WM_CLOSE, again when it is ignored

    DWORD processId_;
    bool closeMainWindow_;
    bool mainWindowShown_ = false;
    bool closeHeld_ = false;
    bool messageBoxShowing_ = false;
    HWND mainWindow_ = nullptr;
    std::vector<std::string> messages_;
    std::map<HWND, ULONGLONG> dismissed_;  // message box -> when it was last told to go
    std::map<HWND, ULONGLONG> closing_;    // main window -> when it was last told to close
    std::set<HWND> ownDialogs_;             // the player's own dialogs handled (reported once each)
    std::vector<DialogAnswer> answers_;
    size_t answersGiven_ = 0;
    std::vector<std::string> answerFailures_;
};

}  // namespace e2e
