// The page view's input: the mouse reaches the windowless objects through the view's hit test,
// the page's mouse events run, scroll bars of paragraphs borrow the mouse capture, Tab walks the
// tab order and one tool-tip control shows the objects' tool tips.
#include <windows.h>

#include <iterator>
#include <vector>

#include "core/ContainerInput.h"
#include "core/MainFrame.h"
#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/ScriptRunner.h"
#include "objects/BaseObject.h"
#include "objects/CursorCodes.h"
#include "objects/KoEvent.h"
#include "objects/MenuPage.h"
#include "objects/ParagraphObject.h"
#include "platform/classlib/messageserial.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/tooltipinfo.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wintypes.h"
#include "util/EventPrefix.h"

namespace {

// The id of the timer that repeats a held scroll-bar press.
constexpr UINT_PTR kCaptureTimerId = 2;
constexpr UINT kCaptureRepeatMs = 100;

// Whether the object is still on the page and the page still the document's current page. An
// object taken off its page loses its container at once (and is destroyed only once no script
// runs), so the check costs nothing whatever the number of objects.
bool IsLive(CRuntimeDoc* pDoc, CKivoraMenuPage* pPage, CKivoraBaseObject* pObject)
{
    return pDoc->GetCurrentPage() == pPage && pObject->GetContainer() == pPage;
}

}  // namespace

// ---- hit testing ----

bool CRuntimeView::HitTestObject(CKivoraBaseObject* pObject, int x, int y)
{
    return pObject != nullptr && pObject->HitTest(CPoint(x, y), this);
}

CKivoraBaseObject* CRuntimeView::FindTopObjectAt(int x, int y)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return nullptr;
    POSITION pos = pPage->m_ObjectList.GetTailPosition();
    while (pos != nullptr) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetPrev(pos));
        if (HitTestObject(pObject, x, y))
            return pObject;
    }
    return nullptr;
}

CString CRuntimeView::GetTooltipTextAt(int x, int y)
{
    CKivoraBaseObject* pObject = FindTopObjectAt(x, y);
    return pObject != nullptr ? pObject->m_strTooltipText : CString();
}

bool CRuntimeView::GetInputPage(CRuntimeDoc*& pDoc, CKivoraMenuPage*& pPage)
{
    pDoc = GetRuntimeDoc();
    pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    return pPage != nullptr && !pDoc->GetEngine().IsStatusDlgShowing();
}

bool CRuntimeView::IsInPressList(CKivoraBaseObject* pObject) const
{
    return m_pressList.Find(pObject) != nullptr;
}

void CRuntimeView::RunPageEvent(const char* pszEvent, const CEventPrefix& prefix)
{
    if (CRuntimeDoc* pDoc = GetRuntimeDoc())
        pDoc->RunCurrentPageEvent(pszEvent, prefix);
}

// ---- the mouse ----

void CRuntimeView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The mouse leaving the view is a message (WM_MOUSELEAVE), so that what the view remembers
    // between moves (the focus, the cursor shown) is asked for again when the mouse comes back.
    if (!m_bLeaveTracked) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        m_bLeaveTracked = ::TrackMouseEvent(&track) != FALSE;
    }
    if (TrackMouseMove(point))
        CView::OnMouseMove(nFlags, point);
}

bool CRuntimeView::ProgramHasFocus()
{
    // Only a message to the program's windows (activation, focus) can change the answer.
    const UINT nSerial = AfxGetMessageSerial();
    if (!m_bFocusKnown || nSerial != m_nFocusSerial) {
        m_bHasFocus = ::GetFocus() != nullptr;
        m_bFocusKnown = true;
        m_nFocusSerial = nSerial;
    }
    return m_bHasFocus;
}

CKivoraBaseObject* CRuntimeView::RememberedHoverAt(CKivoraMenuPage* pPage, CPoint point)
{
    HoverMemo& memo = m_hover;
    if (memo.pObject == nullptr || memo.pPage != pPage || memo.nSerial != AfxGetMessageSerial() ||
        memo.nScripts != GetScriptRunCount() || !memo.pObject->m_rect.PtInRect(point) ||
        !HitTestObject(memo.pObject, point.x, point.y))
        return nullptr;
    // Looked at once, at the first move that stays over the object.
    if (memo.nAlone < 0) {
        memo.nAlone = 0;
        for (POSITION pos = pPage->m_ObjectList.GetTailPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetPrev(pos));
            if (pObject == memo.pObject) {
                memo.nAlone = 1;
                break;
            }
            // Kinds whose hit test reaches beyond their rectangle (a dropped list, their own test).
            const bool bReachesOut = pObject->m_nKind == kKindComboBox || pObject->m_nKind == kKindSlideShow ||
                                     pObject->m_nKind == kKindPDF;
            CRect overlap;
            if (bReachesOut || overlap.IntersectRect(pObject->m_rect, memo.pObject->m_rect))
                break;
        }
    }
    return memo.nAlone == 1 ? memo.pObject : nullptr;
}

