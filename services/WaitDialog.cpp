/*
 * Shows the timed message box: ShowTimedMessage fills CISWaitDialog's fields, creates it modeless,
 * centres and shows it, waits with messages flowing, then destroys it. During OnInitDialog the
 * dialog sizes itself: MeasureText gives the label rectangle the text needs, the dialog and the
 * label shrink or grow by the difference, and the icon's width is removed when no icon shows.
 */
#include "services/WaitDialog.h"

#include <algorithm>

#include "platform/classlib/winapp.h"
#include "resources/StockDialogIds.h"
#include "services/DialogOwner.h"
#include "services/MessageWait.h"
#include "services/StockDialogIcon.h"
#include "util/KoFontMeasure.h"
#include "util/WindowCentring.h"

namespace {

RECT ScreenRect(HWND hWnd)
{
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

}  // namespace

CISWaitDialog::CISWaitDialog(CWnd* pParent) : CDialog(IDD_WAIT_DIALOG, pParent) {}

RECT CISWaitDialog::MeasureText(const RECT& label) const
{
    // The line with the most characters, the first of equal ones.
    int nLines = 0;
    CString strLongest;
    // "a\r\nbb\r\n" gives three lines, "a", "bb" and an empty one, so a trailing CR LF adds a line
    // of height. Ties keep the first line because the test is a strict greater-than.
    for (int nStart = 0;;) {
        const int nEnd = m_strText.Find("\r\n", nStart);
        const CString strLine = nEnd < 0 ? m_strText.Mid(nStart) : m_strText.Mid(nStart, nEnd - nStart);
        ++nLines;
        if (strLine.GetLength() > strLongest.GetLength())
            strLongest = strLine;
        if (nEnd < 0)
            break;
        nStart = nEnd + 2;
    }
    RECT needed = label;
    SIZE extent{};
    int nLineHeight = 0;
    // When measuring fails, the label's own rectangle comes back unchanged.
    if (!MeasureWindowText(m_hWnd, reinterpret_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)), strLongest,
                           extent, nLineHeight))
        return needed;
    needed.right = needed.left + extent.cx + 5;
    needed.bottom = needed.top + nLineHeight * nLines;
    return needed;
}

BOOL CISWaitDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    const HWND hText = ::GetDlgItem(m_hWnd, IDC_WAIT_TEXT);
    const HWND hIcon = ::GetDlgItem(m_hWnd, IDC_WAIT_ICON);
    RECT label = ScreenRect(hText);
    const RECT icon = ScreenRect(hIcon);
    const RECT needed = MeasureText(label);
    // A positive dx shrinks and a negative one grows: a label 200 wide whose text needs 120 + 5
    // gives dx = 75, and the dialog narrows by 75.
    const int dx = (label.right - label.left) - (needed.right - needed.left);
    // The needed height is at least the icon's: a label 40 high, one line of 13 and an icon 32
    // high give dy = 40 - 32 = 8.
    const int dy = (label.bottom - label.top) - std::max(needed.bottom - needed.top, icon.bottom - icon.top);

    RECT box = ScreenRect(m_hWnd);
    box.right -= dx;
    box.bottom -= dy;
    label.right -= dx;
    label.bottom -= dy;
    // The dialog moves in screen coordinates; the label is mapped into the dialog's client
    // coordinates before it moves, and it is shifted left by nShift.
    int nShift = 0;
    if (!ShowStockDialogIcon(hIcon, m_nIconStyle)) {
        // Without an icon the text takes its place and the box narrows by as much.
        ::ShowWindow(hIcon, SW_HIDE);
        // The label later moves left by this width, so it takes the icon's place.
        nShift = icon.right - icon.left;
        box.right -= nShift;
    }
    ::MoveWindow(m_hWnd, box.left, box.top, box.right - box.left, box.bottom - box.top, FALSE);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&label), 2);
    ::MoveWindow(hText, label.left - nShift, label.top, label.right - label.left, label.bottom - label.top, FALSE);
    ::SetWindowTextA(hText, m_strText);
    // Returning TRUE lets the system give the focus to the first control.
    return TRUE;
}

void ShowTimedMessage(const CString& strTitle, const CString& strText, double dMilliseconds, int nIcon)
{
    // The box lives on the stack, so its window is destroyed before the function returns.
    CISWaitDialog box(GetDialogOwnerWindow());
    box.m_nIconStyle = nIcon;
    box.m_strText = strText;
    box.m_strTitle = strTitle;
    if (box.Create(IDD_WAIT_DIALOG, GetDialogOwnerWindow())) {
        if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->IsWindow())
            CentreWindowOn(box.GetSafeHwnd(), pMain->GetSafeHwnd());
        box.ShowWindow(SW_SHOW);
        box.UpdateWindow();
    }
    WaitWithMessages(dMilliseconds, PumpRule::DropClicks);
    // The check covers a box that was never created or whose window is already gone.
    if (box.IsWindow())
        box.DestroyWindow();
}
