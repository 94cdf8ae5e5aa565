// The base object's part in play: what every kind does unless it does more.
#include "objects/BaseObject.h"

#include <windows.h>

#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/classlib/wintypes.h"

namespace {

// The window the object's page lies in: the main window (rememebered layouts) or the view
// (invalidation).
CWnd* LiveWindow(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsWindow() ? pWnd : nullptr;
}

}  // namespace

void CKivoraBaseObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int) {}
void CKivoraBaseObject::ReleaseWindow() {}
void CKivoraBaseObject::OnMouseOver(CRuntimeView*, CRuntimeDoc*, int, int) {}
void CKivoraBaseObject::OnMouseOut(CRuntimeView*, CRuntimeDoc*, int, int) {}
void CKivoraBaseObject::OnLButtonDown(CRuntimeView*, CRuntimeDoc*, int, int) {}
void CKivoraBaseObject::OnLButtonUp(CRuntimeView*, CRuntimeDoc*, int, int) {}
void CKivoraBaseObject::OnRButtonDown(CRuntimeView*, CRuntimeDoc*, int, int) {}
void CKivoraBaseObject::OnRButtonUp(CRuntimeView*, CRuntimeDoc*, int, int) {}
// No skin manager runs in this player build, so there is no skin to apply.
void CKivoraBaseObject::ApplySkin() {}
CWnd* CKivoraBaseObject::GetWnd(bool) { return nullptr; }

bool CKivoraBaseObject::HitTest(CPoint point, CWnd*)
{
    return IsHitAt(point);
}

bool CKivoraBaseObject::RememberLayout()
{
    CWnd* pContainer = LiveWindow(AfxGetMainWnd());
    if (pContainer == nullptr)
        return false;
    CRect rectClient;
    pContainer->GetClientRect(&rectClient);
    m_LayoutPageSize = rectClient.Size();
    m_LayoutRect = m_rect;
    return true;
}

void CKivoraBaseObject::SetResizeFlag(int nFlag, bool bOn)
{
    if (bOn && m_nResizeFlags == 0)
        RememberLayout();
    m_nResizeFlags = bOn ? (m_nResizeFlags | nFlag) : (m_nResizeFlags & ~nFlag);
}

void CKivoraBaseObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    if (m_nResizeFlags == 0 || g_pRuntimeDoc == nullptr)
        return;
    const CRect rectBefore = m_rect;
    m_rect = AnchoredRect(nPageWidth, nPageHeight);
    CWnd* pTarget = LiveWindow(g_pRuntimeView);
    if (pTarget == nullptr || m_rect == rectBefore)
        return;
    const RECT before = ToRECT(rectBefore);
    const RECT after = ToRECT(m_rect);
    ::InvalidateRect(pTarget->GetSafeHwnd(), &before, TRUE);
    ::InvalidateRect(pTarget->GetSafeHwnd(), &after, TRUE);
    m_bMoved = true;
}
