// The grid control's painting: the double-buffered paint, the background around the cells, the
// four passes over the cells (fixed corner, fixed columns, fixed rows, scrolled cells), the grid
// lines of the scrolled part, and the redrawing and invalidating of single cells.
#include "controls/GridCtrl.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/wintypes.h"

namespace {

// Painting is done with an opaque ExtTextOut that has no text, which fills the rectangle with the
// background colour. Empty rectangles are skipped. The DC keeps clr as its background colour
// afterwards.
void Fill(HDC hDC, const CRect& rect, COLORREF clr)
{
    if (rect.IsRectEmpty())
        return;
    const RECT rc = ToRECT(rect);
    ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

}  // namespace

// Drawing goes straight to the paint DC when double buffering is off, when the update rectangle is
// empty, or when the memory DC or bitmap cannot be created. Otherwise the bitmap is only as large
// as rcPaint, not the whole client area.
void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    const RECT& rcPaint = dc.m_ps.rcPaint;
    const int nWidth = rcPaint.right - rcPaint.left;
    const int nHeight = rcPaint.bottom - rcPaint.top;
    if (!m_bDoubleBuffer || nWidth <= 0 || nHeight <= 0) {
        OnDraw(dc, true);
        return;
    }
    // The painted area is drawn off-screen at its own place (the window origin moves with it)
    // and copied to the screen in one go.
    HDC hMemDC = ::CreateCompatibleDC(dc);
    // The bitmap is made compatible with the screen DC and not the memory DC, because a new memory
    // DC starts with a one-pixel monochrome bitmap.
    HBITMAP hBitmap = hMemDC != nullptr ? ::CreateCompatibleBitmap(dc, nWidth, nHeight) : nullptr;
    if (hBitmap == nullptr) {
        if (hMemDC != nullptr)
            ::DeleteDC(hMemDC);
        OnDraw(dc, true);
        return;
    }
    // The window origin makes client coordinates land in the bitmap: with rcPaint at (100, 40),
    // client point (100, 40) becomes bitmap pixel (0, 0). The origin goes back to 0 before BitBlt,
    // so the source point (0, 0) names the bitmap's first pixel.
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    ::SetWindowOrgEx(hMemDC, rcPaint.left, rcPaint.top, nullptr);
    OnDraw(hMemDC, true);
    ::SetWindowOrgEx(hMemDC, 0, 0, nullptr);
    ::BitBlt(dc, rcPaint.left, rcPaint.top, nWidth, nHeight, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

// OnDraw fills every region itself, so erasing first would paint the area twice and flicker
// between the two.
BOOL CGridCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers the whole client area
}

// Only cells meeting the clip box are drawn. When bEraseBkgnd is set, the background goes down
// first. Then come four cell passes: the corner, the fixed columns, the fixed rows and the
// scrolled cells. The grid lines of the scrolled part come last.
void CGridCtrl::OnDraw(HDC hDC, bool bEraseBkgnd)
{
    if (!m_bAllowDraw || hDC == nullptr)
        return;
    RECT rcClip{};
    // An error or an empty clip box leaves nothing to paint.
    if (::GetClipBox(hDC, &rcClip) == ERROR)
        return;
    const CRect clipRect = FromRECT(rcClip);
    if (clipRect.IsRectEmpty())
        return;

    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    const CCellID idTopLeft = GetTopLeftNonFixedCell();
    const int nMinVisibleRow = idTopLeft.row;
    const int nMinVisibleCol = idTopLeft.col;
    CRect visRect;
    // visRect's right and bottom edges end the visible non-fixed cells. They bound both the
    // background fills and the grid lines.
    const CellRange visCellRange = GetVisibleNonFixedCellRange(&visRect);
    const int nMaxVisibleRow = visCellRange.maxRow;
    const int nMaxVisibleCol = visCellRange.maxCol;

    if (bEraseBkgnd) {
        const CSize sizeClient = GetClientSize();
        // Taking the larger of the client size and the clip box leaves no part of the clip
        // unpainted, even where it reaches past the client area.
        const int nClientRight = sizeClient.cx > clipRect.right ? sizeClient.cx : clipRect.right;
        const int nClientBottom = sizeClient.cy > clipRect.bottom ? sizeClient.cy : clipRect.bottom;
        // Four fills each use the back colour of a default cell: the corner, the fixed-column
        // strip below it, the fixed-row strip to its right, and the scrolled area up to visRect.
        Fill(hDC, CRect(0, 0, nFixedColWidth, nFixedRowHeight), GetDefaultCell(true, true)->GetBackClr());
        Fill(hDC, CRect(0, nFixedRowHeight, nFixedColWidth, visRect.bottom), GetDefaultCell(false, true)->GetBackClr());
        Fill(hDC, CRect(nFixedColWidth, 0, visRect.right, nFixedRowHeight), GetDefaultCell(true, false)->GetBackClr());
        Fill(hDC, CRect(nFixedColWidth, nFixedRowHeight, visRect.right, visRect.bottom),
             GetDefaultCell(false, false)->GetBackClr());
        // The grid background then fills everything right of visRect at full height, plus the band
        // below visRect up to its right edge. The two rectangles do not overlap.
        Fill(hDC, CRect(visRect.right, 0, nClientRight, nClientBottom), m_crGridBkColour);
        Fill(hDC, CRect(0, visRect.bottom, visRect.right, nClientBottom), m_crGridBkColour);
    }

    // One pass: the rows from nFirstRow to nLastRow starting at y = nTop, the columns from
    // nFirstCol to nLastCol starting at x = nLeft; rectangles edge to edge, clipped.
    auto drawPass = [&](int nFirstRow, int nLastRow, int nTop, int nFirstCol, int nLastCol, int nLeft) {
        CRect rect;
        // Rectangles are inclusive. Priming bottom to nTop-1 gives the first row top = nTop. With
        // nTop 20 and height 18, the row spans 20..37 and the next row starts at 38.
        rect.bottom = nTop - 1;
        for (int row = nFirstRow; row <= nLastRow; ++row) {
            const int nHeight = GetRowHeight(row);
            // Rows of zero height are hidden and take no space.
            if (nHeight <= 0)
                continue;
            rect.top = rect.bottom + 1;
            rect.bottom = rect.top + nHeight - 1;
            // Rows are laid out from the top, so the first row below the clip ends the pass. Rows
            // above the clip are skipped but still advance rect.
            if (rect.top > clipRect.bottom)
                break;
            if (rect.bottom < clipRect.top)
                continue;
            rect.right = nLeft - 1;
            for (int col = nFirstCol; col <= nLastCol; ++col) {
                const int nWidth = GetColumnWidth(col);
                if (nWidth <= 0)
                    continue;
                rect.left = rect.right + 1;
                rect.right = rect.left + nWidth - 1;
                if (rect.left > clipRect.right)
                    break;
                if (rect.right < clipRect.left)
                    continue;
                if (CGridCellBase* pCell = GetCell(row, col)) {
                    // The cell is given its row and column before DrawCell uses it.
                    pCell->SetCoords(row, col);
                    DrawCell(pCell, hDC, row, col, rect, false);
                }
            }
        }
    };
    BeginPaintState(hDC);
    // The corner pass always runs. With no fixed rows or columns its loops are empty.
    drawPass(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0);
    // A negative top-left index means no non-fixed row (or column) is visible, so the passes that
    // need one are skipped.
    if (nMinVisibleRow >= 0)
        drawPass(nMinVisibleRow, nMaxVisibleRow, nFixedRowHeight, 0, m_nFixedCols - 1, 0);
    if (nMinVisibleCol >= 0)
        drawPass(0, m_nFixedRows - 1, 0, nMinVisibleCol, nMaxVisibleCol, nFixedColWidth);
    if (nMinVisibleRow >= 0 && nMinVisibleCol >= 0)
        drawPass(nMinVisibleRow, nMaxVisibleRow, nFixedRowHeight, nMinVisibleCol, nMaxVisibleCol, nFixedColWidth);
    EndPaintState();

    // m_nGridLines 1 draws horizontal lines, 2 vertical and 3 both. Lines cover only the scrolled
    // part; fixed cells draw their own edges.
    if (m_nGridLines == 0 || nMinVisibleRow < 0 || nMinVisibleCol < 0)
        return;
    // A pen of width 0 is always one device pixel wide.
    HPEN hPen = ::CreatePen(PS_SOLID, 0, m_crGridLineColour);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    if (m_nGridLines == 3 || m_nGridLines == 2) {
        int x = nFixedColWidth;
        for (int col = nMinVisibleCol; col <= nMaxVisibleCol; ++col) {
            const int nWidth = GetColumnWidth(col);
            if (nWidth <= 0)
                continue;
            // Each line sits on a column's last pixel. With the fixed width 50 and a column of 60,
            // x becomes 110 and the line is drawn at 109, the inclusive right edge.
            x += nWidth;
            ::MoveToEx(hDC, x - 1, nFixedRowHeight, nullptr);
            ::LineTo(hDC, x - 1, visRect.bottom);
        }
    }
    if (m_nGridLines == 3 || m_nGridLines == 1) {
        int y = nFixedRowHeight;
        for (int row = nMinVisibleRow; row <= nMaxVisibleRow; ++row) {
            const int nHeight = GetRowHeight(row);
            if (nHeight <= 0)
                continue;
            y += nHeight;
            ::MoveToEx(hDC, nFixedColWidth, y - 1, nullptr);
            ::LineTo(hDC, visRect.right, y - 1);
        }
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

// The cell is drawn at once rather than invalidated, on the given DC or on a window DC fetched
// here. If no window DC can be had, the cell is invalidated instead and true is returned.
bool CGridCtrl::RedrawCell(int nRow, int nCol, HDC hDC)
{
    if (!m_bAllowDraw || !IsCellVisible(nRow, nCol))
        return false;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return false;

    HDC hWindowDC = nullptr;
    if (hDC == nullptr) {
        hWindowDC = IsWindow() ? ::GetDC(m_hWnd) : nullptr;
        if (hWindowDC == nullptr) {
            InvalidateCellRect(nRow, nCol);
            return true;
        }
        hDC = hWindowDC;
    }

    bool bResult = true;
    if (CGridCellBase* pCell = GetCell(nRow, nCol))
        bResult = DrawCell(pCell, hDC, nRow, nCol, rect, true);

    // Fixed cells get no grid line, matching OnDraw.
    if (!IsCellFixed(nRow, nCol) && m_nGridLines != 0) {
        HPEN hPen = ::CreatePen(PS_SOLID, 0, m_crGridLineColour);
        HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
        // LineTo leaves out its end point, so the end is one past the edge to cover the corner
        // pixel.
        if (m_nGridLines == 3 || m_nGridLines == 1) {
            ::MoveToEx(hDC, rect.left, rect.bottom, nullptr);
            ::LineTo(hDC, rect.right + 1, rect.bottom);
        }
        if (m_nGridLines == 3 || m_nGridLines == 2) {
            ::MoveToEx(hDC, rect.right, rect.top, nullptr);
            ::LineTo(hDC, rect.right, rect.bottom + 1);
        }
        ::SelectObject(hDC, hOldPen);
        ::DeleteObject(hPen);
    }

    if (hWindowDC != nullptr)
        ::ReleaseDC(m_hWnd, hWindowDC);
    return bResult;
}

// The window DC is shared by all columns. RedrawCell comes first in the && so every cell is drawn
// even after a failure; the result is false if any cell failed.
bool CGridCtrl::RedrawRow(int nRow)
{
    if (!IsWindow())
        return false;
    HDC hDC = ::GetDC(m_hWnd);
    bool bResult = true;
    for (int col = 0; col < m_nCols; ++col)
        bResult = RedrawCell(nRow, col, hDC) && bResult;
    // If GetDC failed, hDC is null and each RedrawCell fetches its own DC or invalidates.
    if (hDC != nullptr)
        ::ReleaseDC(m_hWnd, hDC);
    return bResult;
}

bool CGridCtrl::RedrawColumn(int nCol)
{
    if (!IsWindow())
        return false;
    HDC hDC = ::GetDC(m_hWnd);
    bool bResult = true;
    for (int row = 0; row < m_nRows; ++row)
        bResult = RedrawCell(row, nCol, hDC) && bResult;
    if (hDC != nullptr)
        ::ReleaseDC(m_hWnd, hDC);
    return bResult;
}

// Invalidating the whole client area with erase still paints only once, since OnEraseBkgnd does no
// erasing.
void CGridCtrl::Refresh()
{
    if (IsWindow() && m_bAllowDraw)
        Invalidate(TRUE);
}

// The cell rectangle is inclusive, so right and bottom are raised by one. This turns cell pixels
// 10..19 into the exclusive RECT 10..20, which covers the last pixel column and the grid line.
bool CGridCtrl::InvalidateCellRect(int nRow, int nCol)
{
    if (!IsWindow() || !m_bAllowDraw || !IsValid(nRow, nCol) || !IsCellVisible(nRow, nCol))
        return false;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return false;
    ++rect.right;
    ++rect.bottom;
    const RECT rc = ToRECT(rect);
    ::InvalidateRect(m_hWnd, &rc, TRUE);
    return true;
}

// Empty rectangles are ignored.
void CGridCtrl::InvalidateClientRect(const CRect& rect)
{
    if (!IsWindow() || rect.IsRectEmpty())
        return;
    const RECT rc = ToRECT(rect);
    ::InvalidateRect(m_hWnd, &rc, TRUE);
}
