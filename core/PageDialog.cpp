/*
 * Hosts a dialog definition in a dialog window whose single child canvas fills the client area.
 * The constructor only copies the definition's size, title, style, icon, mask and position
 * settings. OnInitDialog applies them to the window and creates the canvas, and the canvas
 * receives the definition's content on the first paint or show. Closing goes through the canvas:
 * when CloseContent refuses, the dialog stays open, except in EndDialogForClose and WM_DESTROY,
 * which ignore its answer. Drag starts, size changes and close requests arrive as player messages
 * in WindowProc, and the free functions map a canvas back to its dialog through the canvas's
 * parent window.
 */
#include "core/PageDialog.h"

#include <windows.h>

#include <shellapi.h>

#include "core/DialogFrame.h"
#include "core/PageDialogStack.h"
#include "core/PlayerMessages.h"
#include "core/RuntimeDoc.h"
#include "util/ShapedWindowRgn.h"
#include "util/WindowCentring.h"
#include "objects/MenuDialog.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/winapp.h"
#include "util/EventPrefix.h"

IMPLEMENT_DYNAMIC(CPageDialog, CDialog)

namespace {

// Resource ID of the program's own icon, used when no custom icon is available.
constexpr UINT kProgramIcon = 128;

}  // namespace

// No window exists yet, so the window work waits for OnInitDialog. Without a position the dialog
// is later centred on its parent; bRelative makes the position client coordinates of the parent.
CPageDialog::CPageDialog(CRuntimeDoc& doc, CKivoraMenuDialog& definition, CWnd* pParent, const CPoint* pPosition,
                         bool bRelative)
    : CDialog(kTemplateID, pParent), m_doc(doc), m_definition(definition), m_canvas(doc),
      m_size(definition.m_nWidth, definition.m_nHeight), m_strTitle(definition.m_strDialogTitle),
      m_nStyle(CKivoraMenuDialog::NormalizeDialogStyle(definition.m_nDialogStyle)),
      m_strIconPath(definition.m_nUseCustomIcon ? definition.m_strCustomIcon : CString()),
      m_bAlwaysOnTop(definition.m_nAlwaysOnTop != 0), m_bResizable(definition.m_nResizable != 0),
      m_minSize(definition.m_nMinWidth, definition.m_nMinHeight), m_strMaskPath(definition.m_strCustomMask),
      m_bFitMask(definition.m_nFitCustomMaskToWindow != 0), m_bHasPosition(pPosition != nullptr),
      m_position(pPosition != nullptr ? *pPosition : CPoint(0, 0)), m_bRelative(bRelative),
      m_bMovable(definition.m_nMovable != 0)
{
}

// Only the extracted custom icon is owned here; the icon from LoadIconA is never destroyed.
CPageDialog::~CPageDialog()
{
    if (m_hCustomIcon != nullptr)
        ::DestroyIcon(m_hCustomIcon);
}

BOOL CPageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Set before the canvas exists, so the first WM_PAINT or WM_SHOWWINDOW fills the canvas
    // exactly once.
    m_bFirstShowPending = true;
    // Sizing first makes the canvas at the definition's client size, unless both sides are
    // negative.
    if (m_size.cx >= 0 || m_size.cy >= 0)
        Resize(m_size.cx, m_size.cy);

    CRect rectClient;
    GetClientRect(&rectClient);
    const LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
    // A failure is only reported and the dialog carries on without a canvas, which is why later
    // code checks the canvas handle.
    if (!m_canvas.Create(lpszClass, "", WS_VISIBLE | WS_CLIPCHILDREN, ToRECT(rectClient), this, kCanvasID))
        AfxMessageBox("Failed to Create", MB_OK | MB_ICONERROR);

    if (!m_bMovable) {
        if (HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE))
            ::DeleteMenu(hMenu, SC_MOVE, MF_BYCOMMAND);
    }
    Resize(m_size.cx, m_size.cy);
    // ApplyStyle changes the frame, and so the client area for the same window size, so Resize
    // follows it to restore the definition's client size.
    ApplyStyle(m_nStyle, m_strMaskPath, m_bFitMask);
    Resize(m_size.cx, m_size.cy);
    if (m_nStyle == CKivoraMenuDialog::kStyleMask)
        ApplyMaskShape();  // again, for the final client size

    SetWindowText(m_strTitle);
    SetIcon(m_strIconPath);
    if (m_bAlwaysOnTop)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CWnd* pParent = GetParent();
    // A given position is in screen coordinates, or in the parent's client coordinates when
    // relative.
    if (m_bHasPosition) {
        POINT at = ToPOINT(m_position);
        if (m_bRelative && pParent != nullptr)
            ::ClientToScreen(pParent->GetSafeHwnd(), &at);
        ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The template would leave it over the parent's top-left corner, over its caption and menu.
        CentreWindowOn(m_hWnd, pParent != nullptr ? pParent->GetSafeHwnd() : nullptr);
    }
    // The canvas takes the focus so that the keys go to it.
    if (m_canvas.GetSafeHwnd() != nullptr)
        ::SetFocus(m_canvas.GetSafeHwnd());
    return FALSE;  // the focus is set
}

