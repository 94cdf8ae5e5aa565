// The message pump of the long synchronous jobs.
#include "util/MessagePump.h"

#include <windows.h>

#include "platform/classlib/winapp.h"

void PumpWaitingMessages()
{
    CWinApp* pApp = AfxGetApp();
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (pApp != nullptr) {
            if (!pApp->PumpMessage()) {
                ::PostQuitMessage(0);
                return;
            }
            continue;
        }
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            break;
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (pApp == nullptr)
        return;
    for (LONG lCount = 0; pApp->OnIdle(lCount); ++lCount) {
    }
}
