#pragma once
// Watches the desktop for the windows of one process: records and dismisses its dialogs,
// and closes its main window on request, so that no message box ever holds a run.

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

class DialogWatcher {
public:
    DialogWatcher(DWORD processId, bool closeMainWindow);

    // One look at the desktop; call it repeatedly while the process runs.
    void Poll();

    // Texts of the dialogs seen, in the order they appeared.
    const std::vector<std::string>& Messages() const { return messages_; }
    // Whether a window other than a dialog showed (the first one is reported when it does).
    bool MainWindowShown() const { return mainWindowShown_; }
    // The showing window other than a dialog seen by the last look; null when none.
    HWND MainWindow() const { return mainWindow_; }
    // Whether the last look saw a dialog of the process.
    bool DialogShowing() const { return dialogShowing_; }
    // While held, the main window is not closed (input steps are still to run).
    void HoldClose(bool hold) { closeHeld_ = hold; }

private:
    void HandleDialog(HWND dialog);
    void CloseMainWindow(HWND window);  // posts WM_CLOSE, again when it is ignored

    DWORD processId_;
    bool closeMainWindow_;
    bool mainWindowShown_ = false;
    bool closeHeld_ = false;
    bool dialogShowing_ = false;
    HWND mainWindow_ = nullptr;
    std::vector<std::string> messages_;
    std::map<HWND, ULONGLONG> dismissed_;  // dialog -> when it was last told to go
    std::map<HWND, ULONGLONG> closing_;    // main window -> when it was last told to close
};

}  // namespace e2e