const CKoEvent* CRuntimeView::FindMouseMoveEvent(CKivoraMenuPage* pPage)
{
    // Only a script changes a page's events (or the script an event holds): the one found stays
    // right while none has run.
    const unsigned nScripts = GetScriptRunCount();
    if (pPage != m_mouseMoveEvent.pPage || nScripts != m_mouseMoveEvent.nScripts) {
        m_mouseMoveEvent.pPage = pPage;
        m_mouseMoveEvent.nScripts = nScripts;
        m_mouseMoveEvent.pEvent = pPage != nullptr ? pPage->FindEvent("On Mouse Move") : nullptr;
    }
    return m_mouseMoveEvent.pEvent;
}

void CRuntimeView::RememberHover(CKivoraMenuPage* pPage, CKivoraBaseObject* pHover, UINT nSerial, unsigned nScripts)
{
    m_hover = {};
    if (pHover != nullptr && nSerial == AfxGetMessageSerial() && nScripts == GetScriptRunCount())
        m_hover = {pPage, pHover, nSerial, nScripts, -1};
}

void CRuntimeView::LeaveObjects()
{
    CRuntimeDoc* pDoc = nullptr;
    CKivoraMenuPage* pPage = nullptr;
    m_hover = {};
    if (!GetInputPage(pDoc, pPage))
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    for (CKivoraBaseObject* pObject : TopmostFirst(*pPage))
        if (IsLive(pDoc, pPage, pObject))
            pObject->OnMouseOut(cursor.x, cursor.y);
}

bool CRuntimeView::TrackMouseMove(CPoint point)
{
    if (CKivoraParagraphObject* pParagraph = GetCaptureParagraph()) {
        pParagraph->OnScrollBarMouseMove(this, point.x, point.y);
        return false;
    }
    // A drag whose mouse capture went elsewhere (another window took it) has ended.
    if (m_bDragging && ::GetCapture() != m_hWnd)
        m_bDragging = false;
    if (m_bDragging) {
        if (CWnd* pMain = AfxGetMainWnd()) {
            RECT rect{};
            ::GetWindowRect(pMain->GetSafeHwnd(), &rect);
            ::OffsetRect(&rect, point.x - m_nDragStartX, point.y - m_nDragStartY);
            pMain->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        }
        return true;
    }
    CRuntimeDoc* pDoc = nullptr;
    CKivoraMenuPage* pPage = nullptr;
    if (!GetInputPage(pDoc, pPage)) {
        // No object hears of the mouse while the status dialog shows; the tool tip follows it.
        if (pPage != nullptr)
            m_toolTips.NoteHover(FindTopObjectAt(point.x, point.y), point);
        return true;
    }

    CKivoraBaseObject* pHover = nullptr;
    bool bHoverKnown = true;
    if (!ProgramHasFocus()) {
        m_hover = {};
        bHoverKnown = false;
    } else if (CKivoraBaseObject* pStill = RememberedHoverAt(pPage, point)) {
        // The same object under the mouse and nothing changed since the last move, whose
        // mouse-outs left every other object out: only the object under the mouse hears of it.
        pHover = pStill;
        pHover->OnMouseOver(point.x, point.y);
    } else {
        const UINT nSerial = AfxGetMessageSerial();
        const unsigned nScripts = GetScriptRunCount();
        const auto objects = TopmostFirst(*pPage);
        for (CKivoraBaseObject* pObject : objects) {
            if (HitTestObject(pObject, point.x, point.y)) {
                pHover = pObject;
                break;
            }
        }
        for (CKivoraBaseObject* pObject : objects)
            if (pObject != pHover && IsLive(pDoc, pPage, pObject))
                pObject->OnMouseOut(point.x, point.y);
        if (pHover != nullptr && IsLive(pDoc, pPage, pHover))
            pHover->OnMouseOver(point.x, point.y);
        else
            pHover = nullptr;
        RememberHover(pPage, pHover, nSerial, nScripts);
    }
    if (pHover == nullptr)
        SetCursorByCode(0);
    // The tool tip follows the object under the mouse, also while another program has the focus;
    // the scripts of "On Enter" may have deleted it or changed the page.
    CKivoraBaseObject* pTip = bHoverKnown ? pHover : FindTopObjectAt(point.x, point.y);
    m_toolTips.NoteHover(pTip != nullptr && IsLive(pDoc, pPage, pTip) ? pTip : nullptr, point);

    // The prefix is made only for a page that has the script.
    CKivoraMenuPage* pCurrent = pDoc->GetCurrentPage();
    const CKoEvent* pEvent = FindMouseMoveEvent(pCurrent);
    if (pEvent != nullptr && !pEvent->m_strScript.IsEmpty()) {
        RunPageEvent("On Mouse Move", CEventPrefix("local e_X = %d; local e_Y = %d;local this=\"%s\";",
                                                   {point.x, point.y, pCurrent->m_strPageName}));
    }
    return true;
}

