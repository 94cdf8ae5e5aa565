// The self-painted progress bar.
#include "controls/KoProgressCtrl.h"

#include <windows.h>

#include <commctrl.h>

#include "controls/KoProgressLayout.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wintypes.h"
#include "util/DIBSMemDC.h"
#include "util/GradientFill.h"
#include "util/KoFontMeasure.h"

// The progress class exists only after InitCommonControlsEx has loaded it with ICC_PROGRESS_CLASS,
// so that call comes first. The window is then created with an empty title.
BOOL CKoProgressCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&init);
    return CreateControl(PROGRESS_CLASSA, "", dwStyle, rect, pParent, pPool);
}

// The position lives in the common control, not in this object, so each call asks the window.
int CKoProgressCtrl::GetPos() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0));
}

void CKoProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // With wParam TRUE the message's return value would be the lower bound. Only the PBRANGE it
    // fills is used, which gives both bounds.
    PBRANGE range{};
    ::SendMessageA(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

void CKoProgressCtrl::SetPos(int nPosition)
{
    // PBM_SETPOS answers the previous position, which tells apart a call that changes nothing.
    const auto nOld = static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPosition)));
    int nLower = 0;
    int nUpper = 0;
    // Example: range 0..100 and old position 40. SetPos(100) differs from 40 and equals the upper
    // bound, so the whole window is invalidated, erased and painted before the call returns. A
    // second SetPos(100) gets 100 back as the old position and repaints nothing. Any other
    // position is left to the control's own repaint.
    GetRange(nLower, nUpper);
    // A full bar shows at once (a block bar ends with a narrower block there).
    if (nPosition != nOld && nPosition == nUpper)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The band of the old text must be taken before m_strText changes, or the old glyphs would stay on
