#include "tests/harness/InputDriver.h"

#include <cstdio>
#include <thread>

#include "tests/harness/PlayerWindows.h"

namespace e2e {

namespace {

// The frame's view; in a window without one (the intro that shows before the frame) its first
// child, else the window itself.
HWND ViewOf(HWND mainWindow) {
    if (HWND view = GetDlgItem(mainWindow, kViewPaneId)) return view;
    HWND child = GetWindow(mainWindow, GW_CHILD);
    return child != nullptr ? child : mainWindow;
}

// The canvas of the player's topmost project dialog: the one enabled, visible window of the
// player's thread that holds a canvas (an open dialog disables the window it opened over).
BOOL CALLBACK FindDialogCanvas(HWND window, LPARAM param) {
    HWND canvas = GetDlgItem(window, kDialogCanvasId);
    if (canvas != nullptr && IsWindowVisible(window) && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(param) = canvas;
        return FALSE;
    }
    return TRUE;
}

HWND TopDialogCanvas(HWND mainWindow) {
    HWND canvas = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(mainWindow, nullptr), FindDialogCanvas, reinterpret_cast<LPARAM>(&canvas));
    return canvas;
}

// Where the steps go: the topmost project dialog's canvas while one is open, else the view.
HWND InputWindow(HWND mainWindow) {
    HWND canvas = TopDialogCanvas(mainWindow);
    return canvas != nullptr ? canvas : ViewOf(mainWindow);
}

// Alt and F10 reach a window as system keys, which default handling turns into the menu bar.
bool IsSystemKey(int code) {
    return code == VK_MENU || code == VK_F10;
}

LPARAM KeyParam(int code, bool up) {
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(code), MAPVK_VK_TO_VSC);
    LPARAM param = 1 | static_cast<LPARAM>(scan & 0xFF) << 16;
    if (code == VK_MENU && !up) param |= static_cast<LPARAM>(KF_ALTDOWN) << 16;  // the context code
    if (up) param |= static_cast<LPARAM>(3) << 30;  // previous state down, being released
    return param;
}

struct DroppedListSearch {
    POINT screen;
    HWND found;
};

// EnumThreadWindows callback: stops at the visible dropped combo list that covers the point.
BOOL CALLBACK FindDroppedList(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DroppedListSearch*>(param);
    char name[16] = {};
    RECT rect{};
    if (!IsWindowVisible(window) || GetClassNameA(window, name, sizeof name) == 0 ||
        lstrcmpiA(name, "ComboLBox") != 0 || !GetWindowRect(window, &rect) || !PtInRect(&rect, search->screen))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The dropped list of a combo box of the view's thread that covers the view's client point, with
// the point in its client coordinates; null when none does. It is a pop-up over the view, not one
// of its children.
HWND DroppedComboList(HWND view, POINT& point) {
    DroppedListSearch search{point, nullptr};
    ClientToScreen(view, &search.screen);
    EnumThreadWindows(GetWindowThreadProcessId(view, nullptr), FindDroppedList, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return nullptr;
    point = search.screen;
    ScreenToClient(search.found, &point);
    return search.found;
}

// The window a person's mouse would reach at the view's client point: a combo box's dropped list
// there, else the deepest visible, enabled child window there (a control of the page) or the view
// itself, with the point in that window's client coordinates.
HWND MouseTarget(HWND view, POINT& point) {
    if (const HWND list = DroppedComboList(view, point)) return list;
    HWND target = view;
    for (;;) {
        const HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == target) return target;
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
}

// The player's focus window; null while its thread has none (another program is active).
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The window a person's keyboard would reach, given the player's focus window: that window when
// it is a control of the page, else the view.
HWND KeyTarget(HWND view, HWND focus) {
    return focus != nullptr && IsChild(view, focus) ? focus : view;
}

const char* StepName(InputStep::Kind kind) {
    switch (kind) {
    case InputStep::Kind::Move: return "move";
    case InputStep::Kind::Click: return "click";
    case InputStep::Kind::ShiftClick: return "shift-click";
    case InputStep::Kind::DoubleClick: return "double-click";
    case InputStep::Kind::RightClick: return "right-click";
    case InputStep::Kind::Press: return "press";
    case InputStep::Kind::Release: return "release";
    case InputStep::Kind::Wheel: return "wheel";
    case InputStep::Kind::Key: return "key";
    case InputStep::Kind::Wait: return "wait-ms";
    case InputStep::Kind::Menu: return "menu";
    case InputStep::Kind::Resize: return "resize";
    case InputStep::Kind::PushButton: return "push-button";
    case InputStep::Kind::WaitFor: return "wait-for";
    }
    return "?";
}

struct ButtonSearch {
    HWND mainWindow;
    const std::string* caption;
    HWND button = nullptr;
};

BOOL CALLBACK FindButtonInChild(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<ButtonSearch*>(param);
    if (ClassOf(child) != "Button" || *search->caption != TextOf(child) || !IsWindowVisible(child) ||
        !IsWindowEnabled(child))
        return TRUE;
    search->button = child;
    return FALSE;
}

BOOL CALLBACK FindButtonInWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ButtonSearch*>(param);
    if (window == search->mainWindow || !IsWindowVisible(window)) return TRUE;
    EnumChildWindows(window, FindButtonInChild, param);
    return search->button == nullptr;
}

}  // namespace

