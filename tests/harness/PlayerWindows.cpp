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

bool IsMainFrame(HWND window) {
    return GetDlgItem(window, kViewPaneId) != nullptr;
}

bool IsMessageBox(HWND window) {
    if (ClassOf(window) != kDialogClass) return false;
    // A project dialog opened over another is owned by it; the chain ends at the main frame.
    HWND owner = GetWindow(window, GW_OWNER);
    while (owner != nullptr && !IsMainFrame(owner) && GetDlgItem(owner, kDialogCanvasId) != nullptr)
        owner = GetWindow(owner, GW_OWNER);
    if (owner == nullptr || !IsMainFrame(owner)) return true;
    Shape shape;
    EnumChildWindows(window, CheckChild, reinterpret_cast<LPARAM>(&shape));
    return shape.buttons > 0 && !shape.others;
}

}  // namespace e2e