CSize CPageDialog::GetFrameSize() const
{
    RECT rectWindow{};
    RECT rectClient{};
    ::GetWindowRect(m_hWnd, &rectWindow);
    ::GetClientRect(m_hWnd, &rectClient);
    // The frame size is the window size minus the client size, e.g. a 316 by 239 window around a
    // 300 by 200 client gives 16 by 39.
    return CSize((rectWindow.right - rectWindow.left) - rectClient.right, (rectWindow.bottom - rectWindow.top) - rectClient.bottom);
}

void CPageDialog::Resize(int nWidth, int nHeight)
{
    // The size is stored even without a window, so OnInitDialog can apply it later.
    m_size = CSize(nWidth, nHeight);
    if (m_hWnd == nullptr)
        return;
    const CSize window = GetWindowSizeForClient(m_size, GetFrameSize());
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.cx, window.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPageDialog::ApplyStyle(int nStyle, const CString& strMaskPath, bool bFitMask)
{
    m_nStyle = CKivoraMenuDialog::NormalizeDialogStyle(nStyle);
    m_strMaskPath = strMaskPath;
    m_bFitMask = bFitMask;
    if (m_hWnd == nullptr)
        return;
    const DialogFrameStyle frame = GetDialogFrameStyle(m_nStyle, m_bResizable);
    // The new bits are derived from the current styles; SWP_FRAMECHANGED makes the changed frame
    // take effect.
    const auto nStyleOld = static_cast<unsigned long>(::GetWindowLongA(m_hWnd, GWL_STYLE));
    const auto nExStyleOld = static_cast<unsigned long>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(frame.Apply(nStyleOld)));
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(frame.ApplyEx(nExStyleOld)));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Leaving the mask style removes an earlier shape: a null region returns the window to its
    // rectangle.
    if (frame.bMaskShape) {
        ApplyMaskShape();
    } else if (m_bShaped) {
        ::SetWindowRgn(m_hWnd, nullptr, TRUE);
        m_bShaped = false;
    }
}

void CPageDialog::ApplyMaskShape()
{
    if (m_strMaskPath.IsEmpty()) {
        if (m_bShaped)
            ::SetWindowRgn(m_hWnd, nullptr, TRUE);
        m_bShaped = false;
        return;
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    const CSize wanted(rectClient.Width(), rectClient.Height());
    CShapedWindowRgn shape;
    // With fitting on, the mask is fitted to the current client size; m_bShaped changes only on
    // success.
    if (ApplyWindowShape(m_hWnd, m_strMaskPath, m_bFitMask ? &wanted : nullptr, shape))
        m_bShaped = true;
}

void CPageDialog::SetIcon(const CString& strPath)
{
    m_strIconPath = strPath;
    if (m_hWnd == nullptr)
        return;
    // The old icon is destroyed only after the window holds the new one.
    HICON hOld = m_hCustomIcon;
    m_hCustomIcon = nullptr;
    if (!strPath.IsEmpty()) {
        HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), strPath, 0);
        // ExtractIconA gives 1 for a file that holds no icons and null when there is none at index
        // 0; both fall back to the program icon.
        if (hIcon != nullptr && hIcon != reinterpret_cast<HICON>(1))
            m_hCustomIcon = hIcon;
    }
    HICON hIcon = m_hCustomIcon != nullptr ? m_hCustomIcon : ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kProgramIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    if (hOld != nullptr)
        ::DestroyIcon(hOld);
}

void CPageDialog::SetMinSize(int nWidth, int nHeight)
{
    m_minSize = CSize(nWidth, nHeight);
    // Clearing m_minTrack makes the next OnGetMinMaxInfo compute the tracking minimum again.
    m_minTrack = CSize(0, 0);
}

void CPageDialog::EndDialogIfAllowed(int nResult)
{
    if (m_canvas.CloseContent())
        EndDialog(nResult);
}

void CPageDialog::EndDialogForClose()
{
    // The content's answer is ignored here, so the dialog always ends.
    m_canvas.CloseContent(true);
    EndDialog(IDCANCEL);
}

void CPageDialog::OnCancel()
{
    if (m_canvas.CloseContent())
        EndDialog(IDCANCEL);
}

