#include "objects/ObjectPlay_win.h"

#include <commctrl.h>

#include "core/CursorCodes.h"
#include "core/ObjectServices.h"
#include "core/RuntimeView.h"
#include "core/ScriptLocation.h"
#include "objects/BaseObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"
#include "util/ISImageEx.h"
#include "util/KoBrokenLinkPainter.h"

void RepaintObjectNow(CRuntimeView* pView, const CKivoraBaseObject& object)
{
    if (pView == nullptr || !pView->IsWindow())
        return;
    const RECT rect = ToRECT(object.m_rect);
    ::InvalidateRect(pView->GetSafeHwnd(), &rect, TRUE);
    pView->UpdateWindow();
}

void SetObjectToolRect(CToolTipCtrl* pToolTip, CWnd* pParent, const CKivoraBaseObject& object, const CRect& rect)
{
    if (pToolTip == nullptr || object.m_nTooltipID == -1 || !pToolTip->IsWindow() || pParent == nullptr)
        return;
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

void SetArrowCursor()
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

bool RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName)
{
    const int nVisible = object.m_nVisible;
    const int nEnabled = object.m_nEnabled;
    CString strPrefix;
    strPrefix.Format("local this=\"%s\";", EscapeLuaString(object.m_strObjectName).GetString());
    object.FireEvent(pszEventName, strPrefix);
    return object.m_nVisible != nVisible || object.m_nEnabled != nEnabled;
}

void RunMouseEvent(CKivoraBaseObject& object, const char* pszEventName, bool bFollowHover)
{
    if (RunMouseEvent(object, pszEventName) && bFollowHover)
        SimulateMouseMove();
}

bool DrawPictureClipped(CDC* pDC, const CISImageEx& image, const CRect& rect)
{
    RECT clip{};
    ::GetClipBox(pDC->GetSafeHdc(), &clip);
    CRect visible;
    if (!visible.IntersectRect(FromRECT(clip), rect))
        return true;
    if (visible.Size() == rect.Size())
        return image.Draw(pDC, rect.TopLeft(), nullptr) == ISIMG_OK;
    CISImageEx part;
    CRect crop = visible;
    crop.OffsetRect(-rect.left, -rect.top);
    if (part.CopyFrom(image) != ISIMG_OK || part.Crop(crop) != ISIMG_OK)
        return false;
    return part.Draw(pDC, visible.TopLeft(), nullptr) == ISIMG_OK;
}

void PaintBrokenLink(CDC* pDC, const CRect& rect, int nKind, const CString& strName)
{
    CKoBrokenLinkPainter painter;
    painter.SetObject(&rect, nKind, strName);
    painter.Paint(pDC);
}
