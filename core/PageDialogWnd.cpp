/*
 * Plays one project dialog's definition on a child window. Showing runs "On Preload" while the
 * definition is held as the prepared one, then hosts it as the shown one; the first paint, or a
 * later show, posts WM_DIALOGSHOW, whose handler runs "On Show". Closing asks the close veto
 * unless forced, runs "On Close" once and sets m_bClosed, which stops later events. The objects
 * then give their windows back. Painting composes the background and the objects on a memory
 * surface. WindowProc dispatches the player's private messages, and only recorded script timers
 * run "On Timer".
 */
#include "core/PageDialogWnd.h"

#include <windows.h>

#include "core/ContainerInput.h"
#include "core/ControlEventSinks.h"
#include "core/EventRoad.h"
#include "core/PageChange.h"
#include "core/PageDialogStack.h"
#include "core/PageViewLayout.h"
#include "core/PlayerMessages.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptGlobals.h"
#include "objects/BaseObject.h"
#include "objects/CursorCodes.h"
#include "objects/MenuDialog.h"
#include "objects/SlideShowObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wintypes.h"
#include "util/EventPrefix.h"

namespace {

// The canvas's client area and all its children, redrawn at once.
constexpr UINT kRedrawAllNow =
    RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW;

}  // namespace

CPageDialogWnd::~CPageDialogWnd()
{
    // Both slots are cleared so that no definition keeps this canvas as its host. The stack
    // removal also covers a canvas whose window was never destroyed through OnDestroy; otherwise
    // it finds nothing.
    StopScrollTimer();
    SetShownDefinition(nullptr);
    SetPreparedDefinition(nullptr);
    GetPageDialogStack().Remove(this);
}

CObjectPlayer& CPageDialogWnd::GetPlayer()
{
    return m_doc;
}

