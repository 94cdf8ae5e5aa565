// Selection and focus: the selected-cell map kept in step with the cells' "Selected" bits, the
// focus cell, selection by ranges, rows, columns and all cells, the search by state, and the
// clicks on the fixed header cells.
#include <algorithm>

#include "controls/GridCore.h"

// Moves the focus to (nRow, nCol) and returns the cell that had it before. An index of -1 is kept
// as it is, so (-1, -1) leaves no cell focused. Any other index below the fixed count is raised to
// the first non-fixed one: with 1 fixed row, (0, 3) becomes (1, 3).
CCellID CGridCore::SetFocusCell(int nRow, int nCol)
{
    CCellID idPrev = m_idCurrentCell;
    // The request is compared before it is clamped, so only an exact repeat of the current focus
    // returns here without any redraw.
    if (idPrev == CCellID(nRow, nCol))
        return idPrev;
    if (nRow != -1)
        nRow = std::max(nRow, m_nFixedRows);
    if (nCol != -1)
        nCol = std::max(nCol, m_nFixedCols);
    CCellID idNew(nRow, nCol);

    // The fixed cells of a changed focus row or column are drawn differently with tracking.
    auto redrawTracking = [this](const CCellID& cell, const CCellID& other) {
        if (!m_bTrackFocusCell)
            return;
        if (cell.col != other.col)
            for (int nFixedRow = 0; nFixedRow < m_nFixedRows; ++nFixedRow)
                RedrawCell(nFixedRow, cell.col);
        if (cell.row != other.row)
            for (int nFixedCol = 0; nFixedCol < m_nFixedCols; ++nFixedCol)
                RedrawCell(cell.row, nFixedCol);
    };
    // A focus of -1 is not a valid cell, so this guard skips the state change and redraw when
    // nothing was focused.
    if (IsValid(idPrev)) {
        SetCellState(idPrev.row, idPrev.col,
                     GetCellState(idPrev.row, idPrev.col) & ~static_cast<DWORD>(GridStateFocused));
        RedrawCell(idPrev.row, idPrev.col);
        redrawTracking(idPrev, idNew);
    }
    // The new focus is stored even when it is not a valid cell, which is how (-1, -1) clears the
    // focus.
    m_idCurrentCell = idNew;
    if (IsValid(idNew)) {
        SetCellState(idNew.row, idNew.col, GetCellState(idNew.row, idNew.col) | GridStateFocused);
        RedrawCell(idNew.row, idNew.col);
        redrawTracking(idNew, idPrev);
    }
    return idPrev;
}

// Repaints a cell only if it can be on screen. Fixed rows and columns always count as shown; other
// cells must lie inside the visible non-fixed range. bForceRedraw picks an immediate redraw;
// otherwise the cell is only invalidated for the next paint.
void CGridCore::RedrawOrInvalidate(int nRow, int nCol, bool bForceRedraw, const CellRange& visible)
{
    bool bRowShown = nRow < m_nFixedRows || (nRow >= visible.minRow && nRow <= visible.maxRow);
    bool bColShown = nCol < m_nFixedCols || (nCol >= visible.minCol && nCol <= visible.maxCol);
    if (!bRowShown || !bColShown)
        return;
    if (bForceRedraw)
        RedrawCell(nRow, nCol);
    else
        InvalidateCellRect(nRow, nCol);
}

