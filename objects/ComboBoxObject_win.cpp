// The ComboBox object's part in play: its combo box control, filled from the item list and read
// back into it when released.
#include "objects/ComboBoxObject.h"

#include <windows.h>

#include <algorithm>

#include "objects/KoComboBox_win.h"
#include "objects/MenuPage.h"

void CKivoraComboBoxObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    // HasControl is true only while the window exists.
    if (HasControl()) {
        PlaceControl();
        ShowControl(m_nVisible != 0);
        return;
    }
    // This clears a control object whose window died. Its rows cannot be read back, so the item
    // list stays as it was.
    ReleaseWindow();
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    m_pControl = new CKoComboBox(this);
    if (!m_pControl->Create(GetControlStyle(), GetControlExStyle(), m_rect, pHostWnd, GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    // Colours and font come first, then the rows, then the drop-down height, and only then the
    // move to the rectangle, which uses that height.
    m_pControl->SetColors(m_crTextColor, m_crBackgroundColor);
    m_pControl->SetOwnerFont(m_font);
    RefillControl();
    SetLinesToDisplay(m_nLinesToDisplay);
    PlaceControl();
    ShowControl(m_nVisible != 0);
}

void CKivoraComboBoxObject::RefillControl()
{
    CKoComboBox* pControl = GetControl();
    if (pControl == nullptr)
        return;
    // The rows are emptied first, so refilling does not duplicate them.
    pControl->ResetRows();
    bool bSelected = false;
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;) {
        const auto* pItem = static_cast<const CListBoxItem*>(m_ItemList.GetNext(pos));
        if (pItem == nullptr)
            continue;
        const int nRow = pControl->AddRow(pItem->m_strItemText.GetString());
        // A row that fails to add is skipped along with its data and selection.
        if (nRow < 0)
            continue;
        pControl->SetRowData(nRow, pItem->m_strItemData.GetString());
        // With several selected items, the last one whose selection succeeds stays current.
        if (pItem->m_nSelected && pControl->SetCurSel(nRow))
            bSelected = true;
    }
    // A drop-down list with no selection shows its first row; an editable one keeps its field as
    // it is.
    if (!bSelected && m_nComboStyle == 0)
        pControl->SetCurSel(0);
}

void CKivoraComboBoxObject::SyncItemsFromControl()
{
    const CKoComboBox* pControl = GetControl();
    if (pControl == nullptr)
        return;
    // The current row is read before ClearItems, which empties the item list.
    const int nCurrent = pControl->GetCurSel();
    ClearItems();
    const int nCount = pControl->GetCount();
    for (int nRow = 0; nRow < nCount; ++nRow) {
        CString strText;
        pControl->GetRowText(nRow, strText);
        const CString* pData = pControl->GetRowData(nRow);
        // A row without a data string gets an empty one.
        auto* pItem = new CListBoxItem(strText.GetString(), pData != nullptr ? pData->GetString() : "", 0);
        pItem->m_nSelected = nRow == nCurrent ? 1 : 0;
        m_ItemList.AddTail(pItem);
    }
}

void CKivoraComboBoxObject::ReleaseWindow()
{
    // With no control there is nothing to save, and the item list stays untouched.
    if (m_pControl == nullptr)
        return;
    // The rows are saved before the delete because they vanish with the window.
    SyncItemsFromControl();
    delete m_pControl;  // destroys the window, which frees the row texts and gives the ID back
    m_pControl = nullptr;
}

bool CKivoraComboBoxObject::HitTest(CPoint point, CWnd* pParent)
{
    const CKoComboBox* pControl = GetControl();
    // A hit needs the base rectangle, a live parent and a point inside the control's own window
    // rectangle.
    return CKivoraBaseObject::HitTest(point, pParent) && pParent != nullptr && pParent->IsWindow() &&
           pControl != nullptr && pControl->GetRectInParent().PtInRect(point);
}

CWnd* CKivoraComboBoxObject::GetWnd(bool bMustExist)
{
    return bMustExist ? GetControl() : m_pControl;
}

void CKivoraComboBoxObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    // The base recomputes m_rect, and the control is moved only when that changed.
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect != rectBefore)
        PlaceControl();
}

CKoComboBox* CKivoraComboBoxObject::GetControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}

void CKivoraComboBoxObject::ShowControl(bool bShow)
{
    if (CKoComboBox* pControl = GetControl())
        pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

int CKivoraComboBoxObject::DropHeight(int nLines) const
{
    const CKoComboBox* pControl = GetControl();
    if (pControl == nullptr)
        return 0;
    // Negative lines count as none, and 64-bit math keeps the product from overflowing. For
    // example, 4 lines of 16 pixels, a 20-pixel field and 2-pixel edges give 20 + 64 + 8 = 92.
    const long long nRows = static_cast<long long>(std::max(nLines, 0)) * pControl->GetItemHeight(0);
    const long long nHeight = pControl->GetItemHeight(-1) + nRows + 4LL * ::GetSystemMetrics(SM_CYEDGE);
    // No more lines than the coordinates can hold.
    return static_cast<int>(std::min(nHeight, 0x7FFFLL));
}

void CKivoraComboBoxObject::SetLinesToDisplay(int nLines)
{
    CKoComboBox* pControl = GetControl();
    if (pControl == nullptr)
        return;
    CRect rectClient;
    // The width comes from the client rectangle, and SWP_NOMOVE keeps the position, so only the
    // height changes.
    pControl->GetClientRect(&rectClient);
    ::SetWindowPos(pControl->GetSafeHwnd(), nullptr, 0, 0, rectClient.Width(), DropHeight(nLines),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKivoraComboBoxObject::PlaceControl()
{
    CKoComboBox* pControl = GetControl();
    if (pControl == nullptr)
        return;
    const CRect rectNow = pControl->GetRectInParent();
    // The height is left out of the comparison because the control's height is its drop-down
    // height, not m_rect's. Comparing it would move the control on every draw.
    if (rectNow.left != m_rect.left || rectNow.top != m_rect.top || rectNow.Width() != m_rect.Width())
        pControl->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), DropHeight(m_nLinesToDisplay), TRUE);
}
