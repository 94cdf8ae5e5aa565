// The grid model: construction, the hooks' stand-ins, the structure operations, cell access,
// the modified marks and the modes.
#include "controls/GridCore.h"

#include <algorithm>
#include <cstring>
#include <new>

CGridCore::CGridCore()
{
    // A virtual call made from a constructor runs this class's SetupDefaultCells and never a
    // derived override, so the four default cells always start with the core's remembered system
    // colours.
    SetupDefaultCells();
    // The grid background starts as the remembered shadow colour, so changing m_crShadow's initial
    // value also changes this starting background.
    m_crGridBkColour = m_crShadow;
}

CGridCore::~CGridCore()
{
    // The grid owns each row vector and every cell in it. A null row, which DestroyRowCells leaves
    // behind, is skipped. A null cell slot goes to delete, where deleting null does nothing.
    for (GridRow* pRow : m_RowData) {
        if (!pRow)
            continue;
        for (CGridCellBase* pCell : *pRow)
            delete pCell;
        delete pRow;
    }
}

// ---- Hooks: the model's stand-ins for the window ------------------------------------------

CGridCellBase* CGridCore::CreateCellObject() { return new CGridCell; }

int CGridCore::Notify(int, int, int) { return 0; }

void CGridCore::OnSelectionChanged(int, int) {}

void CGridCore::Refresh() {}

// Nothing is invalidated here. The result only reports whether a window would have work: a window
// exists, drawing is on, the position is inside the grid and the cell is visible.
bool CGridCore::InvalidateCellRect(int nRow, int nCol)
{
    return HasWindow() && m_bAllowDraw && IsValid(nRow, nCol) && IsCellVisible(nRow, nCol);
}

void CGridCore::InvalidateClientRect(const CRect&) {}

// Nothing is drawn here. It reports true for a visible cell while AllowDraw is on, as a real
// redraw would.
bool CGridCore::RedrawCell(int nRow, int nCol) { return m_bAllowDraw && IsCellVisible(nRow, nCol); }

bool CGridCore::HasWindow() const { return true; }

void CGridCore::HideTitleTip() {}

void CGridCore::EndEditing()
{
    // After a reset the focus cell is (-1, -1), so GetCell returns null and no edit is ended.
    if (CGridCellBase* pCell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
        pCell->EndEdit();
}

void CGridCore::EndEditWindow(void*) {}

bool CGridCore::BeginMeasuring() { return true; }

void CGridCore::EndMeasuring() {}

bool CGridCore::MeasureDefaultFont(const GridLogFont&, int*, int*, int*) { return false; }

int CGridCore::GetCheckBoxSide() const { return 13; }

void CGridCore::ReportFileError(GridFileResult, const char*, bool) {}

CSize CGridCore::GetTextExtent(int nRow, int nCol, const char* pszText)
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    // A cell picks its default by its own fixed bits. Without a cell, because the position is
    // outside the grid, the normal default cell is used.
    const CGridDefaultCell* pDefault = pCell ? GetDefaultCellFor(pCell) : &m_cellDefault;
    // An empty or null text gets the default cell's width and height, and no margin is added to
    // them.
    if (!pszText || !*pszText)
        return CSize(pDefault->GetWidth(), pDefault->GetHeight());
    int nMargin = pCell ? pCell->GetMargin() : pDefault->GetMargin();
    DWORD nFormat = pCell ? pCell->GetFormat() : pDefault->GetFormat();
    // A text counts as several lines only with word break and without single line. Otherwise '\n'
    // is measured as one more character.
    bool bMultiLine = (nFormat & GridFormatWordBreak) && !(nFormat & GridFormatSingleLine);
    int nLines = 1;
    int nWidest = 0;
    int nLength = 0;
    // Counts the characters of each line. The terminating NUL closes the last line, so its length
    // also competes for the widest.
    for (const char* p = pszText;; ++p) {
        if (*p == '\n' && bMultiLine) {
            ++nLines;
            nWidest = std::max(nWidest, nLength);
            nLength = 0;
        } else if (*p == '\0') {
            nWidest = std::max(nWidest, nLength);
            break;
        } else {
            ++nLength;
        }
    }
    // For example, "ab\ncde" with margin 3 in multi-line format has 2 lines and a widest line of
    // 3, giving (3*7+6, 2*13+6) = (27, 32). In single-line format it is one line of 6 characters,
    // giving (48, 19).
    return CSize(nWidest * 7 + 2 * nMargin, nLines * 13 + 2 * nMargin);
}

