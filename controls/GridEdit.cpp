// Texts that reach cells as edits (typed, cut, pasted, dropped): the accept-or-revert sequence,
// the clipboard text block both ways and the clearing of selected cells.
#include <algorithm>
#include <cstring>

#include "controls/GridCore.h"
#include "controls/GridText.h"

bool CGridCore::ValidateEdit(int nRow, int nCol, const char* pszText)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    // A position that has no cell accepts any text.
    return pCell ? pCell->ValidateEdit(pszText) : true;
}

// The new text is stored first so that the cell's check and the owner see it. If either refuses,
// the old text comes back. A negative answer from Notify counts as a refusal.
void CGridCore::StoreEditedText(int nRow, int nCol, const char* pszText)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return;
    const char* psz = pszText ? pszText : "";
    CString strOld = pCell->GetText();
    // Unchanged text stores nothing and sends no end-edit notification.
    if (std::strcmp(strOld, psz) == 0)
        return;
    SetCellText(nRow, nCol, psz);
    if (ValidateEdit(nRow, nCol, psz) && Notify(GridNotifyEndEdit, nRow, nCol) >= 0) {
        SetModified(true, nRow, nCol);
        RedrawCell(nRow, nCol);
    } else {
        SetCellText(nRow, nCol, strOld);
    }
}

// The cell's OnEndEdit runs even when the text was unchanged or refused.
void CGridCore::OnEndEditCell(int nRow, int nCol, const char* pszText)
{
    StoreEditedText(nRow, nCol, pszText);
    if (CGridCellBase* pCell = GetCell(nRow, nCol))
        pCell->OnEndEdit();
}

void CGridCore::SetTextAsEdit(int nRow, int nCol, const char* pszText)
{
    // The cell must be editable and the owner must not refuse the begin-edit notification. Only
    // then does the text go through StoreEditedText.
    if (!IsCellEditable(nRow, nCol) || Notify(GridNotifyBeginEdit, nRow, nCol) < 0)
        return;
    StoreEditedText(nRow, nCol, pszText);
}

// With no valid selection, lines stays empty and the result is false.
bool CGridCore::GetSelectedFields(std::vector<std::vector<CString>>& lines) const
{
    lines.clear();
    CellRange range = GetSelectedCellRange();
    if (!IsValid(range))
        return false;
    for (int nRow = range.minRow; nRow <= range.maxRow; ++nRow) {
        // Hidden rows and columns (size 0) are left out of the copy.
        if (m_arRowHeights[nRow] == 0)
            continue;
        std::vector<CString>& fields = lines.emplace_back();
        for (int nCol = range.minCol; nCol <= range.maxCol; ++nCol) {
            if (m_arColWidths[nCol] == 0)
                continue;
            const CGridCellBase* pCell = GetCell(nRow, nCol);
            // Unselected cells inside the range give empty fields, which keeps the columns of
            // every line aligned.
            fields.push_back(pCell && pCell->IsSelected() ? pCell->GetCopyText() : CString());
        }
    }
    return true;
}

bool CGridCore::GetSelectedText(CString& strText) const
{
    std::vector<std::vector<CString>> lines;
    const bool bValid = GetSelectedFields(lines);
    // The joined text is produced even when the selection is invalid, in which case it is built
    // from no lines.
    strText = JoinGridText(lines);
    return bValid;
}

bool CGridCore::PasteText(int nRow, int nCol, const char* pszText, bool bSelectPasted)
{
    return PasteFields(nRow, nCol, SplitGridPasteText(pszText), bSelectPasted);
}

bool CGridCore::PasteCellsText(int nRow, int nCol, const char* pszText, bool bSelectPasted)
{
    return PasteFields(nRow, nCol, SplitGridCellsText(pszText), bSelectPasted);
}

// Only the start cell is checked here; every other cell goes through SetTextAsEdit's own checks.
// Lines and fields that fall past the last row or column are dropped. For example, a paste at
// column 1 with column 2 hidden writes three fields to columns 1, 3 and 4.
bool CGridCore::PasteFields(int nRow, int nCol, const std::vector<std::vector<CString>>& lines, bool bSelectPasted)
{
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol))
        return false;
    int nMaxRow = nRow;
    int nMaxCol = nCol;
    int nTargetRow = nRow;
    for (size_t nLine = 0; nLine < lines.size(); ++nLine) {
        if (nLine > 0) {
            ++nTargetRow;
            while (nTargetRow < m_nRows && m_arRowHeights[nTargetRow] == 0)
                ++nTargetRow;
        }
        if (nTargetRow >= m_nRows)
            break;
        int nTargetCol = nCol;
        for (size_t nField = 0; nField < lines[nLine].size(); ++nField) {
            if (nField > 0) {
                ++nTargetCol;
                while (nTargetCol < m_nCols && m_arColWidths[nTargetCol] == 0)
                    ++nTargetCol;
            }
            if (nTargetCol >= m_nCols)
                break;
            SetTextAsEdit(nTargetRow, nTargetCol, lines[nLine][nField]);
            // The selected state is cleared on each written cell, so SetSelectedRange can mark
            // exactly the pasted block afterwards.
            SetCellState(nTargetRow, nTargetCol,
                         GetCellState(nTargetRow, nTargetCol) & ~static_cast<DWORD>(GridStateSelected));
            nMaxRow = std::max(nMaxRow, nTargetRow);
            nMaxCol = std::max(nMaxCol, nTargetCol);
        }
    }
    if (bSelectPasted) {
        SetSelectedRange(nRow, nCol, nMaxRow, nMaxCol, true, true, false);
    } else {
        ResetSelectedRange();
        Refresh();
    }
    // The result is true even when some cells refused their text.
    return true;
}

void CGridCore::ClearSelectedText()
{
    // The whole grid must be editable. Each cell is then still checked individually by
    // SetTextAsEdit.
    if (!m_bEditable)
        return;
    for (const CCellID& cell : GetSelectedCells())
        SetTextAsEdit(cell.row, cell.col, "");
}

CCellID CGridCore::GetPasteTarget()
{
    // The target is chosen in this order: the top-left of the selection, then the current cell,
    // then the first non-fixed cell. If none of these is valid, a default CCellID is returned.
    CellRange range = GetSelectedCellRange();
    CCellID cell;
    if (IsValid(range))
        cell = range.GetTopLeft();
    else if (IsValid(m_idCurrentCell))
        cell = m_idCurrentCell;
    else
        cell = GetTopLeftNonFixedCell();
    return IsValid(cell) ? cell : CCellID();
}
