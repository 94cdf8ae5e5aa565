// busy_player: a stand-in for a player whose window thread stops answering. It shows a window
// shaped like a message box (a text and a push button that is not drawn as the default, so that the
// runner asks the window for its default button), then keeps its only thread busy without reading a
// message for two minutes and ends. The runner's test gives it a far shorter limit.
#include <windows.h>

int main() {
    HWND box = CreateWindowExA(0, "#32770", "Busy", WS_POPUP | WS_CAPTION, 100, 100, 300, 120, nullptr, nullptr,
                               nullptr, nullptr);
    if (box == nullptr) return 2;
    CreateWindowExA(0, "STATIC", "Working without end.", WS_CHILD | WS_VISIBLE, 10, 10, 280, 20, box,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
    CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 110, 50, 80, 25, box,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
    ShowWindow(box, SW_SHOW);
    Sleep(120000);
    return 0;
}
