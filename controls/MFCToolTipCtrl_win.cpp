#include "controls/MFCToolTipCtrl.h"

#include <algorithm>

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

// How far right of its rectangle's left edge the text's ink reaches when DrawText draws it there
// in the DC's font with the format: some fonts draw wider than the extents DrawText lays the text
// out by (by a few pixels at small sizes), which only the drawn pixels tell.
LONG DrawnRight(HDC hDC, const CString& strText, UINT nFormat, const RECT& rcLaidOut)
{
    const LONG nLaidWidth = rcLaidOut.right - rcLaidOut.left;
    const LONG nWidth = nLaidWidth + nLaidWidth / 4 + 16;  // room for the wider drawing
    const LONG nHeight = rcLaidOut.bottom - rcLaidOut.top;
    if (strText.IsEmpty() || nLaidWidth <= 0 || nHeight <= 0)
        return nLaidWidth;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    const HDC hMemDC = ::CreateCompatibleDC(hDC);
    const HBITMAP hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hMemDC == nullptr || hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hMemDC != nullptr)
            ::DeleteDC(hMemDC);
        return nLaidWidth;
    }
    const HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    const HGDIOBJ hOldFont = ::SelectObject(hMemDC, ::GetCurrentObject(hDC, OBJ_FONT));
    ::PatBlt(hMemDC, 0, 0, nWidth, nHeight, WHITENESS);
    ::SetBkMode(hMemDC, TRANSPARENT);
    ::SetTextColor(hMemDC, RGB(0, 0, 0));
    RECT rc{0, 0, nLaidWidth, nHeight};
    ::DrawTextA(hMemDC, strText, -1, &rc, nFormat | DT_NOCLIP);
    ::GdiFlush();
    const auto* pPixels = static_cast<const DWORD*>(pBits);
    LONG nRight = 0;
    for (LONG y = 0; y < nHeight; ++y)
        for (LONG x = nWidth - 1; x >= nRight; --x)
            if ((pPixels[y * nWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
                nRight = x + 1;
                break;
            }
    ::SelectObject(hMemDC, hOldFont);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    return std::max(nRight, nLaidWidth);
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

// The tip's own font: the control's, else the stock GUI font.
HFONT CMFCToolTipCtrl::GetTextFont()
{
    const auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    return hFont != nullptr ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The label's font: the text font, bold when the parameters say so; the caller deletes it.
HFONT CMFCToolTipCtrl::CreateLabelFont(HFONT hTextFont) const
{
    LOGFONTA logFont{};
    ::GetObjectA(hTextFont, sizeof logFont, &logFont);
    logFont.lfWeight = m_params.m_bBoldLabel ? FW_BOLD : logFont.lfWeight;
    return ::CreateFontIndirectA(&logFont);
}

int CMFCToolTipCtrl::GetWrapWidth() const
{
    constexpr int kUnwrapped = 0x7FFF;
    return m_params.m_bDrawDescription && m_params.m_nMaxDescrWidth > 0 ? m_params.m_nMaxDescrWidth : kUnwrapped;
}

SIZE CMFCToolTipCtrl::GetDrawingSize(HDC hDC)
{
    const int nWrap = GetWrapWidth();
    const int nSaved = ::SaveDC(hDC);
    const HFONT hFont = GetTextFont();
    const HFONT hLabelFont = CreateLabelFont(hFont);
    RECT rcLabel{0, 0, nWrap, 0};
    RECT rcDescription{0, 0, 0, 0};
    int nBetween = 0;
    LONG nWidth = 0;
    // Each text's room: laid out as Paint lays it out, as wide as its drawing reaches.
    const auto measure = [&](HFONT hTextFont, const CString& strText, UINT nFormat, RECT& rc) {
        ::SelectObject(hDC, hTextFont);
        ::DrawTextA(hDC, strText, -1, &rc, nFormat | DT_CALCRECT);
        nWidth = std::max(nWidth, DrawnRight(hDC, strText, nFormat, rc));
    };
    if (m_strDescription.IsEmpty()) {
        measure(hFont, m_strLabel, DT_WORDBREAK | DT_NOPREFIX, rcLabel);
    } else {
        measure(hLabelFont, m_strLabel, DT_SINGLELINE | DT_NOPREFIX, rcLabel);
        rcDescription.right = nWrap;
        measure(hFont, m_strDescription, DT_WORDBREAK | DT_NOPREFIX, rcDescription);
        nBetween = kMargin / 2 + (m_params.m_bDrawSeparator ? kSeparatorRoom : 0);
    }
    ::RestoreDC(hDC, nSaved);
    ::DeleteObject(hLabelFont);
    const LONG nHeight = (rcLabel.bottom - rcLabel.top) + nBetween + (rcDescription.bottom - rcDescription.top);
    return {nWidth + 2 * kMargin, nHeight + 2 * kMargin};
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

    const HFONT hFont = GetTextFont();
    const HFONT hLabelFont = CreateLabelFont(hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetTextColour());
    // The texts wrap where GetDrawingSize wrapped them, and their drawing may reach past their
    // extents (the tip was sized for it).
    RECT rcText{rcClient.left + kMargin, rcClient.top + kMargin, rcClient.right - kMargin, rcClient.bottom - kMargin};
    const LONG nWrapRight = std::min<LONG>(rcText.right, rcText.left + GetWrapWidth());
    if (m_strDescription.IsEmpty()) {
        ::SelectObject(hDC, hFont);
        rcText.right = nWrapRight;
        ::DrawTextA(hDC, m_strLabel, -1, &rcText, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
    } else {
        // The label over the description, bold and with the separator line when asked for.
        ::SelectObject(hDC, hLabelFont);
        RECT rcLabel = rcText;
        ::DrawTextA(hDC, m_strLabel, -1, &rcLabel, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        ::DrawTextA(hDC, m_strLabel, -1, &rcLabel, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        rcText.top = rcLabel.bottom + kMargin / 2;
        if (m_params.m_bDrawSeparator) {
            ::MoveToEx(hDC, rcText.left, rcText.top, nullptr);
            ::LineTo(hDC, rcText.right, rcText.top);
            rcText.top += kSeparatorRoom;
        }
        ::SelectObject(hDC, hFont);
        rcText.right = nWrapRight;
        ::DrawTextA(hDC, m_strDescription, -1, &rcText, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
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
        // The control sizes itself for its title and text with margins of its own, narrower than
        // those of the drawing here (the last word went to a line below the tip): the tip is made
        // at least as large as its drawing needs.
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(pPos->flags & SWP_NOSIZE)) {
            const HDC hDC = ::GetDC(m_hWnd);
            const SIZE size = GetDrawingSize(hDC);
            ::ReleaseDC(m_hWnd, hDC);
            RECT rc{0, 0, size.cx, size.cy};
            ::AdjustWindowRectEx(&rc, static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
            pPos->cx = std::max<int>(pPos->cx, rc.right - rc.left);
            pPos->cy = std::max<int>(pPos->cy, rc.bottom - rc.top);
        }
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
