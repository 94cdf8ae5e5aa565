// The grid control's text transfer: the selected texts as CF_TEXT and in the grid's own cells form
// through the clipboard and OLE drag and drop, and texts that arrive stored as edits.
#include "controls/GridCtrl.h"

#include <cstring>
#include <vector>

#include "controls/GridDataSource_win.h"
#include "controls/GridText.h"

namespace {

// A shared memory block holding the text and its zero byte; null when it cannot be made.
HGLOBAL GlobalText(const CString& strText)
{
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
    return hText;
}

}  // namespace

IDataObject* CGridCtrl::CopyToDataSource()
{
    std::vector<std::vector<CString>> lines;
    if (!GetSelectedFields(lines))
        return nullptr;
    HGLOBAL hText = GlobalText(JoinGridText(lines));
    if (hText == nullptr)
        return nullptr;
    // The cells form too, so that a grid pastes the copy back exactly; the text alone serves
    // when the cells form cannot be made.
    HGLOBAL hCells = GridCellsFormat() != 0 ? GlobalText(JoinGridCellsText(lines)) : nullptr;
    return new CGridDataSource(hText, hCells);
}

bool CGridCtrl::PasteFromDataObject(int nRow, int nCol, IDataObject* pDataObject, bool bSelectPasted)
{
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol) || !OffersText(pDataObject))
        return false;
    // A grid's own copy is pasted field by field as it was copied; other texts are split.
    CString strText;
    if (OffersText(pDataObject, GridCellsFormat()) && ReadText(pDataObject, strText, GridCellsFormat()))
        return PasteCellsText(nRow, nCol, strText, bSelectPasted);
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

HIMAGELIST CGridCtrl::CreateDragImage(SIZE* pSize)
{
    const CCellID cell = GetFocusCell();
    CGridCellBase* pCell = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr;
    CRect rect;
    if (pCell == nullptr || !GetCellRect(cell.row, cell.col, &rect) || rect.Width() <= 0 || rect.Height() <= 0)
        return nullptr;
    // The rectangle's right and bottom are the cell's last pixels.
    const int nWidth = rect.Width() + 1;
    const int nHeight = rect.Height() + 1;
    HDC hWindowDC = ::GetDC(m_hWnd);
    HDC hDC = ::CreateCompatibleDC(hWindowDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, nWidth, nHeight);
    ::ReleaseDC(m_hWnd, hWindowDC);
    HIMAGELIST hList = nullptr;
    if (hDC != nullptr && hBitmap != nullptr) {
        const COLORREF clrMask = GetDefaultCell(false, false)->GetBackClr();
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        DrawCell(pCell, hDC, cell.row, cell.col, CRect(0, 0, nWidth - 1, nHeight - 1), true);
        ::SelectObject(hDC, hOld);
        hList = ImageList_Create(nWidth, nHeight, ILC_COLOR24 | ILC_MASK, 1, 1);
        if (hList != nullptr && ImageList_AddMasked(hList, hBitmap, clrMask) < 0) {
            ImageList_Destroy(hList);
            hList = nullptr;
        }
    }
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    if (hDC != nullptr)
        ::DeleteDC(hDC);
    if (hList != nullptr && pSize != nullptr)
        *pSize = SIZE{nWidth, nHeight};
    return hList;
}
