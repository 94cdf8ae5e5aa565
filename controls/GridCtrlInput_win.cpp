// The grid control's mouse and keyboard input: selecting with the mouse (with the auto-scroll
// timer while the pointer is outside), sizing rows and columns at their dividers in the headers,
// clicks that edit, sort or start a drag, title tips, the keys and characters, the cursor and
// the mouse capture.
#include "controls/GridCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/classlib/wintypes.h"

namespace {

// The timer ID that OnLButtonDown starts for auto-scrolling and that OnTimer checks; other timer
// IDs go to the base class.
constexpr UINT_PTR kAutoScrollTimerID = 513;

// The command IDs of the edit commands.
constexpr UINT kIdEditCopy = 0xE122;
constexpr UINT kIdEditCut = 0xE123;
constexpr UINT kIdEditPaste = 0xE125;
constexpr UINT kIdEditSelectAll = 0xE12A;

// GetKeyState returns a negative value when the key was down as of the message being handled.
bool KeyDown(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0;
}

}  // namespace

// ---- Dividers -----------------------------------------------------------------------------------

bool CGridCtrl::MouseOverColumnResizeArea(CPoint point)
{
    // Column dividers count only in the band of the fixed header rows.
    if (point.y >= GetFixedRowHeight())
        return false;
    const CCellID cell = GetCellFromPt(point, true);
    CPoint start;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, &start))
        return false;
    const int nEndX = start.x + GetColumnWidth(cell.col);
    // Either edge of the cell, within the capture range, counts, but column 0 has no divider at
    // its left. Example: range 3, a cell starting at x 100 and 50 wide: x 100 to 102 and 148 to
    // 149 hit.
    return (point.x - start.x < m_nResizeCaptureRange && cell.col != 0) || nEndX - point.x < m_nResizeCaptureRange;
}

bool CGridCtrl::MouseOverRowResizeArea(CPoint point)
{
    // Row dividers count only in the band of the fixed header columns.
    if (point.x >= GetFixedColumnWidth())
        return false;
    const CCellID cell = GetCellFromPt(point, true);
    CPoint start;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, &start))
        return false;
    const int nEndY = start.y + GetRowHeight(cell.row);
    return (point.y - start.y < m_nResizeCaptureRange && cell.row != 0) || nEndY - point.y < m_nResizeCaptureRange;
}

// Gives the column whose right edge is at the pointer, for auto-sizing; -1 when the pointer is on
// no cell.
int CGridCtrl::ColumnAtDivider(CPoint point)
{
    const CCellID cell = GetCellFromPt(point, true);
    CPoint start;
    if (!IsValid(cell) || !GetCellOrigin(0, cell.col, &start))
        return -1;
    int nCol = cell.col;
    // Near a cell's left edge, the divider belongs to the column before it; zero-width columns are
    // then skipped leftward to one that shows.
    if (point.x - start.x < m_nResizeCaptureRange && nCol > 0)
        --nCol;
    while (nCol > 0 && GetColumnWidth(nCol) == 0)
        --nCol;
    return nCol;
}

int CGridCtrl::RowAtDivider(CPoint point)
{
    const CCellID cell = GetCellFromPt(point, true);
    CPoint start;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, 0, &start))
        return -1;
    int nRow = cell.row;
    if (point.y - start.y < m_nResizeCaptureRange && nRow > 0)
        --nRow;
    while (nRow > 0 && GetRowHeight(nRow) == 0)
        --nRow;
    return nRow;
}

// A 2-pixel-wide line over the full client height; InvertTrackLine draws it and a second inversion
// erases it.
CRect CGridCtrl::ColumnTrackRect(int x) const
{
    const CSize sizeClient = GetClientSize();
    return CRect(x, 0, x + 2, sizeClient.cy);
}

CRect CGridCtrl::RowTrackRect(int y) const
{
    const CSize sizeClient = GetClientSize();
    return CRect(0, y, sizeClient.cx, y + 2);
}

// Inverting twice restores the pixels, so each track line is drawn and later removed by the same
// call; an empty rectangle, as after the reset in OnLButtonUp, draws nothing.
void CGridCtrl::InvertTrackLine(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return;
    const RECT rc = ToRECT(rect);
    ::InvertRect(hDC, &rc);
    ::ReleaseDC(m_hWnd, hDC);
}

