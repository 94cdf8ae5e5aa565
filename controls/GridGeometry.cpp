// Where cells lie in the client area under scrolling, what the scroll bars need, and the
// scrolling itself.
#include <algorithm>
#include <climits>

#include "controls/GridCore.h"

// ---- The stand-ins for the window's scroll bars and client area ------------------------------

CSize CGridCore::GetClientSize() const
{
    // Bit 1 of m_nBarState is the horizontal bar and bit 2 the vertical one, as EnableScrollBars
    // sets them; a shown bar's thickness plus border comes off the area.
    GridScrollMetrics metrics = GetScrollMetrics();
    CSize size = m_sizeClient;
    if (m_nBarState & 2)
        size.cx -= metrics.cxVScroll + metrics.cxBorder;
    if (m_nBarState & 1)
        size.cy -= metrics.cyHScroll + metrics.cyBorder;
    // A client smaller than the bars gives 0, never a negative size.
    return CSize(std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0));
}

GridScrollMetrics CGridCore::GetScrollMetrics() const { return GridScrollMetrics(); }

void CGridCore::EnableScrollBars(int nBar, bool bShow)
{
    // Any bar value other than GridBarHorz selects the vertical bit.
    int nBit = nBar == GridBarHorz ? 1 : 2;
    m_nBarState = bShow ? (m_nBarState | nBit) : (m_nBarState & ~nBit);
}

int CGridCore::GetScrollPos32(int nBar, bool) const
{
    // The second parameter is ignored; the position is the stored value.
    return nBar == GridBarHorz ? m_nHScrollPos : m_nVScrollPos;
}

int CGridCore::ClampScrollPos(int nBar, int nPos) const
{
    int nMax = GetScrollMax(nBar);
    int nPage = GetScrollPage(nBar);
    // The last position still shows one full page: with max 999 and page 300 the limit is 700, and
    // with page 0 it is the max itself.
    int nLimit = std::max(0, nMax - (nPage > 0 ? nPage - 1 : 0));
    return std::clamp(nPos, 0, nLimit);
}

void CGridCore::SetScrollPos32(int nPos, int nBar)
{
    // The cached top-left cell is dropped first, so the next GetTopLeftNonFixedCell works from the
    // new position.
    ResetTopLeftCache();
    (nBar == GridBarHorz ? m_nHScrollPos : m_nVScrollPos) = ClampScrollPos(nBar, nPos);
}

void CGridCore::OnScrollRequest(int nBar, int nCode) { Scroll(nBar, nCode); }

void CGridCore::ResetScrollBars()
{
    ResetTopLeftCache();
    // Without drawing or a window only the cache is reset; bar state, ranges and positions stay.
    if (!m_bAllowDraw || !HasWindow())
        return;
    CSize sizeClient = GetClientSize();
    if (sizeClient.cx <= 0 || sizeClient.cy <= 0)
        return;
    GridScrollBars bars = ComputeScrollBars(sizeClient, GetScrollMetrics());
    // When the fixed cells fill the client area both bars are hidden, while the old ranges and
    // positions are left as they were.
    if (bars.bEmpty) {
        EnableScrollBars(GridBarHorz, false);
        EnableScrollBars(GridBarVert, false);
        return;
    }
    EnableScrollBars(GridBarVert, bars.bShowVert);
    EnableScrollBars(GridBarHorz, bars.bShowHorz);
    m_nHScrollMax = bars.nHorzMax;
    m_nVScrollMax = bars.nVertMax;
    m_nHScrollPage = bars.nHorzPage;
    m_nVScrollPage = bars.nVertPage;
    // The positions are clamped again because the new range or page may be smaller than before.
    m_nHScrollPos = ClampScrollPos(GridBarHorz, m_nHScrollPos);
    m_nVScrollPos = ClampScrollPos(GridBarVert, m_nVScrollPos);
}

// ---- Geometry ----------------------------------------------------------------------------------