bool InputDriver::PushButton(HWND mainWindow, const InputStep& step) {
    ButtonSearch search{mainWindow, &step.text};
    EnumThreadWindows(GetWindowThreadProcessId(mainWindow, nullptr), FindButtonInWindow,
                      reinterpret_cast<LPARAM>(&search));
    if (search.button == nullptr) return false;
    // The button's own click: it takes the focus, goes down and up and tells its window. A button
    // destroyed since it was read takes no message, and the step waits on.
    return PostMessageA(search.button, BM_CLICK, 0, 0) != FALSE;
}

void InputDriver::GiveUp(const std::string& why) {
    failure_ = why;
    std::printf("input: %s\n", failure_.c_str());
    std::fflush(stdout);
}

std::string InputDriver::Elapsed() const {
    char text[32];
    std::snprintf(text, sizeof text, "at %.2f s", static_cast<double>(GetTickCount64() - start_) / 1000.0);
    return text;
}

void InputDriver::StartWaiting(const std::string& what) {
    if (!waitingFor_.empty()) return;
    waitingFor_ = what;
    waitStart_ = GetTickCount64();
}

bool InputDriver::WaitedTooLong(const std::string& detail) {
    if (waitingFor_.empty() || GetTickCount64() - waitStart_ < limitMs_) return false;
    const std::string scaled = timeScale_ > 1 ? " times the time factor " + std::to_string(timeScale_) : "";
    GiveUp("input " + std::to_string(next_ + 1) + ": gave up after waiting " + std::to_string(kStepLimitSeconds) +
           " s" + scaled + " for " + waitingFor_ + detail);
    return true;
}

void InputDriver::Settle(HWND mainWindow) {
    settled_ = false;
    queue_.Settle(mainWindow);
    StartWaiting(next_ == 0 ? "the player to handle its first messages"
                            : "the player to handle input " + std::to_string(next_));
}

void InputDriver::Poll(HWND mainWindow, bool messageBoxShowing) {
    if (settled_ && next_ >= steps_.size()) return;
    if (!failure_.empty() || mainWindow == nullptr || !IsWindow(mainWindow)) return;
    if (!queue_.Follows(mainWindow)) {
        // The first page shows as the window's first messages are handled: they are waited for
        // like a step's. A main window of another thread (the frame after an intro) is followed anew.
        std::string error;
        if (!queue_.Follow(mainWindow, error)) {
            // A window that went away since it was found (the player ends after its last step)
            // leaves nothing to follow: the run is judged by how the player ended.
            if (!IsWindow(mainWindow)) return;
            GiveUp("the player's handling of input cannot be followed: " + error);
            return;
        }
        waitingFor_.clear();
        Settle(mainWindow);
    }
    if (!settled_) {
        if (!queue_.Settled()) {
            WaitedTooLong(": " + queue_.Waiting());
            return;
        }
        settled_ = true;
        waitingFor_.clear();
    }
    if (next_ >= steps_.size() || messageBoxShowing || GetTickCount64() < waitEnd_) return;
    if (activating_ && *activating_) {
        StartWaiting("the player's window to come to the front");
        WaitedTooLong();
        return;
    }

    const InputStep& step = steps_[next_];
    if (step.kind == InputStep::Kind::Wait) {
        ++next_;
        waitEnd_ = GetTickCount64() + static_cast<ULONGLONG>(step.x);
        return;
    }
    if (step.kind == InputStep::Kind::WaitFor) {
        // Looked at on every call.
        if (waitingFor_.empty()) {
            std::printf("input %zu: wait-for %s %s (%s)\n", next_ + 1, Quote(step.path).c_str(), Quote(step.text).c_str(),
                        Elapsed().c_str());
            std::fflush(stdout);
            StartWaiting(Quote(step.path) + " to hold " + Quote(step.text));
        }
        const auto content = readFile_(step.path);
        if (!content || content->find(step.text) == std::string::npos) {
            WaitedTooLong(content ? "; it holds " + Quote(content->substr(0, 200)) : "; it was never written");
            return;
        }
        waitingFor_.clear();
        ++next_;
        return;
    }
    if (step.kind == InputStep::Kind::PushButton) {
        // The button's window need not be in front; the step waits for the button to show.
        if (!PushButton(mainWindow, step)) {
            if (waitingFor_.empty()) {
                std::printf("input %zu: push-button \"%s\" waits for the button (%s)\n", next_ + 1, step.text.c_str(),
                            Elapsed().c_str());
                std::fflush(stdout);
                StartWaiting("a button " + Quote(step.text) + " to show in a window of the player");
            }
            WaitedTooLong();
            return;
        }
        waitingFor_.clear();
        ++next_;
        std::printf("input %zu: push-button \"%s\" (%s)\n", next_, step.text.c_str(), Elapsed().c_str());
        std::fflush(stdout);
        Settle(mainWindow);
        return;
    }
    // Hover follows the mouse only while the player is the active program, and keys go to the
    // control that has its focus, which it has only while it is active: when some other window
    // came to the front (another test's program on the same display), the player's window is
    // brought back first. Bringing it to the front waits for the player, so a thread of its own
    // does that; the step waits until the call returned and the player handled what it posted.
    HWND canvas = TopDialogCanvas(mainWindow);
    HWND front = canvas != nullptr ? GetAncestor(canvas, GA_ROOT) : mainWindow;
    const HWND focus = FocusOf(front);
    const bool inFront = GetForegroundWindow() == front && (step.kind != InputStep::Kind::Key || focus != nullptr);
    if (!inFront && activations_ < kMaxActivations) {
        ++activations_;
        activating_ = std::make_shared<std::atomic<bool>>(true);
        std::thread([front, activating = activating_] {
            SetForegroundWindow(front);
            *activating = false;
        }).detach();
        Settle(mainWindow);
        return;
    }
    activations_ = 0;
    waitingFor_.clear();
    ++next_;
    std::printf("input %zu: %s %d %d (%s)\n", next_, StepName(step.kind), step.x, step.y, Elapsed().c_str());
    std::fflush(stdout);
    if (step.kind == InputStep::Kind::Menu || step.kind == InputStep::Kind::Resize) ToFrame(mainWindow, step);
    else if (HWND view = InputWindow(mainWindow)) Post(view, step, focus);
    Settle(mainWindow);
}

