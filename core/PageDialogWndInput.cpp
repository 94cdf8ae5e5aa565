// The dialog canvas's input: the mouse reaches the windowless objects through their hit test, the
// dialog's mouse and key events run, paragraphs' scroll bars borrow the mouse, Tab walks the tab
// order and one tool-tip control shows the objects' tool tips. Every handler that runs scripts
// walks a copy of the object list and checks each object is still in the shown definition before
// it touches it: a script may close the dialog, delete objects or open another dialog.
#include <windows.h>

#include <iterator>
#include <map>
#include <vector>

#include "core/MainFrame.h"
#include "core/ContainerInput.h"
#include "core/PageDialogWnd.h"
#include "core/PlayerMessages.h"
#include "core/RuntimeDoc.h"
#include "objects/BaseObject.h"
#include "objects/CursorCodes.h"
#include "objects/MenuDialog.h"
#include "objects/ParagraphObject.h"
#include "objects/RadioButtonObject.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/tooltipinfo.h"
#include "platform/classlib/wintypes.h"
#include "util/EventPrefix.h"

namespace {

// The interval in milliseconds at which a held scroll-bar part repeats.
constexpr UINT kScrollRepeatMs = 100;

// The canvases whose scroll-bar hold a thread timer repeats, by the timer's ID.
std::map<UINT_PTR, CPageDialogWnd*>& ScrollTimers()
{
    // OnScrollTimer is a plain thread-timer callback with no canvas pointer, so it finds its
    // canvas here by timer ID. SetCaptureObject adds the entries and StopScrollTimer erases them.
    static std::map<UINT_PTR, CPageDialogWnd*> timers;
    return timers;
}

// Radio groups move their selection only with these four keys.
bool IsArrowKey(WPARAM nKey)
{
    return nKey == VK_LEFT || nKey == VK_UP || nKey == VK_RIGHT || nKey == VK_DOWN;
}

}  // namespace

// Null while no definition is shown, the canvas is closed or the engine's status dialog is
// showing; the handlers take null to mean that no object hears the input.
CKivoraMenuDialog* CPageDialogWnd::GetInputDefinition()
{
    if (m_pShownDefinition == nullptr || m_bClosed || m_doc.GetEngine().IsStatusDlgShowing())
        return nullptr;
    return m_pShownDefinition;
}

// The re-check after scripts. The same definition must still be shown, the canvas open, and the
// object still contained in that definition; only pointers are compared.
bool CPageDialogWnd::IsLive(CKivoraMenuDialog* pDefinition, CKivoraBaseObject* pObject) const
{
    return m_pShownDefinition == pDefinition && !m_bClosed && pObject->GetContainer() == pDefinition;
}

// Walks from the list's tail, so the last-listed object that hits wins. It checks no liveness and
// runs no scripts; it returns null with no definition or no hit.
CKivoraBaseObject* CPageDialogWnd::FindTopObjectAt(CPoint point)
{
    if (m_pShownDefinition == nullptr)
        return nullptr;
    for (POSITION pos = m_pShownDefinition->m_ObjectList.GetTailPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(m_pShownDefinition->m_ObjectList.GetPrev(pos));
        if (pObject->HitTest(point, this))
            return pObject;
    }
    return nullptr;
}

// nType is 0 for a left press, 1 for a left release, 2 for a right press and 3 for a right
// release; nType & 3 keeps the index inside the four formats.
void CPageDialogWnd::RunMouseButton(int nType, CPoint point)
{
    static const char* const kFormats[] = {
        "local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";",
        "local e_Type = %d; local e_X = %d; local e_Y = %d; local this=\"%s\";",
        "local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\"",
        "local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\"",
    };
    if (CKivoraMenuDialog* pDefinition = m_pShownDefinition)
        FireEvent("On Mouse Button", CEventPrefix(kFormats[nType & 3], {nType, point.x, point.y, pDefinition->m_strPageName}));
}

// ---- the mouse ----

void CPageDialogWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // The flag keeps the call's result, so a failed leave request is tried again on the next move.
    if (!m_bLeaveTracked) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        m_bLeaveTracked = ::TrackMouseEvent(&track) != FALSE;
    }
    TrackMouseMove(point);
    // Scripts run by the handler may have destroyed the window, so the base handler runs only
    // while it still exists.
    if (m_hWnd != nullptr)
        CWnd::OnMouseMove(nFlags, point);
}

