#include "core/PageDialogWnd.h"

#include "core/ObjectServices.h"
#include "core/PageDialogStack.h"
#include "objects/MenuDialog.h"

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

CKivoraBaseObject* CPageDialogWnd::FindObject(const char* pszName, int nKind) const
{
    const CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    return pDefinition != nullptr ? FindObjectInList(pDefinition->m_ObjectList, pszName, nKind) : nullptr;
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
    GetPageDialogStack().Remove(this);
    CWnd::OnDestroy();
}