void InputDriver::ToFrame(HWND mainWindow, const InputStep& step) {
    if (step.kind == InputStep::Kind::Menu) {
        // A menu item's command: its ID in the low word, 0 in the high word, no control window.
        PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(step.x, 0), 0);
        return;
    }
    // The frame around the client area keeps its size; the resize does not wait for the player.
    RECT window{}, client{};
    GetWindowRect(mainWindow, &window);
    GetClientRect(mainWindow, &client);
    const int width = step.x + (window.right - window.left) - (client.right - client.left);
    const int height = step.y + (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(mainWindow, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

void InputDriver::Post(HWND view, const InputStep& step, HWND focus) {
    switch (step.kind) {
    case InputStep::Kind::Key: {
        const bool system = IsSystemKey(step.x);
        const auto key = static_cast<WPARAM>(step.x);
        const HWND target = KeyTarget(view, focus);
        PostMessageA(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyParam(step.x, false));
        PostMessageA(target, system ? WM_SYSKEYUP : WM_KEYUP, key, KeyParam(step.x, true));
        return;
    }
    case InputStep::Kind::Wait:
    case InputStep::Kind::WaitFor:
    case InputStep::Kind::Menu:
    case InputStep::Kind::Resize:
        return;
    default:
        break;
    }
    // The wheel goes to the view; the other mouse steps to the window under the point.
    POINT at{step.x, step.y};
    const HWND target = step.kind == InputStep::Kind::Wheel ? view : MouseTarget(view, at);
    const LPARAM point = MAKELPARAM(at.x, at.y);
    PostMessageA(target, WM_MOUSEMOVE, 0, point);
    switch (step.kind) {
    case InputStep::Kind::Click:
        PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageA(target, WM_LBUTTONUP, 0, point);
        break;
    case InputStep::Kind::ShiftClick:
        PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, point);
        PostMessageA(target, WM_LBUTTONUP, MK_SHIFT, point);
        break;
    case InputStep::Kind::DoubleClick:
        PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageA(target, WM_LBUTTONUP, 0, point);
        PostMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        PostMessageA(target, WM_LBUTTONUP, 0, point);
        break;
    case InputStep::Kind::RightClick:
        PostMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, point);
        PostMessageA(target, WM_RBUTTONUP, 0, point);
        break;
    case InputStep::Kind::Press:
        PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
        break;
    case InputStep::Kind::Release:
        PostMessageA(target, WM_LBUTTONUP, 0, point);
        break;
    case InputStep::Kind::Wheel: {
        POINT screen{step.x, step.y};
        ClientToScreen(view, &screen);
        PostMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(step.delta))),
                     MAKELPARAM(screen.x, screen.y));
        break;
    }
    default:
        break;
    }
}

}  // namespace e2e