CKivoraMenuDialog* CPageDialogWnd::GetActiveDefinition() const
{
    // While "On Preload" runs, the prepared definition wins, so name lookups already see the
    // dialog being opened.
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
    // The old definition is unhosted only when the other slot does not still hold it. When D is
    // shown and shown again, clearing the prepared slot leaves D hosted because the shown slot
    // also holds D.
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

bool CPageDialogWnd::FireEvent(const char* pszEvent, const CEventPrefix& prefix)
{
    // A closed dialog runs no more events: its "On Close" was the last.
    CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    // This is false without a script for the event, so callers can tell "nothing ran" from a
    // script's result only together with RunEvent's 0.
    if (pDefinition == nullptr || m_bClosed || pDefinition->GetEventScript(pszEvent).IsEmpty())
        return false;
    return ::RunEvent(m_doc.GetEngine(), *pDefinition, nullptr, pszEvent, prefix) == 0;
}

// ---- showing and closing ----

void CPageDialogWnd::ShowDefinition(CKivoraMenuDialog* pDefinition)
{
    if (m_hWnd != nullptr)
        ::EnableWindow(m_hWnd, TRUE);
    // A previous definition is closed through the veto. Once the canvas has closed, the block
    // below shows nothing, and only the window refresh after it runs.
    if (m_pShownDefinition != nullptr)
        CloseContent();
    if (pDefinition != nullptr && !m_bClosed) {
        pDefinition->SetShowing(TRUE);
        if (m_hWnd != nullptr) {
            CRect rectClient;
            GetClientRect(&rectClient);
            // The objects learn the client size before "On Preload", so they are laid out when the
            // scripts first see them.
            for (POSITION pos = pDefinition->m_ObjectList.GetHeadPosition(); pos;)
                static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetNext(pos))
                    ->OnPageResized(rectClient.Width(), rectClient.Height());
        }
        SetCursorByCode(0);
        // The data file is asked for only while the player's application runs (it knows the file).
        if (AfxGetApp() != nullptr && !IsDataFilePresent() &&
            ::MessageBoxA(m_hWnd, "Please put the CD-ROM back in the drive.", "Insert Media", MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            // Without the data the dialog cannot play: it closes as if cancelled.
            pDefinition->SetShowing(FALSE);
            // The close is posted, not sent, so the dialog closes through its own close path after
            // this handler returns.
            if (CWnd* pParent = GetParent())
                pParent->PostMessage(WM_CLOSE);
        } else {
            // Only during "On Preload" is the definition the prepared one. The shown slot still
            // holds the previous one, or none, until SetShownDefinition below.
            SetPreparedDefinition(pDefinition);
            ::RunEvent(m_doc.GetEngine(), *pDefinition, nullptr, "On Preload", CEventPrefix::This(pDefinition->m_strPageName));
            SetPreparedDefinition(nullptr);
            if (m_bClosed) {
                // A script closed the dialog while it was being prepared.
                return;
            }
            // This forces the mouse-move script to be looked up again for the new definition.
            m_nMouseMoveScript = -1;
            SetShownDefinition(pDefinition);
            ResetVisualStates(pDefinition);
            if (m_hWnd != nullptr)
                ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            // Before the first paint, OnPaint posts WM_DIALOGSHOW. After it, no paint does, so a
            // later show posts it here.
            if (!m_bFirstPaint && m_hWnd != nullptr)
                PostMessage(WM_DIALOGSHOW);
        }
    }
    if (m_hWnd == nullptr)
        return;
    // Before the first paint, OnPaint builds the tool tips.
    if (!m_bFirstPaint)
        RebuildTooltips();
    POINT cursor{};
    // A mouse move at the current cursor lets hover states follow the new content without waiting
    // for the user to move the mouse.
    if (::GetCursorPos(&cursor) && ::ScreenToClient(m_hWnd, &cursor))
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    UpdateWindow();
}

bool CPageDialogWnd::QueryAllowClose()
{
    CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    if (pDefinition == nullptr || m_bClosed)
        return true;
    // The name is copied before the hook runs scripts that may change the definition.
    const CString strName = pDefinition->m_strPageName;
    if (!CallQueryAllowDialogClose(m_doc.GetLuaState(), strName))
        return false;
    // Even when the script hook agrees, a showing status dialog refuses the close.
    return !m_doc.GetEngine().IsStatusDlgShowing();
}

bool CPageDialogWnd::CloseContent(bool bForce)
{
    // bForce skips the hook entirely, so no script is asked.
    const bool bAllowed = bForce || QueryAllowClose();
    // The hook may have run scripts: the definition is looked up again.
    CKivoraMenuDialog* pDefinition = GetActiveDefinition();
    // A refusal answers false. With no definition, or when already closed, the answer is the
    // allowance alone and nothing runs.
    if (pDefinition == nullptr || !bAllowed || m_bClosed)
        return bAllowed;
    // This is set before "On Close" runs, so a CloseContent re-entered from that script returns at
    // once and FireEvent refuses every later event. "On Close" itself runs through RunEvent
    // directly and is not blocked.
    m_bClosed = true;
    ::RunEvent(m_doc.GetEngine(), *pDefinition, nullptr, "On Close", CEventPrefix::This(pDefinition->m_strPageName));
    StopCapture();
    m_pressList.RemoveAll();
    pDefinition->StopSlideShows();
    // In retention mode 1, objects of retained kinds keep their windows. In every other mode, all
    // objects release them.
    const bool bKeepWindowless = m_doc.GetProjectInfo().m_nObjectRetentionMode == 1;
    // While the windows are released, OnPaint draws the background only.
    m_bReleasing = true;
    for (POSITION pos = pDefinition->m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetNext(pos));
        if (!bKeepWindowless || !IsRetainedKind(pObject->m_nKind))
            pObject->ReleaseWindow();
    }
    m_bReleasing = false;
    pDefinition->SetShowing(FALSE);
    return true;
}

// ---- the window ----

int CPageDialogWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (HDC hDC = ::GetDC(m_hWnd)) {
        // The halftone palette is handed to the memory surface on every paint.
        m_palette.m_hObject = ::CreateHalftonePalette(hDC);
        ::ReleaseDC(m_hWnd, hDC);
    }
    CreateToolTips();
    PushPageDialogWnd(this);
    return 0;
}

void CPageDialogWnd::OnDestroy()
{
    // Only the script timers are killed here. The scroll-bar repeat is a thread timer, stopped in
    // the destructor.
    for (UINT nID : m_scriptTimers)
        KillTimer(nID);
    m_scriptTimers.clear();
    StopCapture();
    m_pressList.RemoveAll();
    GetPageDialogStack().Remove(this);
    CWnd::OnDestroy();
}

BOOL CPageDialogWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // every pixel comes from the paint
}