// Picks the column or row to size, records its start edge, switches the mouse mode to sizing,
// draws the first track line and holds the pointer in a band.
void CGridCtrl::StartSizing(CPoint point)
{
    CRect visRect;
    GetVisibleNonFixedCellRange(&visRect);
    const bool bColumn = m_nMouseMode == GridMouseOverColDivide;
    const int nCount = bColumn ? m_nCols : m_nRows;
    const int nLast = nCount - 1;
    int nIndex = bColumn ? m_LeftClickDownCell.col : m_LeftClickDownCell.row;
    const int nPos = bColumn ? point.x : point.y;
    const int nVisibleEnd = bColumn ? visRect.right : visRect.bottom;
    const int nLastSize = bColumn ? GetColumnWidth(nLast) : GetRowHeight(nLast);
    const bool bUnhide = bColumn ? m_bUnhideColumn : m_bUnhideRow;
    auto sizeOf = [&](int i) { return bColumn ? GetColumnWidth(i) : GetRowHeight(i); };

    // When the last column or row is thinner than the capture range and the pointer is near the
    // end of the visible cells, the last one is sized.
    if (nLastSize < m_nResizeCaptureRange && std::abs(nPos - nVisibleEnd) < m_nResizeCaptureRange) {
        nIndex = nLast;
    } else {
        CPoint start;
        const bool bOrigin = bColumn ? GetCellOrigin(0, nIndex, &start) : GetCellOrigin(nIndex, 0, &start);
        const int nStart = bColumn ? start.x : start.y;
        // Near the start edge, the divider belongs to the one before; the last one is not stepped
        // back from when it is thin.
        if (bOrigin && nPos - nStart < m_nResizeCaptureRange && nIndex > 0 &&
            (nIndex != nLast || nLastSize >= m_nResizeCaptureRange))
            --nIndex;
        // Without unhiding, zero-size ones are passed over to a visible one; with it, a hidden one
        // can be sized back open.
        if (!bUnhide)
            while (nIndex > 0 && sizeOf(nIndex) == 0)
                --nIndex;
    }

    CPoint start;
    const bool bOrigin = bColumn ? GetCellOrigin(0, nIndex, &start) : GetCellOrigin(nIndex, 0, &start);
    // OnLButtonUp sizes to the pointer minus this edge. Example: edge 120, button up at x 175
    // gives a width of 55.
    m_nSizingEdge = bOrigin ? (bColumn ? start.x : start.y) : 0;
    if (bColumn)
        m_LeftClickDownCell.col = nIndex;
    else
        m_LeftClickDownCell.row = nIndex;
    m_nMouseMode = bColumn ? GridMouseSizingCol : GridMouseSizingRow;

    m_rectTracking = bColumn ? ColumnTrackRect(point.x) : RowTrackRect(point.y);
    InvertTrackLine(m_rectTracking);

    // The pointer stays in the band right of (below) the sized column's (row's) start.
    const CSize sizeClient = GetClientSize();
    // The band starts one pixel past the sized one's start and is as long as the client area less
    // the fixed header. MapWindowPoints turns its two corners into the screen coordinates
    // ClipCursor takes.
    RECT rcBand = bColumn ? RECT{m_nSizingEdge + 1, 0, m_nSizingEdge + 1 + sizeClient.cx - GetFixedColumnWidth(),
                                 sizeClient.cy}
                          : RECT{0, m_nSizingEdge + 1, sizeClient.cx,
                                 m_nSizingEdge + 1 + sizeClient.cy - GetFixedRowHeight()};
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcBand), 2);
    ::ClipCursor(&rcBand);
}

