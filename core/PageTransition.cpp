/*
 * Holds one page change's transition between two calls. CaptureOldPage runs while the old page is
 * still shown and keeps the transition library's path, the old page's settings and a picture of
 * the old screen. PlayToPage later draws the new page off screen and plays from the kept picture
 * to the new one. An empty library path means nothing was kept, so PlayToPage then does nothing.
 */
#include "core/PageTransition.h"

#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/TransitionDLLManager.h"
#include "objects/MenuPage.h"

void CPageTransitionRun::CaptureOldPage(CRuntimeDoc* pDoc, const CKivoraMenuPage& oldPage)
{
    if (oldPage.m_strTransitionName.IsEmpty())
        return;
    const CKoTransitionDLLInfo* pInfo = pDoc->GetTransitionManager().FindByName(oldPage.m_strTransitionName);
    CRuntimeView* pView = pDoc->GetPageView();
    // An unlisted name or a missing view leaves the path empty, so no transition plays.
    if (pInfo == nullptr || pView == nullptr)
        return;
    m_strLibraryPath = pInfo->GetPath();
    m_strSettings = oldPage.m_strTransitionSettings;
    pView->CaptureViewImage(&m_oldScreen);
}

void CPageTransitionRun::PlayToPage(CRuntimeDoc* pDoc, int nNewPageIndex)
{
    CRuntimeView* pView = pDoc->GetPageView();
    if (m_strLibraryPath.IsEmpty() || pView == nullptr || !pView->IsWindow())
        return;
    CISImageEx newPage;
    pView->RenderPageToImage(&newPage, nNewPageIndex);
    // The transition needs both pictures; a failed capture or render skips it without an error.
    if (newPage.IsValid() && m_oldScreen.IsValid())
        pView->DoPageTransition(newPage, m_strLibraryPath, m_strSettings);
}
