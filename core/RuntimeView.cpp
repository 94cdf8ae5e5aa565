/*
 * Paints the document's current page into a memory surface kept from paint to paint: the
 * background first, then the windowless objects head to tail, then the windowed objects tail to
 * head. Each paint tells m_kept what that memory now shows, so a later redraw can copy the memory
 * instead of composing the page again. The first paint fixes the page layout, removes the intro
 * window, builds the page's tool tips and posts WM_PAGESHOW. Its handler redraws the main window
 * only when the screen may be out of date, then runs the page's "On Show". WindowProc sends
 * WM_PRINTCLIENT to PrintPage and offers every other message to the player-message handler, then
 * the input handler, before the class library. OnInitialUpdate keeps the start in order:
 * missing-technology dialog, window shape, tool tips, _PageStart, startup, intro, first page.
 */
#include "core/RuntimeView.h"

#include "core/ControlEventSinks.h"
#include "core/CustomSiteManager.h"
#include "core/MissingControlsDlg.h"
#include "core/PageChange.h"
#include "core/PageDialog.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptRunner.h"
#include "util/ShapedWindowRgn.h"
#include "objects/BaseObject.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "objects/SlideShowObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/framewnd.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/winapp.h"
#include "resources/MissingControlsIds.h"
#include "util/DIBSMemDC.h"
#include "util/EventPrefix.h"

// Compilation stops if the value this view dispatches for slide-show notices ever differs from
// kSlideShowNoticeMessage.
static_assert(WM_SLIDESHOWNOTIFY == kSlideShowNoticeMessage);

IMPLEMENT_DYNCREATE(CRuntimeView, CView)

namespace {

// The main window's client area and all its children, redrawn at once.
constexpr UINT kRedrawAllNow =
    RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW;

}  // namespace

CRuntimeView::CRuntimeView() = default;

CRuntimeView::~CRuntimeView()
{
    // The capture ends first, so no capture object or capture timer outlives the view.
    EndObjectCapture();
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    // The page is detached only when it still names this view as its host; a page hosted elsewhere
    // keeps its host.
    if (CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr; pPage != nullptr && pPage->GetHost() == this)
        pPage->SetHost(nullptr);
}

CRuntimeDoc* CRuntimeView::GetRuntimeDoc() const
{
    // dynamic_cast gives null when the view has no document or a document of another type, which
    // is why most callers test the result.
    return dynamic_cast<CRuntimeDoc*>(GetDocument());
}

CObjectPlayer& CRuntimeView::GetPlayer()
{
    // A page has this view as its host only while the view belongs to the document.
    return *GetRuntimeDoc();
}

CWnd* CRuntimeView::GetFocusWnd()
{
    return AfxGetMainWnd();
}

// False while the view has no runtime document.
bool CRuntimeView::IsRedrawEnabled() const
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc();
    return pDoc != nullptr && pDoc->IsRedrawEnabled();
}

bool CRuntimeView::IsFullScreen() const
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    return pDoc != nullptr && pDoc->GetProjectInfo().m_nWindowStyle == CKivoraProjectInfo::kStyleFullScreen;
}

BOOL CRuntimeView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // No class cursor: the view sets the cursor on every mouse move.
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                       ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128)));
    // WS_CLIPCHILDREN keeps the paint from drawing over the objects' control windows, and
    // WS_CLIPSIBLINGS keeps it off sibling windows.
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CRuntimeView::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (HDC hDC = ::GetDC(m_hWnd)) {
        // Every paint's memory surface uses this palette; when no device context is obtained,
        // m_palette stays without a handle.
        m_palette.m_hObject = ::CreateHalftonePalette(hDC);
        ::ReleaseDC(m_hWnd, hDC);
    }
    return 0;
}

BOOL CRuntimeView::OnEraseBkgnd(CDC*)
{
    // The window is not erased, so the class brush never shows before the paint's single copy.
    return FALSE;
}