CSize CGridCore::GetCellExtent(int nRow, int nCol)
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    // A position outside the grid, or an empty slot, measures 0 x 0.
    if (!pCell)
        return CSize(0, 0);
    CSize size = GetTextExtent(nRow, nCol, pCell->GetText());
    size.cx += 1;
    size.cy += 1;
    // Fixed cells get one extra pixel each way. For example, "abc" with margin 3 measures (27,
    // 19), then (28, 20), and (29, 21) when the cell is fixed.
    if (pCell->IsFixed()) {
        size.cx += 1;
        size.cy += 1;
    }
    // IsKindOf is also true for classes derived from CGridCellCheck. With the 13-pixel box and
    // margin 3, the box is 19: the width grows by 19 and the height becomes at least 19.
    if (pCell->IsKindOf(RUNTIME_CLASS(CGridCellCheck))) {
        int nBox = GetCheckBoxSide() + 2 * pCell->GetMargin();
        size.cx += nBox;
        size.cy = std::max<LONG>(size.cy, nBox);
    }
    return size;
}

// ---- Set-up ----------------------------------------------------------------------------------

void CGridCore::SetupDefaultCells()
{
    m_cellDefault.SetGrid(this);
    m_cellDefault.SetTextClr(m_crWindowText);
    m_cellDefault.SetBackClr(m_crWindowColour);
    // The three fixed defaults (row, column and corner) share the window text colour and take the
    // 3D face colour as their background, unlike the normal default cell.
    for (CGridDefaultCell* pCell : {&m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) {
        pCell->SetGrid(this);
        pCell->SetTextClr(m_crWindowText);
        pCell->SetBackClr(m_cr3DFace);
    }
}

CGridDefaultCell* CGridCore::GetDefaultCell(bool bFixedRow, bool bFixedCol) const
{
    // The default cells are members, so even a const grid hands out pointers that can change them.
    // Both flags together select the corner default before either single flag is tested.
    CGridCore* pThis = const_cast<CGridCore*>(this);
    if (bFixedRow && bFixedCol)
        return &pThis->m_cellFixedRowColDef;
    if (bFixedRow)
        return &pThis->m_cellFixedRowDef;
    if (bFixedCol)
        return &pThis->m_cellFixedColDef;
    return &pThis->m_cellDefault;
}

CGridDefaultCell* CGridCore::GetDefaultCellFor(const CGridCellBase* pCell) const
{
    // The choice follows the cell's FixedRow and FixedCol bits, not its position. A cell whose
    // bits disagree with the fixed counts gets the default its bits name.
    return GetDefaultCell(pCell->IsFixedRow() != 0, pCell->IsFixedCol() != 0);
}

// ---- Structure -------------------------------------------------------------------------------

bool CGridCore::IsSizeAllowed(long long nRows, long long nCols)
{
    // Each count is limited to kGridMaxCount before the product is taken, so the product fits in
    // long long. For example, 2000 x 2000 = 4,000,000 is allowed, but 2000 x 2001 is refused.
    return nRows >= 0 && nCols >= 0 && nRows <= kGridMaxCount && nCols <= kGridMaxCount &&
           nRows * nCols <= kGridMaxCells;
}

CGridCellBase* CGridCore::CreateCell(int nRow, int nCol)
{
    CGridCellBase* pCell = CreateCellObject();
    // The cell-object hook may give null. The caller then stores an empty slot, which GetCell
    // reports as no cell.
    if (!pCell)
        return nullptr;
    pCell->SetGrid(this);
    pCell->SetCoords(nRow, nCol);
    DWORD nState = 0;
    // The bits come from the position against the current fixed counts. With 1 fixed row and 1
    // fixed column, (0,0) gets Fixed, FixedCol and FixedRow; (0,2) gets Fixed and FixedRow; (2,2)
    // gets 0.
    if (nCol < m_nFixedCols)
        nState |= GridStateFixed | GridStateFixedCol;
    if (nRow < m_nFixedRows)
        nState |= GridStateFixed | GridStateFixedRow;
    pCell->SetState(nState);
    // The state is set first. The format is then copied from whatever default cell the new cell
    // reports, when it reports one.
    if (CGridDefaultCell* pDefault = pCell->GetDefaultCell())
        pCell->SetFormat(pDefault->GetFormat());
    return pCell;
}

void CGridCore::DestroyCell(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol) || !m_RowData[nRow])
        return;
    // Clearing the state first takes the cell out of the selected-cell map before it is deleted.
    // The slot becomes null and the row keeps its length.
    SetCellState(nRow, nCol, 0);
    CGridCellBase*& pCell = (*m_RowData[nRow])[nCol];
    delete pCell;
    pCell = nullptr;
}

