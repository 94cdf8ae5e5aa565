// The grid's title tip.
#include "controls/TitleTip_win.h"

#include "platform/classlib/wintypes.h"
#include "platform/classlib/winapp.h"

namespace {

constexpr char kTitleTipClass[] = "ZTitleTip";
// The high byte is never set in an RGB colour, so this value marks "use the system's tip colour"
// in Show and OnPaint.
constexpr COLORREF kDefaultColour = 0xFF000000;

void RegisterTitleTipClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wc{};
    // Every tip's constructor calls this; once the class exists for the instance, later calls
    // return here.
    if (::GetClassInfoA(hInstance, kTitleTipClass, &wc))
        return;
    // With CS_SAVEBITS the system keeps the pixels under the popup, so hiding it can restore the
    // grid without repainting it.
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // The system-colour index plus one is the Windows form of a class background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1));
    wc.lpszClassName = kTitleTipClass;
    ::RegisterClassA(&wc);
}

}  // namespace

// The double-click time is read once; PreTranslateMessage builds double clicks from it.
CTitleTip::CTitleTip() : m_dwDblClickMsecs(::GetDoubleClickTime())
{
    RegisterTitleTipClass();
}

CTitleTip::~CTitleTip()
{
    DestroyWindow();
}

BOOL CTitleTip::Create(CWnd* pParentWnd)
{
    if (m_bCreated)
        return TRUE;
    m_pParentWnd = pParentWnd;
    // The popup has no parent window; the tool-window and topmost styles keep it off the taskbar
    // and above the grid.
    m_bCreated = CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTitleTipClass, nullptr, WS_POPUP | WS_BORDER,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr) != FALSE;
    return m_bCreated;
}

BOOL CTitleTip::DestroyWindow()
{
    // Cleared before the window goes, so that Create builds the popup again on the next Show.
    m_bCreated = false;
    return CWnd::DestroyWindow();
}

void CTitleTip::Show(const CRect& rectTitle, const char* pszTitleText, const CRect* pHoverRect,
                     const LOGFONTA* pLogFont, COLORREF crText, COLORREF crBack)
{
    if (!IsWindow())
        Create(m_pParentWnd);
    // A tip that is already visible stays until Hide; a second Show does not move it.
    if (!IsWindow() || m_pParentWnd == nullptr || !m_pParentWnd->IsWindow() || rectTitle.IsRectEmpty() ||
        ::IsWindowVisible(m_hWnd))
        return;

    // Kept in screen coordinates: the tip moves before the pointer is tested against it.
    RECT rcHover = ToRECT(pHoverRect != nullptr ? *pHoverRect : rectTitle);
    // One pixel is added on the right and bottom because PtInRect leaves out those edges; for a
    // rectangle from 0 to 100, the point at x = 100 then still counts as inside.
    ++rcHover.right;
    ++rcHover.bottom;
    ::MapWindowPoints(m_pParentWnd->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rcHover), 2);
    m_rectHover = FromRECT(rcHover);

    // Another application is active: no tip over its windows.
    if (::GetFocus() == nullptr)
        return;

    RECT rcScreen = ToRECT(rectTitle);
    ::MapWindowPoints(m_pParentWnd->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rcScreen), 2);

    CString strText(" ");
    strText += pszTitleText != nullptr ? pszTitleText : "";
    strText += " ";

    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return;
    HFONT hFont = pLogFont != nullptr ? ::CreateFontIndirectA(pLogFont) : nullptr;
    HFONT hUseFont = hFont != nullptr
                         ? hFont
                         : reinterpret_cast<HFONT>(m_pParentWnd->SendMessage(WM_GETFONT));
    HGDIOBJ hOldFont = hUseFont != nullptr ? ::SelectObject(hDC, hUseFont) : nullptr;

    SIZE size{};
    ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
    TEXTMETRICA tm{};
    ::GetTextMetricsA(hDC, &tm);
    // The overhang adds the extra width of italic or synthesized text, so the last character is
    // not cut off.
    const int nWidth = size.cx + tm.tmOverhang;
    const int nHeight = rcScreen.bottom - rcScreen.top;

    // The tip appears only when the text does not fit; a cell 80 pixels wide with text 120 wide
    // gets a tip 120 wide at the cell's top left, as tall as the cell.
    if (rcScreen.right - rcScreen.left < nWidth) {
        m_strText = strText;
        m_crText = crText;
        m_crBack = crBack;
        // The font is kept as its description and made again in OnPaint, because the font made
        // here is deleted before Show returns.
        m_bOwnFont = pLogFont != nullptr;
        if (m_bOwnFont)
            m_logFont = *pLogFont;
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, rcScreen.left, rcScreen.top, nWidth, nHeight,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
        ::SetCapture(m_hWnd);
    }

    // The old font goes back into the DC before the new one is deleted, so the DC never holds a
    // deleted font.
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    if (hFont != nullptr)
        ::DeleteObject(hFont);
    ::ReleaseDC(m_hWnd, hDC);
}

