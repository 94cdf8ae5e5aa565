// The CheckBox object's part in play: its painted check box.
#include "objects/CheckBoxObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/ObjectSound.h"
#include "objects/QelCheckBox_win.h"

void CKivoraCheckBoxObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    // An existing control is moved only when its stored placement differs, so a draw with the same
    // rectangle does no window work.
    if (CQelCheckBox* pControl = GetControl()) {
        if (pControl->GetPlacementRect() != m_rect) {
            pControl->SetPlacementRect(m_rect);
            pControl->PlaceAt(m_rect);
        }
        ShowControl(m_nVisible != 0);
        return;
    }
    // This clears a control object whose window is gone before a new one is made.
    ReleaseWindow();
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    m_pControl = new CQelCheckBox(this);
    if (!m_pControl->Create(m_strText, GetControlStyle(), m_rect, pHostWnd, GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    // The settings are pushed after Create. The check state comes from m_nChecked, so a recreated
    // control shows the last stored state.
    m_pControl->SetOwnerFont(m_font);
    m_pControl->SetText(m_strText, false);
    m_pControl->SetPlacementRect(m_rect);
    m_pControl->SetReadOrder(m_nReadOrder);
    m_pControl->SetCheckedValue(m_nChecked);
    m_pControl->SetColorNormal(m_crColorNormal);
    m_pControl->SetColorDown(m_crColorDown);
    m_pControl->SetColorDisabled(m_crColorDisabled);
    m_pControl->SetColorHighlight(m_crColorHighlight);
    ShowControl(m_nVisible != 0);
}

void CKivoraCheckBoxObject::ReleaseWindow()
{
    delete m_pControl;  // destroys the window, which gives its ID back
    m_pControl = nullptr;
}

CWnd* CKivoraCheckBoxObject::GetWnd(bool bMustExist)
{
    // When bMustExist is false, the pointer is returned even if its window is gone.
    return bMustExist ? GetControl() : m_pControl;
}

CQelCheckBox* CKivoraCheckBoxObject::GetControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}

void CKivoraCheckBoxObject::ShowControl(bool bShow)
{
    // Visible is stored too, so the next Draw keeps the same visibility.
    m_nVisible = bShow ? 1 : 0;
    if (CQelCheckBox* pControl = GetControl())
        pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CKivoraCheckBoxObject::SetChecked(bool bChecked)
{
    // The state is stored before the control is told, so it outlives the control window.
    m_nChecked = bChecked ? 1 : 0;
    if (CQelCheckBox* pControl = GetControl())
        pControl->SendMessage(BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED);
}

bool CKivoraCheckBoxObject::GetChecked() const
{
    if (CQelCheckBox* pControl = GetControl())
        return pControl->SendMessage(BM_GETCHECK) != 0;
    return m_nChecked != 0;
}

void CKivoraCheckBoxObject::SetReadOrder(int nReadOrder)
{
    m_nReadOrder = nReadOrder;
    if (m_pControl != nullptr)
        m_pControl->SetReadOrder(nReadOrder);
}

void CKivoraCheckBoxObject::PlaySound(bool bClick) const
{
    // bClick picks both the sound and the file, and it is passed on as the last argument.
    PlayObjectSound(*this, bClick ? m_nClickSound : m_nHighlightSound,
                    bClick ? m_strClickSoundFile : m_strHighlightSoundFile, bClick);
}
