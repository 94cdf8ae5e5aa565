#include "controls/MFCToolTipCtrl.h"

#include "platform/skin/ThemeImages.h"

IMPLEMENT_DYNAMIC(CMFCToolTipCtrl, CToolTipCtrl)

namespace {

constexpr int kMargin = 4;        // between the border and the texts
constexpr int kCornerRadius = 8;  // of rounded corners
constexpr int kSeparatorRoom = 3; // below the separator line

COLORREF Pick(const SkinColours* pTheme, uint32_t SkinColours::*pColour, long clrOwn, int nSysColor)
{
    if (pTheme != nullptr)
        return pTheme->*pColour;
    return clrOwn != -1 ? static_cast<COLORREF>(clrOwn) : ::GetSysColor(nSysColor);
}

// The theme's colour set when the parameters ask for the visual manager's theme and one is loaded.
const SkinColours* ThemeColours(const CMFCToolTipInfo& params)
{
    return params.m_bVislManagerTheme ? GetOffice2007Images().GetColours() : nullptr;
}

}  // namespace

void CMFCToolTipCtrl::SetParams(const CMFCToolTipInfo* pParams)
{
    m_params = pParams != nullptr ? *pParams : CMFCToolTipInfo();
}

BOOL CMFCToolTipCtrl::Create(CWnd* pOwner, CToolTipCtrl** ppHolder)
{
    if (!CToolTipCtrl::Create(pOwner, m_params.m_bBalloonTooltip ? TTS_BALLOON : 0, ppHolder))
        return FALSE;
    if (m_params.m_bDrawDescription)
        SetMaxTipWidth(m_params.m_nMaxDescrWidth);
    // The balloon is the common control's own drawing: it takes the colours from here.
    SendMessage(TTM_SETTIPBKCOLOR, GetFillColour(), 0);
    SendMessage(TTM_SETTIPTEXTCOLOR, GetTextColour(), 0);
    return TRUE;
}

void CMFCToolTipCtrl::SetTexts(const CString& strLabel, const CString& strDescription)
{
    m_strLabel = strLabel;
    m_strDescription = strDescription;
}

COLORREF CMFCToolTipCtrl::GetFillColour() const
{
    return Pick(ThemeColours(m_params), &SkinColours::nMenuFace, m_params.m_clrFill, COLOR_INFOBK);
}

COLORREF CMFCToolTipCtrl::GetTextColour() const
{
    return Pick(ThemeColours(m_params), &SkinColours::nMenuText, m_params.m_clrText, COLOR_INFOTEXT);
}

COLORREF CMFCToolTipCtrl::GetBorderColour() const
{
    return Pick(ThemeColours(m_params), &SkinColours::nHighlight, m_params.m_clrBorder, COLOR_WINDOWFRAME);
}

void CMFCToolTipCtrl::Paint(HDC hDC, const RECT& rcClient)
{
    const int nSaved = ::SaveDC(hDC);
    HBRUSH hFill = ::CreateSolidBrush(GetFillColour());
    HPEN hBorder = ::CreatePen(PS_SOLID, 1, GetBorderColour());
    ::SelectObject(hDC, hFill);
    ::SelectObject(hDC, hBorder);
    if (m_params.m_bRoundedCorners)
        ::RoundRect(hDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom, kCornerRadius, kCornerRadius);
    else
        ::Rectangle(hDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);

    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA logFont{};
    ::GetObjectA(hFont, sizeof logFont, &logFont);
    logFont.lfWeight = m_params.m_bBoldLabel ? FW_BOLD : logFont.lfWeight;
    HFONT hLabelFont = ::CreateFontIndirectA(&logFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetTextColour());
    RECT rcText{rcClient.left + kMargin, rcClient.top + kMargin, rcClient.right - kMargin, rcClient.bottom - kMargin};
    if (m_strDescription.IsEmpty()) {
        ::SelectObject(hDC, hFont);
        ::DrawTextA(hDC, m_strLabel, -1, &rcText, DT_WORDBREAK | DT_NOPREFIX);
    } else {
        // The label over the description, bold and with the separator line when asked for.
        ::SelectObject(hDC, hLabelFont);
        RECT rcLabel = rcText;
        ::DrawTextA(hDC, m_strLabel, -1, &rcLabel, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        ::DrawTextA(hDC, m_strLabel, -1, &rcLabel, DT_SINGLELINE | DT_NOPREFIX);
        rcText.top = rcLabel.bottom + kMargin / 2;
        if (m_params.m_bDrawSeparator) {
            ::MoveToEx(hDC, rcText.left, rcText.top, nullptr);
            ::LineTo(hDC, rcText.right, rcText.top);
            rcText.top += kSeparatorRoom;
        }
        ::SelectObject(hDC, hFont);
        ::DrawTextA(hDC, m_strDescription, -1, &rcText, DT_WORDBREAK | DT_NOPREFIX);
    }
    ::RestoreDC(hDC, nSaved);
    ::DeleteObject(hLabelFont);
    ::DeleteObject(hFill);
    ::DeleteObject(hBorder);
}

BOOL CMFCToolTipCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The common control sizes the balloon by the text's extents in its font and clips the text to
    // that rectangle, but some fonts draw wider than their extents at small sizes (the last letters
    // were cut off): the text may run on into the balloon's margin instead.
    auto* pDraw = reinterpret_cast<NMTTCUSTOMDRAW*>(lParam);
    if (message == WM_NOTIFY && m_params.m_bBalloonTooltip && pDraw->nmcd.hdr.code == NM_CUSTOMDRAW &&
        pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        pDraw->uDrawFlags |= DT_NOCLIP;
        *pResult = CDRF_DODEFAULT;
        return TRUE;
    }
    return CToolTipCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CMFCToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_params.m_bBalloonTooltip)
        return CToolTipCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        Paint(hDC, rc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        Paint(reinterpret_cast<HDC>(wParam), rc);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_WINDOWPOSCHANGING: {
        // The control sizes itself for its title and text; the separator needs a little more.
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(pPos->flags & SWP_NOSIZE) && m_params.m_bDrawSeparator && !m_strDescription.IsEmpty())
            pPos->cy += kSeparatorRoom;
        break;
    }
    case WM_WINDOWPOSCHANGED:
        if (m_params.m_bRoundedCorners) {
            RECT rc;
            ::GetWindowRect(m_hWnd, &rc);
            ::SetWindowRgn(m_hWnd,
                           ::CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, kCornerRadius,
                                                kCornerRadius),
                           FALSE);
        }
        break;
    default:
        break;
    }
    return CToolTipCtrl::WindowProc(message, wParam, lParam);
}
