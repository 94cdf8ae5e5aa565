// CRuntimeView: the page area, the one view of the main frame. Reached through g_pRuntimeView
// while it exists.
#pragma once

#include "platform/classlib/view.h"

class CRuntimeView : public CView {
    DECLARE_DYNCREATE(CRuntimeView)

public:
    CRuntimeView();
    ~CRuntimeView() override;

    // Until pages are drawn: the whole area in the button-face colour.
    void OnDraw(CDC* pDC) override;
};

extern CRuntimeView* g_pRuntimeView;