GridScrollBars CGridCore::ComputeScrollBars(CSize sizeClient, const GridScrollMetrics& metrics) const
{
    GridScrollBars bars;
    long long nWidth = sizeClient.cx;
    long long nHeight = sizeClient.cy;
    // The space of the shown bars is added back, so the decision starts from the client area with
    // no bars.
    if (m_nBarState & 2)
        nWidth += metrics.cxVScroll + metrics.cxBorder;
    if (m_nBarState & 1)
        nHeight += metrics.cyHScroll + metrics.cyBorder;
    int nFixedWidth = GetFixedColumnWidth();
    int nFixedHeight = GetFixedRowHeight();
    long long nAvailWidth = nWidth - nFixedWidth;
    long long nAvailHeight = nHeight - nFixedHeight;
    if (nAvailWidth <= 0 || nAvailHeight <= 0) {
        bars.bEmpty = true;
        return bars;
    }
    long long nNeedHeight = static_cast<long long>(GetVirtualHeight()) - nFixedHeight;
    long long nNeedWidth = static_cast<long long>(GetVirtualWidth()) - nFixedWidth;
    // A vertical bar narrows the width first, so it can make a horizontal bar needed; a horizontal
    // bar then lowers the height that the vertical test at bars.bShowVert uses.
    if (nAvailHeight < nNeedHeight)
        nAvailWidth -= metrics.cxVScroll;
    if (nAvailWidth < nNeedWidth)
        nAvailHeight -= metrics.cyHScroll;
    bars.bShowVert = nAvailHeight < nNeedHeight;
    // The range runs from 0 to need - 1 with the available extent as page; for 1000 pixels needed
    // and 300 available, max is 999, page 300, and the positions end at 700.
    bars.nVertMax = bars.bShowVert ? static_cast<int>(nNeedHeight - 1) : 0;
    bars.bShowHorz = nAvailWidth < nNeedWidth;
    bars.nHorzMax = bars.bShowHorz ? static_cast<int>(nNeedWidth - 1) : 0;
    // A range under 1 gets a page of 0, which ClampScrollPos reads as no page.
    bars.nHorzPage = bars.nHorzMax < 1 ? 0 : static_cast<int>(std::max<long long>(nAvailWidth, 0));
    bars.nVertPage = bars.nVertMax < 1 ? 0 : static_cast<int>(std::max<long long>(nAvailHeight, 0));
    return bars;
}

CCellID CGridCore::GetTopLeftNonFixedCell(bool bForceRecalculation)
{
    // The cached cell is valid until SetScrollPos32 or ResetScrollBars resets it, or the caller
    // forces a new walk.
    if (m_idTopLeftCell.IsValid() && !bForceRecalculation)
        return m_idTopLeftCell;
    int nVertScroll = GetScrollPos32(GridBarVert);
    int nHorzScroll = GetScrollPos32(GridBarHorz);
    int nRow = m_nFixedRows;
    long long nTop = 0;
    // Rows are added from the first non-fixed one until their sum reaches the scroll position;
    // with 20-pixel rows and position 30 the sums are 20 then 40, so the top row is the second
    // after the fixed rows. The walk never passes the last row.
    while (nTop < nVertScroll && nRow < m_nRows - 1)
        nTop += m_arRowHeights[nRow++];
    int nCol = m_nFixedCols;
    long long nLeft = 0;
    while (nLeft < nHorzScroll && nCol < m_nCols - 1)
        nLeft += m_arColWidths[nCol++];
    m_idTopLeftCell = CCellID(nRow, nCol);
    return m_idTopLeftCell;
}

CellRange CGridCore::GetVisibleNonFixedCellRange(CRect* pRect)
{
    CSize sizeClient = GetClientSize();
    CCellID idTopLeft = GetTopLeftNonFixedCell();
    long long nBottom = GetFixedRowHeight();
    int nRow = idTopLeft.row;
    // The row that reaches the client bottom is counted as visible even when it is cut off, and
    // the bottom is clipped to the client edge.
    for (; nRow < m_nRows; ++nRow) {
        nBottom += m_arRowHeights[nRow];
        if (nBottom >= sizeClient.cy) {
            nBottom = sizeClient.cy;
            break;
        }
    }
    long long nRight = GetFixedColumnWidth();
    int nCol = idTopLeft.col;
    for (; nCol < m_nCols; ++nCol) {
        nRight += m_arColWidths[nCol];
        if (nRight >= sizeClient.cx) {
            nRight = sizeClient.cx;
            break;
        }
    }
    if (pRect)
        *pRect = CRect(0, 0, static_cast<int>(nRight), static_cast<int>(nBottom));
    // Without a break the loop ends at the row or column count, so the end is clamped to the last
    // index.
    return CellRange(idTopLeft.row, idTopLeft.col, std::min(nRow, m_nRows - 1),
                     std::min(nCol, m_nCols - 1));
}

