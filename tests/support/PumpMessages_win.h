// Dispatches the thread's messages while a test waits for what they bring about, and scales the
// waits' limits. Windows build only.
#pragma once

#include <windows.h>

#include <cstdlib>

// A test's limit in milliseconds, times the build's time factor (KIVORA_TIME_SCALE, above 1 where
// the tests run emulated): long enough for a loaded machine and an emulated program.
inline DWORD ScaledByTimeFactor(DWORD nMs)
{
    const char* pszScale = std::getenv("KIVORA_TIME_SCALE");
    const int nFactor = pszScale != nullptr ? std::atoi(pszScale) : 1;
    return nMs * static_cast<DWORD>(nFactor > 0 ? nFactor : 1);
}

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