void CRuntimeView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CRuntimeView::OnDraw(CDC* pDC)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    // While a transition plays, the transition library owns the window's pixels, and drawing here
    // would overwrite its frames.
    if (m_bTransitionRunning || pPage == nullptr)
        return;
    // The page-show message's redraw of a page that the kept memory still shows as it is copies
    // that picture instead of drawing the same one again.
    if (m_bShowKeptPicture && IsKeptPictureCurrent(pPage) && ::GetDeviceCaps(*pDC, BITSPIXEL) != 8) {
        // On an 8-bit display the kept copy is never used, and the page is always composed through
        // the palette.
        RECT rcClip{};
        ::GetClipBox(*pDC, &rcClip);
        // When the copy fails, the page is composed below as in any other paint.
        if (m_surfaceMemory.CopyTo(*pDC, FromRECT(rcClip)))
            return;
    }

    ::SetBkColor(*pDC, pDoc->GetProjectInfo().m_BackgroundColor);
    CDIBSMemDC surface(pDC, &m_palette, &m_surfaceMemory);  // filled with the background colour

    // The layout must be set before rectDraw is taken from it; in full screen this also moves
    // every object by the centring offset, so it has to happen before any object draws.
    if (m_bFirstPaint)
        SetPageSize();

    CRect rectDraw;
    // In full screen the page rectangle of the layout is drawn, not the client area.
    if (IsFullScreen()) {
        rectDraw = m_layout.PageRect();
    } else {
        GetClientRect(&rectDraw);
        // The pages follow the client size; each rebuilds its scaled background on its next
        // paint, as the size it was prepared for no longer matches.
        m_layout.FollowClientSize(rectDraw.Width(), rectDraw.Height());
    }

    RECT rcClip{};
    // A one-rectangle clip lets DrawWindowlessObjects test objects against the clip box exactly;
    // with a complex region it asks RectVisible about each object instead.
    const bool bSimpleClip = ::GetClipBox(*pDC, &rcClip) == SIMPLEREGION;
    const CRect rectClip = FromRECT(rcClip);

    // The background goes first, at the layout offset, so the objects draw over it.
    pPage->DrawBackground(&surface, m_layout.nOffsetX, m_layout.nOffsetY, rectDraw);

    // While the document is leaving the page or redraw is off, only the background is drawn, and
    // NotePaint is told that the objects are missing.
    const bool bObjectsDrawn = !pDoc->IsLeavingPage() && pDoc->IsRedrawEnabled();
    if (bObjectsDrawn) {
        DrawWindowlessObjects(pPage, pDC, &surface, &rectClip, bSimpleClip);
        DrawWindowedObjects(pPage, &surface, &rectClip);
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    // NotePaint stores the page, client rectangle, surface area, whether the surface wrote back in
    // place, whether objects were drawn, and the script run count; IsCurrent is later asked with
    // the page, client rectangle and run count.
    m_kept.NotePaint(pPage, rectClient, surface.GetArea(), surface.IsInPlace() && surface.m_bCopyBack != 0, bObjectsDrawn,
                     GetScriptRunCount());

    if (m_bFirstPaint) {
        m_bFirstPaint = false;
        if (m_introWnd.IsWindow())
            m_introWnd.DestroyWindow();  // the intro ends when the page shows
        BuildPageToolTips();
        // Posted rather than called, so "On Show" runs only after this paint has finished; wParam
        // carries the page it was posted for.
        PostMessage(WM_PAGESHOW, reinterpret_cast<WPARAM>(pPage), 0);
    }
}  // the surface copies the picture to the target as it goes

bool CRuntimeView::IsPageOnScreen(CKivoraMenuPage* pPage)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc();
    CRect rectClient;
    GetClientRect(&rectClient);
    // The high word of GetQueueStatus lists the kinds of message now waiting; a pending QS_PAINT
    // means some window of the thread, a control window for instance, still has to paint.
    return pPage != nullptr && pDoc != nullptr && m_kept.IsCurrent(pPage, rectClient, GetScriptRunCount()) &&
           !pDoc->IsLeavingPage() && pDoc->IsRedrawEnabled() && !m_bFirstPaint && !m_bTransitionRunning &&
           (HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0;
}

bool CRuntimeView::IsKeptPictureCurrent(CKivoraMenuPage* pPage)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc();
    CRect rectClient;
    GetClientRect(&rectClient);
    // Pages with windowed kinds never qualify, because their control windows must be placed on
    // each paint; GetUpdateRect returning FALSE means no part of the view is invalid.
    return pPage != nullptr && m_kept.IsCurrent(pPage, rectClient, GetScriptRunCount()) && pDoc != nullptr &&
           !pDoc->IsLeavingPage() && pDoc->IsRedrawEnabled() && !m_bFirstPaint &&
           !pPage->HasObjectOfKinds(g_WindowedKinds) && ::GetUpdateRect(m_hWnd, nullptr, FALSE) == FALSE;
}

