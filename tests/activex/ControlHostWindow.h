// A top-level window of ours that hosts controls and records the events they deliver, with the
// arguments in natural order as text, for the ActiveX container's tests.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/activex/controlevents.h"
#include "platform/classlib/wnd.h"

struct RecordedEvent {
    UINT nControlID;
    DISPID dispid;
    std::vector<std::string> args;
};

class CControlHostWindow : public CWnd, public CControlEventHandler {
public:
    CControlHostWindow();
    ~CControlHostWindow() override;

    void OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams) override;

    std::vector<RecordedEvent> events;
    // Called after recording an event (a test may destroy the control here).
    std::function<void()> onEvent;
};

// Handles the thread's messages until the predicate holds or nTimeoutMs pass; the predicate's result.
template <class Predicate>
bool PumpUntil(Predicate predicate, DWORD nTimeoutMs)
{
    const DWORD nStart = ::GetTickCount();
    while (!predicate()) {
        if (::GetTickCount() - nStart >= nTimeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    }
    return true;
}

// Handles the thread's messages for nMs.
void PumpFor(DWORD nMs);
