// CMainFrame: the player's main window, whose client area holds the page view.
#pragma once

#include "platform/classlib/framewnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();

    // The page size the window is made for, until the project's own page size is read.
    static constexpr int kDefaultPageWidth = 800;
    static constexpr int kDefaultPageHeight = 600;

protected:
    // A captioned, sizable window whose client area has the page size, centred in the work area.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
};