void CRuntimeView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRuntimeDoc* pDoc = nullptr;
    CKivoraMenuPage* pPage = nullptr;
    if (!GetInputPage(pDoc, pPage)) {
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    bool bTaken = false;
    for (CKivoraBaseObject* pObject : TopmostFirst(*pPage)) {
        if (!IsLive(pDoc, pPage, pObject))
            continue;
        if (HitTestObject(pObject, point.x, point.y)) {
            m_pressList.AddTail(pObject);
            pObject->OnLButtonDown(point.x, point.y);
            bTaken = true;
            break;
        }
        CKivoraParagraphObject* pParagraph = AsShownParagraph(pObject);
        if (pParagraph != nullptr && pParagraph->IsOnScrollBar(point)) {
            pParagraph->OnScrollBarButtonDown(this, point.x, point.y);
            bTaken = true;
            break;
        }
    }
    if (CKivoraMenuPage* pCurrent = pDoc->GetCurrentPage()) {
        RunPageEvent("On Mouse Button", CEventPrefix("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";",
                                                     {0, point.x, point.y, pCurrent->m_strPageName}));
    }
    CView::OnLButtonDown(nFlags, point);
    if (bTaken)
        return;

    m_pressList.RemoveAll();
    const CKivoraProjectInfo& info = pDoc->GetProjectInfo();
    const int nStyle = info.m_nWindowStyle;
    const bool bBorderless = nStyle == CKivoraProjectInfo::kStyleBorder || nStyle == CKivoraProjectInfo::kStyleFlat ||
                             nStyle == CKivoraProjectInfo::kStyleShaped;
    if (bBorderless && info.m_nMovable) {
        m_bDragging = true;
        m_nDragStartX = point.x;
        m_nDragStartY = point.y;
        m_hSavedCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
        ::SetCapture(m_hWnd);
    }
}

void CRuntimeView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (HandleLButtonUp(point))
        CView::OnLButtonUp(nFlags, point);
}

bool CRuntimeView::HandleLButtonUp(CPoint point)
{
    // A release always ends a scroll-bar hold or a window drag, also while the status dialog
    // shows, so that neither outlives the button.
    if (CKivoraParagraphObject* pParagraph = GetCaptureParagraph()) {
        pParagraph->OnScrollBarButtonUp(this);
        return false;
    }
    if (m_bDragging) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        ::SetCursor(m_hSavedCursor != nullptr ? m_hSavedCursor : ::LoadCursorA(nullptr, IDC_ARROW));
        m_hSavedCursor = nullptr;
        m_bDragging = false;
        return true;
    }
    CRuntimeDoc* pDoc = nullptr;
    CKivoraMenuPage* pPage = nullptr;
    if (!GetInputPage(pDoc, pPage))
        return true;
    for (CKivoraBaseObject* pObject : TopmostFirst(*pPage)) {
        if (!IsLive(pDoc, pPage, pObject))
            continue;
        if (HitTestObject(pObject, point.x, point.y)) {
            if (IsInPressList(pObject))
                pObject->OnLButtonUp(point.x, point.y);
            continue;
        }
        CKivoraParagraphObject* pParagraph = AsShownParagraph(pObject);
        if (pParagraph != nullptr && pParagraph->m_scrollBars.m_bVScrollShown &&
            pParagraph->m_scrollBars.m_VScrollBarRect.PtInRect(point))
            pParagraph->OnScrollBarButtonUp(this);
    }
    if (CKivoraMenuPage* pCurrent = pDoc->GetCurrentPage()) {
        RunPageEvent("On Mouse Button", CEventPrefix("local e_Type = %d; local e_X = %d; local e_Y = %d; local this=\"%s\";",
                                                     {1, point.x, point.y, pCurrent->m_strPageName}));
    }
    m_pressList.RemoveAll();
    return true;
}

void CRuntimeView::OnRButtonDown(UINT nFlags, CPoint point)
{
    HandleRightButton(point, false);
    CView::OnRButtonDown(nFlags, point);
}

void CRuntimeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    HandleRightButton(point, true);
    CView::OnRButtonUp(nFlags, point);
}

void CRuntimeView::HandleRightButton(CPoint point, bool bRelease)
{
    CRuntimeDoc* pDoc = nullptr;
    CKivoraMenuPage* pPage = nullptr;
    if (!GetInputPage(pDoc, pPage))
        return;
    if (CKivoraBaseObject* pObject = FindTopObjectAt(point.x, point.y)) {
        m_pressList.AddTail(pObject);
        if (bRelease)
            pObject->OnRButtonUp(point.x, point.y);
        else
            pObject->OnRButtonDown(point.x, point.y);
    }
    CKivoraMenuPage* pCurrent = pDoc->GetCurrentPage();
    if (pCurrent == nullptr)
        return;
    // The release's prefix names no "this": page scripts have always seen it that way.
    if (bRelease)
        RunPageEvent("On Mouse Button", CEventPrefix("local e_Type = %d; local e_X = %d; local e_Y = %d", {3, point.x, point.y}));
    else
        RunPageEvent("On Mouse Button", CEventPrefix("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\"",
                                                     {2, point.x, point.y, pCurrent->m_strPageName}));
}

BOOL CRuntimeView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    HandleMouseWheel(nFlags, zDelta, pt);
    return CView::OnMouseWheel(nFlags, zDelta, pt);
}

void CRuntimeView::HandleMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return;
    POINT client = ToPOINT(ptScreen);
    ::ScreenToClient(m_hWnd, &client);
    const CPoint point(client.x, client.y);
    ScrollParagraphAt(m_hWnd, *pPage, point, zDelta);
    RunPageEvent("On Mouse Wheel", MouseWheelPrefix(nFlags, zDelta, point, pPage->m_strPageName));
}

// ---- messages of the objects' control windows and the keys ----

BOOL CRuntimeView::PreTranslateMessage(MSG* pMsg)
{
    if (CToolTipCtrl* pToolTip = m_toolTips.GetCtrl())
        pToolTip->RelayEvent(pMsg);
    // The keys of an embedded browser are its own first.
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(); pDoc != nullptr && pDoc->GetCurrentPage() != nullptr &&
                                              OfferKeyToBrowser(*pDoc->GetCurrentPage(), pMsg))
        return TRUE;
    if (pMsg->hwnd != m_hWnd && ::IsChild(m_hWnd, pMsg->hwnd)) {
        POINT client = ToPOINT(PointFromLParam(pMsg->lParam));
        switch (pMsg->message) {
        case WM_MOUSEMOVE:
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &client, 1);
            TrackMouseMove(CPoint(client.x, client.y));
            break;
        case WM_MOUSEWHEEL:
            HandleMouseWheel(GET_KEYSTATE_WPARAM(pMsg->wParam), GET_WHEEL_DELTA_WPARAM(pMsg->wParam),
                             PointFromLParam(pMsg->lParam));
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &client, 1);
            const CPoint point(client.x, client.y);
            CKivoraBaseObject* pObject = FindTopObjectAt(point.x, point.y);
            if (pObject == nullptr)
                break;
            if (pMsg->message == WM_LBUTTONUP) {
                if (pObject->m_nKind != kKindVideo)
                    HandleLButtonUp(point);
            } else {
                HandleRightButton(point, pMsg->message == WM_RBUTTONUP);
            }
            break;
        }
        default:
            break;
        }
    }
    return CView::PreTranslateMessage(pMsg);
}

void CRuntimeView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(); pDoc != nullptr && nChar == VK_TAB)
        DoAutoTab(*pDoc, (::GetKeyState(VK_SHIFT) & 0x8000) == 0);
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool CRuntimeView::HandleInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_MOUSELEAVE:
        m_bLeaveTracked = false;
        if (IsMouseOutside(m_hWnd))
            LeaveObjects();
        return false;  // default handling
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_bOwnFocus = message == WM_SETFOCUS;
        return false;
    case WM_PARENTNOTIFY: {
        *pResult = Default();
        if (LOWORD(wParam) != WM_LBUTTONDOWN)
            return true;
        // A press on a control window reaches the page's objects and "On Mouse Button" too. A
        // control that keeps its window on a thread of its own (a hosted control's or plug-in's)
        // waits for this notice to be answered, and a script that released that control would wait
        // for its thread in turn: such a press is handled from the view's own queue, in the order
        // the presses came. The video's picture window is made on this thread (its graph has no
        // thread of its own), so its presses are handled at once.
        if (IsSentByOtherThread())
            PostMessage(WM_CHILDPRESS, 0, lParam);
        else
            OnChildPress(lParam);
        return true;
    }
    case WM_CHILDPRESS:
        OnChildPress(lParam);
        *pResult = 0;
        return true;
    case WM_CONTEXTMENU:
        *pResult = 0;
        return true;
    case WM_SYSKEYDOWN: {
        // Alt and F10 must not open a menu bar that scripts deactivated.
        const auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (pFrame != nullptr && !pFrame->IsMenuBarActive()) {
            *pResult = 0;
            return true;
        }
        return false;
    }
    case WM_NOTIFY: {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        if (!m_toolTips.IsTextRequest(pHeader))
            return false;
        *pResult = OnToolTipNeedText(pHeader);
        return true;
    }
    default:
        return false;
    }
}

