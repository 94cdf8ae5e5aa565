// A small window program for the window tests: shows a top-level window with the title of its
// first argument at (100, 100), 300 x 200, and beside it a second top-level window titled
// "<title> second", an owned window "<title> owned" and a hidden one "<title> hidden". Closing
// the first window ends the program (exit code 0); every other window goes with it. With the
// second argument "stubborn" the first window refuses to close.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

bool g_bStubborn = false;

LRESULT CALLBACK TargetProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE && g_bStubborn && ::GetPropA(hWnd, "main") != nullptr)
        return 0;
    if (message == WM_DESTROY && ::GetPropA(hWnd, "main") != nullptr) {
        ::RemovePropA(hWnd, "main");
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND MakeWindow(const std::string& title, DWORD dwStyle, int x, HWND hOwner)
{
    return ::CreateWindowExA(0, "KvWindowTarget", title.c_str(), dwStyle, x, 100, 300, 200, hOwner, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    const std::string title = __argc > 1 ? __argv[1] : "Window target";
    g_bStubborn = __argc > 2 && std::string(__argv[2]) == "stubborn";
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = hInstance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "KvWindowTarget";
    if (!::RegisterClassA(&windowClass))
        return 1;
    const DWORD dwVisible = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND hMain = MakeWindow(title, dwVisible, 100, nullptr);
    if (hMain == nullptr)
        return 1;
    ::SetPropA(hMain, "main", hMain);
    MakeWindow(title + " second", dwVisible, 420, nullptr);
    MakeWindow(title + " owned", dwVisible, 420, hMain);
    MakeWindow(title + " hidden", WS_OVERLAPPEDWINDOW, 420, nullptr);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return 0;
}