void CPageDialogWnd::LeaveObjects()
{
    CKivoraMenuDialog* pDefinition = GetInputDefinition();
    if (pDefinition == nullptr)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    // Each object is checked just before its call, because an earlier OnMouseOut may run scripts
    // that delete objects or close the dialog.
    for (CKivoraBaseObject* pObject : TopmostFirst(*pDefinition))
        if (IsLive(pDefinition, pObject))
            pObject->OnMouseOut(cursor.x, cursor.y);
}

void CPageDialogWnd::TrackMouseMove(CPoint point)
{
    // While a paragraph holds the scroll-bar capture, it takes every move and no object hears of
    // the mouse.
    if (CKivoraParagraphObject* pParagraph = GetCaptureParagraph()) {
        pParagraph->OnScrollBarMouseMove(this, point.x, point.y);
        return;
    }
    CKivoraMenuDialog* pDefinition = GetInputDefinition();
    if (pDefinition == nullptr) {
        // No object hears of the mouse while the status dialog shows; the tool tip follows it.
        if (m_pShownDefinition != nullptr && !m_bClosed)
            m_toolTips.NoteHover(FindTopObjectAt(point), point);
        return;
    }
    CKivoraBaseObject* pHover = nullptr;
    // GetFocus is null when the focus window belongs to another thread's queue. In that case no
    // object gets mouse over or out, and the cursor is reset.
    const bool bHoverKnown = ::GetFocus() != nullptr;
    if (bHoverKnown) {
        const auto objects = TopmostFirst(*pDefinition);
        for (CKivoraBaseObject* pObject : objects) {
            if (pObject->HitTest(point, this)) {
                pHover = pObject;
                break;
            }
        }
        // Every other object gets OnMouseOut before the hovered one gets OnMouseOver. The hover is
        // checked again because those scripts may have removed it, and is then treated as no
        // hover.
        for (CKivoraBaseObject* pObject : objects)
            if (pObject != pHover && IsLive(pDefinition, pObject))
                pObject->OnMouseOut(point.x, point.y);
        if (pHover != nullptr && IsLive(pDefinition, pHover))
            pHover->OnMouseOver(point.x, point.y);
        else
            pHover = nullptr;
    }
    if (pHover == nullptr)
        SetCursorByCode(0);
    // The tool tip follows the object under the mouse, also while another program has the focus;
    // the scripts of "On Enter" may have deleted it or closed the dialog.
    CKivoraBaseObject* pTip = bHoverKnown ? pHover : FindTopObjectAt(point);
    m_toolTips.NoteHover(pTip != nullptr && IsLive(pDefinition, pTip) ? pTip : nullptr, point);
    // Stops here if the scripts replaced the definition or closed the dialog.
    if (m_pShownDefinition != pDefinition || m_bClosed)
        return;
    // A cache of whether the page has an "On Mouse Move" script: negative means not yet looked up,
    // 0 means none, and 1 means one exists. An empty script is then never fired on each move.
    if (m_nMouseMoveScript < 0)
        m_nMouseMoveScript = pDefinition->GetEventScript("On Mouse Move").IsEmpty() ? 0 : 1;
    if (m_nMouseMoveScript == 1)
        FireEvent("On Mouse Move", CEventPrefix("local e_X = %d; local e_Y = %d;local this=\"%s\";",
                                                {point.x, point.y, pDefinition->m_strPageName}));
}

void CPageDialogWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    HandleLButtonDown(point);
    if (m_hWnd != nullptr)
        CWnd::OnLButtonDown(nFlags, point);
}

// The topmost live object under the point takes the press and is kept in m_pressList, so that only
// pressed objects hear the release. Otherwise, a shown paragraph whose scroll bar holds the point
// starts a hold. Each object is tried in both ways before the next one.
void CPageDialogWnd::HandleLButtonDown(CPoint point)
{
    CKivoraMenuDialog* pDefinition = GetInputDefinition();
    if (pDefinition == nullptr)
        return;
    bool bTaken = false;
    for (CKivoraBaseObject* pObject : TopmostFirst(*pDefinition)) {
        if (!IsLive(pDefinition, pObject))
            continue;
        if (pObject->HitTest(point, this)) {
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
    // "On Mouse Button" runs whether or not an object took the press.
    RunMouseButton(0, point);
    if (bTaken || m_hWnd == nullptr)
        return;
    // A press that no object took clears the press list and posts a drag request to the parent,
    // with the point in canvas client coordinates.
    m_pressList.RemoveAll();
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_DIALOGDRAG, static_cast<WPARAM>(point.x), static_cast<LPARAM>(point.y));
}

void CPageDialogWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    HandleLButtonUp(point);
    if (m_hWnd != nullptr)
        CWnd::OnLButtonUp(nFlags, point);
}

