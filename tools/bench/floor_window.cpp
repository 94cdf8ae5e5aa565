// floor_window: the floor of the player's start-up. A bare window of the benchmark pages' size that
// paints once and then closes the way the player closes: the close request starts a 100 ms timer
// whose tick destroys the window.
//
//   floor_window [paint-file]
//
// With a file, it writes "paint <seconds since 1970>" there once its first paint is done: the
// runner compares it with the time it started the program; and "peak <bytes>", the peak working
// set then.
#include <windows.h>

#include <string>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;
const char* g_paintFile = nullptr;
bool g_painted = false;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        ::EndPaint(window, &paint);
        if (!g_painted) {
            g_painted = true;
            if (g_paintFile != nullptr)
                bench::WriteResults(g_paintFile, bench::ResultLine("paint", bench::WallClock()) +
                                                     bench::ResultLine("peak", bench::ProcessMemory().peak));
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        }
        return 0;
    }
    case WM_CLOSE:
        ::SetTimer(window, kCloseTimer, 100, nullptr);
        return 0;
    case WM_TIMER:
        if (wParam != kCloseTimer)
            break;
        ::KillTimer(window, kCloseTimer);
        ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    g_paintFile = argc > 1 ? argv[1] : nullptr;
    if (bench::ShowFloorWindow("FloorWindow", Procedure) == nullptr)
        return 1;
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