void CRuntimeView::DrawWindowlessObjects(CKivoraMenuPage* pPage, CDC* pTarget, CDC* pSurface, const CRect* pClip,
                                         bool bSimpleClip)
{
    for (POSITION pos = pPage->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(pos));
        // With a clip rectangle each object decides through NeedsRepaint; without one, every
        // object of a windowless kind goes on to the visibility test.
        if (pClip != nullptr ? !pObject->NeedsRepaint(*pClip, g_WindowlessKinds)
                             : !g_WindowlessKinds.Contains(pObject->m_nKind))
            continue;
        // A clip region of one rectangle is its clip box: an object shows where it meets it.
        CRect rectShown;
        const RECT rc = ToRECT(pObject->m_rect);
        // `&&` binds before `?:`, so the clip box is used only when a clip exists and is simple.
        // Example: an object at (10,10,50,50) against a clip box of (40,0,100,100) meets it in
        // (40,10,50,50) and is drawn.
        if (pClip != nullptr && bSimpleClip ? rectShown.IntersectRect(pObject->m_rect, *pClip)
                                            : ::RectVisible(*pTarget, &rc) != FALSE)
            pObject->Draw(this, pSurface, GetToolTip(), 0);
    }
}

void CRuntimeView::DrawWindowedObjects(CKivoraMenuPage* pPage, CDC* pSurface, const CRect* pClip)
{
    // Topmost first.
    for (POSITION pos = pPage->m_ObjectList.GetTailPosition(); pos != nullptr;) {
        // GetPrev walks toward the head, so the last object in the list, the topmost, places its
        // control first.
        auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetPrev(pos));
        if (pClip != nullptr ? pObject->NeedsRepaint(*pClip, g_WindowedKinds)
                             : g_WindowedKinds.Contains(pObject->m_nKind))
            pObject->DrawControl(this, pSurface, GetToolTip());
    }
}

void CRuntimeView::MakeControlWindows(CKivoraMenuPage* pPage)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pPage == nullptr || pDoc == nullptr || !pDoc->IsRedrawEnabled() || m_bTransitionRunning || m_bFirstPaint ||
        !pPage->HasObjectOfKinds(g_WindowedKinds))
        return;
    // What a kind draws in this pass lands on a scratch surface: the paint draws it again.
    const HDC hScratch = ::CreateCompatibleDC(nullptr);
    // Without a scratch context nothing is made here, and the next paint's DrawWindowedObjects
    // makes the controls instead.
    if (hScratch == nullptr)
        return;
    CDC scratch(hScratch);
    // Redraw must be turned on again afterwards, or the view stops repainting altogether.
    SetDrawing(false);
    // With no clip rectangle, every object of a windowed kind makes or places its control window.
    DrawWindowedObjects(pPage, &scratch, nullptr);
    SetDrawing(true);
    ::DeleteDC(hScratch);
}

void CRuntimeView::SetPageSize()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc == nullptr)
        return;
    CKivoraProjectInfo& info = pDoc->GetProjectInfo();
    // The project size with a zero offset; the windowed styles keep this layout.
    m_layout = PageViewLayout{info.GetWindowWidth(), info.GetWindowHeight(), 0, 0};
    if (IsFullScreen()) {
        const int nScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
        const int nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
        m_layout = CenterPageOnScreen(info.GetWindowWidth(), info.GetWindowHeight(), nScreenWidth, nScreenHeight);
        // After this, the project reports the screen size as its window size, and
        // OffsetAllObjectRects moves the objects onto the centred page.
        info.SetWindowWidth(nScreenWidth);
        info.SetWindowHeight(nScreenHeight);
        OffsetAllObjectRects(pDoc);
    }
}

void CRuntimeView::GetVisiblePageRect(CRect* pRect) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    *pRect = m_layout.VisibleRect(rectClient.Width(), rectClient.Height());
}

