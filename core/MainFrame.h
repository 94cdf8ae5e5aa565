// CMainFrame: the player's main window, whose client area holds the page view. It takes its
// window style, size, position, icon and taskbar behaviour from the project's window settings,
// owns the menu bar, the tray icon, the page timers and the hidden debug window, turns key presses
// into the page's "On Key", menu commands into "On Menu", timer ticks into "On Timer" and size
// changes into "On Size", and runs the close sequence.
#pragma once

#include <vector>

#include "controls/KoMenu.h"
#include "core/DebugWndDlg.h"
#include "platform/audio/AkStreamKit.h"
#include "platform/classlib/framewnd.h"
#include "platform/classlib/gdiobj.h"
#include "util/EventPrefix.h"
#include "util/KoSysTrayIcon.h"
#include "util/KoThemeHelperST.h"

struct lua_State;
class CKivoraMenuPage;
class CRuntimeDoc;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    // The icon of the project's own icon file (or "<program>.ico") the frame's class took; null when
    // it took the program's own icon.
    HICON GetProjectIcon() const { return m_hLargeIcon != nullptr ? m_hLargeIcon : m_hSmallIcon; }
    CMainFrame();
    ~CMainFrame() override;

    // The page size the window is made for when no project size is known.
    static constexpr int kDefaultPageWidth = 800;
    static constexpr int kDefaultPageHeight = 600;
    // Commands of the tray icon's menu (menu resource 144).
    enum : UINT { kTrayMenuID = 144, kCmdRestore = 32775, kCmdMinimize = 32776, kCmdExit = 32777 };
    // Timer 1 closes the window once no script runs; a script's page timer without an id is 10.
    enum : UINT { kCloseTimer = 1, kDefaultPageTimer = 10 };

    // The debug window, made when it is first shown.
    void ShowDebugWindow(bool bShow) { m_debugWnd.ShowDebugWindow(bShow); }
    void DebugPrint(const char* pszText) { m_debugWnd.AppendText(pszText); }
    void ClearDebugWindow() { m_debugWnd.ClearText(); }
    // Copies what the window receives to the file, appended or replacing its content; an empty
    // path stops. 0, or the file error cause.
    int SetDebugLogFile(const char* pszPath, bool bAppend) { return m_debugWnd.SetLogFile(pszPath, !bAppend); }

    // Page timers: started for the current page (a running timer of the same id is replaced),
    // stopped one by one, and all killed at a page change and when the window goes.
    bool StartPageTimer(UINT nID, UINT nElapse);
    bool StopPageTimer(UINT nID);
    void KillPageTimers();

    // The menu bar: built once from the project's menu (at the first page change of a project
    // with a menu bar), then kept; the theme wrapper serves the owner-drawn items.
    void BuildProjectMenuBar();
    CKoMenu& GetMenuBar() { return m_menuBar; }
    CKoThemeHelperST& GetThemeHelper() { return m_themeHelper; }
    // While deactivated, clicks on the menu bar do nothing.
    void SetMenuBarActive(bool bActive) { m_bMenuBarActive = bActive; }
    bool IsMenuBarActive() const { return m_bMenuBarActive; }
    // Whether the frame window itself has the keyboard focus (it hears of every change).
    bool HasFocus() const { return m_bHasFocus; }
    // The non-client height that the menu bar takes (0 without one).
    int GetMenuBarHeight();
    // Moves the bottom edge so that the client area keeps its height when the menu bar changes.
    void KeepClientHeight(int nOldHeight, int nNewHeight);

    // Tray mode: the window goes into the tray and comes back (the tray menu's commands).
    void MinimizeToTray();
    void RestoreFromTray();
    bool IsInTrayMode() const { return m_nTaskbarMode == 1; }
    CKoSysTrayIcon& GetTrayIcon() { return m_trayIcon; }
    // The project's own icon file beside the program; empty when the program's icon is used.
    const CString& GetIconFile() const { return m_strIconFile; }

    // The prefixes of the scripts the frame runs.
    static CEventPrefix MakeKeyPrefix(const CString& strPageName, UINT nKey, bool bCtrl, bool bAlt, bool bShift);
    static CEventPrefix MakeMenuItemInfo(const CKoMenuItem& item);
    // Calls the scripts' g_OnGetMinMaxInfo and takes the MinX/MinY/MaxX/MaxY numbers of the table
    // it returns; false when there is no such hook. Errors of the scripts never leave it.
    static bool ApplyMinMaxHook(lua_State* L, MINMAXINFO* lpMMI);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    // The close sequence: asks QueryAllowProjectClose, runs "On Close" and "On Shutdown", closes
    // the scripts' database connections, removes the fonts and the tray icon, then closes the
    // window from the close timer once no script runs. Later requests only wait for that timer.
    void OnClose() override;
    void OnDestroy() override;

private:
    // The project's skin (when its flag is set and its file exists) applied to the frame, then the
    // waiting messages and the idle work. False when the application ended meanwhile.
    bool ApplyProjectSkin();
    // The document of the frame's view; null before the view exists.
    CRuntimeDoc* GetRuntimeDoc() const;
    CKivoraMenuPage* GetCurrentPage() const;
    // An event of the current page, and of the project.
    void RunPageEvent(const char* pszEvent, const CEventPrefix& prefix);
    void RunProjectEvent(const char* pszEvent, const CEventPrefix& prefix);
    void RunMenuCommand(UINT nID);
    // Enables and checks the items of a pop-up about to show (the scripts' update hooks).
    void UpdateMenuItems(HMENU hMenu);
    void UpdateTrayMenuItem(HMENU hMenu, UINT nID);
    bool RunTrayMenuHook(int x, int y);
    void RedrawAll(UINT nFlags);
    void ReshapeAndRedraw();
    void OnAudioStreamEnd(int nChannel, AkStream stream);

    CWnd m_ownerWnd;
    CKoSysTrayIcon m_trayIcon;
    CKoMenu m_menuBar;
    CKoThemeHelperST m_themeHelper;
    bool m_bShown = true;
    bool m_bMovable = true;
    bool m_bTopmost = false;
    bool m_bMenuBarActive = true;
    bool m_bHasFocus = false;  // between the frame's own WM_SETFOCUS and WM_KILLFOCUS
    CString m_strIconFile;
    HICON m_hSmallIcon = nullptr;
    HICON m_hLargeIcon = nullptr;
    int m_nTaskbarMode = 0;
    int m_nMinTrackWidth = -1;
    int m_nMinTrackHeight = -1;
    std::vector<UINT> m_pageTimers;
    bool m_bCloseTimerStarted = false;
    CPalette m_palette;
    CDebugWndDlg m_debugWnd;
};