// Bounds of -1 are kept as they are. Non-negative bounds are raised past the fixed cells, so (0,
// 0, 2, 3) with 1 fixed row and column selects rows 1..2 and columns 1..3. With bSelectCells the
// old selection is cleared first, then the stored previous selection is added back, then the range
// is selected. Without bSelectCells only the range is deselected.
void CGridCore::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                                 bool bForceRepaint, bool bSelectCells, bool bNotify)
{
    if (!m_bSelectable)
        return;
    if (nMinRow >= 0)
        nMinRow = std::max(nMinRow, m_nFixedRows);
    if (nMaxRow >= 0)
        nMaxRow = std::max(nMaxRow, m_nFixedRows);
    if (nMinCol >= 0)
        nMinCol = std::max(nMinCol, m_nFixedCols);
    if (nMaxCol >= 0)
        nMaxCol = std::max(nMaxCol, m_nFixedCols);
    CellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
    CellRange visible = GetVisibleNonFixedCellRange();

    if (bSelectCells) {
        std::vector<CCellID> previous = GetSelectedCells();
        for (const CCellID& cell : previous) {
            // A mapped cell that is no longer valid has no state to clear, so its entry is erased
            // from the map directly.
            if (!IsValid(cell)) {
                m_SelectedCellMap.erase(std::make_pair(cell.row, cell.col));
                continue;
            }
            SetCellState(cell.row, cell.col,
                         GetCellState(cell.row, cell.col) & ~static_cast<DWORD>(GridStateSelected));
            // Cells inside the new range are not repainted here. The range loop below finds them
            // unselected again and repaints them once.
            if (!range.InRange(cell))
                RedrawOrInvalidate(cell.row, cell.col, bForceRepaint, visible);
        }
        // The selection stored by StorePreviousSelection is merged back only when all four bounds
        // are set and the grid is not in single-row list mode. A range of -1 bounds therefore
        // clears everything.
        if (!(m_bSingleRowSelection && m_bListMode) && nMinRow >= 0 && nMinCol >= 0 &&
            nMaxRow >= 0 && nMaxCol >= 0) {
            for (const auto& entry : m_PrevSelectedCellMap) {
                const CCellID& cell = entry.second;
                if (!IsValid(cell))
                    continue;
                SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GridStateSelected);
                RedrawOrInvalidate(cell.row, cell.col, bForceRepaint, visible);
            }
        }
    }

    if (IsValid(range)) {
        for (int nRow = range.minRow; nRow <= range.maxRow; ++nRow)
            for (int nCol = range.minCol; nCol <= range.maxCol; ++nCol) {
                DWORD nState = GetCellState(nRow, nCol);
                // Cells already in the wanted state are skipped, so unchanged cells are not
                // repainted.
                if (((nState & GridStateSelected) != 0) == bSelectCells)
                    continue;
                SetCellState(nRow, nCol,
                             bSelectCells ? (nState | GridStateSelected)
                                          : (nState & ~static_cast<DWORD>(GridStateSelected)));
                RedrawOrInvalidate(nRow, nCol, bForceRepaint, visible);
            }
    }
    // The listener gets the far corner of the range, which is (-1, -1) after a reset.
    if (bNotify)
        OnSelectionChanged(nMaxRow, nMaxCol);
}

void CGridCore::SetSelectedRange(const CellRange& range, bool bForceRepaint, bool bSelectCells,
                                 bool bNotify)
{
    SetSelectedRange(range.minRow, range.minCol, range.maxRow, range.maxCol, bForceRepaint,
                     bSelectCells, bNotify);
}

// Returns the bounding box of every selected cell: cells (2,5) and (4,1) give rows 2..4 and
// columns 1..5. With nothing selected the result stays inverted at (m_nRows, m_nCols, -1, -1).
CellRange CGridCore::GetSelectedCellRange() const
{
    CellRange range(m_nRows, m_nCols, -1, -1);
    for (const auto& entry : m_SelectedCellMap) {
        const CCellID& cell = entry.second;
        range.minRow = std::min(range.minRow, cell.row);
        range.minCol = std::min(range.minCol, cell.col);
        range.maxRow = std::max(range.maxRow, cell.row);
        range.maxCol = std::max(range.maxCol, cell.col);
    }
    return range;
}

// Returns a copy in map order. SetSelectedRange and ClearSelection iterate this copy while
// clearing Selected bits, which keeps them from iterating the map as it changes.
std::vector<CCellID> CGridCore::GetSelectedCells() const
{
    std::vector<CCellID> cells;
    cells.reserve(m_SelectedCellMap.size());
    for (const auto& entry : m_SelectedCellMap)
        cells.push_back(entry.second);
    return cells;
}

// Clears the bits and both maps but repaints nothing; the caller must redraw.
void CGridCore::ClearSelection()
{
    m_PrevSelectedCellMap.clear();
    for (const CCellID& cell : GetSelectedCells())
        SetCellState(cell.row, cell.col,
                     GetCellState(cell.row, cell.col) & ~static_cast<DWORD>(GridStateSelected));
    m_SelectedCellMap.clear();
}

// The all -1 range deselects every cell, invalidating but not notifying. The focus is then dropped
// as well.
void CGridCore::ResetSelectedRange()
{
    m_PrevSelectedCellMap.clear();
    SetSelectedRange(-1, -1, -1, -1, false, true, false);
    SetFocusCell(-1, -1);
}