void CRuntimeView::PrintPage(CDC* pDC)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return;
    RECT rcClip{};
    // Nothing is drawn when the clip is empty.
    if (::GetClipBox(*pDC, &rcClip) == NULLREGION || ::IsRectEmpty(&rcClip))
        return;
    // A raster printer gets the page at 0,0; any other context, such as one from WM_PRINTCLIENT,
    // keeps the screen offset.
    const bool bPrinting = ::GetDeviceCaps(*pDC, TECHNOLOGY) == DT_RASPRINTER;
    CPoint offset = bPrinting ? CPoint(0, 0) : GetPageOffset();
    CRect rectDraw;
    GetClientRect(&rectDraw);
    if (!bPrinting && IsFullScreen())
        rectDraw = m_layout.PageRect();
    pPage->DrawBackground(pDC, offset.x, offset.y, rectDraw);
    // Windowed objects are left out here, since their control windows paint themselves.
    DrawWindowlessObjects(pPage, pDC, pDC, nullptr, false);
}

LRESULT CRuntimeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // wParam carries the target device context; after drawing, the message still goes on to
    // CView::WindowProc.
    if (message == WM_PRINTCLIENT) {
        CDC dc(reinterpret_cast<HDC>(wParam));
        PrintPage(&dc);
    } else if (HandlePlayerMessage(message, wParam, lParam, &lResult) ||
               HandleInputMessage(message, wParam, lParam, &lResult)) {
        // A message handled by the player or input handler never reaches the class library.
        return lResult;
    }
    return CView::WindowProc(message, wParam, lParam);
}

bool CRuntimeView::HandlePlayerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    switch (message) {
    case WM_PAGESHOW:
        // wParam is the page pointer that the first paint posted.
        OnPageShow(reinterpret_cast<CKivoraMenuPage*>(wParam));
        return true;
    case WM_AUDIOSTATE:
        OnAudioState(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case WM_SLIDESHOWNOTIFY:
        // A notice that arrives while no page is current is consumed without being delivered.
        if (CRuntimeDoc* pDoc = GetRuntimeDoc(); pDoc != nullptr && pDoc->GetCurrentPage() != nullptr)
            CKivoraSlideShowObject::DeliverNotice(pDoc->GetCurrentPage()->m_ObjectList, static_cast<int>(wParam),
                                                  reinterpret_cast<const void*>(lParam));
        return true;
    case WM_JUMPTOPAGE:
        OnJumpToPage(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case WM_SETCAPTUREOBJECT:
        SetCaptureObject(reinterpret_cast<CKivoraBaseObject*>(wParam), static_cast<int>(lParam));
        return true;
    case WM_RELEASECAPTUREOBJECT:
        ReleaseCaptureObject();
        return true;
    case WM_GETCAPTUREMODE:
        *pResult = m_nCaptureMode;
        return true;
    case WM_QTMOVIEEND:
        if (CRuntimeDoc* pDoc = GetRuntimeDoc(); pDoc != nullptr)
            HandleQuickTimeMovieEnd(CControlEventContext{*pDoc, *this, pDoc->GetCurrentPage()}, wParam, lParam);
        return true;
    case WM_COMMAND:
        // Only the preview-exit command is taken here; every other WM_COMMAND goes on to the class
        // library.
        if (LOWORD(wParam) != kCommandPreviewExit)
            return false;
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessage(WM_CLOSE);
        return true;
    default:
        // The zero test stops message 0 from matching while g_nCustomControlSiteMsg is still 0.
        if (message == 0 || message != g_nCustomControlSiteMsg)
            return false;
        *pResult = AnswerCustomControlSiteMsg(wParam, lParam);
        return true;
    }
}

void CRuntimeView::OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams)
{
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(); pDoc != nullptr)
        RouteControlEvent(CControlEventContext{*pDoc, *this, pDoc->GetCurrentPage()}, nControlID, dispid, pParams);
}

bool CRuntimeView::IsDocumentPage(const CKivoraMenuPage* pPage) const
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc == nullptr || pPage == nullptr)
        return false;
    // The pointer is compared with each page and never dereferenced first, so a pointer that
    // matches no page is simply rejected.
    for (int i = 0; i < pDoc->GetPageCount(); ++i) {
        if (pDoc->GetPage(i) == pPage)
            return true;
    }
    return false;
}

