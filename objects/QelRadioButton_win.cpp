#include "objects/QelRadioButton_win.h"

#include <windows.h>

#include "objects/CursorCodes.h"
#include "objects/MenuPage.h"
#include "objects/RadioButtonObject.h"

CQelRadioButton::CQelRadioButton(CKivoraRadioButtonObject* pOwner) : CKoRadioButton(pOwner, false), m_pRadio(pOwner)
{
}

void CQelRadioButton::OnClicked(bool bChecked)
{
    m_pRadio->m_nChecked = bChecked ? 1 : 0;
    m_pRadio->PlaySound(true);
    FireControlEvent("On Click");
}

void CQelRadioButton::OnTabKey(bool bShiftDown)
{
    HandleTabKey(bShiftDown);
}

void CQelRadioButton::OnArrowKey(UINT nKey)
{
    // The object's own container moves the check, a page or a dialog alike.
    if (CKivoraMenuPage* pContainer = m_pRadio->GetContainer())
        pContainer->MoveRadioSelection(m_pRadio->m_strObjectName, static_cast<int>(nKey), m_pRadio->m_strGroupID);
}

void CQelRadioButton::OnMouseEnter()
{
    m_pRadio->PlaySound(false);
    SetCursorByCode(m_pRadio->m_nCursor);
    FireControlEvent("On Enter");
}

void CQelRadioButton::OnMouseLeave()
{
    SetCursorByCode(0);
    FireControlEvent("On Leave");
}

void CQelRadioButton::ToggleCheck()
{
    if (GetChecked())
        return;
    // The container checks this button and unchecks the rest of the group, this control included
    // (BM_SETCHECK), before the click is reported.
    if (CKivoraMenuPage* pContainer = m_pRadio->GetContainer()) {
        const CString strGroup = m_pRadio->m_strGroupID;
        const CString strName = m_pRadio->m_strObjectName;
        pContainer->CheckRadioInGroup(strGroup, strName, 1);
    }
}

void CQelRadioButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    FireControlEvent("On Right-Click");
    if (IsWindow())
        CKoRadioButton::OnRButtonUp(nFlags, point);
}

BOOL CQelRadioButton::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursorByCode(m_pRadio->m_nCursor);
    return TRUE;
}
