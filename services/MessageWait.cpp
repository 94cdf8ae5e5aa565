#include "services/MessageWait.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

bool IsDroppedDuringWait(unsigned int nMessage)
{
    switch (nMessage) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
        return true;
    default:
        // The ten non-client mouse messages.
        return nMessage >= WM_NCMOUSEMOVE && nMessage <= WM_NCMBUTTONDBLCLK;
    }
}

void WaitWithMessages(double dMilliseconds)
{
    if (dMilliseconds != dMilliseconds) dMilliseconds = 0;  // not a number: no wait
    // Elapsed time is the sum of the differences of successive clock readings, each taken modulo
    // 2^32, so a wrap of the 32-bit clock neither ends nor prolongs the wait.
    DWORD nLast = timeGetTime();
    std::uint64_t nElapsed = 0;
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (!IsDroppedDuringWait(msg.message)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            continue;
        }
        const DWORD nNow = timeGetTime();
        nElapsed += static_cast<DWORD>(nNow - nLast);
        nLast = nNow;
        if (static_cast<double>(nElapsed) > dMilliseconds) return;
        // Sleep until a message arrives or the rest of the wait has passed.
        const double dRest = dMilliseconds - static_cast<double>(nElapsed);
        const DWORD nTimeout = dRest >= 1000.0 ? 1000 : static_cast<DWORD>(dRest) + 1;
        MsgWaitForMultipleObjectsEx(0, nullptr, nTimeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}