// ---- Mouse --------------------------------------------------------------------------------------

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    m_LeftClickDownPoint = point;
    m_bLMouseButtonDown = true;
    m_LeftClickDownCell = GetCellFromPt(point, true);
    if (!IsValid(m_LeftClickDownCell))
        return;
    const bool bShift = (nFlags & MK_SHIFT) != 0;
    const bool bCtrl = (nFlags & MK_CONTROL) != 0;
    // Without Shift, the clicked cell becomes the selection anchor; with Shift, the existing
    // anchor stays so the click extends from it, and the focus cell stands in when there is none.
    if (!bShift)
        m_SelectionStartCell = m_LeftClickDownCell;
    else if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = GetFocusCell();

    // Any open editor is closed before the cell sees the click.
    EndEditing();

    CGridCellBase* pCell = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col);
    CPoint origin;
    GetCellOrigin(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &origin);
    // Cells receive points relative to their own origin.
    if (pCell != nullptr)
        pCell->OnClickDown(CPoint(point.x - origin.x, point.y - origin.y));
    CRect textRect;
    bool bInText = false;
    if (pCell != nullptr && GetCellRect(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &textRect) &&
        pCell->GetTextRect(&textRect))
        bInText = textRect.PtInRect(point);

    // A plain click on the text of the focused editable cell only prepares the edit: OnLButtonUp
    // opens the editor, while a move first turns it into a drag in OnMouseMove.
    if (m_LeftClickDownCell == GetFocusCell() && bInText && !bCtrl && IsCellEditable(m_LeftClickDownCell)) {
        m_nMouseMode = GridMousePrepareEdit;
        return;
    }
    // With Ctrl, a click inside the selection goes to SelectRows in list mode or SelectCells
    // otherwise and returns without taking the capture; without Ctrl, it may become a drag.
    if (IsCellSelected(m_LeftClickDownCell)) {
        SetFocusCell(m_LeftClickDownCell);
        if (bCtrl) {
            if (m_bListMode)
                SelectRows(m_LeftClickDownCell, true, false);
            else
                SelectCells(m_LeftClickDownCell, true, false);
            return;
        }
        if (m_bDragAndDrop)
            m_nMouseMode = GridMousePrepareDrag;
    } else if (m_nMouseMode != GridMouseOverColDivide && m_nMouseMode != GridMouseOverRowDivide) {
        if (IsCellFixed(m_LeftClickDownCell.row, m_LeftClickDownCell.col))
            SetFocusCell(-1, -1);
        else
            SetFocusCell(m_LeftClickDownCell);
    }

    ::SetCapture(m_hWnd);
    // The divider test runs again here in case no hover set the mode first.
    if (m_nMouseMode == GridMouseNothing) {
        if (m_bColumnResize && MouseOverColumnResizeArea(point)) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
            m_nMouseMode = GridMouseOverColDivide;
        } else if (m_bRowResize && MouseOverRowResizeArea(point)) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
            m_nMouseMode = GridMouseOverRowDivide;
        }
    }

    // A press on a divider starts sizing; a prepared drag waits for a move or the button up, and
    // anything else starts a selection.
    if (m_nMouseMode == GridMouseOverColDivide || m_nMouseMode == GridMouseOverRowDivide) {
        StartSizing(point);
    } else if (m_nMouseMode != GridMousePrepareDrag) {
        Notify(GridNotifySelChanging, m_LeftClickDownCell.row, m_LeftClickDownCell.col);
        StorePreviousSelection(bCtrl);
        CCellID cell = m_LeftClickDownCell;
        if (cell.row < m_nFixedRows) {
            OnFixedRowClick(cell);
        } else if (cell.col < m_nFixedCols) {
            OnFixedColumnClick(cell);
        } else {
            // Only clicks on non-fixed cells start a mouse selection with the auto-scroll timer;
            // header clicks go to their own handlers.
            m_nMouseMode = m_bListMode ? GridMouseSelectRow : GridMouseSelectCells;
            OnSelecting(cell);
            m_nTimerID = SetTimer(kAutoScrollTimerID, m_nAutoScrollInterval);
        }
    }
}