void CPageDialogWnd::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC hDC = ::BeginPaint(m_hWnd, &paint);
    // Painting reads only the shown definition, never the prepared one, so a definition being
    // preloaded is not drawn.
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    if (hDC != nullptr && pDefinition != nullptr) {
        CDC target(hDC);
        ::SetBkColor(hDC, m_doc.GetProjectInfo().m_BackgroundColor);
        {
            // The background and the objects are composed on the surface before they reach the
            // screen.
            CDIBSMemDC surface(&target, &m_palette, &m_surfaceMemory);
            CRect rectClient;
            GetClientRect(&rectClient);
            pDefinition->DrawBackground(&surface, 0, 0, rectClient);
            if (pDefinition->IsRedrawEnabled() && !m_bReleasing)
                DrawObjects(pDefinition, &target, &surface, FromRECT(paint.rcPaint));
        }  // the surface copies the picture to the target as it goes
    }
    ::EndPaint(m_hWnd, &paint);
    // The first paint that has a definition builds the tool tips and posts WM_DIALOGSHOW. Because
    // the show is posted, "On Show" runs after the paint has finished.
    if (m_bFirstPaint && pDefinition != nullptr) {
        m_bFirstPaint = false;
        RebuildTooltips();
        PostMessage(WM_DIALOGSHOW);
    }
}

void CPageDialogWnd::DrawObjects(CKivoraMenuDialog* pDefinition, CDC* pTarget, CDC* pSurface, const CRect& rectClip)
{
    for (POSITION pos = pDefinition->m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetNext(pos));
        // In the first pass, head to tail, objects of the kinds in g_WindowlessKinds draw on the
        // surface when they need a repaint and their rectangle is visible on the target.
        if (!pObject->NeedsRepaint(rectClip, g_WindowlessKinds))
            continue;
        const RECT rc = ToRECT(pObject->m_rect);
        if (::RectVisible(*pTarget, &rc))
            pObject->Draw(this, pSurface, GetToolTip(), 0);
    }
    // Topmost first.
    for (POSITION pos = pDefinition->m_ObjectList.GetTailPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetPrev(pos));
        // In the second pass, objects of the kinds in g_WindowedKinds draw their controls, tail to
        // head.
        if (pObject->NeedsRepaint(rectClip, g_WindowedKinds))
            pObject->DrawControl(this, pSurface, GetToolTip());
    }
}

void CPageDialogWnd::PrintContent(CDC* pDC)
{
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    RECT rcClip{};
    // An empty clip region or clip box means there is nothing to print.
    if (pDefinition == nullptr || ::GetClipBox(*pDC, &rcClip) == NULLREGION || ::IsRectEmpty(&rcClip))
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    pDefinition->DrawBackground(pDC, 0, 0, rectClient);
    for (POSITION pos = pDefinition->m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetNext(pos));
        const RECT rc = ToRECT(pObject->m_rect);
        // Printing has no memory surface, so the windowless kinds draw straight into the given
        // context, and the windowed kinds are left out.
        if (g_WindowlessKinds.Contains(pObject->m_nKind) && ::RectVisible(*pDC, &rc))
            pObject->Draw(this, pDC, GetToolTip(), 0);
    }
}

void CPageDialogWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    if (pDefinition == nullptr)
        return;
    // The objects are resized first, then the definition stores the new page size. "On Size" runs
    // only when the definition has that script and the canvas has a parent.
    for (POSITION pos = pDefinition->m_ObjectList.GetHeadPosition(); pos;)
        static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetNext(pos))->OnPageResized(cx, cy);
    pDefinition->SetPageSize(cx, cy);
    HWND hDialog = ::GetParent(m_hWnd);
    if (hDialog == nullptr || pDefinition->GetEventScript("On Size").IsEmpty())
        return;
    // The window size comes from the parent dialog's window rectangle and the dialog size from the
    // canvas's client size. For a 420 by 330 dialog window around a 400 by 300 canvas,
    // e_WindowWidth is 420 and e_DialogWidth is 400.
    RECT rectWindow{};
    ::GetWindowRect(hDialog, &rectWindow);
    ::RunEvent(m_doc.GetEngine(), *pDefinition, nullptr, "On Size",
             CEventPrefix("local e_WindowWidth = %d; local e_WindowHeight = %d; local e_DialogWidth = %d; "
                          "local e_DialogHeight = %d; local e_Type = %d;local this=\"%s\";",
                          {rectWindow.right - rectWindow.left, rectWindow.bottom - rectWindow.top, cx, cy,
                           static_cast<int>(nType), pDefinition->m_strPageName}));
}

