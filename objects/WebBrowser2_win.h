// CWebBrowser2: the window of the system's web browser control that a Web object hosts, with
// the browser calls the player makes (the control's IWebBrowser2, by dispatch ID). Every call
// throws the class library's dispatch exception when the browser refuses it; the Web object
// catches it.
#pragma once

#include "platform/activex/controlwnd.h"

class CWebBrowser2 : public COleControlWnd {
public:
    // Creates the browser control as a visible child of the parent with the control ID; FALSE
    // when the control cannot be made (no browser control on the machine).
    BOOL Create(const CRect& rect, CWnd* pParent, UINT nID);

    void Navigate(const CString& strAddress);
    // Navigates once the message loop comes back to the browser's window: the first navigation of
    // a new browser runs event scripts, which must not run inside the paint that made it. A refused
    // navigation is the browser's business then.
    void NavigateLater(const CString& strAddress);
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    void ExecWB(long nCommand, long nOption);
    CString GetLocationURL();
    // The document shown, with a reference for the caller; null while there is none.
    IDispatch* GetDocument();
    bool GetSilent();
    void SetSilent(bool bSilent);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strLaterAddress;
};