bool CGridCore::GetCellOrigin(int nRow, int nCol, CPoint* pPoint)
{
    if (!IsValid(nRow, nCol) || !pPoint)
        return false;
    CCellID idTopLeft;
    // A cell that is fixed in both directions needs no scroll information.
    if (nCol >= m_nFixedCols || nRow >= m_nFixedRows)
        idTopLeft = GetTopLeftNonFixedCell();
    // Non-fixed rows above or columns left of the top-left cell are scrolled out and have no
    // origin; cells past the right or bottom edge still get one beyond the client area.
    if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col))
        return false;
    long long nX = 0;
    // Fixed columns are measured from the left edge, scrolled ones from the end of the fixed area
    // starting at the top-left column.
    if (nCol < m_nFixedCols) {
        for (int i = 0; i < nCol; ++i)
            nX += m_arColWidths[i];
    } else {
        nX = GetFixedColumnWidth();
        for (int i = idTopLeft.col; i < nCol; ++i)
            nX += m_arColWidths[i];
    }
    long long nY = 0;
    if (nRow < m_nFixedRows) {
        for (int i = 0; i < nRow; ++i)
            nY += m_arRowHeights[i];
    } else {
        nY = GetFixedRowHeight();
        for (int i = idTopLeft.row; i < nRow; ++i)
            nY += m_arRowHeights[i];
    }
    // Coordinates are kept at or below half the int range, so adding a cell size in GetCellRect
    // stays within int.
    if (nX > INT_MAX / 2 || nY > INT_MAX / 2)
        return false;
    *pPoint = CPoint(static_cast<int>(nX), static_cast<int>(nY));
    return true;
}

bool CGridCore::GetCellRect(int nRow, int nCol, CRect* pRect)
{
    CPoint point;
    if (!pRect || !GetCellOrigin(nRow, nCol, &point))
        return false;
    *pRect = CRect(point.x, point.y, point.x + m_arColWidths[nCol] - 1,
                   point.y + m_arRowHeights[nRow] - 1);
    return true;
}

CCellID CGridCore::GetCellFromPt(CPoint point, bool bAllowFixedCellCheck)
{
    CCellID idTopLeft = GetTopLeftNonFixedCell();
    int nFixedWidth = GetFixedColumnWidth();
    int nFixedHeight = GetFixedRowHeight();
    // Unless fixed cells are asked for, a point over the fixed area, or no valid top-left cell,
    // gives an invalid cell.
    if (!bAllowFixedCellCheck &&
        (!IsValid(idTopLeft) || point.x < nFixedWidth || point.y < nFixedHeight))
        return CCellID();

    CCellID cell;
    // A negative coordinate gives -1 for that axis only; the other axis is still resolved.
    if (point.x < 0) {
        cell.col = -1;
    } else if (point.x < nFixedWidth) {
        long long nX = 0;
        int nCol = 0;
        for (; nCol < m_nFixedCols; ++nCol) {
            nX += m_arColWidths[nCol];
            if (nX > point.x)
                break;
        }
        // Running past all fixed columns yields -1, as a point beyond the last column does below.
        cell.col = nCol < m_nFixedCols ? nCol : -1;
    } else {
        long long nX = nFixedWidth;
        int nCol = idTopLeft.col;
        for (; nCol < m_nCols; ++nCol) {
            nX += m_arColWidths[nCol];
            if (nX > point.x)
                break;
        }
        cell.col = nCol < m_nCols ? nCol : -1;
    }

    if (point.y < 0) {
        cell.row = -1;
    } else if (point.y < nFixedHeight) {
        long long nY = 0;
        int nRow = 0;
        for (; nRow < m_nFixedRows; ++nRow) {
            nY += m_arRowHeights[nRow];
            if (nY > point.y)
                break;
        }
        cell.row = nRow < m_nFixedRows ? nRow : -1;
    } else {
        long long nY = nFixedHeight;
        int nRow = idTopLeft.row;
        for (; nRow < m_nRows; ++nRow) {
            nY += m_arRowHeights[nRow];
            if (nY > point.y)
                break;
        }
        cell.row = nRow < m_nRows ? nRow : -1;
    }
    return cell;
}

