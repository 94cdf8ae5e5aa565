// The grid control's text transfer: the selected texts as CF_TEXT through the clipboard and OLE
// drag and drop, and texts that arrive stored as edits.
#include "controls/GridCtrl.h"

#include <cstring>

#include "controls/GridDataSource_win.h"

IDataObject* CGridCtrl::CopyToDataSource()
{
    CString strText;
    if (!GetSelectedText(strText))
        return nullptr;
    const SIZE_T nSize = static_cast<SIZE_T>(strText.GetLength()) + 1;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, nSize);
    if (hText == nullptr)
        return nullptr;
    void* pText = ::GlobalLock(hText);
    if (pText == nullptr) {
        ::GlobalFree(hText);
        return nullptr;
    }
    std::memcpy(pText, strText.GetString(), nSize);
    ::GlobalUnlock(hText);
    return new CGridDataSource(hText);
}

bool CGridCtrl::PasteFromDataObject(int nRow, int nCol, IDataObject* pDataObject, bool bSelectPasted)
{
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol) || !OffersText(pDataObject))
        return false;
    CString strText;
    if (!ReadText(pDataObject, strText))
        return false;
    return PasteText(nRow, nCol, strText, bSelectPasted);
}

void CGridCtrl::EditCopy()
{
    IDataObject* pSource = CopyToDataSource();
    if (pSource == nullptr)
        return;
    // The clipboard gets its own copy of the text at once, so that it outlives the grid.
    if (::OleSetClipboard(pSource) == S_OK)
        ::OleFlushClipboard();
    pSource->Release();
}

void CGridCtrl::EditCut()
{
    if (!m_bEditable)
        return;
    EditCopy();
    ClearSelectedText();
}

void CGridCtrl::EditPaste()
{
    if (!m_bEditable)
        return;
    const CCellID target = GetPasteTarget();
    if (!IsValid(target))
        return;
    CGridCellBase* pCell = GetCell(target.row, target.col);
    if (pCell != nullptr && pCell->IsEditing()) {
        if (CWnd* pEdit = GetEditWindow()) {
            pEdit->SendMessage(WM_PASTE);
            return;
        }
    }
    IDataObject* pDataObject = nullptr;
    if (::OleGetClipboard(&pDataObject) != S_OK || pDataObject == nullptr)
        return;
    PasteFromDataObject(target.row, target.col, pDataObject, true);
    pDataObject->Release();
}

void CGridCtrl::OnBeginDrag()
{
    if (!m_bDragAndDrop)
        return;
    IDataObject* pSource = CopyToDataSource();
    if (pSource == nullptr)
        return;
    const CCellID topLeft = GetSelectedCellRange().GetTopLeft();
    Notify(GridNotifyBeginDrag, topLeft.row, topLeft.col);
    m_nMouseMode = GridMouseDragging;
    m_bLMouseButtonDown = false;
    // A move clears the cells the texts came from, also when the drop pasted into this grid
    // (which resets its selection).
    m_DraggedCells = GetSelectedCells();
    CGridDropSource dropSource;
    DWORD dwEffect = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(pSource, &dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &dwEffect);
    if (hr == DRAGDROP_S_DROP && dwEffect == DROPEFFECT_MOVE && m_bEditable)
        for (const CCellID& cell : m_DraggedCells)
            SetTextAsEdit(cell.row, cell.col, "");
    m_DraggedCells.clear();
    pSource->Release();
}

DWORD CGridCtrl::OnDragEnter(IDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_bDragAndDrop || !OffersText(pDataObject))
        return DROPEFFECT_NONE;
    m_LastDragOverCell = GetCellFromPt(point, false);
    if (!IsValid(m_LastDragOverCell) || !IsCellEditable(m_LastDragOverCell))
        return DROPEFFECT_NONE;
    SetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                 GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) | GridStateDropHighlighted);
    RedrawCell(m_LastDragOverCell.row, m_LastDragOverCell.col);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DWORD CGridCtrl::OnDragOver(IDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_bDragAndDrop || !m_bEditable || !OffersText(pDataObject))
        return DROPEFFECT_NONE;
    const CCellID cell = GetCellFromPt(point, false);
    if (!IsValid(cell)) {
        OnDragLeave();
        m_LastDragOverCell = CCellID();
        return DROPEFFECT_NONE;
    }
    if (!IsCellEditable(cell))
        return DROPEFFECT_NONE;
    if (cell != m_LastDragOverCell) {
        if (IsValid(m_LastDragOverCell)) {
            SetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                         GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) & ~static_cast<DWORD>(GridStateDropHighlighted));
            RedrawCell(m_LastDragOverCell.row, m_LastDragOverCell.col);
        }
        m_LastDragOverCell = cell;
        SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GridStateDropHighlighted);
        RedrawCell(cell.row, cell.col);
    }
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CGridCtrl::OnDragLeave()
{
    if (!IsValid(m_LastDragOverCell))
        return;
    SetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                 GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) & ~static_cast<DWORD>(GridStateDropHighlighted));
    RedrawCell(m_LastDragOverCell.row, m_LastDragOverCell.col);
}

bool CGridCtrl::OnDrop(IDataObject* pDataObject, DWORD, CPoint)
{
    m_nMouseMode = GridMouseNothing;
    if (!m_bDragAndDrop || !IsValid(m_LastDragOverCell) || !IsCellEditable(m_LastDragOverCell))
        return false;
    OnDragLeave();
    // Texts dropped onto the cells they come from go nowhere (a move would clear them).
    for (const CCellID& cell : m_DraggedCells)
        if (cell == m_LastDragOverCell)
            return false;
    return PasteFromDataObject(m_LastDragOverCell.row, m_LastDragOverCell.col, pDataObject, false);
}
