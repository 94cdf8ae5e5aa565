// The slide-show engine's paint: background or border with GDI, then the slides blended into the
// page's memory surface.
#include "objects/SlideShowCtrl.h"

#include <windows.h>

#include "util/DIBSMemDC.h"

namespace {

void DrawFrame(HDC hDC, const CKoSlideShowCtrl::DrawPlan& plan)
{
    const CRect& rect = plan.rect;
    if (plan.bBackground) {
        ::SetBkMode(hDC, OPAQUE);
        ::SetBkColor(hDC, plan.crBackground);
        HPEN hPen = ::CreatePen(PS_SOLID, 1, plan.bBorder ? plan.crBorder : plan.crBackground);
        HBRUSH hBrush = ::CreateSolidBrush(plan.crBackground);
        HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
        ::Rectangle(hDC, rect.left, rect.top, rect.right, rect.bottom);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        ::DeleteObject(hBrush);
        ::DeleteObject(hPen);
        return;
    }
    if (!plan.bBorder)
        return;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, plan.crBorder);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, rect.left, rect.top, nullptr);
    ::LineTo(hDC, rect.right - 1, rect.top);
    ::LineTo(hDC, rect.right - 1, rect.bottom - 1);
    ::LineTo(hDC, rect.left, rect.bottom - 1);
    ::LineTo(hDC, rect.left, rect.top);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

}  // namespace

void CKoSlideShowCtrl::Draw(CDIBSMemDC* pSurface)
{
    if (pSurface == nullptr || pSurface->m_hDC == nullptr)
        return;
    if (IsStopPending())
        Stop();
    const DrawPlan plan = GetDrawPlan();  // the pictures stay alive with it, outside the lock
    const HDC hDC = pSurface->m_hDC;
    const int nSaved = ::SaveDC(hDC);
    DrawFrame(hDC, plan);
    // The surface clips each blend to the part it covers.
    for (const DrawItem& item : plan.items)
        item.pImage->AlphaDraw(pSurface, item.topLeft, item.nAlpha);
    ::RestoreDC(hDC, nSaved);
}
