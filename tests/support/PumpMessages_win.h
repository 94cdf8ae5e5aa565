// Dispatches the thread's messages while a test waits for what they bring about. Windows build only.
#pragma once

#include <windows.h>

// Dispatches messages until the condition holds or nLimitMs have passed; whether it held.
template <class Condition>
bool PumpUntil(Condition condition, DWORD nLimitMs = 20000)
{
    const ULONGLONG nEnd = ::GetTickCount64() + nLimitMs;
    while (!condition()) {
        if (::GetTickCount64() > nEnd)
            return false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}
