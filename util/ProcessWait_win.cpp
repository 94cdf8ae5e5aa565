// The process wait: the thread sleeps until the process ends or a message arrives.
#include "util/ProcessWait.h"

bool IsMessageDroppedDuringWait(UINT nMessage)
{
    switch (nMessage) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

void WaitForProcessWithMessages(HANDLE hProcess, DWORD* pExitCode)
{
    for (;;) {
        const DWORD dwResult = ::MsgWaitForMultipleObjectsEx(1, &hProcess, INFINITE, QS_ALLINPUT,
                                                            MWMO_INPUTAVAILABLE);
        if (dwResult != WAIT_OBJECT_0 + 1)
            break;  // the process ended, or the wait failed
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (IsMessageDroppedDuringWait(msg.message))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    if (pExitCode != nullptr)
        ::GetExitCodeProcess(hProcess, pExitCode);
}