void CTitleTip::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (hDC == nullptr)
        return;
    RECT rcClient{};
    ::GetClientRect(m_hWnd, &rcClient);
    // ExtTextOutA with ETO_OPAQUE and no text fills the rectangle in the background colour.
    if (m_crBack != kDefaultColour) {
        ::SetBkColor(hDC, m_crBack);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rcClient, nullptr, 0, nullptr);
    } else {
        ::FillRect(hDC, &rcClient, ::GetSysColorBrush(COLOR_INFOBK));
    }
    HFONT hFont = m_bOwnFont ? ::CreateFontIndirectA(&m_logFont) : nullptr;
    HFONT hUseFont = hFont != nullptr ? hFont
                     : m_pParentWnd != nullptr ? reinterpret_cast<HFONT>(m_pParentWnd->SendMessage(WM_GETFONT))
                                               : nullptr;
    HGDIOBJ hOldFont = hUseFont != nullptr ? ::SelectObject(hDC, hUseFont) : nullptr;
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, m_crText != kDefaultColour ? m_crText : ::GetSysColor(COLOR_INFOTEXT));
    ::TextOutA(hDC, 0, 0, m_strText, m_strText.GetLength());
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    if (hFont != nullptr)
        ::DeleteObject(hFont);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CTitleTip::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint fills the whole tip
}

void CTitleTip::Hide()
{
    if (!IsWindow())
        return;
    // Capture is released only when the tip holds it, so that another window's capture is left
    // alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::ShowWindow(m_hWnd, SW_HIDE);
}

void CTitleTip::ForwardMouse(UINT message, UINT nonClientMessage, WPARAM wParam, POINT ptScreen)
{
    // Over the tip itself, the point goes to the parent, because the tip covers the cell.
    HWND hWnd = ::WindowFromPoint(ptScreen);
    if (hWnd == m_hWnd && m_pParentWnd != nullptr)
        hWnd = m_pParentWnd->GetSafeHwnd();
    if (hWnd == nullptr)
        return;
    // WM_NCHITTEST takes screen coordinates; the result decides between the client form and the
    // non-client form of the message.
    const LRESULT nHitTest = ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (nHitTest == HTCLIENT) {
        POINT pt = ptScreen;
        ::ScreenToClient(hWnd, &pt);
        ::PostMessageA(hWnd, message, wParam, MAKELPARAM(pt.x, pt.y));
    } else {
        ::PostMessageA(hWnd, nonClientMessage, static_cast<WPARAM>(nHitTest), MAKELPARAM(ptScreen.x, ptScreen.y));
    }
}

void CTitleTip::OnMouseMove(UINT nFlags, CPoint point)
{
    POINT pt = ToPOINT(point);
    ::ClientToScreen(m_hWnd, &pt);
    // Show captured the mouse, so moves arrive here even outside the tip; inside the hover
    // rectangle nothing changes.
    if (m_rectHover.PtInRect(CPoint(pt.x, pt.y)))
        return;
    Hide();
    ForwardMouse(WM_MOUSEMOVE, WM_NCMOUSEMOVE, nFlags, pt);
}

BOOL CTitleTip::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Keys go to the grid as posted messages, so keyboard input still reaches it while the tip
        // is shown.
        Hide();
        if (m_pParentWnd != nullptr)
            m_pParentWnd->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        UINT message = pMsg->message;
        UINT nonClient = message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                         : message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                     : WM_NCMBUTTONDOWN;
        if (message == WM_LBUTTONDOWN) {
            const DWORD dwNow = ::GetTickCount();
            // The popup cannot see a second click, because it hides after each one, so a double
            // click is built here: a last press at 1000 ms and a new one at 1300 ms with a time of
            // 500 ms gives WM_LBUTTONDBLCLK. Unsigned subtraction stays right when the tick count
            // wraps, and -1 marks that there was no earlier press.
            if (m_dwLastLButtonDown != static_cast<DWORD>(-1) && dwNow - m_dwLastLButtonDown < m_dwDblClickMsecs) {
                message = WM_LBUTTONDBLCLK;
                nonClient = WM_NCLBUTTONDBLCLK;
            }
            m_dwLastLButtonDown = dwNow;
        }
        // The click's coordinates are in the client area of the window the message was sent to, so
        // they are converted from that window.
        POINT pt = ToPOINT(PointFromLParam(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        Hide();
        ForwardMouse(message, nonClient, pMsg->wParam, pt);
        return TRUE;
    }
    default:
        break;
    }
    // Without focus in this thread, another application is active and the tip hides and takes the
    // message.
    if (::GetFocus() == nullptr) {
        Hide();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
