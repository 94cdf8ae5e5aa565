#include "core/PageDialogWnd.h"

#include <windows.h>

#include "core/PageDialogStack.h"
#include "objects/MenuDialog.h"

CPageDialogWnd::~CPageDialogWnd()
{
    SetShownDefinition(nullptr);
    SetPreparedDefinition(nullptr);
    GetPageDialogStack().Remove(this);
}

CKivoraMenuDialog* CPageDialogWnd::GetActiveDefinition() const
{
    return m_pPreparedDefinition != nullptr ? m_pPreparedDefinition : m_pShownDefinition;
}

CString CPageDialogWnd::GetActiveDefinitionName() const
{
    const CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    return pDefinition != nullptr ? pDefinition->m_strPageName : CString();
}

CSize CPageDialogWnd::GetActiveDefinitionSize() const
{
    const CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    return pDefinition != nullptr ? CSize(pDefinition->m_nWidth, pDefinition->m_nHeight) : CSize(0, 0);
}

void CPageDialogWnd::Replace(CKivoraMenuDialog*& pSlot, CKivoraMenuDialog* pDefinition, const CKivoraMenuDialog* pOther)
{
    if (pSlot != nullptr && pSlot != pOther && pSlot != pDefinition && pSlot->GetHost() == this)
        pSlot->SetHost(nullptr);
    pSlot = pDefinition;
    if (pDefinition != nullptr)
        pDefinition->SetHost(this);
}

void CPageDialogWnd::SetShownDefinition(CKivoraMenuDialog* pDefinition)
{
    Replace(m_pShownDefinition, pDefinition, m_pPreparedDefinition);
}

void CPageDialogWnd::SetPreparedDefinition(CKivoraMenuDialog* pDefinition)
{
    Replace(m_pPreparedDefinition, pDefinition, m_pShownDefinition);
}

bool CPageDialogWnd::IsRedrawEnabled() const
{
    const CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    return pDefinition == nullptr || pDefinition->IsRedrawEnabled();
}

void CPageDialogWnd::SetCaptureObject(CKivoraBaseObject* pObject, int nMode)
{
    if (pObject == nullptr)
        return;
    m_pCaptureObject = pObject;
    m_nCaptureMode = nMode;
    if (GetSafeHwnd() != nullptr)
        ::SetCapture(GetSafeHwnd());
}

void CPageDialogWnd::ReleaseCaptureObject()
{
    if (m_pCaptureObject != nullptr && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_pCaptureObject = nullptr;
    m_nCaptureMode = -1;
}

void CPageDialogWnd::ForgetObject(CKivoraBaseObject* pObject)
{
    if (pObject != nullptr && pObject == m_pCaptureObject)
        ReleaseCaptureObject();
}

int CPageDialogWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    PushPageDialogWnd(this);
    return 0;
}

void CPageDialogWnd::OnDestroy()
{
    ReleaseCaptureObject();
    GetPageDialogStack().Remove(this);
    CWnd::OnDestroy();
}
