/*
 * A modeless debug dialog with an edit control of gathered text and a close button; it is made
 * hidden on its first show, and OK, Cancel and close only hide it. Text appended before the window
 * exists is kept in m_strText and shown by OnInitDialog, and each append also goes to the log,
 * which SetLogFile turns on or off. OnInitDialog records the template's child rectangles and
 * bottom margin, which OnSize uses to keep the button and the edit control anchored as the dialog
 * resizes.
 */
#include "core/DebugWndDlg.h"

#include "platform/classlib/msgbox.h"
#include "resources/DebugWndIds.h"

IMPLEMENT_DYNAMIC(CDebugWndDlg, CDialog)

CDebugWndDlg::CDebugWndDlg() : CDialog(IDD_DEBUG_WINDOW)
{
}

BOOL CDebugWndDlg::CreateHidden(CWnd* pParentWnd)
{
    // The template has no WS_VISIBLE: the window stays hidden until shown.
    return Create(IDD_DEBUG_WINDOW, pParentWnd);
}

BOOL CDebugWndDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_rcEdit = ChildRect(GetEdit());
    m_rcButton = ChildRect(GetCloseButton());
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // This is the template's gap between the button's bottom and the client bottom; OnSize reuses
    // it for the button's bottom and for the edit control's right edge.
    m_nMargin = rcClient.bottom - m_rcButton.bottom;
    // Set last, because OnSize ignores every size that arrives before these rectangles are
    // recorded.
    m_bLaidOut = true;
    ::SetWindowTextA(GetEdit(), m_strText);
    return TRUE;
}

HWND CDebugWndDlg::GetEdit() const
{
    return ::GetDlgItem(m_hWnd, IDC_DEBUG_TEXT);
}

HWND CDebugWndDlg::GetCloseButton() const
{
    return ::GetDlgItem(m_hWnd, IDOK);
}

RECT CDebugWndDlg::ChildRect(HWND hChild) const
{
    RECT rc{};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void CDebugWndDlg::AppendText(const char* pszText)
{
    if (IsWindow()) {
        // The control's text is the one to extend: the user may have edited it.
        HWND hEdit = GetEdit();
        const int nLength = ::GetWindowTextLengthA(hEdit);
        CString strText;
        if (nLength > 0) {
            char* pBuffer = strText.GetBuffer(nLength + 1);
            const int nRead = ::GetWindowTextA(hEdit, pBuffer, nLength + 1);
            // ReleaseBuffer takes the count actually read, in case the text is shorter than the
            // length reported.
            strText.ReleaseBuffer(nRead);
        }
        m_strText = strText + pszText;
        ::SetWindowTextA(hEdit, m_strText);
        // The caret is put at the end and scrolled into view, so the newest text is visible.
        const int nEnd = m_strText.GetLength();
        ::SendMessageA(hEdit, EM_SETSEL, nEnd, nEnd);
        ::SendMessageA(hEdit, EM_SCROLLCARET, 0, 0);
    } else {
        m_strText += pszText;  // the window shows it when it is made
    }
    m_log.Write(pszText);
}

void CDebugWndDlg::ClearText()
{
    m_strText.Empty();
    if (IsWindow())
        ::SetWindowTextA(GetEdit(), "");
}

int CDebugWndDlg::SetLogFile(const char* pszPath, bool bOverwrite)
{
    if (pszPath == nullptr || *pszPath == '\0') {
        m_log.SetEnabled(false);
        return 0;
    }
    m_log.SetEnabled(true);
    int nError = 0;
    m_log.Open(pszPath, bOverwrite, nError);
    return nError;
}

void CDebugWndDlg::ShowDebugWindow(bool bShow)
{
    // The window is made at most once: m_bMakeOnShow is cleared before the attempt, so a failed
    // creation is not tried again, and an owner without a window holds creation back.
    if (bShow && !IsWindow() && m_bMakeOnShow && (m_pOwner == nullptr || m_pOwner->IsWindow())) {
        m_bMakeOnShow = false;
        if (!CreateHidden(m_pOwner))
            AfxMessageBox("Failed to create debug window.");
    }
    if (IsWindow())
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDebugWndDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CDebugWndDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CDebugWndDlg::OnClose()
{
    ShowWindow(SW_HIDE);
}

void CDebugWndDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    HWND hEdit = GetEdit();
    HWND hButton = GetCloseButton();
    if (!m_bLaidOut || hEdit == nullptr || hButton == nullptr)
        return;
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    RECT rcButton = ChildRect(hButton);
    RECT rcEdit = ChildRect(hEdit);
    // The edit-to-button gap is kept as both move, e.g. edit bottom 200 and button top 210 give
    // -10, so after the move the edit still ends 10 above the button.
    const int nGap = rcEdit.bottom - rcButton.top;

    rcButton.bottom = rcClient.bottom - m_nMargin;
    // The button keeps its template height and its left and right edges; only its vertical place
    // changes.
    rcButton.top = rcButton.bottom - (m_rcButton.bottom - m_rcButton.top);
    ::MoveWindow(hButton, rcButton.left, rcButton.top, rcButton.right - rcButton.left,
                 rcButton.bottom - rcButton.top, TRUE);

    rcEdit.right = rcClient.right - m_nMargin;
    rcEdit.bottom = rcButton.top + nGap;
    ::MoveWindow(hEdit, rcEdit.left, rcEdit.top, rcEdit.right - rcEdit.left, rcEdit.bottom - rcEdit.top, TRUE);
}

void CDebugWndDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CDialog::OnGetMinMaxInfo(lpMMI);
    // The minimum tracking size limits how small the user can drag the dialog.
    lpMMI->ptMinTrackSize.x = kMinTrackWidth;
    lpMMI->ptMinTrackSize.y = kMinTrackHeight;
}
