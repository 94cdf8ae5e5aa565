// How the grid window draws, measures and prints a cell: colours falling back to the default
// cell, the highlight of selected and focused cells, the raised or sunken border of header
// cells, the sort mark in the header, the check box of a check cell, and the text.
#include "controls/GridCtrl.h"

#include <cstring>

#include "platform/classlib/wintypes.h"

namespace {

void FillRectWith(HDC hDC, const CRect& rect, COLORREF clr)
{
    // ExtTextOut with ETO_OPAQUE and no text only fills the rectangle with the background colour;
    // that colour stays selected in the DC.
    const RECT rc = ToRECT(rect);
    ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

// The pens of a header cell's raised border.
HPEN LightBorderPen()
{
    // The caller owns the pen and must delete it.
    return ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

HPEN DarkBorderPen()
{
    return ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
}

// The raised border of a header cell: light top and left, dark right and bottom edges.
void DrawRaisedBorder(HDC hDC, const CRect& rect, HPEN hLight, HPEN hDark)
{
    // The top and left edges are drawn light from the top-right corner, the right and bottom edges
    // dark. LineTo leaves out each end point.
    HGDIOBJ hOldPen = ::SelectObject(hDC, hLight);
    ::MoveToEx(hDC, rect.right, rect.top, nullptr);
    ::LineTo(hDC, rect.left, rect.top);
    ::LineTo(hDC, rect.left, rect.bottom);
    ::SelectObject(hDC, hDark);
    ::MoveToEx(hDC, rect.right, rect.top, nullptr);
    ::LineTo(hDC, rect.right, rect.bottom);
    ::LineTo(hDC, rect.left, rect.bottom);
    ::SelectObject(hDC, hOldPen);
}

void DrawRaisedBorder(HDC hDC, const CRect& rect)
{
    // Pens are made and deleted per call here; within a paint, DrawCell uses the pair kept in
    // m_paint instead.
    HPEN hLight = LightBorderPen();
    HPEN hDark = DarkBorderPen();
    DrawRaisedBorder(hDC, rect, hLight, hDark);
    ::DeleteObject(hLight);
    ::DeleteObject(hDark);
}

bool IsPrinterDC(HDC hDC)
{
    // Only raster printers count as printers.
    return ::GetDeviceCaps(hDC, TECHNOLOGY) == DT_RASPRINTER;
}

LONG EscapementOf(HFONT hFont)
{
    LOGFONTA lf{};
    // A null font or a failed GetObjectA reads as no rotation.
    if (hFont == nullptr || ::GetObjectA(hFont, sizeof(lf), &lf) == 0)
        return 0;
    return lf.lfEscapement;
}

}  // namespace

// Must be paired with EndPaintState. DrawCell treats a DC equal to m_paint.hDC as inside a paint:
// it then reuses these pens and this saved state instead of saving and restoring per cell.
void CGridCtrl::BeginPaintState(HDC hDC)
{
    m_paint.hDC = hDC;
    m_paint.nSavedDC = ::SaveDC(hDC);
    // Kept so that a cell without a font can put the DC's own font back.
    m_paint.hOriginalFont = static_cast<HFONT>(::GetCurrentObject(hDC, OBJ_FONT));
    // Null means no cell font is selected yet.
    m_paint.hFont = nullptr;
    m_paint.hLightPen = LightBorderPen();
    m_paint.hDarkPen = DarkBorderPen();
    m_paint.bPrinter = IsPrinterDC(hDC);
    ::SetBkMode(hDC, TRANSPARENT);
}

void CGridCtrl::EndPaintState()
{
    ::RestoreDC(m_paint.hDC, m_paint.nSavedDC);
    ::DeleteObject(m_paint.hLightPen);
    ::DeleteObject(m_paint.hDarkPen);
    // Clearing hDC makes later DrawCell calls on that DC behave as single-cell draws again.
    m_paint = PaintState();
}

bool CGridCtrl::DrawCell(CGridCellBase* pCell, HDC hDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd)
{
    // Null input or an empty rectangle draws nothing and answers false.
    if (pCell == nullptr || hDC == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    const CGridDefaultCell* pDefault = pCell->GetDefaultCell();
    // By position, rows below m_nFixedRows and columns below m_nFixedCols take the fixed default
    // cells.
    if (pDefault == nullptr)
        pDefault = GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols);

    const CRect cellRect = rect;
    // Within a paint the paint keeps the DC's state; a single cell restores it itself.
    const bool bInPaint = m_paint.hDC == hDC;
    const int nSavedDC = bInPaint ? 0 : ::SaveDC(hDC);
    if (!bInPaint)
        ::SetBkMode(hDC, TRANSPARENT);

    COLORREF crFg = pCell->GetTextClr() != kGridDefaultColour ? pCell->GetTextClr() : pDefault->GetTextClr();
    COLORREF crBk = pDefault->GetBackClr();
    // A cell's own background forces the erase even when the caller passed false.
    if (pCell->GetBackClr() != kGridDefaultColour) {
        crBk = pCell->GetBackClr();
        bEraseBkgnd = true;
    }
    // The fill reaches one pixel further right and down, over the grid-line pixels.
    const CRect fillRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1);

    // A focused or drop-highlighted cell gets highlight colours only when also selected; otherwise
    // it keeps its colours and fills only when erasing.
    if (pCell->IsFocused() || pCell->IsDropHighlighted()) {
        if (pCell->IsSelected()) {
            crBk = ::GetSysColor(COLOR_HIGHLIGHT);
            crFg = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            bEraseBkgnd = true;
        }
        if (bEraseBkgnd)
            FillRectWith(hDC, fillRect, crBk);
        if (m_bFrameFocusCell) {
            // Over the grid-line pixels when there are none, inside them otherwise.
            const CRect frame = m_nGridLines == 0 ? fillRect : CRect(rect.left, rect.top, rect.right, rect.bottom);
            const RECT rc = ToRECT(frame);
            // The focus frame takes the text colour.
            HBRUSH hBrush = ::CreateSolidBrush(crFg);
            ::FrameRect(hDC, &rc, hBrush);
            ::DeleteObject(hBrush);
        }
    } else if (pCell->IsSelected()) {
        FillRectWith(hDC, fillRect, ::GetSysColor(COLOR_HIGHLIGHT));
        crFg = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (bEraseBkgnd) {
        FillRectWith(hDC, fillRect, crBk);
    }

    // Header borders appear only with grid lines. The rectangle then shrinks by one pixel on each
    // side, so text stays inside the border.
    if (pCell->IsFixed() && m_nGridLines != 0) {
        const CCellID focus = GetFocusCell();
        // With focus tracking, headers in the focus cell's row or column are drawn sunken instead
        // of raised.
        if (m_bTrackFocusCell && IsValid(focus) && (focus.row == nRow || focus.col == nCol)) {
            RECT rc = ToRECT(fillRect);
            ::DrawEdge(hDC, &rc, BDR_SUNKENINNER, BF_RECT);
        } else if (bInPaint) {
            DrawRaisedBorder(hDC, rect, m_paint.hLightPen, m_paint.hDarkPen);
        } else {
            DrawRaisedBorder(hDC, rect);
        }
        rect = CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }

    ::SetTextColor(hDC, crFg);
    HFONT hFont = nullptr;
    // Printer DCs draw in the DC's current font.
    if (!(bInPaint ? m_paint.bPrinter : IsPrinterDC(hDC)))
        hFont = GetCellFontObject(pCell);
    // Inside a paint, SelectObject is called only when the font differs from the one the previous
    // cell left selected.
    if (!bInPaint) {
        if (hFont != nullptr)
            ::SelectObject(hDC, hFont);
    } else if (hFont != m_paint.hFont) {
        // A cell without a font draws in the DC's own, as it would with the DC restored.
        ::SelectObject(hDC, hFont != nullptr ? hFont : m_paint.hOriginalFont);
        m_paint.hFont = hFont;
    }
    const int nMargin = pCell->GetMargin();
    // Example: (0,0,100,20) with margin 3 becomes (3,3,98,18).
    rect = CRect(rect.left + nMargin, rect.top + nMargin, rect.right - nMargin + 1, rect.bottom - nMargin + 1);

    // The arrow goes only in row 0 of the sort column. DrawSortArrow narrows rect, so the text
    // does not run over it.
    if (nRow == 0 && nCol == GetSortColumn())
        DrawSortArrow(hDC, rect, EscapementOf(hFont));

    CRect textRect = rect;
    // A check cell moves the left edge past its box; the return value is not used.
    pCell->GetTextRect(&textRect);
    ++textRect.right;
    ++textRect.bottom;
    RECT rcText = ToRECT(textRect);
    const CString strText = pCell->GetText();
    ::DrawTextA(hDC, strText, strText.GetLength(), &rcText, pCell->GetFormat() | DT_NOPREFIX);

    // Restored before the check box, so that DrawFrameControl sees the DC's state from before this
    // cell.
    if (!bInPaint)
        ::RestoreDC(hDC, nSavedDC);

    if (auto* pCheck = dynamic_cast<CGridCellCheck*>(pCell)) {
        // The check box is drawn in the DC's own state.
        if (bInPaint) {
            ::RestoreDC(hDC, m_paint.nSavedDC);
            // Restoring to the paint's level and saving again keeps one saved level for the rest
            // of the paint. The restore also deselected the cell font, hence hFont is cleared.
            m_paint.nSavedDC = ::SaveDC(hDC);
            m_paint.hFont = nullptr;
        }
        // The unshrunk cell rectangle is passed, and it is recorded for OnClick and SetCheck.
        DrawCheckBox(pCheck, hDC, cellRect);
        // Restoring undid the paint's transparent background mode, so it is set again.
        if (bInPaint)
            ::SetBkMode(hDC, TRANSPARENT);
    }
    return true;
}

void CGridCtrl::DrawSortArrow(HDC hDC, CRect& rect, LONG lfEscapement)
{
    SIZE sizeM{};
    ::GetTextExtentPoint32A(hDC, "M", 1, &sizeM);
    // The size comes from the height of "M" less 4, capped at the rectangle's height less 4. An
    // "M" 16 high gives 12; a rectangle 10 high caps it at 6.
    int nSize = sizeM.cy - 4;
    if (nSize > rect.Height() - 4)
        nSize = rect.Height() - 4;
    // Without room the arrow is skipped and rect stays as it is.
    if (nSize <= 0 || rect.left + nSize >= rect.right)
        return;
    // An escapement of 900 (tenths of a degree) is text turned 90 degrees. The arrow is then
    // centred across the cell instead of placed at the right edge.
    const bool bVertical = lfEscapement == 900;
    const int nLeft = bVertical ? rect.left + (rect.Width() - nSize) / 2 : rect.right - nSize;
    const int nBottom = rect.bottom - 2;
    const int nTop = nBottom - nSize;

    HPEN hLight = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN hShadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ hOldPen = ::SelectObject(hDC, hLight);
    // Drawn once offset by a pixel in the light colour, then in the shadow colour.
    for (int nOffset = 1; nOffset >= 0; --nOffset) {
        ::SelectObject(hDC, nOffset == 1 ? hLight : hShadow);
        // At offset 1 the light copy sits one pixel right and down; the shadow copy at offset 0 is
        // drawn over it.
        const int x = nLeft + nOffset;
        const int y = nOffset;
        // Ascending draws the point up, descending draws it down.
        if (m_bAscending) {
            ::MoveToEx(hDC, x + nSize / 2, nTop + y, nullptr);
            ::LineTo(hDC, x + nSize, nBottom + y);
            ::LineTo(hDC, x, nBottom + y);
            ::LineTo(hDC, x + nSize / 2, nTop + y);
        } else {
            ::MoveToEx(hDC, x, nTop + y, nullptr);
            ::LineTo(hDC, x + nSize, nTop + y);
            ::LineTo(hDC, x + nSize / 2, nBottom + y);
            ::LineTo(hDC, x, nTop + y);
        }
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hLight);
    ::DeleteObject(hShadow);
    // Only a horizontal arrow takes width from the text's rectangle.
    if (!bVertical)
        rect.right -= nSize;
}

void CGridCtrl::DrawCheckBox(CGridCellCheck* pCell, HDC hDC, const CRect& rect)
{
    pCell->SetDrawnRect(rect);
    // The rectangle is stored first, so that hit tests use the same box that is drawn.
    RECT rcBox = ToRECT(pCell->GetCheckBoxRect(rect, GetCheckBoxSide()));
    ::DrawFrameControl(hDC, &rcBox, DFC_BUTTON, DFCS_BUTTONCHECK | (pCell->GetCheck() ? DFCS_CHECKED : 0));
}

CSize CGridCtrl::MeasureText(const CGridCellBase* pCell, const char* pszText, HDC hDC)
{
    const CGridDefaultCell* pDefault = pCell->GetDefaultCell();
    // Without a DC or text, the answer is the default cell's row height and column width, or 0 by
    // 0 without a default cell.
    if (hDC == nullptr || pszText == nullptr) {
        if (pDefault == nullptr)
            return CSize(0, 0);
        return CSize(pDefault->GetWidth(), pDefault->GetHeight());
    }
    HFONT hFont = GetCellFontObject(pCell);
    // The old font is put back only if a cell font was selected.
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;

    const DWORD nFormat = pCell->GetFormat();
    SIZE size{};
    const int nLength = static_cast<int>(std::strlen(pszText));
    // Wrapping applies only with word break and without single line. The widest line sets the
    // width; DT_CALCRECT then finds the wrapped height.
    if ((nFormat & DT_WORDBREAK) != 0 && (nFormat & DT_SINGLELINE) == 0) {
        // The widest line gives the width the wrapped text is measured in.
        int nWidest = 0;
        const char* pLine = pszText;
        while (true) {
            const char* pEnd = std::strchr(pLine, '\n');
            const int nLineLength = pEnd != nullptr ? static_cast<int>(pEnd - pLine) : static_cast<int>(std::strlen(pLine));
            SIZE sizeLine{};
            ::GetTextExtentPoint32A(hDC, pLine, nLineLength, &sizeLine);
            if (sizeLine.cx > nWidest)
                nWidest = sizeLine.cx;
            if (pEnd == nullptr)
                break;
            pLine = pEnd + 1;
        }
        // One pixel is added so that the widest line fits without wrapping.
        RECT rc{0, 0, nWidest + 1, 0};
        ::DrawTextA(hDC, pszText, nLength, &rc, nFormat | DT_CALCRECT);
        size.cx = rc.right - rc.left;
        size.cy = rc.bottom - rc.top;
    } else {
        ::GetTextExtentPoint32A(hDC, pszText, nLength, &size);
    }
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);

    const int nMargin = pCell->GetMargin();
    const LONG lfEscapement = EscapementOf(hFont);
    // For text turned by plus or minus 90 degrees the sides swap, and the length gets six margins.
    // Text 50 by 14 with margin 3 gives 20 by 68.
    if (lfEscapement == 900 || lfEscapement == -900)
        return CSize(size.cy + 2 * nMargin, size.cx + 6 * nMargin);
    // Text 50 by 14 with margin 3 gives 56 by 20.
    return CSize(size.cx + 2 * nMargin, size.cy + 2 * nMargin);
}

bool CGridCtrl::PrintCell(CGridCellBase* pCell, HDC hDC, int nRow, int nCol, CRect rect)
{
    if (pCell == nullptr || hDC == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    const CGridDefaultCell* pDefault = pCell->GetDefaultCell();
    if (pDefault == nullptr)
        pDefault = GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols);

    const int nSavedDC = ::SaveDC(hDC);
    ::SetBkMode(hDC, TRANSPARENT);
    // Fixed cells always print a background, their own or the default's. Other cells print one
    // only when their own differs from the default, so they print on the page's own colour.
    if (m_bPrintColours) {
        COLORREF crBk = kGridDefaultColour;
        if (pCell->IsFixed())
            crBk = pCell->GetBackClr() != kGridDefaultColour ? pCell->GetBackClr() : pDefault->GetBackClr();
        else if (pCell->GetBackClr() != kGridDefaultColour && pCell->GetBackClr() != pDefault->GetBackClr())
            crBk = pCell->GetBackClr();
        COLORREF crFg = pCell->GetTextClr() != kGridDefaultColour ? pCell->GetTextClr() : pDefault->GetTextClr();
        // On a two-colour device without a fill, each channel of the text colour is scaled by its
        // own factor: red 255 becomes 76.
        if (crBk == kGridDefaultColour && ::GetDeviceCaps(hDC, NUMCOLORS) == 2)
            crFg = RGB(static_cast<int>(GetRValue(crFg) * 0.30), static_cast<int>(GetGValue(crFg) * 0.59),
                       static_cast<int>(GetBValue(crFg) * 0.11));
        if (crBk != kGridDefaultColour)
            FillRectWith(hDC, CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), crBk);
        ::SetTextColor(hDC, crFg);
    } else {
        ::SetTextColor(hDC, RGB(0, 0, 0));
    }

    // Unlike DrawCell, printing selects the cell font on any device. The RestoreDC below deselects
    // it.
    if (HFONT hFont = GetCellFontObject(pCell))
        ::SelectObject(hDC, hFont);
    if (pCell->IsFixed() && m_nGridLines != 0) {
        DrawRaisedBorder(hDC, rect);
        rect = CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
    const int nMargin = pCell->GetMargin();
    // Printed text is inset by the margin only left and right.
    RECT rc{rect.left + nMargin, rect.top, rect.right - nMargin, rect.bottom};
    const CString strText = pCell->GetText();
    ::DrawTextA(hDC, strText, strText.GetLength(), &rc, pCell->GetFormat() | DT_NOPREFIX);
    ::RestoreDC(hDC, nSavedDC);
    return true;
}
