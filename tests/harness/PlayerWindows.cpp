#include "tests/harness/PlayerWindows.h"

namespace e2e {

namespace {

// The longest window text read (in characters); a longer one is cut.
constexpr size_t kMaxTextLength = 1 << 20;

struct Shape {
    int buttons = 0;
    bool others = false;  // a child that no message box has
};

BOOL CALLBACK CheckChild(HWND child, LPARAM param) {
    auto* shape = reinterpret_cast<Shape*>(param);
    const std::string childClass = ClassOf(child);
    const int id = GetDlgCtrlID(child);
    if (childClass == "Button" && id >= IDOK && id <= IDCONTINUE) ++shape->buttons;
    else if (childClass != "Static") shape->others = true;
    return shape->others ? FALSE : TRUE;
}

// Whether the window is a main frame: it has the view pane.
bool IsMainFrame(HWND window) {
    return GetDlgItem(window, kViewPaneId) != nullptr;
}

}  // namespace

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    // The buffer grows while the text fills it.
    std::wstring text(256, L'\0');
    int length = 0;
    for (;;) {
        length = InternalGetWindowText(window, text.data(), static_cast<int>(text.size()));
        if (length + 1 < static_cast<int>(text.size()) || text.size() >= kMaxTextLength) break;
        text.resize(text.size() * 2);
    }
    if (length <= 0) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

WindowLook LookAt(HWND window) {
    WindowLook look;
    look.windowClass = ClassOf(window);
    look.caption = TextOf(window);
    if (look.windowClass == kDialogClass) {
        // A project dialog opened over another is owned by it; the chain ends at the main frame.
        HWND owner = GetWindow(window, GW_OWNER);
        while (owner != nullptr && !IsMainFrame(owner) && GetDlgItem(owner, kDialogCanvasId) != nullptr)
            owner = GetWindow(owner, GW_OWNER);
        look.ownedByMainFrame = owner != nullptr && IsMainFrame(owner);
        if (look.ownedByMainFrame) {
            Shape shape;
            EnumChildWindows(window, CheckChild, reinterpret_cast<LPARAM>(&shape));
            look.answerButtons = shape.buttons;
            look.otherChildren = shape.others;
        }
    } else {
        look.mainFrame = IsMainFrame(window);
    }
    // Last: a window that is destroyed is hidden first, so one still showing now was whole for
    // every read above.
    look.shownAfter = IsWindowVisible(window) != FALSE;
    return look;
}

WindowKind KindOf(const WindowLook& look) {
    if (!look.shownAfter || look.windowClass.empty()) return WindowKind::Gone;
    if (look.windowClass == kDialogClass) {
        if (!look.ownedByMainFrame) return WindowKind::MessageBox;
        return look.answerButtons > 0 && !look.otherChildren ? WindowKind::MessageBox : WindowKind::OwnDialog;
    }
    if (look.windowClass == "tooltips_class32") return WindowKind::ToolTip;
    return look.mainFrame ? WindowKind::MainFrame : WindowKind::OtherWindow;
}

}  // namespace e2e
