// The QuickTime object's part in play: the player control, made at the first paint that finds the
// movie file, the movie loaded with the stored settings, the control's events as the object's
// scripts, and the placeholder where the file or the control is missing.
#include "objects/QuickTimeObject.h"

#include <windows.h>

#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ObjectSound.h"
#include "objects/QTControl_win.h"
#include "platform/classlib/dc.h"
#include "util/KoBrokenLinkPainter.h"
#include "util/KoFlashFileInfo.h"
#include "util/UniqueWindowIDMgr.h"

// Releasing the window here returns the control's ID to its pool and disposes of the control, so
// neither outlives the object.
CKivoraQuickTimeObject::~CKivoraQuickTimeObject()
{
    ReleaseWindow();
}

// Without a host the stored path comes back unchanged, so a relative MovieFile then stays
// relative.
CString CKivoraQuickTimeObject::ResolveMoviePath(const CString& strPath) const
{
    CObjectHost* pHost = GetHost();
    return pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(strPath) : strPath;
}

// The reason goes to the painter as given: Draw passes 1 for an empty or missing movie file and 0
// when no ID or control could be had. A hidden object or a null device context paints nothing.
void CKivoraQuickTimeObject::PaintPlaceholder(CDC* pDC, const CString& strPath, int nReason) const
{
    if (!m_nVisible || pDC == nullptr)
        return;
    CKoBrokenLinkPainter painter;
    painter.SetObject(&m_rect, kKindQuickTime, strPath);
    painter.m_nReason = nReason;
    painter.Paint(pDC);
}

