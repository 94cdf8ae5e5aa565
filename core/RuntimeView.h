// CRuntimeView: the page area, the one view of the main frame. Reached through g_pRuntimeView
// while it exists.
#pragma once

#include "platform/classlib/view.h"

class CRuntimeView : public CView {
    DECLARE_DYNCREATE(CRuntimeView)

public:
    CRuntimeView();
    ~CRuntimeView() override;

    // The start of play, before the main window shows: offers the missing-technology dialog.
    void OnInitialUpdate() override;
    // Until pages are drawn: the whole area in the button-face colour.
    void OnDraw(CDC* pDC) override;

private:
    // When the project lists technologies and no page or dialog preview runs: the dialog, in a
    // small owner window, with its own message loop. False when the user aborted the start (the
    // main window is then told to close).
    bool OfferMissingTechnologyDialog();
};

extern CRuntimeView* g_pRuntimeView;