void CRuntimeView::OnPageShow(CKivoraMenuPage* pPage)
{
    CRuntimeDoc::PumpOneMessage();
    CWnd* pMainWnd = AfxGetMainWnd();
    CRuntimeDoc* pCurrentDoc = GetRuntimeDoc();
    CKivoraMenuPage* pCurrent = pCurrentDoc != nullptr ? pCurrentDoc->GetCurrentPage() : nullptr;
    // The page change painted the page with its control windows; while nothing has changed since,
    // the window shows what this redraw would draw, and it is not drawn again.
    if (pMainWnd != nullptr && !IsPageOnScreen(pCurrent)) {
        // When only part of it changed, the view's part shows the picture that paint composed.
        m_bShowKeptPicture = IsKeptPictureCurrent(pCurrent);
        ::RedrawWindow(pMainWnd->m_hWnd, nullptr, nullptr, kRedrawAllNow);
        // Cleared at once, so only this redraw may copy the kept picture; every other paint
        // composes the page anew.
        m_bShowKeptPicture = false;
    }
    // The page comes from the message, not the document: a show posted before a jump still runs
    // the page it was posted for. A pointer that is not one of the document's pages is dropped.
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    // An exit request or an unknown page skips "On Show".
    if (pDoc == nullptr || pDoc->IsExitRequested() || !IsDocumentPage(pPage))
        return;
    pDoc->RunEvent(*pPage, nullptr, "On Show", CEventPrefix::This(pPage->m_strPageName));
}

// Notices run in the order they were posted: no other message is handled first, as that could be
// the next notice (a "Play" would then run after the "Pause" that followed it).
void CRuntimeView::OnAudioState(int nState, int nChannel)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return;
    // The prefix defines this, e_Channel and e_State before the page's "On Audio" script runs; for
    // channel 2, e_Channel is 2.
    const CEventPrefix prefix("local this=\"%s\";local e_Channel=%d;local e_State=\"%s\"",
                              {pPage->m_strPageName, nChannel, AudioStateName(nState)});
    pDoc->RunEvent(*pPage, nullptr, "On Audio", prefix);
}

void CRuntimeView::OnJumpToPage(int nPageIndex, int nForce)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    // A page preview never jumps, and a jump to the current page is ignored.
    if (pDoc == nullptr || pDoc->IsPagePreview() || nPageIndex == pDoc->GetCurrentPageIndex())
        return;
    // An index outside the page list (a script's -1 or a stale number) changes nothing.
    if (nPageIndex < 0 || nPageIndex >= pDoc->GetPageCount() || pDoc->GetPage(nPageIndex) == nullptr)
        return;
    JumpToPage(pDoc, nPageIndex, nForce != 0);
}

void CRuntimeView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (!OfferMissingTechnologyDialog())
        return;  // aborted: the main window closes
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc == nullptr)
        return;

    ApplyMainWindowShape();
    CreateToolTips();
    // Set before "On Startup" runs, so the startup script can read the project's start page name.
    pDoc->GetEngine().SetGlobalString("_PageStart", pDoc->GetProjectInfo().m_strStartPage);
    RunStartup();
    // The dialog preview of RunStartup requests an exit, and then neither the intro nor any page
    // follows.
    if (pDoc->IsExitRequested())
        return;
    PlayIntro();

    // The view takes the keyboard focus before the first page shows.
    SetFocus();
    pDoc->PlayNextBackgroundTrack(TRUE);
    // The first page, unless "On Startup" already jumped elsewhere.
    const int nStartPage = GetStartPageIndex(pDoc);
    const int nCurrentPage = pDoc->GetCurrentPageIndex();
    // A current index of -1 or earlier means no page has been shown yet.
    if (nCurrentPage < 0 || nCurrentPage == nStartPage)
        JumpToPage(pDoc, nStartPage, true);
}

