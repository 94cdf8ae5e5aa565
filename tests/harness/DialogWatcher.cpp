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

    // Each window is judged by one look, which tells too whether it went away in the middle of it.
    bool messageBoxShowing = false;
    std::vector<std::pair<HWND, WindowLook>> mainWindows;  // the windows that may be the main one
    for (HWND window : collected.windows) {
        WindowLook look = LookAt(window);
        switch (KindOf(look)) {
        case WindowKind::MessageBox:
            if (HandleMessageBox(window, look.caption)) messageBoxShowing = true;
            break;
        case WindowKind::OwnDialog:
            if (ownDialogs_.count(window) == 0) HandleOwnDialog(window, look.caption);
            break;
        case WindowKind::MainFrame:
        case WindowKind::OtherWindow:
            mainWindows.emplace_back(window, std::move(look));
            break;
        case WindowKind::Gone:
        case WindowKind::ToolTip:
            break;
        }
    }
    messageBoxShowing_ = messageBoxShowing;
    mainWindow_ = nullptr;
    bool frameChosen = false;
    for (const auto& [window, look] : mainWindows) {
        // The frame is the window with the view pane; anything else only when no frame shows.
        if (mainWindow_ == nullptr || (!frameChosen && look.mainFrame)) {
            mainWindow_ = window;
            frameChosen = look.mainFrame;
        }
        if (!mainWindowShown_) {
            std::printf("main window shown, class %s, caption %s\n", Quote(look.windowClass).c_str(),
                        Quote(look.caption).c_str());
            std::fflush(stdout);
            mainWindowShown_ = true;
        }
        // A message box goes first: the main window is only closed once nothing is asking the user.
        if (closeMainWindow_ && !closeHeld_ && !messageBoxShowing) CloseMainWindow(window);
    }
}

bool DialogWatcher::HandleMessageBox(HWND dialog, const std::string& caption) {
    const ULONGLONG now = GetTickCount64();
    const auto seen = dismissed_.find(dialog);
    if (seen != dismissed_.end()) {
        if (now - seen->second >= kRetryMs) {
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            seen->second = now;
        }
        return true;
    }
    std::vector<HWND> statics;
    EnumChildWindows(dialog, CollectStatic, reinterpret_cast<LPARAM>(&statics));
    std::string text;
    for (HWND control : statics) {
        const std::string part = TextOf(control);
        if (part.empty()) continue;
        if (!text.empty()) text += "\n";
        text += part;
    }
    // Click the default button (OK in a message box); without one, close the dialog.
    const HWND button = DefaultButton(dialog);
    const bool click = button != nullptr && IsWindowEnabled(button);
    // Last, as in the look: a box that went away while its texts were read was asking nothing.
    if (!IsWindowVisible(dialog)) return false;

    messages_.push_back(text);
    std::printf("message box %zu, caption %s: %s\n", messages_.size(), Quote(caption).c_str(), Quote(text).c_str());
    std::fflush(stdout);
    if (click) PostMessageA(button, BM_CLICK, 0, 0);
    else PostMessageA(dialog, WM_CLOSE, 0, 0);
    dismissed_[dialog] = now;
    return true;
}

void DialogWatcher::HandleOwnDialog(HWND dialog, const std::string& caption) {
    const std::string quoted = Quote(caption);
    if (answersGiven_ >= answers_.size() || !TakesAnswers(dialog)) {
        // A dialog that went away while it was read is looked at anew should it show again.
        if (!IsWindowVisible(dialog)) return;
        ownDialogs_.insert(dialog);
        std::printf("player's own dialog shown, caption %s (left alone)\n", quoted.c_str());
        std::fflush(stdout);
        return;
    }
    const DialogAnswer& answer = answers_[answersGiven_];
    std::string error;
    const AnswerResult result = GiveAnswer(dialog, answer, error);
    if (result == AnswerResult::Gone) return;  // the answer is kept for the next dialog
    ownDialogs_.insert(dialog);
    ++answersGiven_;
    const std::string described = DescribeAnswer(answer);
    std::printf("player's own dialog shown, caption %s: answered %s\n", quoted.c_str(), described.c_str());
    std::fflush(stdout);
    if (result == AnswerResult::Failed)
        answerFailures_.push_back("dialog answer " + std::to_string(answersGiven_) + " (" + described + ") to " +
                                  quoted + ": " + error + "; cancelled instead");
}

void DialogWatcher::CloseMainWindow(HWND window) {
    const ULONGLONG now = GetTickCount64();
    const auto seen = closing_.find(window);
    if (seen != closing_.end() && now - seen->second < kRetryMs) return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    closing_[window] = now;
}

}  // namespace e2e
