// CMainFrame: the player's main window, whose client area holds the page view.
#pragma once

#include "core/DebugWndDlg.h"
#include "platform/classlib/framewnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();

    // The page size the window is made for, until the project's own page size is read.
    static constexpr int kDefaultPageWidth = 800;
    static constexpr int kDefaultPageHeight = 600;

    // The debug window, made hidden with the frame.
    void ShowDebugWindow(bool bShow) { m_debugWnd.ShowDebugWindow(bShow); }
    void DebugPrint(const char* pszText) { m_debugWnd.AppendText(pszText); }
    void ClearDebugWindow() { m_debugWnd.ClearText(); }
    // Copies what the window receives to the file, appended or replacing its content; an empty
    // path stops. 0, or the file error cause.
    int SetDebugLogFile(const char* pszPath, bool bAppend) { return m_debugWnd.SetLogFile(pszPath, !bAppend); }
    CDebugWndDlg& GetDebugWindow() { return m_debugWnd; }

protected:
    // Makes the hidden debug window once the frame exists.
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    // Asks the project whether it may close (its QueryAllowProjectClose); when it may, removes
    // the project fonts and closes. A close that arrives while a script runs (inside a nested
    // message loop) is ignored, so the document never goes away under a running script.
    void OnClose() override;
    // A captioned, sizable window whose client area has the page size, centred in the work area.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

private:
    CDebugWndDlg m_debugWnd;
};
