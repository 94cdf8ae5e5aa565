/*
 * Runs a modeless status window with a title, message, optional stock icon, status line, progress
 * meter and optional cancel button. Its texts and flags are stored in members, and reach the
 * controls at once only while the dialog is visible; OnShowing copies them over when it becomes
 * visible. Every layout change goes through GetRects, the StatusDlgLayout helpers and ApplyRects,
 * with screen rectangles throughout. OnInitDialog records the starting meter and icon rectangles
 * and the bottom margin, which later layouts rely on. A timer keeps the window above its owner,
 * and cancelling sets a flag for the running job to poll instead of closing the dialog.
 */
#include "services/LUAStatusDlg.h"

#include <commctrl.h>

#include "resources/StatusDlgIds.h"
#include "util/WindowCentring.h"

IMPLEMENT_DYNAMIC(CKoLUAStatusDlg, CDialog)

namespace {

// An owned window stays above its owner, but under Wine on an X display without a window manager
// the window that takes the keyboard focus (the main window that a click lands on) is raised above
// every other, the windows it owns included, and the system's order of the windows follows it.
// The dialog looks this often whether its owner lies above it, and goes back on top if so.
constexpr UINT_PTR kKeepAboveTimerId = 1;
// The owner's position is checked every 100 ms while the dialog exists.
constexpr UINT kKeepAboveMs = 100;

CRect WindowRectOf(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return CRect(rc.left, rc.top, rc.right, rc.bottom);
}

// Whether hUpper lies above hLower in the order of the windows.
bool IsAbove(HWND hUpper, HWND hLower)
{
    // Walking GW_HWNDPREV from hLower visits every window above it in the z-order, so meeting
    // hUpper proves it lies higher.
    for (HWND hWnd = ::GetWindow(hLower, GW_HWNDPREV); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDPREV)) {
        if (hWnd == hUpper)
            return true;
    }
    return false;
}

LPCSTR StockIconName(int nIcon)
{
    // Codes 16, 32, 48 and 64 map to stock icons; any other code gives null, which hides the icon
    // control.
    switch (nIcon) {
    case 16:
        return IDI_HAND;
    case 32:
        return IDI_QUESTION;
    case 48:
        return IDI_EXCLAMATION;
    case 64:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

}  // namespace

CKoLUAStatusDlg::CKoLUAStatusDlg(int nIconCode) : CDialog(IDD_STATUS_DIALOG), m_nIconCode(nIconCode) {}

BOOL CKoLUAStatusDlg::CreateHidden(CWnd* pOwner)
{
    // The meter needs the progress bar class registered before the template is created.
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&init);
    // The template has no WS_VISIBLE: the window stays hidden until shown.
    return Create(IDD_STATUS_DIALOG, pOwner);
}

BOOL CKoLUAStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetWindowTextA(m_hWnd, m_strTitle);
    ::SetWindowTextA(Item(IDC_STATUS_TEXT), m_strStatusText);
    ::SetWindowTextA(Item(IDC_STATUS_MESSAGE), m_strMessage);
    m_rcInitialMeter = WindowRectOf(Item(IDC_STATUS_METER));
    // The gap below the cancel button, in screen pixels, is kept so adding the button later
    // restores the same margin.
    m_nBottomMargin = WindowRectOf(m_hWnd).bottom - WindowRectOf(Item(IDC_STATUS_CANCEL)).bottom;
    m_rcInitialIcon = WindowRectOf(Item(IDC_STATUS_ICON));
    ApplyIcon();
    SetTimer(kKeepAboveTimerId, kKeepAboveMs);
    if (m_bCancelShown) {
        ::SetWindowTextA(Item(IDC_STATUS_CANCEL), m_strCancelCaption);
        ::ShowWindow(Item(IDC_STATUS_CANCEL), SW_SHOW);
    } else {
        ::ShowWindow(Item(IDC_STATUS_CANCEL), SW_HIDE);
        // The template includes room for the cancel button, so when it starts hidden that space is
        // removed at once.
        CStatusDlgRects rects = GetRects();
        RemoveStatusCancelSpace(rects);
        ApplyRects(rects);
    }
    return FALSE;  // the focus stays where it is
}