void CPageDialogWnd::OnDialogShow()
{
    // Pumping a message may destroy the window, so m_hWnd is checked again before the redraw.
    CRuntimeDoc::PumpOneMessage();
    if (m_hWnd == nullptr)
        return;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, kRedrawAllNow);
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    // The redraw still happens, but "On Show" is skipped once the dialog has closed or the player
    // is exiting.
    if (pDefinition == nullptr || m_bClosed || m_doc.IsExitRequested())
        return;
    FireEvent("On Show", CEventPrefix::This(pDefinition->m_strPageName));
}

void CPageDialogWnd::OnAudioState(int nState, int nChannel)
{
    // As on the page view: the notices run in the order they were posted.
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    if (pDefinition == nullptr)
        return;
    // A closed dialog ignores audio notices, because FireEvent refuses them.
    FireEvent("On Audio", CEventPrefix("local this=\"%s\";local e_Channel=%d;local e_State=\"%s\"",
                                       {pDefinition->m_strPageName, nChannel, AudioStateName(nState)}));
}

// ---- script timers ----

void CPageDialogWnd::StartTimer(UINT nID, UINT nIntervalMs)
{
    // Stopping first keeps an ID from being recorded twice when a script restarts a running timer.
    StopTimer(nID);
    if (m_hWnd != nullptr && SetTimer(nID, nIntervalMs) != 0)
        m_scriptTimers.push_back(nID);
}

bool CPageDialogWnd::StopTimer(UINT nID)
{
    for (auto it = m_scriptTimers.begin(); it != m_scriptTimers.end(); ++it) {
        if (*it == nID) {
            m_scriptTimers.erase(it);
            // An ID that is not recorded answers true without calling KillTimer.
            return KillTimer(nID) != FALSE;
        }
    }
    return true;
}

void CPageDialogWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Only IDs started by scripts run "On Timer". Every tick still reaches CWnd::OnTimer while the
    // window exists.
    bool bRecorded = false;
    for (UINT nID : m_scriptTimers)
        bRecorded = bRecorded || nID == nIDEvent;
    if (bRecorded && m_pShownDefinition != nullptr) {
        FireEvent("On Timer", CEventPrefix("local this=\"%s\";local e_ID=%u;",
                                           {m_pShownDefinition->m_strPageName, static_cast<unsigned int>(nIDEvent)}));
    }
    if (m_hWnd != nullptr)
        CWnd::OnTimer(nIDEvent);
}

void CPageDialogWnd::OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams)
{
    // Control events stop reaching the objects once the dialog has closed.
    if (!m_bClosed)
        RouteControlEvent(CControlEventContext{m_doc, *this, m_pShownDefinition}, nControlID, dispid, pParams);
}

LRESULT CPageDialogWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DIALOGSHOW:
        OnDialogShow();
        return 0;
    case WM_AUDIOSTATE:
        OnAudioState(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_SLIDESHOWNOTIFY:
        if (m_pShownDefinition != nullptr && !m_bClosed)
            CKivoraSlideShowObject::DeliverNotice(m_pShownDefinition->m_ObjectList, static_cast<int>(wParam),
                                                  reinterpret_cast<const void*>(lParam));
        return 0;
    case WM_SETCAPTUREOBJECT:
        SetCaptureObject(reinterpret_cast<CKivoraBaseObject*>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_RELEASECAPTUREOBJECT:
        ReleaseCaptureObject();
        return 0;
    case WM_GETCAPTUREMODE:
        // The capture mode is answered directly as the message result.
        return m_nCaptureMode;
    case WM_QTMOVIEEND:
        if (!m_bClosed)
            HandleQuickTimeMovieEnd(CControlEventContext{m_doc, *this, m_pShownDefinition}, wParam, lParam);
        return 0;
    case WM_PRINTCLIENT: {
        // WM_PRINTCLIENT carries the target device context in wParam.
        CDC dc(reinterpret_cast<HDC>(wParam));
        PrintContent(&dc);
        return 0;
    }
    case WM_NOTIFY: {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        // Tool-tip text requests are answered here, and every other notification goes to the
        // default handling.
        if (m_toolTips.IsTextRequest(pHeader))
            return OnToolTipNeedText(pHeader);
        break;
    }
    case WM_CONTEXTMENU:
        // The context menu is swallowed, so the default handling does not pass it on to the parent
        // dialog.
        return 0;
    case WM_MOUSELEAVE:
        // Leave tracking has to be requested again. The objects hear of the leave only when the
        // cursor is truly outside, not when it has only moved onto a child control.
        m_bLeaveTracked = false;
        if (IsMouseOutside(m_hWnd))
            LeaveObjects();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
