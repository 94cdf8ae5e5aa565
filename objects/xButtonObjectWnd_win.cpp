/*
 * Routes the markup button's events to its owning xButton object. A click and the pointer entering
 * first play the object's click or highlight sound and then fire the named event. The other events
 * fire directly, and the cursor comes from the object's cursor code.
 */
#include "objects/xButtonObjectWnd_win.h"

#include <windows.h>

#include "objects/CursorCodes.h"
#include "objects/xButtonObject.h"
#include "util/EventPrefix.h"

CxButton::CxButton(CKivoraxButtonObject* pOwner)
    : CKoMarkupButton(pOwner, ::GetSysColor(COLOR_BTNTEXT), CString()), m_pxButton(pOwner)
{
}

void CxButton::FireClick(int)
{
    m_pxButton->PlaySound(true);
    FireControlEvent("On Click");
}

void CxButton::FireRightClick(int)
{
    FireControlEvent("On Right-Click");
}

void CxButton::FireEnter()
{
    m_pxButton->PlaySound(false);
    FireControlEvent("On Enter");
}

void CxButton::FireLeave()
{
    FireControlEvent("On Leave");
}

void CxButton::FireHyperlink(const CString& strText)
{
    // The link's text is outside text: it goes into the prefix escaped, as data.
    FireControlEvent("On Hyperlink", CEventPrefix("local this=\"%s\";local e_Hyperlink=\"%s\";",
                                                  {m_pxButton->m_strObjectName, strText}));
}

BOOL CxButton::OnSetCursor(CWnd*, UINT, UINT)
{
    // Returning TRUE ends WM_SETCURSOR handling, so the default processing does not replace the
    // cursor that was just set.
    SetCursorByCode(m_pxButton->m_nCursor);
    return TRUE;
}