void CKoLUAStatusDlg::SetIconCode(int nIconCode)
{
    m_nIconCode = nIconCode;
    ApplyIcon();
}

void CKoLUAStatusDlg::ApplyIcon()
{
    HWND hIcon = Item(IDC_STATUS_ICON);
    if (hIcon == nullptr)
        return;
    const LPCSTR pszName = StockIconName(ResolveStatusIcon(m_nIconCode));
    if (pszName != nullptr) {
        m_hIcon = ::LoadIconA(nullptr, pszName);
        ::SendMessageA(hIcon, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
        ::ShowWindow(hIcon, SW_SHOW);
        return;
    }
    // The message moves into the icon's place at the next layout.
    if (::GetWindowLongA(hIcon, GWL_STYLE) & WS_VISIBLE)
        m_bMessageMoved = false;
    ::ShowWindow(hIcon, SW_HIDE);
}

void CKoLUAStatusDlg::SetTitle(const CString& strTitle)
{
    if (strTitle == m_strTitle)
        return;
    m_strTitle = strTitle;
    if (IsShowing())
        ::SetWindowTextA(m_hWnd, m_strTitle);
}

void CKoLUAStatusDlg::SetMessage(const CString& strMessage)
{
    if (strMessage == m_strMessage)
        return;
    m_strMessage = strMessage;
    if (!IsShowing())
        return;
    ::SetWindowTextA(Item(IDC_STATUS_MESSAGE), m_strMessage);
    if (m_bAutoSize)
        RecalcLayout();
    ::UpdateWindow(Item(IDC_STATUS_MESSAGE));
}

void CKoLUAStatusDlg::SetStatusText(const CString& strText)
{
    if (strText == m_strStatusText)
        return;
    m_strStatusText = strText;
    if (!IsShowing())
        return;
    ::SetWindowTextA(Item(IDC_STATUS_TEXT), m_strStatusText);
    if (m_bAutoSize)
        RecalcLayout();
    ::UpdateWindow(Item(IDC_STATUS_TEXT));
}

void CKoLUAStatusDlg::SetMeterRange(int nLow, int nHigh)
{
    ::SendMessageA(Item(IDC_STATUS_METER), PBM_SETRANGE32, static_cast<WPARAM>(nLow), static_cast<LPARAM>(nHigh));
}

void CKoLUAStatusDlg::SetMeterPos(int nPos)
{
    HWND hMeter = Item(IDC_STATUS_METER);
    ::SendMessageA(hMeter, PBM_SETPOS, static_cast<WPARAM>(nPos), 0);
    PBRANGE range{};
    ::SendMessageA(hMeter, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    // At the low end the meter is erased and repainted immediately, so a reset shows without
    // waiting for a paint.
    if (nPos == range.iLow) {
        ::InvalidateRect(hMeter, nullptr, TRUE);
        ::UpdateWindow(hMeter);
    }
}

int CKoLUAStatusDlg::GetMeterPos() const
{
    return static_cast<int>(::SendMessageA(Item(IDC_STATUS_METER), PBM_GETPOS, 0, 0));
}

void CKoLUAStatusDlg::ShowMeter(bool bShow)
{
    HWND hMeter = Item(IDC_STATUS_METER);
    if (IsShowing())
        ::ShowWindow(hMeter, bShow ? SW_SHOW : SW_HIDE);
    // Space is added or removed only on a real change, so repeated calls cannot grow or shrink the
    // dialog twice.
    if (bShow != m_bMeterShown) {
        CStatusDlgRects rects = GetRects();
        if (bShow)
            AddStatusMeterSpace(rects, m_bCancelShown);
        else
            RemoveStatusMeterSpace(rects, m_bCancelShown);
        ApplyRects(rects);
        m_bMeterShown = bShow;
        if (m_bAutoSize)
            RecalcLayout();
        if (bShow)
            Invalidate();
    }
}

void CKoLUAStatusDlg::ShowCancelButton(bool bShow, const CString& strCaption)
{
    HWND hButton = Item(IDC_STATUS_CANCEL);
    if (!bShow) {
        if (IsShowing())
            ::ShowWindow(hButton, SW_HIDE);
        if (m_bCancelShown) {
            CStatusDlgRects rects = GetRects();
            RemoveStatusCancelSpace(rects);
            ApplyRects(rects);
            m_bCancelShown = false;
            if (m_bAutoSize)
                RecalcLayout();
        }
        return;
    }
    // The caption is stored even when the button already shows, so a new caption takes effect.
    m_strCancelCaption = strCaption;
    if (IsShowing()) {
        ::ShowWindow(hButton, SW_SHOW);
        ::SetWindowTextA(hButton, m_strCancelCaption);
    }
    if (!m_bCancelShown) {
        AddCancelSpace();
        m_bCancelShown = true;
        if (m_bAutoSize)
            RecalcLayout();
        Invalidate();
    }
}

void CKoLUAStatusDlg::AddCancelSpace()
{
    CStatusDlgRects rects = GetRects();
    // The caption is measured in the status text's font, with 5 pixels added for margin.
    const int nCaptionWidth = MeasureIn(Item(IDC_STATUS_TEXT), m_strCancelCaption).cx + 5;
    AddStatusCancelSpace(rects, m_nBottomMargin, nCaptionWidth);
    ApplyRects(rects);
}

void CKoLUAStatusDlg::CentreOn(HWND hWnd)
{
    CentreWindowOn(m_hWnd, hWnd);
}

CStatusDlgRects CKoLUAStatusDlg::GetRects() const
{
    CStatusDlgRects rects;
    rects.rcDialog = WindowRectOf(m_hWnd);
    rects.rcStatus = WindowRectOf(Item(IDC_STATUS_TEXT));
    rects.rcMessage = WindowRectOf(Item(IDC_STATUS_MESSAGE));
    rects.rcIcon = WindowRectOf(Item(IDC_STATUS_ICON));
    rects.rcMeter = WindowRectOf(Item(IDC_STATUS_METER));
    rects.rcCancel = WindowRectOf(Item(IDC_STATUS_CANCEL));
    return rects;
}

void CKoLUAStatusDlg::ApplyRects(const CStatusDlgRects& rects)
{
    const CStatusDlgRects current = GetRects();
    // Rectangles are in screen coordinates; only the top-left is converted to client coordinates,
    // and the size is taken from the rectangle itself.
    const auto move = [this](int nID, const CRect& rcNow, const CRect& rcNew) {
        if (rcNow.left == rcNew.left && rcNow.top == rcNew.top && rcNow.right == rcNew.right &&
            rcNow.bottom == rcNew.bottom)
            return;
        POINT topLeft{rcNew.left, rcNew.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        ::MoveWindow(Item(nID), topLeft.x, topLeft.y, rcNew.Width(), rcNew.Height(), TRUE);
    };
    move(IDC_STATUS_TEXT, current.rcStatus, rects.rcStatus);
    move(IDC_STATUS_MESSAGE, current.rcMessage, rects.rcMessage);
    move(IDC_STATUS_ICON, current.rcIcon, rects.rcIcon);
    move(IDC_STATUS_METER, current.rcMeter, rects.rcMeter);
    move(IDC_STATUS_CANCEL, current.rcCancel, rects.rcCancel);
    // Only the dialog's size follows the rectangles; its position on screen never changes here.
    if (rects.rcDialog.Width() != current.rcDialog.Width() || rects.rcDialog.Height() != current.rcDialog.Height())
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rects.rcDialog.Width(), rects.rcDialog.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CSize CKoLUAStatusDlg::MeasureIn(HWND hControl, const CString& strText) const
{
    HDC hDC = ::GetDC(hControl);
    // Without a device context the size is zero.
    if (hDC == nullptr)
        return CSize();
    HGDIOBJ hOldFont = nullptr;
    if (HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(hControl, WM_GETFONT, 0, 0)))
        hOldFont = ::SelectObject(hDC, hFont);
    SIZE size{};
    ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(hControl, hDC);
    return CSize(size.cx, size.cy);
}

void CKoLUAStatusDlg::RecalcLayout()
{
    HWND hStatus = Item(IDC_STATUS_TEXT);
    HWND hMessage = Item(IDC_STATUS_MESSAGE);
    if (hStatus == nullptr || hMessage == nullptr)
        return;
    CStatusDlgLayoutInput input;
    input.rects = GetRects();
    input.nInitialMeterWidth = m_rcInitialMeter.Width();
    input.nInitialIconWidth = m_rcInitialIcon.Width();
    input.statusText = MeasureStatusText(m_strStatusText, [&](const CString& strLine) { return MeasureIn(hStatus, strLine); });
    input.messageText = MeasureStatusText(m_strMessage, [&](const CString& strLine) { return MeasureIn(hMessage, strLine); });
    // The height of a single bar character sets the smallest line height used in the layout.
    input.nMinLineHeight = MeasureIn(hStatus, "|").cy;
    input.nIconCode = m_nIconCode;
    input.bMessageMoved = m_bMessageMoved;
    const CStatusDlgLayoutResult result = LayOutStatusDlg(input);
    ApplyRects(result.rects);
    // The flag is kept for the next layout so the message is not moved into the icon's place
    // twice.
    m_bMessageMoved = result.bMessageMoved;
    ::UpdateWindow(Item(IDC_STATUS_METER));
}

void CKoLUAStatusDlg::OnShowing()
{
    // Texts and settings given while the dialog was hidden reach the controls now.
    ::SetWindowTextA(m_hWnd, m_strTitle);
    ::SetWindowTextA(Item(IDC_STATUS_TEXT), m_strStatusText);
    ::SetWindowTextA(Item(IDC_STATUS_MESSAGE), m_strMessage);
    ::SetWindowTextA(Item(IDC_STATUS_CANCEL), m_strCancelCaption);
    ::ShowWindow(Item(IDC_STATUS_CANCEL), m_bCancelShown ? SW_SHOW : SW_HIDE);
    ::ShowWindow(Item(IDC_STATUS_METER), m_bMeterShown ? SW_SHOW : SW_HIDE);
}

void CKoLUAStatusDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kKeepAboveTimerId) {
        // Other timers go to the base class unchanged.
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Back above its owner, with the cancel button the user needs, without taking the focus.
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    // Only a visible dialog is raised, and only when its owner really lies above it, so the timer
    // does not keep reordering windows.
    if (hOwner != nullptr && IsShowing() && IsAbove(hOwner, m_hWnd))
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CKoLUAStatusDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STATUS_CANCEL && HIWORD(wParam) == BN_CLICKED) {
        m_bCancelled = true;  // the dialog stays; the job that asks stops
        return TRUE;
    }
    if (LOWORD(wParam) == IDOK)
        return TRUE;  // Enter does not end the dialog: nothing would bring it back
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CKoLUAStatusDlg::PreTranslateMessage(MSG* pMsg)
{
    // Only Escape aimed at the dialog or one of its controls is handled; Escape elsewhere is left
    // alone.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        if (!m_bCancelShown)
            return TRUE;
        m_bCancelled = true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CKoLUAStatusDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stored texts are copied to the controls before the default handling shows the window, so it
    // never appears with old text.
    if (message == WM_SHOWWINDOW && wParam != FALSE)
        OnShowing();
    return CDialog::WindowProc(message, wParam, lParam);
}