void CRuntimeView::OnChildPress(LPARAM lPoint)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc != nullptr && !pDoc->IsInSleep() && !pDoc->IsPlayEnding())
        SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
}

// ---- object capture ----

void CRuntimeView::SetCaptureObject(CKivoraBaseObject* pObject, int nMode)
{
    if (pObject == nullptr)
        return;
    if (m_nCaptureTimer != 0)
        KillTimer(m_nCaptureTimer);
    m_nCaptureTimer = 0;
    m_pCaptureObject = pObject;
    m_nCaptureMode = nMode;
    if (pObject->m_nKind == kKindParagraph)
        static_cast<CKivoraParagraphObject*>(pObject)->m_scrollBars.ClearPressed();
    if (nMode != kScrollPartVThumb && nMode != kScrollPartHThumb)
        m_nCaptureTimer = SetTimer(kCaptureTimerId, kCaptureRepeatMs);
    ::SetCapture(m_hWnd);
}

void CRuntimeView::ReleaseCaptureObject()
{
    CKivoraBaseObject* pObject = m_pCaptureObject;
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    // The pressed look is cleared only on an object that is still on the page.
    if (pObject != nullptr && pObject->m_nKind == kKindParagraph && pPage != nullptr && IsLive(pDoc, pPage, pObject))
        static_cast<CKivoraParagraphObject*>(pObject)->m_scrollBars.ClearPressed();
    StopCapture();
}

void CRuntimeView::EndObjectCapture()
{
    StopCapture();
    m_pressList.RemoveAll();
}

void CRuntimeView::ForgetObject(CKivoraBaseObject* pObject)
{
    if (pObject == nullptr)
        return;
    if (pObject == m_pCaptureObject)
        StopCapture();
    while (POSITION pos = m_pressList.Find(pObject))
        m_pressList.RemoveAt(pos);
    m_toolTips.Forget(*pObject);
}

void CRuntimeView::StopCapture()
{
    const bool bHadCapture = m_pCaptureObject != nullptr;
    m_pCaptureObject = nullptr;
    m_nCaptureMode = -1;
    if (m_nCaptureTimer != 0 && m_hWnd != nullptr)
        KillTimer(m_nCaptureTimer);
    m_nCaptureTimer = 0;
    if (bHadCapture && m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

CKivoraParagraphObject* CRuntimeView::GetCaptureParagraph()
{
    if (m_pCaptureObject == nullptr)
        return nullptr;
    // A capture whose object left the page (a page change, a deleted object) just ends: the
    // pointer is only compared, never used.
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr || !IsLive(pDoc, pPage, m_pCaptureObject) || m_pCaptureObject->m_nKind != kKindParagraph) {
        StopCapture();
        return nullptr;
    }
    return static_cast<CKivoraParagraphObject*>(m_pCaptureObject);
}

void CRuntimeView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCaptureTimerId && m_nCaptureTimer != 0) {
        if (CKivoraParagraphObject* pParagraph = GetCaptureParagraph())
            pParagraph->OnScrollBarTimer(this);
        else
            ReleaseCaptureObject();
    }
    CView::OnTimer(nIDEvent);
}

// ---- tool tips ----

void CRuntimeView::CreateToolTips()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    CMFCToolTipInfo params;
    if (pDoc != nullptr)
        pDoc->GetProjectInfo().GetTooltipParams(params);
    m_toolTips.Create(this, params);
}

void CRuntimeView::BuildPageToolTips()
{
    // The last page's tool goes; the new page's objects take it as the mouse comes over them.
    m_toolTips.Reset();
}

LRESULT CRuntimeView::OnToolTipNeedText(NMHDR* pHeader)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    return m_toolTips.AnswerTextRequest(pHeader, pDoc != nullptr ? pDoc->GetProjectInfo().GetTooltipStyle() : 0,
                                        GetTooltipTextAt(cursor.x, cursor.y));
}
