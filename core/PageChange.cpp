#include "core/PageChange.h"

#include <windows.h>

#include "core/MainFrame.h"
#include "core/PageTransition.h"
#include "core/RuntimeApp.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "objects/BaseObject.h"
#include "objects/ButtonObject.h"
#include "objects/CursorCodes.h"
#include "objects/MenuPage.h"
#include "objects/PluginObject.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "util/EventPrefix.h"

bool IsRetainedKind(int nKind)
{
    return nKind == kKindButton || nKind == kKindLabel || nKind == kKindParagraph || nKind == kKindImage ||
           nKind == kKindHotspot;
}

namespace {

// Runs a page event with the page's name as "this".
void RunPageEvent(CRuntimeDoc* pDoc, CKivoraMenuPage* pPage, const char* pszEvent)
{
    pDoc->RunEvent(*pPage, nullptr, pszEvent, CEventPrefix::This(pPage->m_strPageName));
}

void LeavePage(CRuntimeDoc* pDoc, CKivoraMenuPage* pOldPage, CWnd* pMainWnd, CPageTransitionRun& transition)
{
    RunPageEvent(pDoc, pOldPage, "On Close");
    transition.CaptureOldPage(pDoc, *pOldPage);
    // No control of the old page keeps the focus: the main window takes it (and hands it to the
    // page view), unless one of the two has it.
    auto* pFrame = dynamic_cast<CMainFrame*>(pMainWnd);
    CRuntimeView* pPageView = pDoc->GetPageView();
    const bool bFocusKept = pFrame != nullptr && (pFrame->HasFocus() || (pPageView != nullptr && pPageView->HasFocus()));
    if (pMainWnd != nullptr && !bFocusKept)
        pMainWnd->SetFocus();
    // An object dragged or scrolled by the mouse must not outlive its window in the view's capture.
    if (CRuntimeView* pCaptureView = pDoc->GetPageView())
        pCaptureView->EndObjectCapture();
    pOldPage->StopSlideShows();
    const bool bKeepWindowless = pDoc->GetProjectInfo().m_nObjectRetentionMode == 1;
    // Drawing goes off only where control windows go.
    CRuntimeView* pView = pOldPage->HasObjectOfKinds(g_WindowedKinds) ? pDoc->GetPageView() : nullptr;
    if (pView != nullptr)
        pView->SetDrawing(false);
    for (POSITION pos = pOldPage->m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pOldPage->m_ObjectList.GetNext(pos));
        if (!bKeepWindowless || !IsRetainedKind(pObject->m_nKind))
            pObject->ReleaseWindow();
    }
    if (pView != nullptr)
        pView->SetDrawing(true);
}

// Hands the interpreter state to a short-lived plug-in object of every plug-in object of the page,
// in list order, so that the plug-ins can register what the page's scripts use.
void PreloadPlugins(CKivoraMenuPage* pPage)
{
    for (POSITION pos = pPage->m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(pos));
        if (auto* pPlugin = dynamic_cast<CKivoraPluginObject*>(pObject))
            pPlugin->PreloadPlugin();
    }
}

// Asks for the data file until it is back, with the arrow cursor; false when the user cancelled
// (the player then closes).
bool WaitForDataFile(CWnd* pMainWnd)
{
    const HWND hOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    if (IsDataFilePresent())
        return true;
    SetCursorByCode(0);
    while (!IsDataFilePresent()) {
        if (::MessageBoxA(hOwner, "Please put the CD-ROM back in the drive.", "Insert Media",
                          MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            if (hOwner != nullptr)
                ::PostMessageA(hOwner, WM_CLOSE, 0, 0);
            return false;
        }
    }
    return true;
}

}  // namespace

void ResetVisualStates(CKivoraMenuPage* pPage)
{
    for (POSITION pos = pPage->m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(pos));
        switch (pObject->m_nKind) {
        case kKindButton:
            static_cast<CKivoraButtonObject*>(pObject)->ResetState();
            break;
        case kKindLabel:
        case kKindParagraph:
            pObject->ResetVisualState();
            break;
        default:
            pObject->m_nDrawState = kStateNormal;
            break;
        }
    }
}

