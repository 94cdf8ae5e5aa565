/*
 * Shows a system message box owned by the main window's last active pop-up and captioned with the
 * application's name.
 */
#include "platform/classlib/msgbox.h"

#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

int AfxMessageBox(LPCSTR lpszText, UINT nType)
{
    HWND hWndOwner = nullptr;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && pMainWnd->IsWindow())
        hWndOwner = ::GetLastActivePopup(pMainWnd->m_hWnd);  // an open dialog owns the box
    CWinApp* pApp = AfxGetApp();
    // A missing or empty name falls back to NULL, which makes the system use its default caption
    // instead of a blank one.
    LPCSTR lpszCaption = pApp != nullptr && pApp->m_pszAppName != nullptr && *pApp->m_pszAppName != '\0'
                             ? pApp->m_pszAppName
                             : nullptr;
    return ::MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}