bool CGridCore::IsCellVisible(int nRow, int nCol)
{
    if (!HasWindow() || !IsValid(nRow, nCol))
        return false;
    CCellID idTopLeft = GetTopLeftNonFixedCell();
    if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col))
        return false;
    CSize sizeClient = GetClientSize();
    long long nX = nCol < m_nFixedCols ? 0 : GetFixedColumnWidth();
    // A cell counts as visible when every column up to and including it starts inside the client
    // width, so a partly shown cell is visible; with 100-pixel columns from 0 and a 250-pixel
    // client, the third column starts at 200 and is visible.
    for (int i = nCol < m_nFixedCols ? 0 : idTopLeft.col; i <= nCol; ++i) {
        if (nX >= sizeClient.cx)
            return false;
        nX += m_arColWidths[i];
    }
    long long nY = nRow < m_nFixedRows ? 0 : GetFixedRowHeight();
    for (int i = nRow < m_nFixedRows ? 0 : idTopLeft.row; i <= nRow; ++i) {
        if (nY >= sizeClient.cy)
            return false;
        nY += m_arRowHeights[i];
    }
    return true;
}

// ---- Scrolling ---------------------------------------------------------------------------------

GridRepaint CGridCore::Scroll(int nBar, int nCode, int nTrackPos)
{
    bool bHorz = nBar == GridBarHorz;
    const std::vector<int>& sizes = bHorz ? m_arColWidths : m_arRowHeights;
    int nCount = bHorz ? m_nCols : m_nRows;
    int nFixedCount = bHorz ? m_nFixedCols : m_nFixedRows;
    int nPos = GetScrollPos32(nBar);
    int nMax = GetScrollMax(nBar);
    CCellID idTopLeft = GetTopLeftNonFixedCell();
    int nTopLeft = bHorz ? idTopLeft.col : idTopLeft.row;
    CSize sizeClient = GetClientSize();
    // One page is the client extent without the fixed cells, and at least 1 pixel.
    int nPage = bHorz ? sizeClient.cx - GetFixedColumnWidth() : sizeClient.cy - GetFixedRowHeight();
    nPage = std::max(nPage, 1);

    switch (nCode) {
    case GridScrollLineUp:
        // Line up moves back by the size of the entry before the top-left one, skipping entries of
        // size 0, but not into the fixed ones.
        if (nPos >= 1 && nTopLeft > nFixedCount && nTopLeft <= nCount) {
            int nUse = nTopLeft - 1;
            while (nUse > nFixedCount && sizes[nUse] <= 0)
                --nUse;
            SetScrollPos32(std::max(0, nPos - sizes[nUse]), nBar);
        }
        break;
    case GridScrollLineDown:
        if (nPos < nMax && nTopLeft < nCount) {
            // Line down moves by the size of the top-left entry, or of the next entry with a size
            // above 0, and never past the max; SetScrollPos32 then clamps to the last full page.
            int nUse = nTopLeft;
            while (nUse < nCount - 1 && sizes[nUse] <= 0)
                ++nUse;
            SetScrollPos32(static_cast<int>(std::min<long long>(static_cast<long long>(nPos) + sizes[nUse], nMax)), nBar);
        }
        break;
    case GridScrollPageUp:
        if (nPos >= 1)
            SetScrollPos32(std::max(0, nPos - nPage), nBar);
        break;
    case GridScrollPageDown:
        if (nPos < nMax)
            SetScrollPos32(static_cast<int>(std::min<long long>(static_cast<long long>(nPos) + nPage, nMax)), nBar);
        break;
    case GridScrollThumbPosition:
    case GridScrollThumbTrack: {
        // Thumb positions ask for a full repaint only when the top-left cell actually changed.
        SetScrollPos32(nTrackPos, nBar);
        CCellID idNew = GetTopLeftNonFixedCell();
        return idNew != idTopLeft ? GridRepaintAll : GridRepaintNone;
    }
    case GridScrollTop:
        if (nPos >= 1) {
            SetScrollPos32(0, nBar);
            return GridRepaintAll;
        }
        return GridRepaintNone;
    case GridScrollBottom:
        if (nPos < nMax) {
            SetScrollPos32(nMax, nBar);
            return GridRepaintAll;
        }
        return GridRepaintNone;
    default:
        return GridRepaintNone;
    }
    // Line and page moves repaint only the scrolled cells, and only when the position changed.
    return GetScrollPos32(nBar) != nPos ? GridRepaintNonFixed : GridRepaintNone;
}