// A live control window is only kept on m_rect and given its background. Otherwise a control is
// built in this order: file check, ID from the pool, window creation, set-up calls, then the movie
// load. Each failure before the set-up calls leaves no control, so the next paint tries again.
void CKivoraQuickTimeObject::Draw(CWnd*, CDC* pDC, CToolTipCtrl*, int)
{
    CQTControl::DeleteRetired();
    CObjectHost* pHost = GetHost();
    if (pHost == nullptr)
        return;
    if (m_pHost != nullptr && m_pHost->IsWindow()) {
        // While full screen, the window is left where the control put it. Only a visible window
        // that has drifted off m_rect is moved and repainted.
        if (!m_bFullScreen && m_nVisible && WindowRectInParent(*m_pHost) != m_rect) {
            m_pHost->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
            m_pHost->Invalidate(TRUE);
        }
        // The fill covers the control window's rectangle on the parent's device context, in the
        // stored colour.
        if (m_bUseBackgroundColor && pDC != nullptr) {
            const CRect rect = WindowRectInParent(*m_pHost);
            const RECT fill{rect.left, rect.top, rect.right, rect.bottom};
            const HBRUSH hBrush = ::CreateSolidBrush(m_crBackgroundColor);
            ::FillRect(pDC->GetSafeHdc(), &fill, hBrush);
            ::DeleteObject(hBrush);
        }
        return;
    }
    ReleaseWindow();  // what is left of a window that went away
    const CString strPath = ResolveMoviePath(m_strMovieFile);
    if (strPath.IsEmpty() || !FileExists(strPath.GetString())) {
        PaintPlaceholder(pDC, strPath, 1);  // no ID is taken for a missing file
        return;
    }
    CActiveXWindowIDMgr* pPool = pHost->GetPlayer().GetActiveXPool();
    // A page without a pool is treated like a failed allocation (-1).
    const int nID = pPool != nullptr ? pPool->AllocateID(this) : -1;
    if (nID == -1) {
        PaintPlaceholder(pDC, strPath, 0);  // never a control with an ID no event finds
        return;
    }
    // The window starts disabled or hidden when the object is, so the style follows the stored
    // Enabled and Visible flags.
    const DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | (m_nEnabled ? 0 : WS_DISABLED) |
                          (m_nVisible ? WS_VISIBLE : 0);
    CQTControl* pControl = new CQTControl;
    const RECT rect{m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
    // On failure only the ID goes back. No field has been set yet, so the next paint starts from
    // scratch.
    if (!pControl->Create("QTWindow", dwStyle, rect, pHost->GetHostWnd(), static_cast<UINT>(nID))) {
        delete pControl;
        pPool->ReleaseID(nID);
        PaintPlaceholder(pDC, strPath, 0);
        return;
    }
    // These fields are set only after Create succeeded. ReleaseWindow treats a non-null m_pHost as
    // the sign that there is a control and an ID to give back.
    m_pHost = pControl;
    m_pControl = pControl;
    m_pIDPool = pPool;
    m_nControlID = nID;
    // A refused call ends the set-up; the settings stay stored for the next control.
    if (!pControl->Invoke(kQtInitialise, DispatchKind::Method, {CDispatchValue::Int(0), CDispatchValue::Int(0)}) ||
        (m_bUseBackgroundColor &&
         !pControl->Invoke(kQtBackColor, DispatchKind::Put, {CDispatchValue::Int(static_cast<int>(m_crBackgroundColor))})) ||
        !pControl->Invoke(kQtSizing, DispatchKind::Put, {CDispatchValue::Int(m_nSizingMode)}) ||
        !pControl->Invoke(kQtBorderStyle, DispatchKind::Put, {CDispatchValue::Int(m_nBorderStyle)}))
        return;
    // Loading registers the movie's notices once; the control stays empty when the file does not load.
    if (!LoadMovie(m_strMovieFile, m_bAutostart, m_bLoop, nullptr) || GetLiveControl() != pControl)
        return;
    // Sizing and border style are put again after the movie loads, then AfterLoad is set on the
    // control and finally on the movie. Each step runs only when every earlier one succeeded.
    if (SetShowControls(m_bShowControls) == 0 &&
        pControl->Invoke(kQtSizing, DispatchKind::Put, {CDispatchValue::Int(m_nSizingMode)}) &&
        pControl->Invoke(kQtBorderStyle, DispatchKind::Put, {CDispatchValue::Int(m_nBorderStyle)}) &&
        pControl->Invoke(kQtAfterLoad, DispatchKind::Put, {CDispatchValue::Int(1)}))
        pControl->InvokeMovie(kMovieAfterLoad, DispatchKind::Put, {CDispatchValue::Int(1)});
}

// The ID field is cleared even when there is no control. The control pointers are cleared before
// the close calls, so anything calling back into the object meanwhile finds no control.
void CKivoraQuickTimeObject::ReleaseWindow()
{
    CQTControl* pControl = m_pHost;
    const int nID = m_nControlID;
    m_nControlID = 0;
    if (pControl == nullptr)
        return;
    m_pHost = nullptr;
    m_pControl = nullptr;
    // The ID goes back at once: the pool forgets this object before it could be deleted.
    if (m_pIDPool != nullptr)
        m_pIDPool->ReleaseID(nID);
    m_pIDPool = nullptr;
    // The URL is emptied and the control closed only while its window still exists and a movie
    // file was set.
    if (pControl->IsWindow() && !m_strMovieFile.IsEmpty()) {
        pControl->Invoke(kQtURL, DispatchKind::Put, {CDispatchValue::Text(CString())});
        pControl->Invoke(kQtClose, DispatchKind::Method, {});
    }
    CQTControl::Dispose(pControl);
}

// With bMustExist false the pointer may name a control whose window is already gone.
CWnd* CKivoraQuickTimeObject::GetWnd(bool bMustExist)
{
    if (bMustExist && (m_pHost == nullptr || !m_pHost->IsWindow()))
        return nullptr;
    return m_pHost;
}

// The rectangle is compared before and after the base resize, so the window moves only when the
// resize changed it.
void CKivoraQuickTimeObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect != rectBefore && m_pHost != nullptr && m_pHost->IsWindow())
        m_pHost->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
}

// The flag is stored even without a window; Draw reads it when it creates the control.
void CKivoraQuickTimeObject::SetVisible(bool bVisible)
{
    m_nVisible = bVisible ? 1 : 0;
    if (CWnd* pWnd = GetWnd(true))
        pWnd->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
}

// The highlight sound plays only on the change from normal to highlighted, so further moves over
// the object stay silent. A hidden object just resets to normal.
void CKivoraQuickTimeObject::OnMouseOver(int, int)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    SetObjectCursor(m_nCursor);
    if (m_nDrawState != kStateDown && m_nDrawState != kStateHighlighted) {
        m_nDrawState = kStateHighlighted;
        PlayObjectSound(*this, m_nHighlightSound, m_strHighlightSoundFile, false);
    }
}

