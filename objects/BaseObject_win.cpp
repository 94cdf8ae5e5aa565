// The base object's part in play: what every kind does unless it does more.
#include "objects/BaseObject.h"

#include <windows.h>

#include "core/ObjectServices.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/ScriptLocation.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/classlib/wintypes.h"

namespace {

CWnd* LiveWindow(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsWindow() ? pWnd : nullptr;
}

// The window the object's container lies in: the innermost open dialog, else the given window of
// the page (the main window for remembered layouts, the view for invalidation).
CWnd* ContainerWindow(CWnd* pPageWnd)
{
    if (CWnd* pCanvas = LiveWindow(GetTopPageDialogWnd()))
        return pCanvas;
    return LiveWindow(pPageWnd);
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
    CWnd* pContainer = ContainerWindow(AfxGetMainWnd());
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
    CWnd* pTarget = ContainerWindow(g_pRuntimeView);
    if (pTarget == nullptr || m_rect == rectBefore)
        return;
    const RECT before = ToRECT(rectBefore);
    const RECT after = ToRECT(m_rect);
    ::InvalidateRect(pTarget->GetSafeHwnd(), &before, TRUE);
    ::InvalidateRect(pTarget->GetSafeHwnd(), &after, TRUE);
    m_bMoved = true;
}

CString CKivoraBaseObject::GetThisPrefix() const
{
    CString strPrefix;
    strPrefix.Format("local this=\"%s\";", EscapeLuaString(m_strObjectName).GetString());
    return strPrefix;
}

void CKivoraBaseObject::FireEvent(const char* pszEventName, const CString& strPrefix)
{
    if (g_pRuntimeDoc == nullptr)
        return;
    const CString strScript = GetEventScript(pszEventName);
    if (strScript.IsEmpty())
        return;
    CString strLocation;
    strLocation.Format("%s -> %s -> %s", LocationPart(GetActiveContainerName()).GetString(),
                       LocationPart(m_strObjectName).GetString(), pszEventName);
    g_pRuntimeDoc->RunScript(strScript, strLocation, strPrefix);
}
