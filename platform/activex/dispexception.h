// COleDispatchException: what a failed call into a hosted control throws (InvokeHelper and the
// property helpers of COleControlWnd). It carries the call's status code and, when the control
// filled one, its own error description. Thrown by value, caught by reference; callers catch it
// before it could reach a window procedure, a COM method or Lua.
#pragma once

#include <windows.h>

#include "platform/classlib/exceptions.h"

class COleDispatchException : public CException {
public:
    // scError: the call's HRESULT (DISP_E_EXCEPTION when the control raised its own error, whose
    // code, description and source are kept too).
    COleDispatchException(HRESULT scError, const CString& strDescription, WORD wCode = 0,
                          const CString& strSource = CString());

    HRESULT m_scError;
    WORD m_wCode;
    CString m_strDescription;
    CString m_strSource;
};