// The map and the cells' bits are kept, so the same selection reappears when selection is switched
// back on.
void CGridCore::SetSelectable(bool bSelectable)
{
    // Invalidating is redrawing before and after the switch at once: the paint comes after it.
    m_bSelectable = bSelectable;
    const CellRange visible = GetVisibleNonFixedCellRange();
    for (const auto& entry : m_SelectedCellMap)
        RedrawOrInvalidate(entry.second.row, entry.second.col, false, visible);
}

// While selection is off every cell reports unselected, whatever its bit says.
bool CGridCore::IsCellSelected(int nRow, int nCol) const
{
    return m_bSelectable && (GetCellState(nRow, nCol) & GridStateSelected) != 0;
}

// Snapshot that SetSelectedRange adds back to each new range; passing false empties it.
void CGridCore::StorePreviousSelection(bool bKeep)
{
    m_PrevSelectedCellMap.clear();
    if (bKeep)
        m_PrevSelectedCellMap = m_SelectedCellMap;
}

// Selects from the first non-fixed cell to the last row and column, without notifying.
void CGridCore::SelectAllCells()
{
    if (!m_bSelectable)
        return;
    SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1, false, true, false);
}

// Selects whole columns over all non-fixed rows. In single-column mode that is the clicked column
// alone; otherwise it is every column between the anchor m_SelectionStartCell and the current one.
// An anchor in column 2 and a current cell in column 5 give columns 2..5. Fixed columns are
// refused.
void CGridCore::SelectColumns(CCellID currentCell, bool bForceRedraw, bool bSelectCells)
{
    if (!m_bSelectable || currentCell.col < m_nFixedCols || !IsValid(currentCell))
        return;
    if (m_bSingleColumnSelection)
        SetSelectedRange(m_nFixedRows, currentCell.col, m_nRows - 1, currentCell.col,
                         bForceRedraw, bSelectCells);
    else
        SetSelectedRange(m_nFixedRows, std::min(m_SelectionStartCell.col, currentCell.col),
                         m_nRows - 1, std::max(m_SelectionStartCell.col, currentCell.col),
                         bForceRedraw, bSelectCells);
}

// Selects whole rows across the non-fixed columns. A single row is selected only when single-row
// selection and list mode are both on; otherwise the span runs from the anchor row to the current
// row.
void CGridCore::SelectRows(CCellID currentCell, bool bForceRedraw, bool bSelectCells)
{
    if (!m_bSelectable || currentCell.row < m_nFixedRows || !IsValid(currentCell))
        return;
    if (m_bSingleRowSelection && m_bListMode)
        SetSelectedRange(currentCell.row, m_nFixedCols, currentCell.row, m_nCols - 1,
                         bForceRedraw, bSelectCells);
    else
        SetSelectedRange(std::min(m_SelectionStartCell.row, currentCell.row), m_nFixedCols,
                         std::max(m_SelectionStartCell.row, currentCell.row), m_nCols - 1,
                         bForceRedraw, bSelectCells);
}

// Selects the rectangle spanned by the anchor and the current cell. An anchor at (3,4) and a
// current cell at (1,6) select rows 1..3 and columns 4..6. Fixed cells are ignored.
void CGridCore::SelectCells(CCellID currentCell, bool bForceRedraw, bool bSelectCells)
{
    if (!m_bSelectable || !IsValid(currentCell) || IsCellFixed(currentCell.row, currentCell.col))
        return;
    SetSelectedRange(std::min(m_SelectionStartCell.row, currentCell.row),
                     std::min(m_SelectionStartCell.col, currentCell.col),
                     std::max(m_SelectionStartCell.row, currentCell.row),
                     std::max(m_SelectionStartCell.col, currentCell.col), bForceRedraw, bSelectCells);
}

// Dispatches on the mouse mode; any other mode selects nothing.
void CGridCore::OnSelecting(const CCellID& currentCell)
{
    if (!m_bSelectable)
        return;
    switch (m_nMouseMode) {
    case GridMouseSelectAll:
        SelectAllCells();
        break;
    case GridMouseSelectCol:
        SelectColumns(currentCell);
        break;
    case GridMouseSelectRow:
        SelectRows(currentCell);
        break;
    case GridMouseSelectCells:
        SelectCells(currentCell);
        break;
    default:
        break;
    }
}

