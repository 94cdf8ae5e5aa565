#include "tests/harness/DialogWatcher.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "tests/harness/DialogAnswers.h"
#include "tests/harness/PlayerWindows.h"
#include "tests/harness/Verdict.h"

namespace e2e {

namespace {

// A window that does not react within this time is told again.
constexpr ULONGLONG kRetryMs = 2000;
// A message to the player gives up after this time. Texts are read without one; the few messages
// left (asking a dialog for its default button) run on the watch's thread, never the one that keeps
// the runner's time limit.
constexpr UINT kSendTimeoutMs = 1000;

struct Collected {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* collected = reinterpret_cast<Collected*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == collected->processId && IsWindowVisible(window)) collected->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectStatic(HWND child, LPARAM param) {
    if (ClassOf(child) == "Static") reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

BOOL CALLBACK FindDefaultPushButton(HWND child, LPARAM param) {
    if (IsWindowVisible(child) && ClassOf(child) == "Button" &&
        (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        *reinterpret_cast<HWND*>(param) = child;
        return FALSE;
    }
    return TRUE;
}

// The dialog's default button: the visible push button drawn as the default, else the one the
// dialog names (a message box of other buttons than OK may still name OK, which it does not have);
// null when none shows.
HWND DefaultButton(HWND dialog) {
    HWND button = nullptr;
    EnumChildWindows(dialog, FindDefaultPushButton, reinterpret_cast<LPARAM>(&button));
    if (button != nullptr) return button;
    DWORD_PTR defaultId = 0;
    if (SendMessageTimeoutA(dialog, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &defaultId) &&
        HIWORD(defaultId) == DC_HASDEFID)
        button = GetDlgItem(dialog, LOWORD(defaultId));
    return button != nullptr && IsWindowVisible(button) ? button : nullptr;
}

}  // namespace

DialogWatcher::DialogWatcher(DWORD processId, bool closeMainWindow, std::vector<DialogAnswer> answers)
    : processId_(processId), closeMainWindow_(closeMainWindow), answers_(std::move(answers)) {}

void DialogWatcher::Poll() {
    Collected collected{processId_, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&collected));

    // Forget windows that are gone, so a reused handle counts as a new window.
    for (auto* seen : {&dismissed_, &closing_})
        for (auto it = seen->begin(); it != seen->end();)
            it = IsWindow(it->first) ? std::next(it) : seen->erase(it);
    for (auto it = ownDialogs_.begin(); it != ownDialogs_.end();)
        it = IsWindow(*it) ? std::next(it) : ownDialogs_.erase(it);

    bool messageBoxShowing = false;
    for (HWND window : collected.windows) {
        if (IsMessageBox(window)) {
            messageBoxShowing = true;
            HandleMessageBox(window);
        } else if (ClassOf(window) == kDialogClass && ownDialogs_.insert(window).second) {
            HandleOwnDialog(window);
        }
    }
    messageBoxShowing_ = messageBoxShowing;
    mainWindow_ = nullptr;
    for (HWND window : collected.windows) {
        // Dialogs (message boxes and the player's own, such as the debug window) and tool tips are
        // never the main window; a window without a class is gone (the player ended during the look).
        const std::string windowClass = ClassOf(window);
        if (windowClass.empty() || windowClass == kDialogClass || windowClass == "tooltips_class32") continue;
        // The frame is the window with the view pane; anything else only when no frame shows.
        if (mainWindow_ == nullptr || (!IsMainFrame(mainWindow_) && IsMainFrame(window))) mainWindow_ = window;
        if (!mainWindowShown_) {
            std::printf("main window shown, class %s, caption %s\n", Quote(windowClass).c_str(),
                        Quote(TextOf(window)).c_str());
            std::fflush(stdout);
            mainWindowShown_ = true;
        }
        // A message box goes first: the main window is only closed once nothing is asking the user.
        if (closeMainWindow_ && !closeHeld_ && !messageBoxShowing) CloseMainWindow(window);
    }
}

void DialogWatcher::HandleMessageBox(HWND dialog) {
    const ULONGLONG now = GetTickCount64();
    const auto seen = dismissed_.find(dialog);
    if (seen == dismissed_.end()) {
        std::vector<HWND> statics;
        EnumChildWindows(dialog, CollectStatic, reinterpret_cast<LPARAM>(&statics));
        std::string text;
        for (HWND control : statics) {
            const std::string part = TextOf(control);
            if (part.empty()) continue;
            if (!text.empty()) text += "\n";
            text += part;
        }
        messages_.push_back(text);
        std::printf("message box %zu, caption %s: %s\n", messages_.size(), Quote(TextOf(dialog)).c_str(),
                    Quote(text).c_str());
        std::fflush(stdout);

        // Click the default button (OK in a message box); without one, close the dialog.
        const HWND button = DefaultButton(dialog);
        if (button && IsWindowEnabled(button)) PostMessageA(button, BM_CLICK, 0, 0);
        else PostMessageA(dialog, WM_CLOSE, 0, 0);
        dismissed_[dialog] = now;
    } else if (now - seen->second >= kRetryMs) {
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        seen->second = now;
    }
}

void DialogWatcher::HandleOwnDialog(HWND dialog) {
    const std::string caption = Quote(TextOf(dialog));
    if (answersGiven_ >= answers_.size() || !TakesAnswers(dialog)) {
        std::printf("player's own dialog shown, caption %s (left alone)\n", caption.c_str());
        std::fflush(stdout);
        return;
    }
    const DialogAnswer& answer = answers_[answersGiven_++];
    const std::string described = DescribeAnswer(answer);
    std::printf("player's own dialog shown, caption %s: answered %s\n", caption.c_str(), described.c_str());
    std::fflush(stdout);
    std::string error;
    if (!GiveAnswer(dialog, answer, error))
        answerFailures_.push_back("dialog answer " + std::to_string(answersGiven_) + " (" + described + ") to " +
                                  caption + ": " + error + "; cancelled instead");
}

void DialogWatcher::CloseMainWindow(HWND window) {
    const ULONGLONG now = GetTickCount64();
    const auto seen = closing_.find(window);
    if (seen != closing_.end() && now - seen->second < kRetryMs) return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    closing_[window] = now;
}

}  // namespace e2e