void CRuntimeView::ApplyMainWindowShape()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CWnd* pFrame = GetParentFrame();
    if (pDoc == nullptr || pFrame == nullptr)
        return;
    const CKivoraProjectInfo& info = pDoc->GetProjectInfo();
    if (info.m_nWindowStyle != CKivoraProjectInfo::kStyleShaped)
        return;
    const CString strMaskPath = pDoc->GetSourceFolder() + "\\" + info.m_strMaskImageFile;
    const CSize pageSize(info.m_nWindowWidth, info.m_nWindowHeight);
    CShapedWindowRgn shape;
    // The page size is passed only when m_nStretchMask is set; otherwise the mask goes without
    // one.
    ApplyWindowShape(pFrame->m_hWnd, strMaskPath, info.m_nStretchMask ? &pageSize : nullptr, shape);
}

void CRuntimeView::RunStartup()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    // Not tested for null: this is called only from OnInitialUpdate, after the document was found
    // there.
    const int nRunMode = pDoc->GetRunMode();
    if (nRunMode == 3) {
        // The dialog named by the start-page text plays over the main window; then the player closes.
        if (CKivoraMenuDialog* pDefinition = pDoc->FindDialog(pDoc->GetProjectInfo().m_strStartPage)) {
            CPageDialog dialog(*pDoc, *pDefinition, AfxGetMainWnd(), nullptr, true);
            dialog.DoModal();
        } else {
            AfxMessageBox("Error showing dialog preview. Dialog not found.", MB_OK | MB_ICONERROR);
        }
        if (CWnd* pMainWnd = AfxGetMainWnd()) {
            pMainWnd->PostMessage(WM_CLOSE);
            // RequestExit is what makes OnInitialUpdate stop right after RunStartup.
            pDoc->RequestExit();
        }
        return;
    }
    // Run mode 2 runs no startup script at all.
    if (nRunMode == 2)
        return;
    if (nRunMode == 1 && pDoc->GetDebugWindowFlag() != 0)
        pDoc->RunScript("Debug.ShowWindow(true);\r\nDebug.SetTraceMode(true);\r\n", "Start Debug Mode", "");
    pDoc->RunProjectEvent("On Startup", CEventPrefix());
}

bool CRuntimeView::OfferMissingTechnologyDialog()
{
    auto* pDoc = GetRuntimeDoc();
    // There is nothing to offer when no technology is missing or when a page preview runs.
    if (pDoc == nullptr || pDoc->GetMissingTechnology().m_items.IsEmpty() || pDoc->IsPagePreview())
        return true;

    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
    LPCSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                           static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), hIcon);
    CWnd owner;
    // A 1×1 popup owns the dialog and carries the title; when it cannot be created, the start goes
    // on without the dialog.
    if (!owner.CreateEx(0, lpszClass, pDoc->GetNotificationMessage("MissingAXTitle"),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 1, 1, nullptr, nullptr))
        return true;

    CMissingControlsDlg dialog(pDoc->GetEngine(), pDoc->GetMissingTechnology(), pDoc->GetArchivePath());
    // The dialog checks the technologies as it is made; when all are present it has ended and
    // neither window shows.
    if (dialog.Create(IDD_MISSING_CONTROLS, &owner) && !dialog.HasEnded()) {
        owner.ShowWindow(SW_SHOW);
        RECT rect{};
        ::GetWindowRect(dialog.m_hWnd, &rect);
        const int nWidth = rect.right - rect.left;
        const int nHeight = rect.bottom - rect.top;
        // The dialog is centred on the screen: a 400×300 dialog on a 1024×768 screen moves to
        // (312,234).
        dialog.MoveWindow(::GetSystemMetrics(SM_CXSCREEN) / 2 - nWidth / 2,
                          ::GetSystemMetrics(SM_CYSCREEN) / 2 - nHeight / 2, nWidth, nHeight);
        dialog.ShowWindow(SW_SHOW);
        // This loop runs until the dialog closes or ends; after each dispatched message it sleeps
        // 50 ms.
        while (dialog.IsWindow() && !dialog.HasEnded()) {
            MSG msg;
            if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the application's loop
                break;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(50);
        }
    }
    // Aborted is read before either window is destroyed.
    const bool bAborted = dialog.IsAborted();
    dialog.DestroyWindow();
    owner.DestroyWindow();
    if (bAborted) {
        // The start is marked aborted and the frame is told to close; OnInitialUpdate returns at
        // once on false.
        pDoc->SetStartAborted();
        if (CWnd* pFrame = GetParentFrame())
            pFrame->PostMessage(WM_CLOSE);
        return false;
    }
    return true;
}