void CPageDialogWnd::HandleLButtonUp(CPoint point)
{
    // A release always ends a scroll-bar hold, so that it never outlives the button.
    if (CKivoraParagraphObject* pParagraph = GetCaptureParagraph()) {
        pParagraph->OnScrollBarButtonUp(this);
        return;
    }
    CKivoraMenuDialog* pDefinition = GetInputDefinition();
    if (pDefinition == nullptr)
        return;
    // The loop does not stop at the first hit: every live object under the point that was pressed
    // hears the release. Paragraphs not hit get a scroll-bar release when their shown vertical bar
    // holds the point.
    for (CKivoraBaseObject* pObject : TopmostFirst(*pDefinition)) {
        if (!IsLive(pDefinition, pObject))
            continue;
        if (pObject->HitTest(point, this)) {
            if (m_pressList.Find(pObject) != nullptr)
                pObject->OnLButtonUp(point.x, point.y);
            continue;
        }
        CKivoraParagraphObject* pParagraph = AsShownParagraph(pObject);
        if (pParagraph != nullptr && pParagraph->m_scrollBars.m_bVScrollShown &&
            pParagraph->m_scrollBars.m_VScrollBarRect.PtInRect(point))
            pParagraph->OnScrollBarButtonUp(this);
    }
    RunMouseButton(1, point);
    // The press list covers only one left press and its release.
    m_pressList.RemoveAll();
}

void CPageDialogWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    HandleRightButton(point, false);
    if (m_hWnd != nullptr)
        CWnd::OnRButtonDown(nFlags, point);
}

void CPageDialogWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    HandleRightButton(point, true);
    if (m_hWnd != nullptr)
        CWnd::OnRButtonUp(nFlags, point);
}

void CPageDialogWnd::HandleRightButton(CPoint point, bool bRelease)
{
    if (GetInputDefinition() == nullptr)
        return;
    // Uses the topmost object with no liveness check. The object enters the press list on both
    // press and release, so it may appear there more than once.
    if (CKivoraBaseObject* pObject = FindTopObjectAt(point)) {
        m_pressList.AddTail(pObject);
        if (bRelease)
            pObject->OnRButtonUp(point.x, point.y);
        else
            pObject->OnRButtonDown(point.x, point.y);
    }
    RunMouseButton(bRelease ? 3 : 2, point);
}

BOOL CPageDialogWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    HandleMouseWheel(nFlags, zDelta, pt);
    // Returns TRUE, as handled, once the window is gone.
    return m_hWnd != nullptr ? CWnd::OnMouseWheel(nFlags, zDelta, pt) : TRUE;
}

void CPageDialogWnd::HandleMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen)
{
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    if (pDefinition == nullptr || m_bClosed)
        return;
    // The wheel point arrives in screen coordinates and is converted to the canvas's client
    // coordinates before the paragraph under it scrolls.
    POINT client = ToPOINT(ptScreen);
    ::ScreenToClient(m_hWnd, &client);
    const CPoint point(client.x, client.y);
    ScrollParagraphAt(m_hWnd, *pDefinition, point, zDelta);
    FireEvent("On Mouse Wheel", MouseWheelPrefix(nFlags, zDelta, point, pDefinition->m_strPageName));
}

BOOL CPageDialogWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // While this thread has the focus and an object lies under the cursor, the cursor that object
    // set is kept; otherwise the window's default handling chooses it.
    if (m_pShownDefinition != nullptr && ::GetFocus() != nullptr) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        if (FindTopObjectAt(CPoint(cursor.x, cursor.y)) != nullptr)
            return TRUE;  // the object set its cursor when the mouse entered it
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- keys and the messages of the objects' control windows ----

