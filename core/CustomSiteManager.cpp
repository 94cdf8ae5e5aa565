/*
 * Chooses the site each ActiveX control gets. CCustomOccManager asks its site manager first and
 * falls back to the class library's default site. The process-wide CQelCustomSiteManager gives the
 * Web kind's own site only for the object set by PrepareCustomSite just before creation, while the
 * base manager asks the container's window chain through the registered message, which
 * AnswerCustomControlSiteMsg answers.
 */
#include "core/CustomSiteManager.h"

#include "objects/BaseObject.h"
#include "platform/activex/controlcontainer.h"
#include "platform/activex/controlsite.h"

UINT g_nCustomControlSiteMsg = 0;

namespace {
CQelCustomSiteManager* g_pSiteManager = nullptr;
}  // namespace

bool CCustomSiteManager::CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite)
{
    pSite = nullptr;
    if (pCtrlCont == nullptr)
        return false;
    // RegisterWindowMessageA returns the same id for the same name throughout the session, so this
    // id matches g_nCustomControlSiteMsg even before that is set.
    const UINT nMessage = ::RegisterWindowMessageA("CustomControlSiteMsg");
    CCustomSiteRequest request{pCtrlCont, nullptr};
    for (HWND hWnd = pCtrlCont->GetWindow(); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (::SendMessageA(hWnd, nMessage, 1, reinterpret_cast<LPARAM>(&request)) != 0) {
            pSite = request.pSite;
            return true;
        }
    }
    return false;
}

CQelCustomSiteManager* CQelCustomSiteManager::GetInstance()
{
    if (g_pSiteManager == nullptr)
        g_pSiteManager = new CQelCustomSiteManager;
    return g_pSiteManager;
}

void CQelCustomSiteManager::DeleteInstance()
{
    delete g_pSiteManager;
    g_pSiteManager = nullptr;
}

bool CQelCustomSiteManager::CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite)
{
    CKivoraBaseObject* pObject = m_pPendingObject;
    // The pending object is cleared before any check, so it serves a single CreateSite call even
    // when that call returns false.
    m_pPendingObject = nullptr;
    if (pObject == nullptr || pObject->m_nKind != kKindWeb || pCtrlCont == nullptr)
        return false;
    pSite = CreateWebObjectSite(pCtrlCont, *pObject);
    return true;
}

COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    if (pCtrlCont == nullptr)
        return nullptr;
    COleControlSite* pSite = nullptr;
    // A site manager that answers true but leaves the site null still gets the default site.
    if (m_pSiteManager != nullptr && m_pSiteManager->CreateSite(pCtrlCont, pSite) && pSite != nullptr)
        return pSite;
    return COccManager::CreateSite(pCtrlCont);
}

void PrepareCustomSite(CKivoraBaseObject* pObject)
{
    CQelCustomSiteManager::GetInstance()->SetPendingObject(pObject);
}

void RegisterCustomControlSiteMsg()
{
    if (g_nCustomControlSiteMsg == 0)
        g_nCustomControlSiteMsg = ::RegisterWindowMessageA("CustomControlSiteMsg");
}

LRESULT AnswerCustomControlSiteMsg(WPARAM wParam, LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<CCustomSiteRequest*>(lParam);
    if (wParam != 1 || pRequest == nullptr || pRequest->pCtrlCont == nullptr)
        return 0;
    pRequest->pSite = CreateWebCustomControlSite(pRequest->pCtrlCont, false, false);
    return 1;
}