void CKivoraQuickTimeObject::OnMouseOut(int, int)
{
    m_nDrawState = kStateNormal;
}

// The click sound plays only when the state first becomes down; a hidden object resets to normal.
void CKivoraQuickTimeObject::OnLButtonDown(int, int)
{
    if (!m_nVisible) {
        m_nDrawState = kStateNormal;
        return;
    }
    if (m_nDrawState != kStateDown) {
        m_nDrawState = kStateDown;
        PlayObjectSound(*this, m_nClickSound, m_strClickSoundFile, true);
    }
}

void CKivoraQuickTimeObject::OnLButtonUp(int, int)
{
    m_nDrawState = m_nVisible ? kStateHighlighted : kStateNormal;
}

// A rate event fires its script only when the parameter is a float or double. Events other than
// rate and movie end are ignored.
void CKivoraQuickTimeObject::OnQTEvent(int nID, const CDispatchValue* pRate)
{
    if (nID == kQtEventRate) {
        if (pRate != nullptr &&
            (pRate->GetType() == CDispatchValue::Type::Float || pRate->GetType() == CDispatchValue::Type::Double))
            FireEvent("On Rate Change", RateChangePrefix(pRate->AsDouble()));
    } else if (nID == kQtEventMovieEnd) {
        FireEvent("On Movie End");
    }
}

void CKivoraQuickTimeObject::OnError(int nCode, int nOrigin)
{
    // The code is cut to 16 bits and sign-extended, so 0xFFFF reaches the script as -1.
    FireEvent("On Error", ErrorPrefix(static_cast<short>(nCode), nOrigin));
}

// Setting m_bFullScreen keeps Draw from moving the window while the control is full screen. On
// leaving, Sizing is put back before the window is shown again.
void CKivoraQuickTimeObject::OnFullScreenChange(int nStatusCode)
{
    if (nStatusCode == kQtFullScreenBegin) {
        m_bFullScreen = true;
        SetVisible(false);
    } else if (nStatusCode == kQtFullScreenEnd) {
        PutControl(kQtSizing, CDispatchValue::Int(m_nSizingMode));
        m_bFullScreen = false;
        SetVisible(true);
    }
}

void CKivoraQuickTimeObject::FireMouseEvent(const char* pszEvent, int nButton, int nShift, int x, int y)
{
    // The coordinates are taken as 16-bit signed values, so 0xFFFF becomes -1.
    POINT point{static_cast<short>(x), static_cast<short>(y)};
    const POINT pointObject = point;
    // The point is converted from the control's client coordinates to its parent's, by way of the
    // screen. Without a window or parent, both pairs stay equal.
    if (m_pHost != nullptr && m_pHost->IsWindow()) {
        const HWND hParent = ::GetParent(m_pHost->GetSafeHwnd());
        if (hParent != nullptr) {
            ::ClientToScreen(m_pHost->GetSafeHwnd(), &point);
            ::ScreenToClient(hParent, &point);
        }
    }
    FireEvent(pszEvent, MousePrefix(static_cast<short>(nButton), nShift, pointObject.x, pointObject.y, point.x, point.y));
}

void CKivoraQuickTimeObject::OnMouseButtonDown(int nButton, int nShift, int x, int y)
{
    FireMouseEvent("On Mouse Button Down", nButton, nShift, x, y);
}

void CKivoraQuickTimeObject::OnMouseButtonUp(int nButton, int nShift, int x, int y)
{
    FireMouseEvent("On Mouse Button Up", nButton, nShift, x, y);
}

void CKivoraQuickTimeObject::OnMouseMove(int nButton, int nShift, int x, int y)
{
    // The object's script is looked up once, at its first mouse move, which runs nothing.
    if (m_nMouseMoveScript == -1) {
        // Until the first move has been seen, no script runs. After that, an object without the
        // script never fires the event.
        m_nMouseMoveScript = GetEventScript("On Mouse Move").IsEmpty() ? 0 : 1;
        return;
    }
    if (m_nMouseMoveScript == 1)
        FireMouseEvent("On Mouse Move", nButton, nShift, x, y);
}
