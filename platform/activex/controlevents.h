// CControlEventHandler: what a window that hosts ActiveX controls implements to receive their
// events. Each control's event sink finds the handler on the control window's parent (the window
// given to CreateControl) and delivers every event of the control's default source interface as
// (control ID, dispatch ID, parameters). The parameters are the control's own and are valid only
// during the call; they come in the order of the dispatch call (last argument first).
//
// The handler runs inside the control's event call: it must not let an exception out (the sink
// catches and drops one anyway), and anything that may destroy the control (scripts that change
// the page) is better posted than run here.
#pragma once

#include <windows.h>
#include <oaidl.h>

class CControlEventHandler {
public:
    virtual void OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams) = 0;

protected:
    ~CControlEventHandler() = default;
};