BOOL CPageDialog::PreTranslateMessage(MSG* pMsg)
{
    // Tab and Enter are the canvas's keys, never the dialog's navigation.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CPageDialog::ShowContentOnce()
{
    // Guarded so the definition is shown once, however many paint and show messages arrive.
    if (!m_bFirstShowPending)
        return;
    m_bFirstShowPending = false;
    m_canvas.ShowDefinition(&m_definition);
}

LRESULT CPageDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Asked by another thread, the dialog closes from its own queue (its close runs scripts).
        if (IsSentByOtherThread()) {
            PostMessage(WM_CLOSEREQUEST);
            return 0;
        }
        [[fallthrough]];
    // A posted request and a same-thread WM_CLOSE both close as Cancel does, so the content may
    // refuse.
    case WM_CLOSEREQUEST:
        OnCancel();
        return 0;
    case WM_PAINT:
        if (m_bFirstShowPending && m_canvas.GetSafeHwnd() != nullptr) {
            // The first paint shows the content; the paint itself comes again.
            ShowContentOnce();
        }
        break;
    case WM_SHOWWINDOW:
        // A non-zero wParam with lParam zero is a show made by ShowWindow itself, not one caused
        // by the parent.
        if (wParam != 0 && lParam == 0 && m_canvas.GetSafeHwnd() != nullptr)
            ShowContentOnce();
        if (m_canvas.IsClosed())
            return 0;
        break;
    // Key presses and non-client button releases are consumed here and never reach the default
    // dialog handling.
    case WM_KEYDOWN:
    case WM_NCLBUTTONUP:
        return 0;
    case WM_DESTROY:
        // Destruction cannot be refused: the content always closes, "On Close" runs and the
        // definition stops showing.
        m_canvas.CloseContent(true);
        break;
    case WM_DIALOGDRAG:
        // The start point arrives as x in wParam and y in lParam.
        StartDrag(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
        return 0;
    case WM_DIALOGSETSIZE:
        Resize(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPageDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_canvas.GetSafeHwnd() != nullptr)
        m_canvas.MoveWindow(0, 0, cx, cy, TRUE);
}

void CPageDialog::StartDrag(CPoint point)
{
    // Only styles that allow dragging by the background start a drag.
    if (!IsBackgroundDragStyle(m_nStyle, m_bMovable))
        return;
    m_bDragging = true;
    m_dragStart = point;
    // The previous cursor is kept for button up, and the capture keeps mouse moves coming while
    // the mouse is outside the window.
    m_hSavedCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    ::SetCapture(m_hWnd);
}

void CPageDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    // If the capture was taken elsewhere, the drag ends without a button up.
    if (m_bDragging && ::GetCapture() != m_hWnd)
        m_bDragging = false;
    if (m_bDragging) {
        RECT rect{};
        ::GetWindowRect(m_hWnd, &rect);
        ::SetWindowPos(m_hWnd, nullptr, rect.left + point.x - m_dragStart.x, rect.top + point.y - m_dragStart.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CPageDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CDialog::OnLButtonUp(nFlags, point);
        return;
    }
    m_bDragging = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetCursor(m_hSavedCursor != nullptr ? m_hSavedCursor : ::LoadCursorA(nullptr, IDC_ARROW));
    m_hSavedCursor = nullptr;
    CDialog::OnLButtonUp(nFlags, point);
    // After a drag, the release is reported to the content as a mouse-button event with e_Type 1
    // and the release point.
    m_canvas.FireEvent("On Mouse Button", CEventPrefix("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";",
                                                       {1, point.x, point.y, m_canvas.GetActiveDefinitionName()}));
}

void CPageDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CRect rectClient;
    if (m_hWnd != nullptr)
        GetClientRect(&rectClient);
    // Fixed-size dialogs, and a window without a client area yet, keep the default limits.
    if (!m_bResizable || rectClient.IsRectEmpty()) {
        CDialog::OnGetMinMaxInfo(lpMMI);
        return;
    }
    // The tracking minimum comes from the minimum size, the definition's size and the frame, and
    // is reused until SetMinSize clears it.
    if (m_minTrack == CSize(0, 0))
        m_minTrack = GetMinTrackSize(m_minSize, CSize(m_definition.m_nWidth, m_definition.m_nHeight), GetFrameSize());
    lpMMI->ptMinTrackSize.x = m_minTrack.cx;
    lpMMI->ptMinTrackSize.y = m_minTrack.cy;
}

namespace {

CPageDialog* DialogOfCanvas(CPageDialogWnd* pCanvas)
{
    if (pCanvas == nullptr || pCanvas->GetSafeHwnd() == nullptr)
        return nullptr;
    // FromHandlePermanent finds only windows the class library holds, and the downcast yields null
    // for any parent that is not a CPageDialog.
    return DYNAMIC_DOWNCAST(CPageDialog, CWnd::FromHandlePermanent(::GetParent(pCanvas->GetSafeHwnd())));
}

}  // namespace

CPageDialog* GetTopPageDialog()
{
    return DialogOfCanvas(GetTopPageDialogWnd());
}

CPageDialog* FindPageDialogShowing(const CKivoraMenuDialog* pDefinition)
{
    // Null when no canvas on the stack shows the definition.
    return DialogOfCanvas(GetPageDialogStack().FindShowing(pDefinition));
}
