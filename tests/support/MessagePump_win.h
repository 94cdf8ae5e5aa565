// Lets every message waiting for the test's thread run (posted notices, paints, timers due).
// Windows build only.
#pragma once

#include <windows.h>

inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