bool CPageDialogWnd::HandleKeyDown(MSG* pMsg)
{
    // Returns true when the key is consumed; PreTranslateMessage then stops it. Radio arrows come
    // first, then "On Key" for keys aimed at the canvas itself, then Tab, then the embedded
    // browser.
    CKivoraMenuDialog* pDefinition = m_pShownDefinition;
    if (pDefinition == nullptr || m_bClosed)
        return false;
    // A key inside a browser goes to no radio group and not to "On Key".
    const bool bBrowserKey = pMsg->message == WM_KEYDOWN && FindBrowserHolding(*pDefinition, pMsg->hwnd) != nullptr;
    if (pMsg->message == WM_KEYDOWN && !bBrowserKey) {
        for (POSITION pos = pDefinition->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pDefinition->m_ObjectList.GetNext(pos));
            // An arrow key aimed at a radio button's control moves the selection within its group
            // and is consumed, so the control's own arrow handling does not run.
            if (pObject->m_nKind == kKindRadioButton && IsArrowKey(pMsg->wParam)) {
                CWnd* pControl = pObject->GetWnd(false);
                if (pControl != nullptr && pControl->GetSafeHwnd() == pMsg->hwnd) {
                    const auto* pRadio = static_cast<CKivoraRadioButtonObject*>(pObject);
                    pDefinition->MoveRadioSelection(pObject->m_strObjectName, static_cast<int>(pMsg->wParam),
                                                    pRadio->m_strGroupID);
                    return true;
                }
            }
        }
    }
    if (!bBrowserKey && pMsg->hwnd == m_hWnd) {
        // A negative GetKeyState value means the key is down; the modifiers are read as the
        // message is translated.
        const bool bRan = FireEvent("On Key", CMainFrame::MakeKeyPrefix(pDefinition->m_strPageName, static_cast<UINT>(pMsg->wParam),
                                                                     ::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_MENU) < 0,
                                                                     ::GetKeyState(VK_SHIFT) < 0));
        (void)bRan;  // the key goes on to the dialog either way (Esc still closes it)
        return false;
    }
    // Reached only for keys aimed at child windows, since keys aimed at the canvas returned above.
    // Shift not down means Tab moves forward.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && m_doc.IsAutoTabOrder()) {
        if (CKivoraMenuDialog* pShown = m_pShownDefinition)
            pShown->TabToNextObject(::GetKeyState(VK_SHIFT) >= 0);
    }
    // The keys of an embedded browser are its own: Tab, Delete and the clipboard keys work in it.
    // The tab order may have run scripts, so the browser is looked up again.
    return bBrowserKey && m_pShownDefinition != nullptr && OfferKeyToBrowser(*m_pShownDefinition, pMsg);
}

BOOL CPageDialogWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tool tip sees every message first, keys included.
    if (CToolTipCtrl* pToolTip = m_toolTips.GetCtrl())
        pToolTip->RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        if (HandleKeyDown(pMsg))
            return TRUE;
        return CWnd::PreTranslateMessage(pMsg);
    }
    // IsChild accepts any descendant. The canvas's own messages go straight to its handlers and
    // skip this switch.
    if (m_hWnd == nullptr || pMsg->hwnd == m_hWnd || !::IsChild(m_hWnd, pMsg->hwnd))
        return CWnd::PreTranslateMessage(pMsg);
    // Mouse messages of the objects' control windows reach the dialog's events too, and the tool
    // tip follows the mouse over them.
    switch (pMsg->message) {
    case WM_MOUSEMOVE: {
        // A child's mouse point is in that child's client coordinates and is mapped to the
        // canvas's.
        POINT client = ToPOINT(PointFromLParam(pMsg->lParam));
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &client, 1);
        const CPoint point(client.x, client.y);
        if (m_pShownDefinition != nullptr && !m_bClosed)
            m_toolTips.NoteHover(FindTopObjectAt(point), point);
        break;
    }
    case WM_MOUSEWHEEL:
        // The wheel point is already in screen coordinates, so it is passed unmapped;
        // HandleMouseWheel converts it. The message still goes on to the child.
        HandleMouseWheel(GET_KEYSTATE_WPARAM(pMsg->wParam), GET_WHEEL_DELTA_WPARAM(pMsg->wParam), PointFromLParam(pMsg->lParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        POINT client = ToPOINT(PointFromLParam(pMsg->lParam));
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &client, 1);
        // The same type numbers as RunMouseButton; for example, WM_RBUTTONDOWN gives 2. Only the
        // dialog's event runs; no object handler hears these presses.
        const int nType = pMsg->message == WM_LBUTTONDOWN ? 0 : pMsg->message == WM_LBUTTONUP ? 1 : pMsg->message == WM_RBUTTONDOWN ? 2 : 3;
        if (m_pShownDefinition != nullptr && !m_bClosed)
            FireEvent("On Mouse Button", CEventPrefix("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";",
                                                      {nType, static_cast<int>(client.x), static_cast<int>(client.y),
                                                       m_pShownDefinition->m_strPageName}));
        break;
    }
    default:
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- object capture ----