void CGridCore::DestroyRowCells(int nRow)
{
    // DestroyCell checks positions against m_nRows and m_nCols, so callers must still count this
    // row when they call here. nRow itself is not checked against m_RowData.
    for (int nCol = 0; nCol < m_nCols; ++nCol)
        DestroyCell(nRow, nCol);
    delete m_RowData[nRow];
    m_RowData[nRow] = nullptr;
}

bool CGridCore::AppendRows(int nCount)
{
    try {
        // Reserving first makes the push_backs below reallocation-free. On bad_alloc the rows
        // appended so far stay, and false is returned.
        m_RowData.reserve(m_RowData.size() + nCount);
        m_arRowHeights.reserve(m_arRowHeights.size() + nCount);
        for (int i = 0; i < nCount; ++i) {
            int nRow = m_nRows;
            GridRow* pRow = new GridRow(m_nCols, nullptr);
            m_RowData.push_back(pRow);
            // A new row starts at the normal default cell's height.
            m_arRowHeights.push_back(m_cellDefault.GetHeight());
            // The row is counted before its cells are made, so the row vector, the heights and
            // m_nRows stay the same length.
            ++m_nRows;
            for (int nCol = 0; nCol < m_nCols; ++nCol)
                (*pRow)[nCol] = CreateCell(nRow, nCol);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CGridCore::AppendColumns(int nCount)
{
    try {
        int nNewCols = m_nCols + nCount;
        // New columns start at the fixed-column default cell's width.
        m_arColWidths.resize(nNewCols, m_cellFixedColDef.GetWidth());
        for (int nRow = 0; nRow < m_nRows; ++nRow) {
            GridRow* pRow = m_RowData[nRow];
            pRow->reserve(nNewCols);
            for (int nCol = m_nCols; nCol < nNewCols; ++nCol)
                pRow->push_back(CreateCell(nRow, nCol));
        }
        // The count is raised only after every row has grown. The catch below can then use the old
        // m_nCols to trim rows that got part of the new columns and delete those cells.
        m_nCols = nNewCols;
    } catch (const std::bad_alloc&) {
        // Keep the rows rectangular: drop the part of the new columns that some rows got.
        for (int nRow = 0; nRow < m_nRows; ++nRow) {
            GridRow* pRow = m_RowData[nRow];
            while (static_cast<int>(pRow->size()) > m_nCols) {
                delete pRow->back();
                pRow->pop_back();
            }
        }
        // The widths shrink back to the old column count, so they match the trimmed rows.
        m_arColWidths.resize(m_nCols);
        return false;
    }
    return true;
}

bool CGridCore::SetRowCount(int nRows)
{
    nRows = std::max(nRows, 0);
    if (nRows == m_nRows)
        return true;
    if (!IsSizeAllowed(nRows, m_nCols))
        return false;
    ResetTopLeftCache();
    // The fixed rows never outnumber the rows. A focus cell in a removed row becomes (-1, -1).
    if (m_nFixedRows > nRows)
        m_nFixedRows = nRows;
    if (m_idCurrentCell.row >= nRows)
        m_idCurrentCell = CCellID();
    bool bResult = true;
    if (nRows < m_nRows) {
        // The rows are destroyed while m_nRows still counts them, because DestroyCell refuses
        // positions outside the count.
        for (int nRow = nRows; nRow < m_nRows; ++nRow)
            DestroyRowCells(nRow);
        m_RowData.resize(nRows);
        m_arRowHeights.resize(nRows);
        m_nRows = nRows;
    } else {
        // When the append fails part way, the rows made so far stay. The grid is still marked,
        // reset and refreshed, and false is returned.
        bResult = AppendRows(nRows - m_nRows);
    }
    // With the default arguments this sets the grid-wide flag, and the negative column also drops
    // the sort column.
    SetModified(true);
    ResetScrollBars();
    Refresh();
    return bResult;
}

bool CGridCore::SetColumnCount(int nCols)
{
    nCols = std::max(nCols, 0);
    if (nCols == m_nCols)
        return true;
    if (!IsSizeAllowed(m_nRows, nCols))
        return false;
    ResetTopLeftCache();
    if (m_nFixedCols > nCols)
        m_nFixedCols = nCols;
    if (m_idCurrentCell.col >= nCols)
        m_idCurrentCell = CCellID();
    bool bResult = true;
    if (nCols < m_nCols) {
        for (int nRow = 0; nRow < m_nRows; ++nRow) {
            // The cells are destroyed while m_nCols still counts them. The resize then drops their
            // null slots.
            for (int nCol = nCols; nCol < m_nCols; ++nCol)
                DestroyCell(nRow, nCol);
            m_RowData[nRow]->resize(nCols);
        }
        m_arColWidths.resize(nCols);
        m_nCols = nCols;
    } else {
        bResult = AppendColumns(nCols - m_nCols);
    }
    SetModified(true);
    ResetScrollBars();
    Refresh();
    return bResult;
}

bool CGridCore::SetFixedRowCount(int nFixedRows)
{
    nFixedRows = std::max(nFixedRows, 0);
    if (nFixedRows == m_nFixedRows)
        return true;
    // The limit check uses the larger of the new fixed count and the row count, because raising
    // the fixed rows past the rows also grows the grid.
    if (!IsSizeAllowed(std::max(nFixedRows, m_nRows), m_nCols))
        return false;
    ResetSelectedRange();
    ResetTopLeftCache();
    // Growing first makes the rows exist. CreateCell made them with the old fixed count, so the
    // loop below adds their fixed bits.
    if (nFixedRows > m_nRows && !SetRowCount(nFixedRows))
        return false;
    if (nFixedRows > m_nFixedRows) {
        for (int nRow = m_nFixedRows; nRow < nFixedRows; ++nRow)
            for (int nCol = 0; nCol < m_nCols; ++nCol)
                if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
                    // A newly fixed cell gains Fixed and FixedRow, and its colours go back to
                    // kGridDefaultColour.
                    pCell->SetState(pCell->GetState() | GridStateFixed | GridStateFixedRow);
                    pCell->SetTextClr(kGridDefaultColour);
                    pCell->SetBackClr(kGridDefaultColour);
                }
    } else {
        for (int nRow = nFixedRows; nRow < m_nFixedRows; ++nRow)
            for (int nCol = 0; nCol < m_nCols; ++nCol)
                if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
                    // A cell still inside a fixed column stays Fixed and only loses FixedRow. For
                    // example, going from 2 fixed rows to 1 with 1 fixed column, (1,0) keeps Fixed
                    // and FixedCol, while (1,3) becomes plain with default colours.
                    if (nCol < m_nFixedCols) {
                        pCell->SetState(pCell->GetState() & ~static_cast<DWORD>(GridStateFixedRow));
                    } else {
                        pCell->SetState(pCell->GetState() &
                                        ~static_cast<DWORD>(GridStateFixed | GridStateFixedRow));
                        pCell->SetTextClr(kGridDefaultColour);
                        pCell->SetBackClr(kGridDefaultColour);
                    }
                }
    }
    m_nFixedRows = nFixedRows;
    Refresh();
    return true;
}

bool CGridCore::SetFixedColumnCount(int nFixedCols)
{
    nFixedCols = std::max(nFixedCols, 0);
    if (nFixedCols == m_nFixedCols)
        return true;
    if (!IsSizeAllowed(m_nRows, std::max(nFixedCols, m_nCols)))
        return false;
    // Here the columns grow before the selection is reset, the reverse of the order in
    // SetFixedRowCount.
    if (nFixedCols > m_nCols && !SetColumnCount(nFixedCols))
        return false;
    ResetSelectedRange();
    ResetTopLeftCache();
    if (nFixedCols > m_nFixedCols) {
        for (int nRow = 0; nRow < m_nRows; ++nRow)
            for (int nCol = m_nFixedCols; nCol < nFixedCols; ++nCol)
                if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
                    pCell->SetState(pCell->GetState() | GridStateFixed | GridStateFixedCol);
                    pCell->SetTextClr(kGridDefaultColour);
                    pCell->SetBackClr(kGridDefaultColour);
                }
    } else {
        for (int nRow = 0; nRow < m_nRows; ++nRow)
            for (int nCol = nFixedCols; nCol < m_nFixedCols; ++nCol)
                if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
                    // A cell still inside a fixed row keeps Fixed and only loses FixedCol. Every
                    // other cell loses both bits and its own colours.
                    if (nRow < m_nFixedRows) {
                        pCell->SetState(pCell->GetState() & ~static_cast<DWORD>(GridStateFixedCol));
                    } else {
                        pCell->SetState(pCell->GetState() &
                                        ~static_cast<DWORD>(GridStateFixed | GridStateFixedCol));
                        pCell->SetTextClr(kGridDefaultColour);
                        pCell->SetBackClr(kGridDefaultColour);
                    }
                }
    }
    m_nFixedCols = nFixedCols;
    Refresh();
    return true;
}