// screen. Example: going from "50%" to "" unions the old band with an empty rectangle, so only the
// old band is repainted.
void CKoProgressCtrl::ShowText(const CString& strText)
{
    if (strText == m_strText)
        return;
    if (!m_bCustomDraw) {
        m_strText = strText;
        return;
    }
    CRect rectChanged = TextBand(m_strText);
    m_strText = strText;
    rectChanged.UnionRect(rectChanged, TextBand(m_strText));
    // Painted over whole by the paint: nothing to erase.
    const RECT area = ToRECT(rectChanged);
    ::RedrawWindow(m_hWnd, &area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Without custom drawing, Default lets the common control paint itself. Otherwise the background,
// the filled part and the text are drawn in that order on the memory surface.
void CKoProgressCtrl::OnPaint()
{
    if (!m_bCustomDraw) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CDIBSMemDC surface(&dc, nullptr, &m_surface);
    CRect rectClient;
    GetClientRect(&rectClient);
    int nLower = 0;
    int nUpper = 0;
    GetRange(nLower, nUpper);
    // Example: range 0..200 and position 50 give 0.25.
    const double dFraction = ProgressFraction(GetPos(), nLower, nUpper);
    const LONG nStyle = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    // The style is read at each paint, so a change of PBS_VERTICAL or PBS_SMOOTH shows at the next
    // paint.
    const bool bVertical = (nStyle & PBS_VERTICAL) != 0;
    if (bVertical)
        PaintVertical(&surface, rectClient, dFraction, (nStyle & PBS_SMOOTH) != 0);
    else
        PaintHorizontal(&surface, rectClient, dFraction, (nStyle & PBS_SMOOTH) != 0);
    if (!m_strText.IsEmpty())
        PaintText(&surface, rectClient, bVertical);
}  // the surface copies the picture to the window

void CKoProgressCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    FireControlEvent("On Click");
    CKoControlWnd::OnLButtonUp(nFlags, point);
}

// Without the gradient the piece is one solid fill. With it, the thickness is split into three
// stripes: the bar colour fading to the background, a solid band, and the background fading back.
// Example: a horizontal piece 20 high, not a last block, gets halves of 8 and a band of 4, so rows
// 0-7, 8-11 and 12-19.
void CKoProgressCtrl::FillPiece(CDC* pDC, const CRect& rect, bool bVertical, bool bLastBlock) const
{
    if (!m_bGradient) {
        pDC->FillSolidRect(rect, m_crBar);
        return;
    }
    // Across the thickness: the height of a horizontal bar, the width of a vertical one.
    const int nThickness = bVertical ? rect.Width() : rect.Height();
    const ProgressShading shading = ProgressShadingAcross(nThickness, bLastBlock);
    const COLORREF crBackground = GetBackgroundColor();
    // nAt walks across the thickness. Each call of part returns the next stripe and advances nAt,
    // so the three calls below must stay in this order.
    int nAt = bVertical ? rect.left : rect.top;
    const auto part = [&](int nLength) {
        const CRect piece = bVertical ? CRect(nAt, rect.top, nAt + nLength, rect.bottom)
                                      : CRect(rect.left, nAt, rect.right, nAt + nLength);
        nAt += nLength;
        return piece;
    };
    const auto gradient = bVertical ? FillGradientHorizontal : FillGradientVertical;
    gradient(m_crBar, crBackground, part(shading.nHalf), pDC);
    pDC->FillSolidRect(part(shading.nBand), m_crBar);
    gradient(crBackground, m_crBar, part(shading.nHalf), pDC);
}

// Example: width 200 and fraction 0.25 give nFilled 50, with truncation toward zero. A smooth bar
// clears x 50..200 and fills 0..50.
void CKoProgressCtrl::PaintHorizontal(CDC* pDC, const CRect& c, double dFraction, bool bSmooth) const
{
    const int nFilled = static_cast<int>(dFraction * c.Width());
    if (bSmooth) {
        pDC->FillSolidRect(CRect(c.left + nFilled, c.top, c.right, c.bottom), GetBackgroundColor());
        if (nFilled > 0)
            FillPiece(pDC, CRect(c.left, c.top, c.left + nFilled, c.bottom), false, false);
        return;
    }
    pDC->FillSolidRect(c, GetBackgroundColor());
    // Block positions come from the start edge, which is 0 in a client rectangle. Example: height
    // 18 without the gradient gives nBlock 12 and a stride of 14. nFilled 50 gives 3 blocks
    // starting at 1, 15 and 29, so the run 1..41 is filled once. The gaps 13..15 and 27..29 are
    // then cleared again.
    const ProgressBlocks blocks = ProgressBlockRow(nFilled, c.Height(), m_bGradient);
    // Every block looks the same across the bar: the run of blocks is filled once and the gaps
    // between them cleared again.
    if (blocks.nCount > 0) {
        FillPiece(pDC, CRect(blocks.Start(0), c.top, blocks.Start(blocks.nCount - 1) + blocks.nBlock, c.bottom), false,
                  false);
        for (int k = 1; k < blocks.nCount; ++k)
            pDC->FillSolidRect(CRect(blocks.Start(k) - 2, c.top, blocks.Start(k), c.bottom), GetBackgroundColor());
    }
    // A full bar fills the rest of its length with a last, narrower block.
    const int nRestStart = blocks.Start(blocks.nCount - 1) + blocks.nBlock + 2;
    // Example: width 200, height 18, full. That gives 14 blocks, the last at 183..195, so the rest
    // runs from 197 to 199. The last-block shading puts no solid band across it.
    if (dFraction == 1.0 && blocks.nCount > 0 && nRestStart < c.right - 1)
        FillPiece(pDC, CRect(nRestStart, c.top, c.right - 1, c.bottom), false, true);
}

// The same layout as the horizontal bar, but measured up from the bottom edge. Example: height
// 100, width 15 and fraction 0.5 give nBlock 10 and nFilled 50, so 4 blocks. Block 0 covers
// 89..99, block 1 covers 77..87, and the gap 87..89 is cleared.
void CKoProgressCtrl::PaintVertical(CDC* pDC, const CRect& c, double dFraction, bool bSmooth) const
{
    const int nFilled = static_cast<int>(dFraction * c.Height());
    if (bSmooth) {
        pDC->FillSolidRect(CRect(c.left, c.top, c.right, c.bottom - nFilled), GetBackgroundColor());
        if (nFilled > 0)
            FillPiece(pDC, CRect(c.left, c.bottom - nFilled, c.right, c.bottom), true, false);
        return;
    }
    pDC->FillSolidRect(c, GetBackgroundColor());
    const ProgressBlocks blocks = ProgressBlockRow(nFilled, c.Width(), m_bGradient);
    const auto blockTop = [&](int k) { return c.bottom - blocks.Start(k) - blocks.nBlock; };
    if (blocks.nCount > 0) {
        FillPiece(pDC, CRect(c.left, blockTop(blocks.nCount - 1), c.right, blockTop(0) + blocks.nBlock), true, false);
        for (int k = 1; k < blocks.nCount; ++k)
            pDC->FillSolidRect(CRect(c.left, blockTop(k) + blocks.nBlock, c.right, blockTop(k) + blocks.nBlock + 2),
                               GetBackgroundColor());
    }
    // On a full bar the rest reaches from one below the top edge down to 2 above the topmost
    // block.
    const int nRestEnd = blockTop(blocks.nCount - 1) - 2;
    if (dFraction == 1.0 && blocks.nCount > 0 && c.top + 1 < nRestEnd)
        FillPiece(pDC, CRect(c.left, c.top + 1, c.right, nRestEnd), true, false);
}

// Reads the live style, so it agrees with what OnPaint decided from the same bit.
bool CKoProgressCtrl::IsVertical() const
{
    return (::GetWindowLongA(m_hWnd, GWL_STYLE) & PBS_VERTICAL) != 0;
}

// Without a font of its own, the bar uses the stock DEFAULT_GUI_FONT. For a vertical bar,
// escapement and orientation of 900 tenths of a degree turn the text a quarter turn, so it runs
// upward. The turned copy is built from the font in use at the first call that succeeds, and is
// not rebuilt after that.
HGDIOBJ CKoProgressCtrl::TextFont()
{
    HGDIOBJ hOwnFont = GetOwnerFont().GetSafeHandle();
    if (hOwnFont == nullptr)
        hOwnFont = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!IsVertical())
        return hOwnFont;
    if (m_turnedFont.GetSafeHandle() == nullptr) {
        LOGFONTA logFont{};
        ::GetObjectA(hOwnFont, sizeof(logFont), &logFont);
        logFont.lfEscapement = logFont.lfOrientation = 900;
        m_turnedFont.m_hObject = ::CreateFontIndirectA(&logFont);
    }
    // If CreateFontIndirectA failed, the unturned font is used, and the next call tries again
    // because the handle is still null.
    return m_turnedFont.GetSafeHandle() != nullptr ? m_turnedFont.GetSafeHandle() : hOwnFont;
}

