// The grid control's in-place editing: opening the editor on a cell and taking its text back.
#include "controls/GridCtrl.h"

#include "controls/InPlaceEdit_win.h"

// Hides the title tip, then gives up quietly unless the cell is valid, editable and, after
// scrolling it into view, visible with a known rectangle.
void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint, UINT nChar)
{
    HideTitleTip();
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol))
        return;
    EnsureVisible(nRow, nCol);
    CRect rect;
    if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rect))
        return;
    // A listener that answers the begin-edit notification with a negative value vetoes the edit.
    if (Notify(GridNotifyBeginEdit, nRow, nCol) < 0)
        return;
    if (CGridCellBase* pCell = GetCell(nRow, nCol))
        EditCell(pCell, nRow, nCol, rect, nChar);
}

bool CGridCtrl::EditCell(CGridCellBase* pCell, int nRow, int nCol, const CRect& rect, UINT nChar)
{
    // An editor already open on this cell gets the character passed on instead of a second editor
    // opening.
    if (pCell->IsEditing()) {
        if (CWnd* pEdit = GetEditWindow())
            pEdit->SendMessage(WM_CHAR, nChar);
        return true;
    }
    // A space on a check cell toggles its box instead of opening an editor.
    if (auto* pCheck = dynamic_cast<CGridCellCheck*>(pCell); pCheck != nullptr && nChar == VK_SPACE) {
        pCheck->SetCheck(!pCheck->GetCheck());
        return false;
    }
    const DWORD nFormat = pCell->GetFormat();
    // The cell's text alignment picks the editor's alignment: DT_RIGHT gives ES_RIGHT, otherwise
    // DT_CENTER gives ES_CENTER, otherwise left.
    const DWORD dwStyle = (nFormat & DT_RIGHT) != 0 ? ES_RIGHT : (nFormat & DT_CENTER) != 0 ? ES_CENTER : ES_LEFT;
    CInPlaceEdit* pEdit =
        CInPlaceEdit::Open(this, rect, dwStyle, kInPlaceEditID, nRow, nCol, pCell->GetText(), nChar, m_bEditByKey);
    if (pEdit == nullptr)
        return false;
    // The handle is kept beside the pointer so that OnEndInPlaceEdit can tell whether the closing
    // editor is the open one.
    m_pEditWnd = pEdit;
    m_hEditWnd = pEdit->GetSafeHwnd();
    pCell->OnBeginEdit(pEdit);
    return true;
}

void CGridCtrl::OnEndInPlaceEdit(const GridCellInfo& info)
{
    if (!IsWindow())
        return;
    // The editor is closing: it is no longer the open one.
    if (info.hdr.hwndFrom == m_hEditWnd) {
        m_pEditWnd = nullptr;
        m_hEditWnd = nullptr;
    }
    OnEndEditCell(info.row, info.column, info.text);
    // A navigation key that ended the edit moves the focus as OnKeyDown would and opens the editor
    // on the new focus cell; m_bEditByKey is true only for that call.
    switch (info.lParam) {
    case VK_TAB:
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
        OnKeyDown(static_cast<UINT>(info.lParam), 0, 0);
        m_bEditByKey = true;
        OnEditCell(GetFocusCell().row, GetFocusCell().col, CPoint(-1, -1), static_cast<UINT>(info.lParam));
        m_bEditByKey = false;
        break;
    default:
        break;
    }
}
