// The base object's part in play: what every kind does unless it does more.
#include "objects/BaseObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"
#include "platform/skin/SkinKit_win.h"
#include "util/EventPrefix.h"

void CKivoraBaseObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int) {}
void CKivoraBaseObject::ReleaseWindow() {}
void CKivoraBaseObject::OnMouseOver(int, int) {}
void CKivoraBaseObject::OnMouseOut(int, int) {}
void CKivoraBaseObject::OnLButtonDown(int, int) {}
void CKivoraBaseObject::OnLButtonUp(int, int) {}
void CKivoraBaseObject::OnRButtonDown(int, int) {}
void CKivoraBaseObject::OnRButtonUp(int, int) {}
CWnd* CKivoraBaseObject::GetWnd(bool) { return nullptr; }

bool CKivoraBaseObject::HitTest(CPoint point, CWnd*)
{
    // The parent window is unused here, so the base test is the plain rectangle test.
    return IsHitAt(point);
}

void CKivoraBaseObject::ApplySkin()
{
    // A windowless kind's GetWnd returns null, so such a kind is never skinned.
    if (CWnd* pWnd = GetWnd(true))
        ApplySkinToWindow(GetSkinManager(), pWnd->GetSafeHwnd());
}

void CKivoraBaseObject::DrawControl(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip)
{
    // This is checked before drawing so that only a window this draw created gets skinned;
    // repaints of an existing window skip the skin call.
    const bool bHadWindow = GetWnd(true) != nullptr;
    Draw(pParent, pDC, pToolTip, 0);
    if (!bHadWindow && GetWnd(true) != nullptr)
        ApplySkin();
}

CObjectHost* CKivoraBaseObject::GetHost() const
{
    return m_pContainer != nullptr ? m_pContainer->GetHost() : nullptr;
}

bool CKivoraBaseObject::RememberLayout()
{
    CWnd* pHostWnd = m_pContainer != nullptr ? m_pContainer->GetHostWnd() : nullptr;
    if (pHostWnd == nullptr)
        return false;
    CRect rectClient;
    pHostWnd->GetClientRect(&rectClient);
    // This client size is the page size that AnchoredRect subtracts from later page sizes.
    m_LayoutPageSize = rectClient.Size();
    m_LayoutRect = m_rect;
    return true;
}

void CKivoraBaseObject::SetResizeFlag(int nFlag, bool bOn)
{
    // Only the first anchor records the layout, so later anchors keep the reference the earlier
    // ones were set against.
    if (bOn && m_nResizeFlags == 0)
        RememberLayout();
    m_nResizeFlags = bOn ? (m_nResizeFlags | nFlag) : (m_nResizeFlags & ~nFlag);
}

void CKivoraBaseObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    if (m_nResizeFlags == 0)
        return;
    const CRect rectBefore = m_rect;
    m_rect = AnchoredRect(nPageWidth, nPageHeight);
    CWnd* pHostWnd = m_pContainer != nullptr ? m_pContainer->GetHostWnd() : nullptr;
    // Without a host window the rectangle still changes, but nothing is invalidated and the object
    // is not marked moved.
    if (pHostWnd == nullptr || m_rect == rectBefore)
        return;
    const RECT before = ToRECT(rectBefore);
    const RECT after = ToRECT(m_rect);
    ::InvalidateRect(pHostWnd->GetSafeHwnd(), &before, TRUE);
    ::InvalidateRect(pHostWnd->GetSafeHwnd(), &after, TRUE);
    // Invalidating both rectangles erases the vacated area too. The moved flag makes the next
    // repaint check for the kind repaint the object even outside the update rectangle.
    m_bMoved = true;
}

void CKivoraBaseObject::FireEvent(const char* pszEventName, const CEventPrefix& prefix)
{
    // GetHost is non-null only when there is a container, so dereferencing m_pContainer in the
    // call is covered.
    if (CObjectHost* pHost = GetHost())
        pHost->GetPlayer().RunEvent(*m_pContainer, this, pszEventName, prefix);
}

void CKivoraBaseObject::FireEvent(const char* pszEventName)
{
    FireEvent(pszEventName, CEventPrefix::This(m_strObjectName));
}

// DoAutoTab gets true when Shift is not held.
void CKivoraBaseObject::HandleTabKey(bool bShiftDown)
{
    if (CObjectHost* pHost = GetHost())
        pHost->GetPlayer().DoAutoTab(!bShiftDown);
}

CUniqueWindowIDMgr* CKivoraBaseObject::GetControlIDPool() const
{
    CObjectHost* pHost = GetHost();
    // Each kind has its own pool, which the player looks up by kind code.
    return pHost != nullptr ? pHost->GetPlayer().GetControlIDPool(m_nKind) : nullptr;
}