// Empty text gives an empty rectangle, so ShowText then repaints only the other text's band.
CRect CKoProgressCtrl::TextBand(const CString& strText)
{
    if (strText.IsEmpty())
        return CRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    SIZE extent{};
    int nLineHeight = 0;
    // Without a device context to measure on, the whole bar.
    if (!MeasureWindowText(m_hWnd, TextFont(), strText, extent, nLineHeight))
        return rectClient;
    // Centred along the bar; an italic or smoothed glyph may reach beyond its advance.
    const int nHalf = extent.cx / 2 + nLineHeight / 2 + 2;
    // Example: text 40 wide with a line height of 16 gives nHalf 20 + 8 + 2 = 30. On a horizontal
    // bar 200 wide, the band is x 70..130 over the full height.
    const int nCentreX = (rectClient.left + rectClient.right) / 2;
    const int nCentreY = (rectClient.top + rectClient.bottom) / 2;
    CRect band = IsVertical() ? CRect(rectClient.left, nCentreY - nHalf, rectClient.right, nCentreY + nHalf)
                              : CRect(nCentreX - nHalf, rectClient.top, nCentreX + nHalf, rectClient.bottom);
    // Clipped so that a long text never yields a band outside the bar.
    band.IntersectRect(band, rectClient);
    return band;
}

// The transparent mode lets the bar show between the glyphs. The old mode and font are put back so
// the device context is left as it came.
void CKoProgressCtrl::PaintText(CDC* pDC, const CRect& c, bool bVertical)
{
    const HDC hDC = pDC->m_hDC;
    const HGDIOBJ hOldFont = ::SelectObject(hDC, TextFont());
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetTextColor());
    if (!bVertical) {
        RECT rc = ToRECT(c);
        ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // Turned text runs upwards from its origin, its glyphs to the origin's right: centred.
        SIZE extent{};
        ::GetTextExtentPoint32A(hDC, m_strText, m_strText.GetLength(), &extent);
        // With the turned font, extent.cx is the text's length along the bar and cy its thickness
        // across it. The origin sits at the start of the run, so y lies half the length below the
        // centre. Example: a client of 20x200 with an extent of 60x14 gives x 3 and y 130, and the
        // text runs up to 70.
        const int x = c.left + (c.Width() - extent.cy) / 2;
        const int y = c.top + (c.Height() + extent.cx) / 2;
        ::TextOutA(hDC, x, y, m_strText, m_strText.GetLength());
    }
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOldFont);
}