void CPageDialogWnd::SetCaptureObject(CKivoraBaseObject* pObject, int nMode)
{
    if (pObject == nullptr)
        return;
    // Stops any earlier repeat, so a canvas holds at most one timer.
    StopScrollTimer();
    m_pCaptureObject = pObject;
    m_nCaptureMode = nMode;
    if (pObject->m_nKind == kKindParagraph)
        static_cast<CKivoraParagraphObject*>(pObject)->m_scrollBars.ClearPressed();
    // A thumb drag follows mouse moves and gets no repeat timer; any other part repeats every 100
    // ms.
    if (nMode != kScrollPartVThumb && nMode != kScrollPartHThumb) {
        // With no window, SetTimer returns a new ID; 0 means it failed, and then there is no
        // repeat and no map entry.
        m_nScrollTimer = ::SetTimer(nullptr, 0, kScrollRepeatMs, OnScrollTimer);
        if (m_nScrollTimer != 0)
            ScrollTimers()[m_nScrollTimer] = this;
    }
    // Capturing the mouse lets moves and the release outside the canvas still arrive.
    if (m_hWnd != nullptr)
        ::SetCapture(m_hWnd);
}

void CPageDialogWnd::ReleaseCaptureObject()
{
    CKivoraBaseObject* pObject = m_pCaptureObject;
    // The pressed parts are cleared only while the paragraph still belongs to the shown
    // definition.
    if (pObject != nullptr && pObject->m_nKind == kKindParagraph && m_pShownDefinition != nullptr &&
        pObject->GetContainer() == m_pShownDefinition)
        static_cast<CKivoraParagraphObject*>(pObject)->m_scrollBars.ClearPressed();
    StopCapture();
}

// Drops every reference the canvas holds to the object: the capture, each press-list entry and the
// tool tip.
void CPageDialogWnd::ForgetObject(CKivoraBaseObject* pObject)
{
    if (pObject == nullptr)
        return;
    if (pObject == m_pCaptureObject)
        StopCapture();
    // A loop, because right-button handling can add the same object more than once.
    while (POSITION pos = m_pressList.Find(pObject))
        m_pressList.RemoveAt(pos);
    m_toolTips.Forget(*pObject);
}

void CPageDialogWnd::StopScrollTimer()
{
    // Does nothing with no timer; the ID is zero afterwards in every case.
    if (m_nScrollTimer != 0) {
        ::KillTimer(nullptr, m_nScrollTimer);
        ScrollTimers().erase(m_nScrollTimer);
    }
    m_nScrollTimer = 0;
}

void CPageDialogWnd::StopCapture()
{
    const bool bHadCapture = m_pCaptureObject != nullptr;
    m_pCaptureObject = nullptr;
    m_nCaptureMode = -1;
    StopScrollTimer();
    // Releases the mouse only if this window holds it, so another window's capture is left alone.
    if (bHadCapture && m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

CKivoraParagraphObject* CPageDialogWnd::GetCaptureParagraph()
{
    if (m_pCaptureObject == nullptr)
        return nullptr;
    // A capture whose object left the dialog just ends: the pointer is only compared.
    if (m_pShownDefinition == nullptr || m_pCaptureObject->GetContainer() != m_pShownDefinition ||
        m_pCaptureObject->m_nKind != kKindParagraph) {
        // Ending the capture here lets callers fall through to the normal handling.
        StopCapture();
        return nullptr;
    }
    return static_cast<CKivoraParagraphObject*>(m_pCaptureObject);
}

void CALLBACK CPageDialogWnd::OnScrollTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    const auto it = ScrollTimers().find(nTimer);
    // An ID that is no longer in the map belongs to a stopped hold; it is killed again and
    // ignored.
    if (it == ScrollTimers().end()) {
        ::KillTimer(nullptr, nTimer);
        return;
    }
    CPageDialogWnd* pCanvas = it->second;
    if (CKivoraParagraphObject* pParagraph = pCanvas->GetCaptureParagraph())
        pParagraph->OnScrollBarTimer(pCanvas);
    else
        pCanvas->ReleaseCaptureObject();
}

// ---- tool tips ----

void CPageDialogWnd::CreateToolTips()
{
    CMFCToolTipInfo params;
    // The tool tip control takes its parameters from the project's settings.
    m_doc.GetProjectInfo().GetTooltipParams(params);
    m_toolTips.Create(this, params);
}

void CPageDialogWnd::RebuildTooltips()
{
    if (m_pShownDefinition != nullptr)
        m_toolTips.Reset();
}

LRESULT CPageDialogWnd::OnToolTipNeedText(NMHDR* pHeader)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    // The text comes from the object under the cursor at the time of the request, and is empty
    // when there is none.
    CKivoraBaseObject* pObject = FindTopObjectAt(CPoint(cursor.x, cursor.y));
    return m_toolTips.AnswerTextRequest(pHeader, m_doc.GetProjectInfo().GetTooltipStyle(),
                                        pObject != nullptr ? pObject->m_strTooltipText : CString());
}
