/*
 * Routes the check box's notices to its object. A click stores 1 or 0, plays the click sound and
 * fires On Click. Entering and leaving set or reset the cursor and fire their events.
 */
#include "objects/QelCheckBox_win.h"

#include <windows.h>

#include "objects/CheckBoxObject.h"
#include "objects/CursorCodes.h"

CQelCheckBox::CQelCheckBox(CKivoraCheckBoxObject* pOwner) : CKoRadioButton(pOwner, true), m_pCheckBox(pOwner) {}

void CQelCheckBox::OnClicked(bool bChecked)
{
    m_pCheckBox->m_nChecked = bChecked ? 1 : 0;
    m_pCheckBox->PlaySound(true);
    FireControlEvent("On Click");
}

void CQelCheckBox::OnTabKey(bool bShiftDown)
{
    HandleTabKey(bShiftDown);
}

void CQelCheckBox::OnMouseEnter()
{
    m_pCheckBox->PlaySound(false);
    SetCursorByCode(m_pCheckBox->m_nCursor);
    FireControlEvent("On Enter");
}

void CQelCheckBox::OnMouseLeave()
{
    SetCursorByCode(0);
    FireControlEvent("On Leave");
}

void CQelCheckBox::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The event runs first and may destroy the window, so the base handler runs only if the window
    // still exists.
    FireControlEvent("On Right-Click");
    if (IsWindow())
        CKoRadioButton::OnRButtonUp(nFlags, point);
}

BOOL CQelCheckBox::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!IsHovering())
        return FALSE;
    SetCursorByCode(m_pCheckBox->m_nCursor);
    return TRUE;
}
