// The ListBox object's part in play: its list control, filled from the item list.
#include "objects/ListBoxObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/QelListBox_win.h"

// With a live control window, Draw only places it at the object's rectangle and shows or hides it,
// so its rows and selection stay as they are. Otherwise it deletes any leftover control and
// creates one of the object's kind. It then sets colours and font, fills the rows from the item
// list, shows it when visible and finally moves it into place.
void CKivoraListBoxObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    // A control of the other kind (plain versus check list) is dropped here, so the code below
    // builds one of the right kind.
    if (m_pControl != nullptr && m_pControl->IsCheckList() != IsCheckList())
        ReleaseWindow();
    if (CQelListBox* pControl = GetControl()) {
        pControl->PlaceAt(m_rect);
        pControl->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
        return;
    }
    // A control object whose window is gone is deleted before a new one takes its place.
    ReleaseWindow();
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    // Created with an empty rectangle; it gets its real place only at the end, after it has been
    // filled.
    m_pControl = IsCheckList() ? new CQelCheckListBox(this) : new CQelListBox(this);
    if (!m_pControl->Create(GetControlStyle(), GetControlExStyle(), CRect(), pHostWnd, GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    m_pControl->SetColors(m_crTextColor, m_crBackgroundColor);
    m_pControl->SetOwnerFont(m_font);
    // The row height is fitted only after the font has been set.
    if (IsCheckList())
        static_cast<CQelCheckListBox*>(m_pControl)->FitRowHeight();
    RefillControl();
    if (m_nVisible)
        m_pControl->ShowWindow(SW_SHOW);
    m_pControl->UpdateHorizontalExtent();
    m_pControl->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
}

// Rows follow the item list in order: null items are skipped, and so is any item whose row could
// not be added (negative index), so row numbers count only the rows actually added. In single
// selection each selected item moves the current selection, so the last one wins: with items 0 and
// 2 selected, row 2 ends up selected.
void CKivoraListBoxObject::RefillControl()
{
    CQelListBox* pControl = GetControl();
    if (pControl == nullptr)
        return;
    pControl->ResetContent();
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;) {
        auto* pItem = static_cast<CListBoxItem*>(m_ItemList.GetNext(pos));
        if (pItem == nullptr)
            continue;
        const int nRow = pControl->AddRow(pItem->m_strItemText, &pItem->m_strItemData);
        if (nRow < 0)
            continue;
        pControl->SetCheck(nRow, pItem->m_nChecked);
        if (!pItem->m_nSelected)
            continue;
        if (m_nMultipleSelection)
            pControl->SendMessage(LB_SETSEL, TRUE, nRow);
        else
            pControl->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nRow));
    }
    pControl->UpdateHorizontalExtent();
}

void CKivoraListBoxObject::ReleaseWindow()
{
    delete m_pControl;  // destroys the window, which gives its ID back
    m_pControl = nullptr;
}

// With bMustExist, only a control whose window still exists; otherwise the control object even
// after its window is gone, or null.
CWnd* CKivoraListBoxObject::GetWnd(bool bMustExist)
{
    return bMustExist ? GetControl() : m_pControl;
}

// The base call recomputes m_rect; the control is moved only when that rectangle actually changed.
void CKivoraListBoxObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect != rectBefore) {
        if (CQelListBox* pControl = GetControl())
            pControl->PlaceAt(m_rect);
    }
}

// Null both when there is no control and when its window has been destroyed.
CQelListBox* CKivoraListBoxObject::GetControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}