void CGridCtrl::OnMouseMove(UINT, CPoint point)
{
    const CSize sizeClient = GetClientSize();
    const bool bInside = point.x >= 0 && point.y >= 0 && point.x < sizeClient.cx && point.y < sizeClient.cy;
    // Moves outside the client area count only during a drag.
    if (!bInside && m_nMouseMode != GridMouseDragging)
        return;

    // Without the button held, or with no mode, the move is a hover: the cursor and the mode
    // follow the dividers, and the cursor is reloaded only when the mode changes.
    if (!m_bLMouseButtonDown || m_nMouseMode == GridMouseNothing) {
        if (m_bColumnResize && MouseOverColumnResizeArea(point)) {
            if (m_nMouseMode != GridMouseOverColDivide) {
                ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
                m_nMouseMode = GridMouseOverColDivide;
            }
        } else if (m_bRowResize && MouseOverRowResizeArea(point)) {
            if (m_nMouseMode != GridMouseOverRowDivide) {
                ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
                m_nMouseMode = GridMouseOverRowDivide;
            }
        } else if (m_nMouseMode != GridMouseNothing) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
            m_nMouseMode = GridMouseNothing;
        }
        // Title tips show only when the pointer is over no divider.
        if (m_nMouseMode == GridMouseNothing)
            ShowTitleTipFor(GetCellFromPt(point, true));
        return;
    }

    if (!IsValid(m_LeftClickDownCell))
        return;

    switch (m_nMouseMode) {
    case GridMouseSelectCol:
    case GridMouseSelectRow:
    case GridMouseSelectCells: {
        const CCellID cell = GetCellFromPt(point, true);
        // The selection grows only when the pointer enters a cell other than the focus cell.
        if (!IsValid(cell) || cell == GetFocusCell())
            break;
        OnSelecting(cell);
        // In cell selection, fixed cells extend the selection but never take the focus.
        if (!(m_nMouseMode == GridMouseSelectCells && IsCellFixed(cell.row, cell.col)))
            SetFocusCell(cell);
        break;
    }
    case GridMouseSizingCol:
        // The old line is erased by inverting it again before the new one is drawn.
        InvertTrackLine(m_rectTracking);
        m_rectTracking = ColumnTrackRect(point.x);
        InvertTrackLine(m_rectTracking);
        break;
    case GridMouseSizingRow:
        InvertTrackLine(m_rectTracking);
        m_rectTracking = RowTrackRect(point.y);
        InvertTrackLine(m_rectTracking);
        break;
    // Any move with the button down after a prepared edit or drag starts the drag; OnBeginDrag
    // returns early when drag and drop is off.
    case GridMousePrepareEdit:
    case GridMousePrepareDrag:
        m_nMouseMode = GridMousePrepareDrag;
        OnBeginDrag();
        break;
    default:
        break;
    }
}

void CGridCtrl::ShowTitleTipFor(const CCellID& cell)
{
    CGridCellBase* pCell = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr;
    if (pCell == nullptr)
        return;
    // The cell hears about the hover even when no tip follows; a tip needs tooltips on, no open
    // editor, non-empty tip text and a rectangle.
    pCell->OnMouseOver();
    if (!m_bToolTipsEnabled || pCell->IsEditing())
        return;
    const CString strTip = pCell->GetTipText();
    CRect rect;
    if (strTip.IsEmpty() || !GetCellRect(cell.row, cell.col, &rect))
        return;
    CRect textRect = rect;
    if (!pCell->GetTipTextRect(&textRect))
        return;
    const GridLogFont* pFont = pCell->GetFont();
    LOGFONTA lf{};
    // The cell's font is copied into a LOGFONTA; without one, null is passed to the tip.
    if (pFont != nullptr)
        std::memcpy(&lf, pFont, sizeof(lf));
    m_TitleTip.Show(textRect, strTip, &rect, pFont != nullptr ? &lf : nullptr, m_crTTipTextClr, m_crTTipBackClr);
}

void CGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    m_bLMouseButtonDown = false;
    ::ClipCursor(nullptr);
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        if (m_nTimerID != 0)
            KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }

    const CCellID focus = GetFocusCell();
    CPoint origin;
    GetCellOrigin(focus.row, focus.col, &origin);
    // Click points are relative to the focus cell's origin.
    const CPoint relative(point.x - origin.x, point.y - origin.y);
    CGridCellBase* pFocusCell = IsValid(focus) ? GetCell(focus.row, focus.col) : nullptr;

    switch (m_nMouseMode) {
    case GridMousePrepareEdit:
        OnEditCell(focus.row, focus.col, relative, VK_LBUTTON);
        break;
    // A prepared drag that never moved is a plain click: the selection resets to the focus cell
    // and the selection notifications follow.
    case GridMousePrepareDrag: {
        if (pFocusCell != nullptr)
            pFocusCell->OnClick(relative);
        Notify(GridNotifyClick, m_LeftClickDownCell.row, m_LeftClickDownCell.col);
        Notify(GridNotifySelChanging, m_LeftClickDownCell.row, m_LeftClickDownCell.col);
        ResetSelectedRange();
        const CCellID now = GetFocusCell();
        Notify(GridNotifySelChanged, now.row, now.col);
        OnSelectionChanged(now.row, now.col);
        break;
    }
    case GridMouseSizingCol:
    case GridMouseSizingRow: {
        const bool bColumn = m_nMouseMode == GridMouseSizingCol;
        InvertTrackLine(m_rectTracking);
        m_rectTracking = CRect();
        // An unmoved pointer, or one at (0, 0), leaves the size as it was. Otherwise the size is
        // the pointer minus the sizing edge, at least 0 with hiding allowed or else 1; edge 120
        // and x 100 give 0 or 1.
        if (point != m_LeftClickDownPoint && point != CPoint(0, 0)) {
            const int nMinimum = (bColumn ? m_bColumnHiding : m_bRowHiding) ? 0 : 1;
            const int nSize = std::max<int>((bColumn ? point.x : point.y) - m_nSizingEdge, nMinimum);
            if (bColumn)
                SetColumnWidth(m_LeftClickDownCell.col, nSize);
            else
                SetRowHeight(m_LeftClickDownCell.row, nSize);
            ResetScrollBars();
            Invalidate();
        }
        break;
    }
    default:
        Notify(GridNotifySelChanged, focus.row, focus.col);
        OnSelectionChanged(focus.row, focus.col);
        if (pFocusCell != nullptr)
            pFocusCell->OnClick(relative);
        Notify(GridNotifyClick, m_LeftClickDownCell.row, m_LeftClickDownCell.col);
        break;
    }

    // Every button up ends the mouse mode and posts WM_COMMAND to the owner, or else the parent,
    // with the control ID and notification code 0.
    m_nMouseMode = GridMouseNothing;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    if (IsValid(m_LeftClickDownCell) && IsWindow()) {
        HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
        if (hOwner == nullptr)
            hOwner = ::GetParent(m_hWnd);
        if (hOwner != nullptr)
            ::PostMessageA(hOwner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const CCellID cell = GetCellFromPt(point, true);
    if (IsValid(cell)) {
        // The divider modes come from hover in OnMouseMove; a double click there auto-sizes the
        // column or row left of the divider.
        if (m_nMouseMode == GridMouseOverColDivide) {
            const int nCol = ColumnAtDivider(point);
            if (nCol >= 0)
                AutoSizeColumn(nCol, m_nAutoSizeStyle);
            ResetScrollBars();
            Invalidate();
        } else if (m_nMouseMode == GridMouseOverRowDivide) {
            const int nRow = RowAtDivider(point);
            if (nRow >= 0)
                AutoSizeRow(nRow);
            ResetScrollBars();
            Invalidate();
        } else if (m_nMouseMode == GridMouseNothing) {
            CPoint origin;
            GetCellOrigin(cell.row, cell.col, &origin);
            const CPoint relative(point.x - origin.x, point.y - origin.y);
            CGridCellBase* pCell = GetCell(cell.row, cell.col);
            CRect textRect;
            // Only a double click on the text of a non-fixed cell opens the editor; the cell is
            // looked up again afterwards for its double-click handler.
            if (pCell != nullptr && !IsCellFixed(cell.row, cell.col) && GetCellRect(cell.row, cell.col, &textRect) &&
                pCell->GetTextRect(&textRect) && textRect.PtInRect(point))
                OnEditCell(cell.row, cell.col, relative, VK_LBUTTON);
            if (CGridCellBase* pClicked = GetCell(cell.row, cell.col)) {
                pClicked->OnDblClick(relative);
                Notify(GridNotifyDblClick, cell.row, cell.col);
            }
        }
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CGridCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonUp(nFlags, point);
    EndEditing();
    const CCellID cell = GetCellFromPt(point, true);
    if (!IsValid(cell)) {
        Notify(GridNotifyRClick, -1, -1);
        return;
    }
    // Clearing the focus first makes the following SetFocusCell take effect. The new focus is
    // clamped below the fixed headers, so a right click on header cell (0, 3) with one fixed row
    // focuses (1, 3).
    SetFocusCell(-1, -1);
    SetFocusCell(std::max<int>(cell.row, m_nFixedRows), std::max<int>(cell.col, m_nFixedCols));
    CPoint origin;
    GetCellOrigin(cell.row, cell.col, &origin);
    if (CGridCellBase* pCell = GetCell(cell.row, cell.col))
        pCell->OnRClick(CPoint(point.x - origin.x, point.y - origin.y));
    Notify(GridNotifyRClick, cell.row, cell.col);
}

void CGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // Only the grid's own auto-scroll timer is handled, and only while m_nTimerID is set.
    if (nIDEvent != kAutoScrollTimerID || m_nTimerID == 0) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    const CSize sizeClient = GetClientSize();
    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();

    // The focus moves a step as the key would (extending the selection), and the selection
    // follows the pointer held inside the client area; the mouse selection goes on.
    auto step = [&](int nKey, CPoint target) {
        // The mouse mode is restored after the key step so the mouse selection carries on.
        const int nMode = m_nMouseMode;
        MoveFocusByKey(nKey, true, false);
        m_nMouseMode = nMode;
        OnSelecting(GetCellFromPt(target, false));
    };
    // The upper bound is kept no lower than 0, as std::clamp needs, even in an empty client area.
    const int xInside = std::clamp<int>(pt.x, 0, std::max<int>(0, sizeClient.cx - 1));
    const int yInside = std::clamp<int>(pt.y, 0, std::max<int>(0, sizeClient.cy - 1));
    // Rows and columns are tested separately, so a pointer past a corner steps both ways in one
    // tick; targets just inside the fixed headers use one pixel past their edge.
    if (pt.y >= sizeClient.cy)
        step(GridKeyDown, CPoint(xInside, sizeClient.cy - 1));
    else if (pt.y < nFixedRowHeight)
        step(GridKeyUp, CPoint(xInside, nFixedRowHeight + 1));
    if (pt.x >= sizeClient.cx)
        step(GridKeyRight, CPoint(sizeClient.cx - 1, yInside));
    else if (pt.x < nFixedColWidth)
        step(GridKeyLeft, CPoint(nFixedColWidth + 1, yInside));
}

void CGridCtrl::OnCaptureChanged(HWND hWndNew)
{
    if (hWndNew == m_hWnd)
        return;
    // A resize that ends without the button coming up (another window took the capture, the grid
    // goes away) frees the pointer: the band it was held in is the whole desktop's.
    FreePointerOfResize();
    // Losing the capture also ends auto-scrolling, and a drag mode falls back to nothing.
    if (m_nTimerID != 0)
        KillTimer(m_nTimerID);
    m_nTimerID = 0;
    if (m_nMouseMode == GridMouseDragging)
        m_nMouseMode = GridMouseNothing;
}

void CGridCtrl::FreePointerOfResize()
{
    if (m_nMouseMode == GridMouseSizingCol || m_nMouseMode == GridMouseSizingRow)
        ::ClipCursor(nullptr);
}

// Inside the client area, the cursor follows the mouse mode; during a drag it is left alone, and
// TRUE reports the cursor as set.
BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    switch (m_nMouseMode) {
    case GridMouseOverRowDivide:
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
        break;
    case GridMouseOverColDivide:
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
        break;
    case GridMouseDragging:
        break;
    default:
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        break;
    }
    return TRUE;
}