void CGridCore::RenumberRows(int nFirstRow)
{
    // After an insert or delete, the cells from nFirstRow on are told their new coordinates. A
    // negative start counts from row 0.
    for (int nRow = std::max(nFirstRow, 0); nRow < m_nRows; ++nRow)
        for (int nCol = 0; nCol < m_nCols; ++nCol)
            if (CGridCellBase* pCell = GetCell(nRow, nCol))
                pCell->SetCoords(nRow, nCol);
}

void CGridCore::RenumberColumns(int nFirstCol)
{
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        for (int nCol = std::max(nFirstCol, 0); nCol < m_nCols; ++nCol)
            if (CGridCellBase* pCell = GetCell(nRow, nCol))
                pCell->SetCoords(nRow, nCol);
}

int CGridCore::InsertColumn(const char* pszHeading, UINT nFormat, int nColumn)
{
    // A position may equal m_nCols, which appends, but may not fall inside the fixed columns. -1
    // also appends.
    if (nColumn != -1 && (nColumn < m_nFixedCols || nColumn > m_nCols))
        return -1;
    // The check counts at least one row, because an empty grid gets a row for the heading below.
    if (!IsSizeAllowed(std::max(m_nRows, 1), static_cast<long long>(m_nCols) + 1))
        return -1;
    ResetTopLeftCache();
    ClearSelection();
    if (m_nRows == 0 && !SetRowCount(1))
        return -1;
    if (nColumn == -1)
        nColumn = m_nCols;
    try {
        // With capacity reserved, the inserts below do not reallocate. Only CreateCell can still
        // throw.
        m_arColWidths.reserve(m_nCols + 1);
        for (GridRow* pRow : m_RowData)
            pRow->reserve(m_nCols + 1);
        m_arColWidths.insert(m_arColWidths.begin() + nColumn, 0);
        for (int nRow = 0; nRow < m_nRows; ++nRow) {
            GridRow* pRow = m_RowData[nRow];
            // The new column lies at or after the fixed columns. CreateCell therefore gives its
            // cells only FixedRow bits, in the fixed rows.
            pRow->insert(pRow->begin() + nColumn, CreateCell(nRow, nColumn));
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The count rises after each row has its new cell. The cells to the right, which have shifted,
    // are then renumbered.
    ++m_nCols;
    RenumberColumns(nColumn + 1);
    SetCellText(0, nColumn, pszHeading);
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        SetCellFormat(nRow, nColumn, nFormat);
    m_arColWidths[nColumn] = GetTextExtent(0, nColumn, pszHeading).cx;
    // A focus cell at or right of the insert position moves right with its cell.
    if (m_idCurrentCell.col != -1 && m_idCurrentCell.col >= nColumn)
        ++m_idCurrentCell.col;
    ResetScrollBars();
    SetModified(true);
    return nColumn;
}

int CGridCore::InsertRow(const char* pszHeading, int nRow)
{
    // Unlike InsertColumn, the index must name an existing non-fixed row. Appending needs -1.
    if (nRow != -1 && (nRow < m_nFixedRows || nRow >= m_nRows))
        return -1;
    if (!IsSizeAllowed(static_cast<long long>(m_nRows) + 1, std::max(m_nCols, 1)))
        return -1;
    ResetTopLeftCache();
    ClearSelection();
    if (m_nCols == 0 && !SetColumnCount(1))
        return -1;
    if (nRow == -1)
        nRow = m_nRows;
    GridRow* pRow = nullptr;
    try {
        m_arRowHeights.reserve(m_nRows + 1);
        m_RowData.reserve(m_nRows + 1);
        pRow = new GridRow(m_nCols, nullptr);
        // The height 0 is a placeholder. It is replaced once the heading is known.
        m_arRowHeights.insert(m_arRowHeights.begin() + nRow, 0);
        m_RowData.insert(m_RowData.begin() + nRow, pRow);
        ++m_nRows;
        for (int nCol = 0; nCol < m_nCols; ++nCol)
            (*pRow)[nCol] = CreateCell(nRow, nCol);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    RenumberRows(nRow + 1);
    SetCellText(nRow, 0, pszHeading);
    // A heading sets the height by its measure. Without one, the row takes the fixed-row default
    // height.
    m_arRowHeights[nRow] = (pszHeading && *pszHeading) ? GetTextExtent(nRow, 0, pszHeading).cy
                                                       : m_cellFixedRowDef.GetHeight();
    if (m_idCurrentCell.row != -1 && m_idCurrentCell.row >= nRow)
        ++m_idCurrentCell.row;
    ResetScrollBars();
    SetModified(true);
    return nRow;
}

bool CGridCore::DeleteColumn(int nColumn)
{
    // Any column may go, fixed ones included. Deleting a fixed column lowers the fixed count by
    // one.
    if (nColumn < 0 || nColumn >= m_nCols)
        return false;
    ClearSelection();
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        // DestroyCell runs while m_nCols still counts the column. The erase then closes the gap.
        DestroyCell(nRow, nColumn);
        m_RowData[nRow]->erase(m_RowData[nRow]->begin() + nColumn);
    }
    m_arColWidths.erase(m_arColWidths.begin() + nColumn);
    --m_nCols;
    if (nColumn < m_nFixedCols)
        --m_nFixedCols;
    // A focus cell in the deleted column is cleared. One further right moves left by one.
    if (m_idCurrentCell.col == nColumn)
        m_idCurrentCell = CCellID();
    else if (m_idCurrentCell.col > nColumn)
        --m_idCurrentCell.col;
    RenumberColumns(nColumn);
    ResetTopLeftCache();
    ResetScrollBars();
    SetModified(true);
    return true;
}

bool CGridCore::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= m_nRows)
        return false;
    // DestroyRowCells runs before the erase, for the same reason as in DeleteColumn.
    ClearSelection();
    DestroyRowCells(nRow);
    m_RowData.erase(m_RowData.begin() + nRow);
    m_arRowHeights.erase(m_arRowHeights.begin() + nRow);
    --m_nRows;
    if (nRow < m_nFixedRows)
        --m_nFixedRows;
    if (m_idCurrentCell.row == nRow)
        m_idCurrentCell = CCellID();
    else if (m_idCurrentCell.row > nRow)
        --m_idCurrentCell.row;
    RenumberRows(nRow);
    ResetTopLeftCache();
    ResetScrollBars();
    SetModified(true);
    return true;
}