// Brackets the selection with changing and changed notices. The first carries the cell where the
// left button went down, the second the focus cell.
void CGridCore::SelectAll()
{
    Notify(GridNotifySelChanging, m_LeftClickDownCell.row, m_LeftClickDownCell.col);
    SelectAllCells();
    Notify(GridNotifySelChanged, m_idCurrentCell.row, m_idCurrentCell.col);
    OnSelectionChanged(m_idCurrentCell.row, m_idCurrentCell.col);
}

// Returns the first cell after cell whose state has any requested bit, or an empty CCellID when
// none does. The cell itself never matches. The focused, selected, drop-highlighted, read-only and
// fixed flags are tested against the state bits as they are; the modified flag is translated to
// its state bit.
CCellID CGridCore::GetNextItem(const CCellID& cell, UINT nFlags) const
{
    DWORD nWanted = nFlags & (GridFindFocused | GridFindSelected | GridFindDropHighlighted |
                              GridFindReadOnly | GridFindFixed);
    if (nFlags & GridFindModified)
        nWanted |= GridStateModified;
    if (nWanted == 0)
        return CCellID();
    auto matches = [&](int nRow, int nCol) {
        return CCellID(nRow, nCol) != cell && (GetCellState(nRow, nCol) & nWanted) != 0;
    };

    // All scans row by row to the end, starting each later row at the first non-fixed column. Area
    // keeps the start column on every row, so it covers the rectangle down and to the right. From
    // (3,2) with 1 fixed column, All checks row 3 from column 3, then rows 4 and on from column 1.
    // Area checks rows 3 and on from column 3 only.
    if ((nFlags & GridFindAll) == GridFindAll || (nFlags & GridFindArea) == GridFindArea) {
        bool bAll = (nFlags & GridFindAll) == GridFindAll;
        int nStartRow = cell.row < 1 ? m_nFixedRows : cell.row;
        int nStartCol = cell.col < 1 ? m_nFixedCols : cell.col + 1;
        for (int nRow = nStartRow; nRow < m_nRows; ++nRow) {
            int nFirstCol = (bAll && nRow != nStartRow) ? m_nFixedCols : nStartCol;
            for (int nCol = nFirstCol; nCol < m_nCols; ++nCol)
                if (matches(nRow, nCol))
                    return CCellID(nRow, nCol);
        }
        return CCellID();
    }
    // Only one direction is searched, in the order above, below, left, right. Above and left stop
    // before the fixed cells. Below and right start no lower than 0, so from -1 they include fixed
    // cells.
    if (nFlags & GridFindAbove) {
        for (int nRow = cell.row - 1; nRow >= m_nFixedRows; --nRow)
            if (matches(nRow, cell.col))
                return CCellID(nRow, cell.col);
    } else if (nFlags & GridFindBelow) {
        for (int nRow = std::max(cell.row + 1, 0); nRow < m_nRows; ++nRow)
            if (matches(nRow, cell.col))
                return CCellID(nRow, cell.col);
    } else if (nFlags & GridFindToLeft) {
        for (int nCol = cell.col - 1; nCol >= m_nFixedCols; --nCol)
            if (matches(cell.row, nCol))
                return CCellID(cell.row, nCol);
    } else if (nFlags & GridFindToRight) {
        for (int nCol = std::max(cell.col + 1, 0); nCol < m_nCols; ++nCol)
            if (matches(cell.row, nCol))
                return CCellID(cell.row, nCol);
    }
    return CCellID();
}

// With header sort, clicking the sorted column flips the order and any other column sorts
// ascending. If column 2 is sorted ascending, a second click on it sorts descending. Sorting also
// clears the selection and the focus. With fixed-column selection, a corner cell selects all cells
// and any other header selects its column.
void CGridCore::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (m_bHeaderSort) {
        bool bAscending = cell.col != m_nSortColumn || !m_bAscending;
        SortItems(&CGridCore::CompareCellTexts, cell.col, bAscending, 0);
        Refresh();
    }
    if (m_bFixedColumnSelection) {
        m_nMouseMode = cell.col < m_nFixedCols ? GridMouseSelectAll : GridMouseSelectCol;
        OnSelecting(cell);
    }
}

// With fixed-row selection, a corner cell selects everything and a row header selects its row.
void CGridCore::OnFixedColumnClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (m_bFixedRowSelection) {
        m_nMouseMode = cell.row < m_nFixedRows ? GridMouseSelectAll : GridMouseSelectRow;
        OnSelecting(cell);
    }
}