namespace {

// The window and its children (control windows made while its drawing was off are drawn here).
void RedrawNow(CWnd* pWnd)
{
    ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

bool JumpToPage(CRuntimeDoc* pDoc, int nIndex, bool bForce)
{
    // Only pages of the list: any other index would read outside the page array.
    if (pDoc == nullptr || pDoc->GetPage(nIndex) == nullptr)
        return false;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && !pMainWnd->IsWindow())
        pMainWnd = nullptr;
    CMainFrame* pFrame = pMainWnd != nullptr && pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame))
                             ? static_cast<CMainFrame*>(pMainWnd)
                             : nullptr;
    // Set only when it differs: setting the same caption again costs a trip to the window system.
    const CString& strTitle = pDoc->GetProjectInfo().m_strTitle;
    if (pMainWnd != nullptr && pMainWnd->GetWindowText() != strTitle)
        pMainWnd->SetWindowText(strTitle);
    // Building the menu bar keeps the page's client height itself.
    if (pFrame != nullptr)
        pFrame->BuildProjectMenuBar();
    if (!bForce && nIndex == pDoc->GetCurrentPageIndex())
        return true;

    if (pMainWnd != nullptr)
        ::EnableWindow(pMainWnd->GetSafeHwnd(), TRUE);
    CRuntimeView* pView = pDoc->GetPageView();

    CPageTransitionRun transition;
    if (CKivoraMenuPage* pOldPage = pDoc->GetCurrentPage()) {
        pDoc->SetLeavingPage(true);
        LeavePage(pDoc, pOldPage, pMainWnd, transition);
    }
    pDoc->GetControlIDPools().ReleasePagePools();
    if (pFrame != nullptr)
        pFrame->KillPageTimers();

    CKivoraMenuPage* pNewPage = pDoc->GetPage(nIndex);
    if (pView != nullptr && pView->IsWindow() && pDoc->GetProjectInfo().m_nWindowStyle != 3) {
        CRect rectClient;
        pView->GetClientRect(&rectClient);
        for (POSITION pos = pNewPage->m_ObjectList.GetHeadPosition(); pos;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pNewPage->m_ObjectList.GetNext(pos));
            pObject->OnPageResized(rectClient.Width(), rectClient.Height());
        }
    }
    transition.PlayToPage(pDoc, nIndex);

    const bool bDataFilePresent = WaitForDataFile(pMainWnd);
    pDoc->SetLeavingPage(false);
    // The old page's window shows what is left of it until the new page is painted.
    if (pMainWnd != nullptr && (!bDataFilePresent || pView == nullptr || !pView->IsWindow()))
        pMainWnd->Invalidate();
    if (bDataFilePresent) {
        pDoc->SetCurrentPage(nIndex);
        SetPageNavigationGlobals(pDoc, nIndex);
        PreloadPlugins(pNewPage);
        RunPageEvent(pDoc, pNewPage, "On Preload");
        // A jump sent from "On Preload" has already shown another page.
        if (pDoc->GetCurrentPage() != pNewPage)
            return true;
        ResetVisualStates(pNewPage);
        if (pView != nullptr && pView->IsWindow()) {
            if (pView->IsFirstPaintPending()) {
                pNewPage->OffsetObjectRects(pView->GetPageOffset());
                RedrawNow(pView);  // the first paint posts the page-show message
            } else {
                pView->MakeControlWindows(pNewPage);
                pView->BuildPageToolTips();
                // The objects under the mouse take their hover state before the page is painted:
                // the one paint draws them so, instead of each repainting itself after it.
                pView->HoldRepaints(true);
                pNewPage->SimulateMouseMove();
                pView->HoldRepaints(false);
                RedrawNow(pView);
                pView->PostMessage(WM_PAGESHOW, reinterpret_cast<WPARAM>(pNewPage));
                return true;
            }
        }
    }
    if (pView != nullptr && pView->IsWindow()) {
        if (!pView->IsFirstPaintPending())
            pView->BuildPageToolTips();
        if (CKivoraMenuPage* pCurrent = pDoc->GetCurrentPage())
            pCurrent->SimulateMouseMove();
        pView->UpdateWindow();
    }
    return true;
}

int GetStartPageIndex(CRuntimeDoc* pDoc)
{
    const CKivoraMenuPage* pFirst = pDoc != nullptr ? pDoc->GetPage(0) : nullptr;
    const int nIndex = pFirst != nullptr ? pDoc->FindPageIndex(pFirst->m_strPageName) : -1;
    return nIndex < 0 ? 0 : nIndex;
}

void SetPageNavigationGlobals(CRuntimeDoc* pDoc, int nIndex)
{
    const auto NameOf = [pDoc](int i) {
        const CKivoraMenuPage* pPage = pDoc->GetPage(i);
        return pPage != nullptr ? pPage->m_strPageName : CString();
    };
    CLUAEngine& engine = pDoc->GetEngine();
    engine.SetGlobalString("_PagePrevious", NameOf(nIndex - 1));
    engine.SetGlobalString("_PageNext", NameOf(nIndex + 1));
    engine.SetGlobalString("_PageCurrent", NameOf(nIndex));
}

bool IsDataFilePresent()
{
    const auto* pApp = static_cast<CRuntimeApp*>(AfxGetApp());
    return pApp != nullptr && ::GetFileAttributesA(pApp->GetDataFilePath()) != INVALID_FILE_ATTRIBUTES;
}

void OffsetAllObjectRects(CRuntimeDoc* pDoc)
{
    CRuntimeView* pView = pDoc != nullptr ? pDoc->GetPageView() : nullptr;
    if (pView == nullptr)
        return;
    const CPoint offset = pView->GetPageOffset();
    for (int i = 0; i < pDoc->GetPageCount(); ++i) {
        if (CKivoraMenuPage* pPage = pDoc->GetPage(i))
            pPage->OffsetObjectRects(offset);
    }
}