bool CGridCore::DeleteNonFixedRows()
{
    // The selection and the focus cell are reset even when there is nothing to delete. In that
    // case the grid is not marked modified.
    ResetSelectedRange();
    if (m_nRows > m_nFixedRows) {
        // Deleting from the last row up, in one step: no renumbering, one scroll-bar reset.
        for (int nRow = m_nRows - 1; nRow >= m_nFixedRows; --nRow)
            DestroyRowCells(nRow);
        m_RowData.resize(m_nFixedRows);
        m_arRowHeights.resize(m_nFixedRows);
        m_nRows = m_nFixedRows;
        ResetTopLeftCache();
        ResetScrollBars();
        SetModified(true);
    }
    return true;
}

bool CGridCore::DeleteAllItems()
{
    ResetSelectedRange();
    // The size arrays can be cleared first, because DestroyRowCells only needs m_nRows and
    // m_nCols, and those are zeroed last.
    m_arColWidths.clear();
    m_arRowHeights.clear();
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        DestroyRowCells(nRow);
    m_RowData.clear();
    m_idCurrentCell = CCellID();
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    ResetTopLeftCache();
    ResetScrollBars();
    SetModified(true);
    return true;
}

// ---- Cells -------------------------------------------------------------------------------------

bool CGridCore::IsValid(const CellRange& range) const
{
    // The range's own check comes first. Then its upper corner must lie inside the current counts.
    return range.IsValid() && range.maxRow < m_nRows && range.maxCol < m_nCols;
}