void CGridCore::WheelRequests(int nDelta, int nWheelLines, int* pnCode, int* pnCount)
{
    // A line count of -1 means one page per 120 units of nDelta; 240 gives two page-ups and 60
    // gives a count of 0.
    if (nWheelLines == -1) {
        *pnCode = nDelta > 0 ? GridScrollPageUp : GridScrollPageDown;
        *pnCount = (nDelta > 0 ? nDelta : -nDelta) / 120;
        return;
    }
    // Otherwise the lines scale with the delta: nDelta 240 with 3 lines gives 6 line-ups, -120
    // gives 3 line-downs; the count is capped at 1000000, and a delta of 0 gives line-down with a
    // count of 0.
    long long n = static_cast<long long>(nDelta) * nWheelLines / 120;
    *pnCode = n > 0 ? GridScrollLineUp : GridScrollLineDown;
    *pnCount = static_cast<int>(std::min<long long>(n > 0 ? n : -n, 1000000));
}

void CGridCore::EnsureVisible(int nRow, int nCol)
{
    if (!m_bAllowDraw || !IsValid(nRow, nCol))
        return;
    CellRange visible = GetVisibleNonFixedCellRange();
    if (nCol >= m_nFixedCols) {
        // One line-down for each column with width above 0 between the visible range and the
        // target; each step moves by the current top-left column's width.
        for (int i = visible.maxCol + 1; i <= nCol; ++i)
            if (m_arColWidths[i] > 0)
                OnScrollRequest(GridBarHorz, GridScrollLineDown);
        for (int i = nCol; i < visible.minCol; ++i)
            if (m_arColWidths[i] > 0)
                OnScrollRequest(GridBarHorz, GridScrollLineUp);
    }
    if (nRow >= m_nFixedRows) {
        for (int i = visible.maxRow + 1; i <= nRow; ++i)
            if (m_arRowHeights[i] > 0)
                OnScrollRequest(GridBarVert, GridScrollLineDown);
        for (int i = nRow; i < visible.minRow; ++i)
            if (m_arRowHeights[i] > 0)
                OnScrollRequest(GridBarVert, GridScrollLineUp);
    }
    // A cell still cut off at the right or bottom edge: one more line while that helps.
    CRect rect;
    // The loop stops once the cell fits, starts at the fixed edge, or a line-down no longer moves
    // the position, so it cannot run forever at the scroll end.
    while ((m_nBarState & 1) && GetCellRect(nRow, nCol, &rect) && rect.right > GetClientSize().cx &&
           rect.left > GetFixedColumnWidth()) {
        int nPos = GetScrollPos32(GridBarHorz);
        OnScrollRequest(GridBarHorz, GridScrollLineDown);
        if (GetScrollPos32(GridBarHorz) == nPos)
            break;
    }
    while ((m_nBarState & 2) && GetCellRect(nRow, nCol, &rect) && rect.bottom > GetClientSize().cy &&
           rect.top > GetFixedRowHeight()) {
        int nPos = GetScrollPos32(GridBarVert);
        OnScrollRequest(GridBarVert, GridScrollLineDown);
        if (GetScrollPos32(GridBarVert) == nPos)
            break;
    }
}
