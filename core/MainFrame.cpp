#include "core/MainFrame.h"

#include <algorithm>

#include "core/RuntimeDoc.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = WS_OVERLAPPEDWINDOW;
    cs.dwExStyle = 0;
    RECT frame{0, 0, kDefaultPageWidth, kDefaultPageHeight};
    ::AdjustWindowRectEx(&frame, cs.style, FALSE, cs.dwExStyle);
    RECT workArea{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const int nWorkWidth = workArea.right - workArea.left;
    const int nWorkHeight = workArea.bottom - workArea.top;
    cs.cx = std::min<int>(frame.right - frame.left, nWorkWidth);
    cs.cy = std::min<int>(frame.bottom - frame.top, nWorkHeight);
    cs.x = std::max(0, (nWorkWidth - cs.cx) / 2);
    cs.y = std::max(0, (nWorkHeight - cs.cy) / 2);
    return TRUE;
}

void CMainFrame::OnClose()
{
    if (CRuntimeDoc* pDoc = g_pRuntimeDoc) {
        if (pDoc->GetEngine().GetNestingDepth() > 0 || !pDoc->QueryAllowProjectClose())
            return;
        pDoc->RemoveProjectFonts();
    }
    CFrameWnd::OnClose();
}

int CMainFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without it the player runs on: printing then reaches only the log file.
    m_debugWnd.CreateHidden(this);
    return 0;
}