CGridCellBase* CGridCore::GetCell(int nRow, int nCol) const
{
    // Null for a position outside the grid, for a destroyed row, or for an empty slot.
    if (!IsValid(nRow, nCol) || !m_RowData[nRow])
        return nullptr;
    return (*m_RowData[nRow])[nCol];
}

bool CGridCore::SetCell(int nRow, int nCol, CGridCellBase* pCell)
{
    if (!IsValid(nRow, nCol) || !m_RowData[nRow])
        return false;
    (*m_RowData[nRow])[nCol] = pCell;
    if (pCell)
        pCell->SetCoords(nRow, nCol);
    return true;
}

bool CGridCore::SetCellText(int nRow, int nCol, const char* pszText)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    const char* psz = pszText ? pszText : "";
    // psz[2] is read only when psz[1] matched a character, so a short text stops the test at its
    // NUL. For example, "[x]Done" on a plain cell stores "Done".
    if (psz[0] == '[' && (psz[1] == ' ' || psz[1] == 'x') && psz[2] == ']' &&
        pCell->GetRuntimeClass() != RUNTIME_CLASS(CGridCellCheck))
        psz += 3;
    pCell->SetText(psz);
    // The cell is marked modified and the grid-wide flag is set. When this column is the sort
    // column, the sort column is dropped.
    SetModified(true, nRow, nCol);
    return true;
}

