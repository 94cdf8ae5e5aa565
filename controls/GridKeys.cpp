// The focus movement of the keyboard: the new focus cell for a movement key, the selection that
// follows it and the scrolling that brings it into view.
#include <algorithm>

#include "controls/GridCore.h"

namespace {

// The next entry from nFrom in steps of nStep whose size is not 0, staying in [nMin, nEnd);
// -1 when there is none.
int NextVisible(const std::vector<int>& sizes, int nFrom, int nStep, int nMin, int nEnd)
{
    // Either bound stops the walk, so a start outside [nMin, nEnd) returns -1 at once.
    for (int i = nFrom; i >= nMin && i < nEnd; i += nStep)
        if (sizes[i] > 0)
            return i;
    return -1;
}

}  // namespace

GridKeyResult CGridCore::MoveFocusByKey(int nKey, bool bShift, bool bCtrl)
{
    GridKeyResult result;
    CCellID idFocus = m_idCurrentCell;
    // Without a valid focus cell no key is handled here.
    if (!IsValid(idFocus)) {
        result.bDefault = true;
        return result;
    }
    CCellID idNext = idFocus;
    int nWrap = 0;  // 1: Tab went on to the next row, -1: Shift+Tab back to the previous one
    int nScrollBar = -1;
    int nScrollCode = GridScrollLineDown;
    int nOldHorz = GetScrollPos32(GridBarHorz);
    int nOldVert = GetScrollPos32(GridBarVert);
    bool bTab = nKey == GridKeyTab;

    if (nKey == GridKeyRight || (bTab && !bShift)) {
        // Right and Tab skip columns of width 0; at the last column Right stays, while Tab goes on
        // below.
        int nCol = NextVisible(m_arColWidths, idFocus.col + 1, 1, 0, m_nCols);
        if (nCol >= 0) {
            idNext.col = nCol;
        } else if (bTab) {
            int nRow = NextVisible(m_arRowHeights, idFocus.row + 1, 1, 0, m_nRows);
            int nFirstCol = NextVisible(m_arColWidths, m_nFixedCols, 1, 0, m_nCols);
            // Tab wraps to the first non-fixed column with a width above 0 in the next row with a
            // height above 0; without such a row the key is marked as default, and it still counts
            // as handled.
            if (nRow >= 0 && nFirstCol >= 0) {
                idNext = CCellID(nRow, nFirstCol);
                nWrap = 1;
            } else {
                result.bDefault = true;
            }
        }
        nScrollBar = GridBarHorz;
    } else if (nKey == GridKeyLeft || (bTab && bShift)) {
        // Left, Up and a Shift+Tab wrap stop at the first non-fixed entry, so they never enter the
        // fixed cells.
        int nCol = NextVisible(m_arColWidths, idFocus.col - 1, -1, m_nFixedCols, m_nCols);
        if (nCol >= 0) {
            idNext.col = nCol;
        } else if (bTab) {
            int nRow = NextVisible(m_arRowHeights, idFocus.row - 1, -1, m_nFixedRows, m_nRows);
            int nLastCol = NextVisible(m_arColWidths, m_nCols - 1, -1, m_nFixedCols, m_nCols);
            if (nRow >= 0 && nLastCol >= 0) {
                idNext = CCellID(nRow, nLastCol);
                nWrap = -1;
            } else {
                result.bDefault = true;
            }
        }
        nScrollBar = GridBarHorz;
        nScrollCode = GridScrollLineUp;
    } else if (nKey == GridKeyUp) {
        int nRow = NextVisible(m_arRowHeights, idFocus.row - 1, -1, m_nFixedRows, m_nRows);
        if (nRow >= 0)
            idNext.row = nRow;
        nScrollBar = GridBarVert;
        nScrollCode = GridScrollLineUp;
    } else if (nKey == GridKeyDown) {
        int nRow = NextVisible(m_arRowHeights, idFocus.row + 1, 1, 0, m_nRows);
        if (nRow >= 0)
            idNext.row = nRow;
        nScrollBar = GridBarVert;
    } else if (nKey == GridKeyPrior || nKey == GridKeyNext) {
        bool bUp = nKey == GridKeyPrior;
        int nOldTop = GetTopLeftNonFixedCell().row;
        OnScrollRequest(GridBarVert, bUp ? GridScrollPageUp : GridScrollPageDown);
        // The top row is recomputed after the page scroll and the focus moves by the same number
        // of rows; from top 10 to top 30, focus row 15 becomes 35, clamped to the last row. When
        // nothing scrolled, the focus goes to the first or last row.
        int nChange = GetTopLeftNonFixedCell(true).row - nOldTop;
        if (nChange == 0)
            idNext.row = bUp ? m_nFixedRows : m_nRows - 1;
        else
            idNext.row = std::clamp(idFocus.row + nChange, m_nFixedRows, m_nRows - 1);
    } else if (nKey == GridKeyHome) {
        OnScrollRequest(GridBarHorz, GridScrollTop);
        if (bCtrl) {
            OnScrollRequest(GridBarVert, GridScrollTop);
            idNext.row = m_nFixedRows;
        }
        idNext.col = m_nFixedCols;
        // When the first non-fixed column or row has size 0, the next entry with a size above 0 is
        // taken, searching forward.
        int nCol = NextVisible(m_arColWidths, idNext.col, 1, 0, m_nCols);
        int nRow = NextVisible(m_arRowHeights, idNext.row, 1, 0, m_nRows);
        if (nCol >= 0)
            idNext.col = nCol;
        if (nRow >= 0)
            idNext.row = nRow;
    } else if (nKey == GridKeyEnd) {
        OnScrollRequest(GridBarHorz, GridScrollBottom);
        if (bCtrl) {
            OnScrollRequest(GridBarVert, GridScrollBottom);
            idNext.row = m_nRows - 1;
        }
        idNext.col = m_nCols - 1;
        // End searches backward from the last column, and with Ctrl from the last row, for an
        // entry with a size above 0.
        int nCol = NextVisible(m_arColWidths, idNext.col, -1, m_nFixedCols, m_nCols);
        int nRow = NextVisible(m_arRowHeights, idNext.row, -1, m_nFixedRows, m_nRows);
        if (nCol >= 0)
            idNext.col = nCol;
        if (nRow >= 0)
            idNext.row = nRow;
    } else {
        result.bDefault = true;
        return result;
    }
    result.bHandled = true;

    if (idNext != idFocus) {
        // Outside a mouse operation a selecting mouse mode is set for the selection calls and
        // cleared after them, so OnSelecting treats the key like a drag.
        if (m_nMouseMode == GridMouseNothing) {
            m_PrevSelectedCellMap.clear();
            m_nMouseMode = m_bListMode ? GridMouseSelectRow : GridMouseSelectCells;
        }
        // Plain moves and Tab restart the selection at the new cell; Shift with an arrow keeps the
        // anchor and extends the selection.
        if (!bShift || bTab)
            m_SelectionStartCell = idNext;
        Notify(GridNotifySelChanging, idNext.row, idNext.col);
        OnSelecting(idNext);
        Notify(GridNotifySelChanged, idNext.row, idNext.col);
        OnSelectionChanged(idNext.row, idNext.col);
        m_nMouseMode = GridMouseNothing;
    }
    SetFocusCell(idNext);

    // A wrap scrolls one row and moves the horizontal bar to its start or end before the exact
    // EnsureVisible.
    if (!IsCellVisible(idNext)) {
        if (nWrap == 1) {
            OnScrollRequest(GridBarVert, GridScrollLineDown);
            SetScrollPos32(0, GridBarHorz);
        } else if (nWrap == -1) {
            OnScrollRequest(GridBarVert, GridScrollLineUp);
            SetScrollPos32(GetScrollMax(GridBarHorz), GridBarHorz);
        } else if (nScrollBar >= 0) {
            OnScrollRequest(nScrollBar, nScrollCode);
        }
        EnsureVisible(idNext);
        Refresh();
    }
    EnsureVisible(idNext);
    // GridScrollEnd goes to each bar whose position changed during the key, measured against the
    // positions saved at the start.
    if (GetScrollPos32(GridBarHorz) != nOldHorz)
        OnScrollRequest(GridBarHorz, GridScrollEnd);
    if (GetScrollPos32(GridBarVert) != nOldVert)
        OnScrollRequest(GridBarVert, GridScrollEnd);
    return result;
}
