// CDialog: a dialog window built from a dialog template resource (compiled by windres). DoModal
// runs it with its owner disabled in a message loop of ours, so the application's message
// pre-translation keeps working, and returns the code given to EndDialog; Create makes a
// modeless one. Windows build only.
#pragma once

#include "platform/classlib/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    // pParentWnd: the owner; by default the application's main window.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // The code given to EndDialog; -1 when the template is missing or the window could not be
    // made, or when the quit message ended the loop (the quit message is then posted again).
    virtual INT_PTR DoModal();
    // A modeless dialog; FALSE when the template is missing or the window could not be made.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog with the code; hides a modeless one.
    void EndDialog(int nResult);

    // Called before the dialog shows; TRUE gives the focus to the first control.
    virtual BOOL OnInitDialog();

protected:
    virtual void OnOK();      // the OK button (IDOK): EndDialog(IDOK)
    virtual void OnCancel();  // the Cancel button, Escape or the close box (IDCANCEL): EndDialog(IDCANCEL)

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Dialog keys (Tab, Enter, Escape, arrows) for the dialog's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    BOOL CreateFromTemplate(HWND hWndOwner);
    HWND OwnerWindow() const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_bModal = false;
    bool m_bContinueModal = false;
    INT_PTR m_nModalResult = -1;

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// The dialog procedure under every dialog of ours: calls OnInitDialog; everything else reaches
// the object through AfxWndProc, which subclasses the dialog.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