CString CGridCore::GetCellText(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetText() : CString();
}

DWORD CGridCore::GetCellState(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetState() : 0;
}

bool CGridCore::SetCellState(int nRow, int nCol, DWORD nState)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    std::pair<int, int> key(nRow, nCol);
    auto it = m_SelectedCellMap.find(key);
    // The map follows the Selected bit. Setting the bit on a cell already in the map, or clearing
    // it on one not in it, leaves the map as it is.
    if (it != m_SelectedCellMap.end()) {
        if (!(nState & GridStateSelected))
            m_SelectedCellMap.erase(it);
    } else if (nState & GridStateSelected) {
        m_SelectedCellMap.emplace(key, CCellID(nRow, nCol));
    }
    pCell->SetState(nState);
    return true;
}

bool CGridCore::SetCellFormat(int nRow, int nCol, UINT nFormat)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetFormat(nFormat);
    return true;
}

UINT CGridCore::GetCellFormat(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetFormat() : 0;
}

bool CGridCore::SetCellFont(int nRow, int nCol, const GridLogFont* pFont)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetFont(pFont);
    return true;
}

const GridLogFont* CGridCore::GetCellFont(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetFont() : nullptr;
}

bool CGridCore::SetCellBkColour(int nRow, int nCol, COLORREF clr)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetBackClr(clr);
    return true;
}

bool CGridCore::SetCellFgColour(int nRow, int nCol, COLORREF clr)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetTextClr(clr);
    return true;
}

COLORREF CGridCore::GetCellBkColour(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    // A position without a cell reads as kGridDefaultColour, the same value the reset methods
    // below store.
    return pCell ? pCell->GetBackClr() : kGridDefaultColour;
}

