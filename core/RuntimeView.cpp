#include "core/RuntimeView.h"

#include "platform/classlib/dc.h"

IMPLEMENT_DYNCREATE(CRuntimeView, CView)

CRuntimeView* g_pRuntimeView = nullptr;

CRuntimeView::CRuntimeView()
{
    g_pRuntimeView = this;
}

CRuntimeView::~CRuntimeView()
{
    if (g_pRuntimeView == this)
        g_pRuntimeView = nullptr;
}

void CRuntimeView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
}
