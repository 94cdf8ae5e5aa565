/*
 * Carries out the shared play steps of the windowless kinds, which mostly reach the window and the
 * player only through the object's container and host, so those steps do nothing while the object
 * is not shown. Repaints go through the host window, either by invalidating and updating it or
 * through the container's RedrawRect. Pictures are drawn straight into the page's memory surface
 * when the device context is one, and otherwise through the device context, from a cropped copy
 * when only a part is wanted.
 */
#include "objects/ObjectPlay_win.h"

#include <commctrl.h>

#include "objects/BaseObject.h"
#include "objects/CursorCodes.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"
#include "util/DIBSMemDC.h"
#include "util/ISImageEx.h"
#include "util/KoBrokenLinkPainter.h"

void ReplaceObjectText(const CKivoraBaseObject& object, CString& strField, const CString& strText)
{
    // Equal text returns early, which spares a repaint.
    if (strText == strField)
        return;
    strField = strText;
    if (object.GetContainer() != nullptr)
        object.GetContainer()->RedrawRect(object.m_rect);
}

void RepaintObjectNow(const CKivoraBaseObject& object)
{
    CObjectHost* pHost = object.GetHost();
    CWnd* pHostWnd = object.GetContainer() != nullptr ? object.GetContainer()->GetHostWnd() : nullptr;
    if (pHostWnd == nullptr)
        return;
    const RECT rect = ToRECT(object.m_rect);
    ::InvalidateRect(pHostWnd->GetSafeHwnd(), &rect, TRUE);
    if (pHost == nullptr || !pHost->AreRepaintsHeld())
        pHostWnd->UpdateWindow();
}

void FollowHover(const CKivoraBaseObject& object)
{
    if (object.GetContainer() != nullptr)
        object.GetContainer()->SimulateMouseMove();
}

bool IsProjectRightToLeft(const CKivoraBaseObject& object)
{
    CObjectHost* pHost = object.GetHost();
    return pHost != nullptr && pHost->GetPlayer().GetProjectInfo().m_nRightToLeft != 0;
}

void SetObjectToolRect(CToolTipCtrl* pToolTip, CWnd* pParent, CKivoraBaseObject& object, const CRect& rect)
{
    // A tooltip ID of -1 means the object has no tool. The cached m_rcToolRect makes the rectangle
    // go to the control only when it changes.
    if (pToolTip == nullptr || object.m_nTooltipID == -1 || rect == object.m_rcToolRect || !pToolTip->IsWindow() ||
        pParent == nullptr)
        return;
    object.m_rcToolRect = rect;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = pParent->GetSafeHwnd();
    info.uId = static_cast<UINT_PTR>(object.m_nTooltipID);
    info.rect = ToRECT(rect);
    pToolTip->SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

void SetObjectCursor(int nCursorCode)
{
    SetCursorByCode(nCursorCode);
}

CRect WindowRectInParent(const CWnd& wnd)
{
    RECT rect{};
    ::GetWindowRect(wnd.GetSafeHwnd(), &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(wnd.GetSafeHwnd()), reinterpret_cast<POINT*>(&rect), 2);
    return CRect(rect.left, rect.top, rect.right, rect.bottom);
}

void SetArrowCursor()
{
    SetCursorByCode(0);
}

bool RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName)
{
    // Visible and Enabled are saved before the event because its script may change them; the
    // return value reports that change.
    const int nVisible = object.m_nVisible;
    const int nEnabled = object.m_nEnabled;
    object.FireEvent(pszEventName);
    return object.m_nVisible != nVisible || object.m_nEnabled != nEnabled;
}

void RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName, bool bFollowHover)
{
    if (RunMouseEvent(object, pszEventName) && bFollowHover)
        FollowHover(object);
}

namespace {

CDIBSMemDC* SurfaceOf(CDC* pDC)
{
    // Only a valid DIB memory surface takes the direct-pixel path; any other device context draws
    // through GDI.
    auto* pSurface = dynamic_cast<CDIBSMemDC*>(pDC);
    return pSurface != nullptr && pSurface->IsValid() ? pSurface : nullptr;
}

}  // namespace

bool DrawPictureAt(CDC* pDC, const CISImageEx& image, CPoint point, const CRect* pLimit)
{
    if (CDIBSMemDC* pSurface = SurfaceOf(pDC))
        return pSurface->DrawPicture(image, point, pLimit) != FALSE;
    if (pLimit == nullptr)
        return image.Draw(pDC, point, nullptr) == ISIMG_OK;
    CISImageEx part;
    CRect crop = *pLimit;
    // The limit is moved into image coordinates. Example: an image at (50,40) and a limit of
    // (60,50,100,90) give a crop of (10,10,50,50), which is then drawn at (60,50).
    crop.OffsetRect(-point.x, -point.y);
    if (part.CopyFrom(image) != ISIMG_OK || part.Crop(crop) != ISIMG_OK)
        return false;
    return part.Draw(pDC, pLimit->TopLeft(), nullptr) == ISIMG_OK;
}

bool DrawPictureClipped(CDC* pDC, const CISImageEx& image, const CRect& rect)
{
    RECT clip{};
    ::GetClipBox(pDC->GetSafeHdc(), &clip);
    CRect visible;
    // A rectangle wholly outside the clip box draws nothing and still counts as success; a fully
    // visible one is drawn without a limit.
    if (!visible.IntersectRect(FromRECT(clip), rect))
        return true;
    return DrawPictureAt(pDC, image, rect.TopLeft(), visible.Size() == rect.Size() ? nullptr : &visible);
}

void PaintBrokenLink(CDC* pDC, const CRect& rect, int nKind, const CString& strName, int nReason)
{
    CKoBrokenLinkPainter painter;
    painter.SetObject(&rect, nKind, strName);
    painter.m_nReason = nReason;
    painter.Paint(pDC);
}