COLORREF CGridCore::GetCellFgColour(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetTextClr() : kGridDefaultColour;
}

bool CGridCore::ResetCellBackColour(int nRow, int nCol) { return SetCellBkColour(nRow, nCol, kGridDefaultColour); }

bool CGridCore::ResetCellTextColour(int nRow, int nCol) { return SetCellFgColour(nRow, nCol, kGridDefaultColour); }

bool CGridCore::SetCellData(int nRow, int nCol, INT_PTR nData)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetData(nData);
    return true;
}

INT_PTR CGridCore::GetCellData(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetData() : 0;
}

bool CGridCore::IsCellEditing(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell && pCell->IsEditing();
}

bool CGridCore::IsCellEditable(int nRow, int nCol) const
{
    // A position outside the grid, or one without a cell, reads as state 0. It is refused only
    // through IsValid.
    return m_bEditable && IsValid(nRow, nCol) && !(GetCellState(nRow, nCol) & GridStateReadOnly);
}

// ---- Modified marks and modes ----------------------------------------------------------------

void CGridCore::SetModified(bool bModified, int nRow, int nCol)
{
    // For example, SetModified(true, 5, 2) with sort column 2 drops the sort column. With sort
    // column 3 it keeps it.
    if (nCol < 0 || nCol == m_nSortColumn)
        SetSortColumn(-1);
    // A negative row or column sets the grid-wide flag. Otherwise only the cell's bit changes, and
    // clearing a cell's bit leaves the flag alone.
    if (nRow < 0 || nCol < 0) {
        m_bModified = bModified;
    } else if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
        if (bModified) {
            pCell->SetState(pCell->GetState() | GridStateModified);
            m_bModified = true;
        } else {
            pCell->SetState(pCell->GetState() & ~static_cast<DWORD>(GridStateModified));
        }
    }
    // While the flag is false, every cell's Modified bit is cleared, so clearing the grid-wide
    // flag wipes all cell marks. A cell mark can only exist with the flag set.
    if (!m_bModified) {
        for (GridRow* pRow : m_RowData)
            for (CGridCellBase* pCell : *pRow)
                if (pCell && (pCell->GetState() & GridStateModified))
                    pCell->SetState(pCell->GetState() & ~static_cast<DWORD>(GridStateModified));
    }
}

bool CGridCore::GetModified(int nRow, int nCol) const
{
    if (nRow < 0 || nCol < 0)
        return m_bModified;
    // State 0 from a missing cell reads as not modified.
    return (GetCellState(nRow, nCol) & GridStateModified) != 0;
}

void CGridCore::SetListMode(bool bEnableListMode)
{
    // Resetting also clears the focus cell. FixedRowSelection is switched off in both modes.
    ResetSelectedRange();
    SetSortColumn(-1);
    m_bFixedRowSelection = false;
    m_bListMode = bEnableListMode;
    Refresh();
}

void CGridCore::SetRedraw(bool bAllowDraw, bool bResetScrollBars)
{
    if (bAllowDraw && !m_bAllowDraw) {
        // AllowDraw is turned on before the refresh, because the window's Refresh only invalidates
        // while it is on. Switching it off never refreshes.
        m_bAllowDraw = true;
        Refresh();
    }
    m_bAllowDraw = bAllowDraw;
    // The bars are recomputed only when asked, whatever the drawing state.
    if (bResetScrollBars)
        ResetScrollBars();
}

void CGridCore::SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin,
                                   int nRightMargin, int nTopMargin, int nBottomMargin, int nGap)
{
    // The two arrays pair up by index. For example, (-1, 3, ...) keeps the header height and sets
    // the footer height to 3.
    int* const fields[] = {&m_nHeaderHeight, &m_nFooterHeight, &m_nLeftMargin, &m_nRightMargin,
                           &m_nTopMargin,    &m_nBottomMargin, &m_nGap};
    const int values[] = {nHeaderHeight, nFooterHeight, nLeftMargin, nRightMargin,
                          nTopMargin,    nBottomMargin, nGap};
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
        if (values[i] >= 0)
            *fields[i] = values[i];
}