// ---- Keys -----------------------------------------------------------------------------------------

bool CGridCtrl::HandleShortcut(UINT nChar)
{
    // Ctrl+C or Ctrl+Insert copies, Ctrl+A selects all, Ctrl+V or Shift+Insert pastes and Ctrl+X
    // cuts. Ctrl is tested first, so Ctrl+Shift+Insert copies. Other keys return false and
    // OnKeyDown goes on.
    const bool bCtrl = KeyDown(VK_CONTROL);
    const bool bShift = KeyDown(VK_SHIFT);
    if (bCtrl && (nChar == 'C' || nChar == VK_INSERT))
        EditCopy();
    else if (bCtrl && nChar == 'A')
        SelectAll();
    else if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT))
        EditPaste();
    else if (bCtrl && nChar == 'X')
        EditCut();
    else
        return false;
    return true;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const CCellID focus = GetFocusCell();
    // Without a focus cell, every key goes to the base class, shortcuts included.
    if (!IsValid(focus)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (HandleShortcut(nChar))
        return;
    switch (nChar) {
    case VK_DELETE:
        ClearSelectedText();
        return;
    case VK_F2:
        // F2 opens the editor as a click on the text would.
        OnEditCell(focus.row, focus.col, CPoint(-1, -1), VK_LBUTTON);
        return;
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: {
        const GridKeyResult result = MoveFocusByKey(static_cast<int>(nChar), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL));
        // MoveFocusByKey decides whether the base class also sees the key.
        if (result.bDefault)
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
}

// Sets every selected check cell in visible rows and columns to one new state: the opposite of the
// focus cell's box if it is a check cell, else of the first selected check cell found row by row.
// It returns false when no selected check cell exists. Example: an unchecked focus box makes them
// all checked.
bool CGridCtrl::ToggleSelectedChecks()
{
    const CellRange range = GetSelectedCellRange();
    bool bNewState = false;
    const CCellID focus = GetFocusCell();
    if (auto* pFocus = dynamic_cast<CGridCellCheck*>(IsValid(focus) ? GetCell(focus.row, focus.col) : nullptr)) {
        bNewState = !pFocus->GetCheck();
    } else {
        bool bFound = false;
        for (int row = range.minRow; row <= range.maxRow && !bFound; ++row)
            for (int col = range.minCol; col <= range.maxCol && !bFound; ++col)
                if (auto* pCheck = dynamic_cast<CGridCellCheck*>(GetCell(row, col)); pCheck && IsCellSelected(row, col)) {
                    bNewState = !pCheck->GetCheck();
                    bFound = true;
                }
        if (!bFound)
            return false;
    }
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        if (GetRowHeight(row) == 0)
            continue;
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            if (GetColumnWidth(col) == 0 || !IsCellSelected(row, col))
                continue;
            if (auto* pCheck = dynamic_cast<CGridCellCheck*>(GetCell(row, col)))
                pCheck->SetCheck(bNewState);
        }
    }
    return true;
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!KeyDown(VK_CONTROL) && m_nMouseMode == GridMouseNothing && nChar != VK_ESCAPE) {
        // Space with more than one cell selected toggles the check boxes and skips the base class.
        if (nChar == VK_SPACE && GetSelectedCount() > 1 && IsValid(GetSelectedCellRange())) {
            ToggleSelectedChecks();
            return;
        }
        // Tab stays navigation when tabbing is on; other characters open the editor on the focus
        // cell and are passed to it, and OnEditCell ignores an invalid focus.
        if (!(m_bTabEnabled && nChar == VK_TAB)) {
            const CCellID focus = GetFocusCell();
            OnEditCell(focus.row, focus.col, CPoint(-1, -1), nChar);
        }
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CGridCtrl::OnImeChar(UINT nChar)
{
    // Input method characters open the editor like OnChar, with no check-box or Tab handling.
    if (!KeyDown(VK_CONTROL) && m_nMouseMode == GridMouseNothing && nChar != VK_ESCAPE) {
        const CCellID focus = GetFocusCell();
        OnEditCell(focus.row, focus.col, CPoint(-1, -1), nChar);
    }
}

UINT CGridCtrl::OnGetDlgCode()
{
    UINT nCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Tab is claimed only when tabbing is on and Ctrl is up, leaving Ctrl+Tab to the dialog.
    if (m_bTabEnabled && !KeyDown(VK_CONTROL))
        nCode |= DLGC_WANTTAB;
    return nCode;
}

BOOL CGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command with an lParam comes from a control and goes to the base class; only commands
    // without one are handled here.
    if (lParam != 0)
        return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kIdEditCopy:
        EditCopy();
        return TRUE;
    case kIdEditCut:
        EditCut();
        return TRUE;
    case kIdEditPaste:
        EditPaste();
        return TRUE;
    case kIdEditSelectAll:
        // Select all is reported as handled even when the grid is not selectable.
        if (m_bSelectable)
            SelectAll();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}
