/*
 * Runs the player's top-level window: it styles and sizes itself from the application's window
 * flags so that its client area is exactly the page, and it picks its icon. It turns key presses,
 * menu commands, page timers, resizes and tray clicks into page and project events, which run
 * through the document. Menu items, the tray menu and the size limits ask the scripts' global
 * hooks (g_OnUpdateMenuEnabled, g_OnUpdateMenuCheck, g_OnSystemTrayMenu, g_OnGetMinMaxInfo)
 * through CallHook. Closing goes in a fixed order: the project is asked, the close and shutdown
 * events run and databases are unloaded, then a 100 ms close timer waits until no script runs
 * before the window really closes.
 */
#include "core/MainFrame.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "controls/KoMenuManager.h"
#include "core/FrameSkin.h"
#include "core/PageDialog.h"
#include "core/PageDialogStack.h"
#include "core/PlayerMessages.h"
#include "core/RuntimeApp.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/view.h"
#include "platform/skin/SkinKit.h"
#include "util/MessagePump.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

// Command ids in this range that come with no control sender (lParam 0) are project menu items:
// OnCommand sends them to RunMenuCommand, and UpdateMenuItems offers them to the scripts' hooks.
constexpr UINT kFirstMenuCommand = 1;
constexpr UINT kLastMenuCommand = 32000;
// Resource id of the program's own icon, used when no icon file can be read and as the tray icon's
// resource.
constexpr int kProgramIcon = 128;

// The scripts' database connections are closed before the window goes. The globals are read raw:
// a guard of the scripts against reading undeclared globals (strict.lua, for one) must not turn
// every exit into an error box.
constexpr const char* kUnloadDatabasesScript =
    "for _, name in ipairs({'MySQL', 'SQLite3', 'Oracle', 'ODBC', 'PostgreSQL'}) do "
    "local db = rawget(_G, name); if type(db) == 'userdata' and db.close and "
    "type(db.close) == 'function' then db:close(); end end\r\n";

// Null when the application object is not a CRuntimeApp; the callers then use their own defaults.
CRuntimeApp* GetRuntimeApp()
{
    return dynamic_cast<CRuntimeApp*>(AfxGetApp());
}

// Calls the scripts' hook of the name with the arguments pushed (CallScriptHook: looked up and
// called protected): 0 with its one result left on the stack; kNoGlobalFunction when there is no
// such hook (also when looking it up raised an error); else the error code, with the error
// reported unless it is the silent "__NOREPORT__" and nothing left on the stack.
int CallHook(lua_State* L, const char* pszName, int nArgs)
{
    const int nResult = CallScriptHook(L, pszName, nArgs, 1);
    // Success and a missing hook return untouched: neither leaves an error value to report or pop.
    if (nResult == 0 || nResult == kNoGlobalFunction)
        return nResult;
    // A non-string error object is popped without a report.
    const char* pszError = lua_tostring(L, -1);
    // The marker may appear anywhere in the message, unlike DoString, which stays silent only for
    // the exact text.
    if (pszError != nullptr && std::strstr(pszError, "__NOREPORT__") == nullptr) {
        if (CLUAEngine* pEngine = CLUAEngine::FromState(L))
            pEngine->ReportError(pszError);
    }
    lua_pop(L, 1);
    return nResult;
}

// Reads the table at 1 into the MINMAXINFO at 2 (a light userdata); called protected.
int ReadMinMaxFields(lua_State* L)
{
    // The fields are written straight into the caller's structure, so those read before an error
    // stay set.
    auto* lpMMI = static_cast<MINMAXINFO*>(lua_touserdata(L, 2));
    const struct {
        const char* pszField;
        LONG* pValue;
    } fields[] = {{"MinX", &lpMMI->ptMinTrackSize.x},
                  {"MinY", &lpMMI->ptMinTrackSize.y},
                  {"MaxX", &lpMMI->ptMaxTrackSize.x},
                  {"MaxY", &lpMMI->ptMaxTrackSize.y}};
    for (const auto& field : fields) {
        // lua_getfield may run a metamethod of the scripts' table, which can raise; hence the
        // protected call.
        lua_getfield(L, 1, field.pszField);
        if (lua_type(L, -1) == LUA_TNUMBER)
            *field.pValue = static_cast<LONG>(std::clamp<lua_Number>(lua_tonumber(L, -1), -1e9, 1e9));
        lua_pop(L, 1);
    }
    return 0;
}

CString FileNamePart(const CString& strPath)
{
    // Either separator counts: "a/b\c.ico" gives "c.ico". With neither, ReverseFind gives -1 and
    // Mid(0) returns the whole path.
    const int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    return strPath.Mid(nSlash + 1);
}

bool FileIsReadable(const CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(hFile);
    return true;
}

// The number after the last ":" of the first argument holding the key, or the fallback.
int CommandLinePosition(LPCSTR pszKey, int nFallback)
{
    const CString strArg = FindCommandLineArgument(pszKey);
    if (strArg.IsEmpty())
        return nFallback;
    // strtol saturates where atoi's overflow is undefined.
    const long nValue = std::strtol(strArg.Mid(strArg.ReverseFind(':') + 1), nullptr, 10);
    return static_cast<int>(std::clamp<long>(nValue, INT_MIN, INT_MAX));
}

}  // namespace

CMainFrame::CMainFrame()
{
    // The tray icon is a member, so the captured this stays valid for as long as the icon can call
    // the hook.
    m_trayIcon.m_menuHook = [this](int x, int y) { return RunTrayMenuHook(x, y); };
}

CMainFrame::~CMainFrame()
{
    // Both icons come from ExtractIconExA in PreCreateWindow and belong to the frame.
    if (m_hSmallIcon != nullptr)
        ::DestroyIcon(m_hSmallIcon);
    if (m_hLargeIcon != nullptr)
        ::DestroyIcon(m_hLargeIcon);
}

CEventPrefix CMainFrame::MakeKeyPrefix(const CString& strPageName, UINT nKey, bool bCtrl, bool bAlt, bool bShift)
{
    return CEventPrefix("local this=\"%s\";local e_Key=%u;local e_Modifiers = {};e_Modifiers.ctrl=%s;"
                        "e_Modifiers.alt=%s;e_Modifiers.shift=%s",
                        {strPageName, nKey, bCtrl, bAlt, bShift});
}

CEventPrefix CMainFrame::MakeMenuItemInfo(const CKoMenuItem& item)
{
    return CEventPrefix("local e_ItemInfo = {}; e_ItemInfo.Text=\"%s\";e_ItemInfo.ID=%d; e_ItemInfo.Checked=%s;"
                        "e_ItemInfo.Enabled=%s; e_ItemInfo.IconID=%d",
                        {item.m_strText, item.m_nID, item.m_nChecked != 0, item.m_nEnabled != 0, item.m_nIconID});
}

CRuntimeDoc* CMainFrame::GetRuntimeDoc() const
{
    // Null while no document is active or it is not a CRuntimeDoc; the event helpers below then do
    // nothing.
    return dynamic_cast<CRuntimeDoc*>(GetActiveDocument());
}

CKivoraMenuPage* CMainFrame::GetCurrentPage() const
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc();
    return pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
}

void CMainFrame::RunPageEvent(const char* pszEvent, const CEventPrefix& prefix)
{
    if (CRuntimeDoc* pDoc = GetRuntimeDoc())
        pDoc->RunCurrentPageEvent(pszEvent, prefix);
}

void CMainFrame::RunProjectEvent(const char* pszEvent, const CEventPrefix& prefix)
{
    if (CRuntimeDoc* pDoc = GetRuntimeDoc())
        pDoc->RunProjectEvent(pszEvent, prefix);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    CRuntimeApp* pApp = GetRuntimeApp();
    const CRuntimeApp::WindowFlags flags =
        pApp != nullptr ? pApp->GetWindowFlags() : CRuntimeApp::WindowFlags{true, true, false, false};
    // A page size of 0 or less falls back to the defaults.
    const int nPageWidth = pApp != nullptr && pApp->GetPageWidth() > 0 ? pApp->GetPageWidth() : kDefaultPageWidth;
    const int nPageHeight = pApp != nullptr && pApp->GetPageHeight() > 0 ? pApp->GetPageHeight() : kDefaultPageHeight;
    if (pApp != nullptr) {
        m_bMovable = pApp->IsMovable();
        m_bTopmost = pApp->IsTopmost();
    }

    // The icon: the project's own beside the program, else "<program>.ico", else the program's.
    const CString strProgram = GetProgramPath();
    // With its own icon, only the file name is kept and looked for in the program's folder
    // (…\run.exe and D:\x\my.ico give …\my.ico). Otherwise the last three characters of the
    // program path become "ico" (run.exe gives run.ico).
    if (pApp != nullptr && pApp->HasOwnIcon())
        m_strIconFile = strProgram.Left(strProgram.ReverseFind('\\') + 1) + FileNamePart(pApp->GetIconFile());
    else
        m_strIconFile = strProgram.Left(strProgram.GetLength() - 3) + "ico";
    HICON hClassIcon = nullptr;
    // ExtractIconExA may fill either icon or neither; the large one is preferred as the class
    // icon.
    if (FileIsReadable(m_strIconFile)) {
        ::ExtractIconExA(m_strIconFile, 0, &m_hLargeIcon, &m_hSmallIcon, 1);
        hClassIcon = m_hLargeIcon != nullptr ? m_hLargeIcon : m_hSmallIcon;
    }
    // Emptying the path also keeps OnCreateClient from loading the tray icon from the file.
    if (hClassIcon == nullptr) {
        m_strIconFile.Empty();
        hClassIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kProgramIcon));
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hClassIcon;
    wc.hIconSm = m_hSmallIcon;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "KivoraMainFrame";
    ::UnregisterClassA(wc.lpszClassName, wc.hInstance);  // the icons are this frame's
    if (::RegisterClassExA(&wc) != 0)
        cs.lpszClass = wc.lpszClassName;

    // Style; the window is as large as the page plus the frame that the style draws around it,
    // so that the client area is exactly the page.
    cs.style = flags.bCaption ? (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) : WS_POPUP;
    cs.dwExStyle = 0;
    if (flags.bBorder) {
        cs.style |= WS_BORDER;
        if (!flags.bCaption)
            cs.dwExStyle = WS_EX_DLGMODALFRAME;
    }
    if (flags.bResizable)
        cs.style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    cs.hMenu = nullptr;
    // If the frame adds 3 pixels per side and a 23-pixel caption, an 800x600 page becomes an
    // 806x629 window.
    RECT frame{0, 0, nPageWidth, nPageHeight};
    ::AdjustWindowRectEx(&frame, cs.style, FALSE, cs.dwExStyle);

    // Full screen takes the whole primary screen and ignores the page size.
    if (flags.bFullScreen) {
        cs.x = 0;
        cs.y = 0;
        cs.cx = ::GetSystemMetrics(SM_CXSCREEN);
        cs.cy = ::GetSystemMetrics(SM_CYSCREEN);
    } else {
        RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const int nWorkWidth = work.right - work.left;
        const int nWorkHeight = work.bottom - work.top;
        // The window is clipped to the work area and centred in it. A 1300-wide window on a
        // 1280-wide work area gets cx 1280 and x 0; an 806-wide one gets x (1280-806)/2 = 237.
        cs.cx = std::min<int>(frame.right - frame.left, nWorkWidth);
        cs.cy = std::min<int>(frame.bottom - frame.top, nWorkHeight);
        cs.x = std::max(0, (nWorkWidth - cs.cx) / 2);
        cs.y = std::max(0, (nWorkHeight - cs.cy) / 2);
    }

    // Modes 1 and 2 both keep the frame off the taskbar; only mode 1 also makes the tray icon
    // (OnCreateClient) and minimizes to the tray.
    m_nTaskbarMode = pApp != nullptr ? pApp->GetTaskbarMode() : 0;
    if (m_nTaskbarMode == 1 || m_nTaskbarMode == 2) {
        // An invisible owner keeps the frame off the taskbar.
        if (m_ownerWnd.GetSafeHwnd() == nullptr &&
            !m_ownerWnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
            return FALSE;
        cs.hwndParent = m_ownerWnd.GetSafeHwnd();
    }
    // "/x" and "/y" on the command line override the centred or full-screen position.
    cs.x = CommandLinePosition("/x", cs.x);
    cs.y = CommandLinePosition("/y", cs.y);

    if (pApp != nullptr && pApp->GetRunMode() == 3) {  // dialog preview: an empty popup
        // Set last, so it overrides the style, the size and the /x and /y positions above.
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.dwExStyle = 0;
        cs.cx = 0;
        cs.cy = 0;
        cs.x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
        cs.y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    }
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Creation fails when ApplyProjectSkin returns false, which happens only through its
    // PumpWaitingMessages result.
    if (!ApplyProjectSkin())
        return -1;
    HDC hScreen = ::GetDC(nullptr);
    // A halftone palette for the screen, realized on the palette messages in WindowProc.
    m_palette.m_hObject = ::CreateHalftonePalette(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    m_debugWnd.CreateOnFirstShow(this);

    CRuntimeApp* pApp = GetRuntimeApp();
    const bool bResizable = pApp != nullptr && pApp->GetWindowFlags().bResizable;
    // Without the application object, the caption counts as on and resizing as off.
    const bool bCaption = pApp == nullptr || pApp->GetWindowFlags().bCaption;
    if (HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE)) {
        // A frame that may not move loses its Move item; a fixed-size one greys Maximize, Size and
        // Restore.
        if (!m_bMovable)
            ::DeleteMenu(hSysMenu, SC_MOVE, MF_BYCOMMAND);
        if (!bResizable) {
            ::EnableMenuItem(hSysMenu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
            ::EnableMenuItem(hSysMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
            ::EnableMenuItem(hSysMenu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    if (m_bTopmost)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A captionless popup gets WS_SYSMENU after creation, so it still has a system menu although
    // PreCreateWindow left that style out.
    if (!bCaption)
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, ::GetWindowLongPtrA(m_hWnd, GWL_STYLE) | WS_SYSMENU);
    return 0;
}

bool CMainFrame::ApplyProjectSkin()
{
    const CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp == nullptr)
        return true;
    CString strProgramFolder = GetProgramPath();
    // The folder without its trailing backslash; with no backslash at all, max(…, 0) gives an
    // empty folder.
    strProgramFolder = strProgramFolder.Left(std::max(strProgramFolder.ReverseFind('\\'), 0));
    // The lambda tells ChooseFrameSkin whether a candidate path exists; folders count too.
    const auto choice =
        ChooseFrameSkin(pApp->IsSkinOn(), strProgramFolder, pApp->GetSkinFile(), pApp->GetSkinSettings(),
                        [](const char* pszPath) { return ::GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES; });
    // With no skin chosen, the frame is created unskinned and creation goes on.
    if (!choice)
        return true;
    // A skin that cannot be read leaves the frame unskinned; the frame is made all the same.
    ApplyFrameSkin(GetSkinManager(), *choice, m_hWnd);
    // Messages waiting after the skinning are handled here, and the pump's result becomes
    // OnCreate's verdict.
    return PumpWaitingMessages(PumpRule::ApplicationPump);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext)
{
    // Only tray mode 1 gets the icon. It keeps the resource icon unless PreCreateWindow found a
    // usable icon file.
    if (m_nTaskbarMode == 1) {
        CRuntimeApp* pApp = GetRuntimeApp();
        const CString strTitle = pApp != nullptr ? pApp->GetTitle() : CString();
        if (!m_trayIcon.Create(strTitle, this, kProgramIcon, kTrayMenuID, kCmdRestore, false))
            return FALSE;
        if (!m_strIconFile.IsEmpty()) {
            // ExtractIconA returns 1 for a file that holds no icons and null when the index is
            // absent; neither is used.
            if (HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), m_strIconFile, 0);
                hIcon != nullptr && hIcon != reinterpret_cast<HICON>(1))
                m_trayIcon.SetIcon(hIcon);
        }
    }
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return CFrameWnd::PreTranslateMessage(pMsg);
    CView* pView = GetActiveView();
    // Only key presses aimed at the frame or its view go to the page; keys for controls and
    // dialogs keep their usual handling.
    const bool bOurs = pMsg->hwnd == m_hWnd || (pView != nullptr && pMsg->hwnd == pView->GetSafeHwnd());
    CKivoraMenuPage* pPage = GetCurrentPage();
    // A page without an "On Key" script leaves the key alone. With one, the key is consumed (TRUE)
    // and is neither translated nor dispatched.
    if (!bOurs || pPage == nullptr || pPage->GetEventScript("On Key").IsEmpty())
        return CFrameWnd::PreTranslateMessage(pMsg);
    // A negative GetKeyState means the modifier is down at the time of this message; VK_MENU is
    // Alt.
    RunPageEvent("On Key", MakeKeyPrefix(pPage->m_strPageName, static_cast<UINT>(pMsg->wParam),
                                         ::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_MENU) < 0,
                                         ::GetKeyState(VK_SHIFT) < 0));
    return TRUE;
}

void CMainFrame::RunMenuCommand(UINT nID)
{
    CEventPrefix info;
    CKoMenuItem item;
    // An id not found in the frame's menu leaves info empty, so the scripts get no e_ItemInfo.
    if (FindMenuItemByID(nID, ::GetMenu(m_hWnd), item))
        info = MakeMenuItemInfo(item);
    // The project's "On Menu" runs before the page's, and both see e_ID.
    RunProjectEvent("On Menu", CEventPrefix("local e_ID = %u;%s", {nID, info}));
    if (CKivoraMenuPage* pPage = GetCurrentPage()) {
        // Without an item the description is left out whole: Lua refuses the empty statement ";;".
        const char* pszFormat = info.IsEmpty() ? "local e_ID = %u;%slocal this=\"%s\"" : "local e_ID = %u;%s;local this=\"%s\"";
        RunPageEvent("On Menu", CEventPrefix(pszFormat, {nID, info, pPage->m_strPageName}));
    }
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // lParam 0 means a menu or an accelerator rather than a control. Ids 1 to 32000 then go no
    // further, so the tray commands reach the switch only when their ids lie outside that range.
    if (lParam == 0 && nID >= kFirstMenuCommand && nID <= kLastMenuCommand) {
        RunMenuCommand(nID);
        return TRUE;
    }
    switch (nID) {
    case kCmdRestore:
        RestoreFromTray();
        return TRUE;
    case kCmdMinimize:
        MinimizeToTray();
        return TRUE;
    case kCmdExit:
        // Exit posts WM_CLOSE, so the close sequence runs from the queue rather than inside the
        // tray menu's handling.
        PostMessage(WM_CLOSE);
        return TRUE;
    default:
        return CFrameWnd::OnCommand(wParam, lParam);
    }
}

void CMainFrame::UpdateTrayMenuItem(HMENU hMenu, UINT nID)
{
    bool bEnable = true;
    switch (nID) {
    case kCmdRestore:
        // Restore is enabled only while the frame is hidden in the tray. Minimize needs the frame
        // shown and no page dialog open. Exit needs neither the status dialog nor a page dialog,
        // and is always enabled without a document.
        bEnable = !m_bShown;
        break;
    case kCmdMinimize:
        bEnable = m_bShown && GetTopPageDialogWnd() == nullptr;
        break;
    default:  // Exit
        bEnable = GetRuntimeDoc() == nullptr ||
                  (!GetRuntimeDoc()->GetEngine().IsStatusDlgShowing() && GetTopPageDialogWnd() == nullptr);
        break;
    }
    ::EnableMenuItem(hMenu, nID, MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED));
}

void CMainFrame::UpdateMenuItems(HMENU hMenu)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    lua_State* L = pDoc != nullptr ? pDoc->GetLuaState() : nullptr;
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        // The tray commands follow the frame's state and are never offered to the scripts.
        if (nID == kCmdRestore || nID == kCmdMinimize || nID == kCmdExit) {
            UpdateTrayMenuItem(hMenu, nID);
            continue;
        }
        // Separators (0), submenus (-1 from GetMenuItemID), ids outside the project range and a
        // missing interpreter are skipped.
        if (nID < kFirstMenuCommand || nID > kLastMenuCommand || L == nullptr)
            continue;
        CKoMenuItem item;
        if (!FindMenuItemByID(nID, hMenu, item))
            continue;
        for (const char* pszHook : {"g_OnUpdateMenuEnabled", "g_OnUpdateMenuCheck"}) {
            lua_pushnumber(L, nID);
            lua_newtable(L);
            lua_pushstring(L, item.m_strText);
            lua_setfield(L, -2, "Text");
            lua_pushnumber(L, item.m_nID);
            lua_setfield(L, -2, "ID");
            lua_pushnumber(L, item.m_nIconID);
            lua_setfield(L, -2, "IconID");
            lua_pushboolean(L, item.m_nEnabled != 0);
            lua_setfield(L, -2, "Enabled");
            lua_pushboolean(L, item.m_nChecked != 0);
            lua_setfield(L, -2, "Checked");
            // A missing or failed hook skips to the next one; CallHook leaves a result to pop only
            // on success.
            if (CallHook(L, pszHook, 2) != 0)
                continue;
            // A boolean answer sets the item: the first hook enables or greys it, the second
            // checks or unchecks it. Any other answer leaves the item as it was.
            if (lua_isboolean(L, -1)) {
                const bool bOn = lua_toboolean(L, -1) != 0;
                if (std::strcmp(pszHook, "g_OnUpdateMenuEnabled") == 0)
                    ::EnableMenuItem(hMenu, nID, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
                else
                    ::CheckMenuItem(hMenu, nID, MF_BYCOMMAND | (bOn ? MF_CHECKED : MF_UNCHECKED));
            }
            lua_pop(L, 1);
        }
    }
}

bool CMainFrame::RunTrayMenuHook(int x, int y)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    lua_State* L = pDoc != nullptr ? pDoc->GetLuaState() : nullptr;
    if (L == nullptr)
        return false;
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    const int nResult = CallHook(L, "g_OnSystemTrayMenu", 2);
    // The hook's result is dropped unread.
    if (nResult == 0)
        lua_pop(L, 1);
    // True whenever the scripts have a g_OnSystemTrayMenu, even one that raised an error; false
    // without a document, an interpreter or the hook.
    return nResult != kNoGlobalFunction;
}

void CMainFrame::RedrawAll(UINT nFlags)
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, nFlags);
}

// A theme or desktop-composition change: the window's shape is applied again (the system may
// have dropped it with the frame it drew) and the whole frame redrawn.
void CMainFrame::ReshapeAndRedraw()
{
    if (auto* pView = dynamic_cast<CRuntimeView*>(GetActiveView()))
        pView->ApplyMainWindowShape();
    Invalidate(TRUE);
    RedrawAll(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Another program's close request: the sequence and its scripts run from this window's
        // own queue, not inside the other thread's wait.
        if (IsSentByOtherThread()) {
            // WM_CLOSEREQUEST then calls OnClose directly; a WM_CLOSE from this thread falls
            // through to the default handling.
            PostMessage(WM_CLOSEREQUEST);
            return 0;
        }
        break;
    case WM_CLOSEREQUEST:
        OnClose();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Focus is only recorded; both messages still go on to the default handling.
        m_bHasFocus = message == WM_SETFOCUS;
        break;
    case WM_INITMENUPOPUP:
        // Each popup that opens asks the scripts' update hooks about its items.
        UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_MEASUREITEM: {
        auto* pMIS = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // Only menu items are measured here; other owner-drawn controls get the default handling.
        if (pMIS->CtlType != ODT_MENU)
            break;
        m_menuBar.MeasureItem(pMIS);
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* pDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (pDIS->CtlType != ODT_MENU)
            break;
        // The menu bar draws the item unless one of the project's created menus matches hwndItem,
        // which holds the HMENU for menu items; the last match wins.
        CKoMenu* pMenu = &m_menuBar;
        if (CRuntimeDoc* pDoc = GetRuntimeDoc()) {
            const CObList& menus = pDoc->GetProjectInfo().m_MenuManager.m_CreatedMenus;
            for (POSITION pos = menus.GetHeadPosition(); pos != nullptr;) {
                auto* pCandidate = static_cast<CKoMenu*>(menus.GetNext(pos));
                if (pCandidate->GetSafeHmenu() == reinterpret_cast<HMENU>(pDIS->hwndItem))
                    pMenu = pCandidate;
            }
        }
        pMenu->DrawItem(pDIS);
        return TRUE;
    }
    case WM_MENUCHAR:
        // The system menu's items are the system's own; the project's items may be owner-drawn.
        if ((HIWORD(wParam) & MF_SYSMENU) == 0) {
            // A zero answer falls through to the default handling.
            if (const LRESULT nAnswer = CKoMenu::AnswerMenuChar(reinterpret_cast<HMENU>(lParam), LOWORD(wParam)))
                return nAnswer;
        }
        break;
    case WM_SYSCOMMAND:
        // Mode 1 minimizes to the tray instead of the taskbar. The low four bits of wParam are the
        // system's own, hence the mask.
        if (m_nTaskbarMode == 1 && (wParam & 0xFFF0) == SC_MINIMIZE) {
            MinimizeToTray();
            return 0;
        }
        break;
    case WM_NCHITTEST: {
        const LRESULT nHit = CFrameWnd::WindowProc(message, wParam, lParam);
        // The menu-bar area answers HTNOWHERE while the menu bar is not active.
        return (nHit == HTMENU && !m_bMenuBarActive) ? HTNOWHERE : nHit;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: {
        // WM_PALETTECHANGED gets the default handling first. Both messages then realize the
        // halftone palette in the foreground and repaint the view when any entry changed; the
        // result reports whether entries changed.
        if (message == WM_PALETTECHANGED)
            CFrameWnd::WindowProc(message, wParam, lParam);
        if (m_palette.m_hObject == nullptr)
            return 0;
        HDC hDC = ::GetDC(m_hWnd);
        HPALETTE hOld = ::SelectPalette(hDC, m_palette, FALSE);
        const UINT nChanged = ::RealizePalette(hDC);
        ::SelectPalette(hDC, hOld, TRUE);
        ::ReleaseDC(m_hWnd, hDC);
        if (nChanged > 0 && GetActiveView() != nullptr)
            GetActiveView()->Invalidate();
        return nChanged > 0;
    }
    case WM_THEMECHANGED:
    case WM_DWMCOMPOSITIONCHANGED:
        ReshapeAndRedraw();
        return 0;
    // The frame is reshaped now, and the posted WM_THEMECHANGED reshapes it once more from the
    // queue.
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ReshapeAndRedraw();
        PostMessage(WM_THEMECHANGED);
        return 1;
    case CKoSysTrayIcon::kCallbackMessage:
        return 0;  // the tray icon handles its clicks itself
    case WM_AUDIOSTREAMEND:
        // lParam carries the stream handle, so a stream that a later load replaced can be told
        // apart.
        OnAudioStreamEnd(static_cast<int>(wParam), static_cast<AkStream>(lParam));
        return 0;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// A stream ended (posted from the audio kit's thread): "Finish" for its channel, and the next
// track when it was the background music's. A stream that a load replaced since reports nothing.
void CMainFrame::OnAudioStreamEnd(int nChannel, AkStream stream)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc == nullptr || !pDoc->GetSoundManager().HoldsStream(nChannel, stream))
        return;
    pDoc->GetSoundManager().NotifyState(nChannel, "Finish");
    if (nChannel == CAudioBGMusic::kMusicChannel)
        pDoc->PlayNextBackgroundTrack(FALSE);
}

bool CMainFrame::StartPageTimer(UINT nID, UINT nElapse)
{
    // Stopping first keeps each id listed once; restarting an id starts its interval afresh.
    StopPageTimer(nID);
    // If SetTimer fails, the id is left out of the list.
    if (SetTimer(nID, nElapse) == 0)
        return false;
    m_pageTimers.push_back(nID);
    return true;
}

bool CMainFrame::StopPageTimer(UINT nID)
{
    // Only ids started through StartPageTimer are killed; for any other id the result is false and
    // that timer is left alone.
    auto it = std::find(m_pageTimers.begin(), m_pageTimers.end(), nID);
    if (it == m_pageTimers.end())
        return false;
    KillTimer(nID);
    m_pageTimers.erase(it);
    return true;
}

void CMainFrame::KillPageTimers()
{
    for (UINT nID : m_pageTimers)
        KillTimer(nID);
    m_pageTimers.clear();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // A script's page timer may use id 1 too: the tick is the close timer's only once the close
    // sequence started it (it then replaces that page timer).
    if (nIDEvent == kCloseTimer && m_bCloseTimerStarted) {
        // The nesting depth counts chunks still running, including those nested in message loops;
        // the close waits tick by tick, every 100 ms, until it reaches 0.
        if (CRuntimeDoc* pDoc = GetRuntimeDoc(); pDoc != nullptr && pDoc->GetEngine().GetNestingDepth() > 0) {
            // A script still runs: wait for the next tick. A project dialog it opened would keep
            // it running for as long as the dialog stays open, so the innermost one closes.
            if (CPageDialog* pDialog = GetTopPageDialog())
                pDialog->EndDialogForClose();
            return;
        }
        // With no script running, the timer stops, the window is hidden and the frame's default
        // close runs, bypassing this class's OnClose and its sequence.
        KillTimer(kCloseTimer);
        ShowWindow(SW_HIDE);
        CFrameWnd::OnClose();
        return;
    }
    const UINT nID = static_cast<UINT>(nIDEvent);
    CKivoraMenuPage* pPage = GetCurrentPage();
    // Only listed page timers run "On Timer", with e_ID set to the timer id; other timers get only
    // the default handling.
    if (pPage != nullptr && std::find(m_pageTimers.begin(), m_pageTimers.end(), nID) != m_pageTimers.end())
        RunPageEvent("On Timer", CEventPrefix("local this=\"%s\";local e_ID=%u;", {pPage->m_strPageName, nID}));
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    // In tray mode 1, a minimize from any source also hides the window in the tray.
    if (m_nTaskbarMode == 1 && nType == SIZE_MINIMIZED)
        MinimizeToTray();
    CFrameWnd::OnSize(nType, cx, cy);
    CRuntimeApp* pApp = GetRuntimeApp();
    const CRuntimeApp::WindowFlags flags =
        pApp != nullptr ? pApp->GetWindowFlags() : CRuntimeApp::WindowFlags{true, true, false, false};
    CKivoraMenuPage* pPage = GetCurrentPage();
    // Objects follow the new client size, except in full screen.
    if (pPage != nullptr && !flags.bFullScreen) {
        for (POSITION pos = pPage->m_ObjectList.GetHeadPosition(); pos != nullptr;)
            static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(pos))->OnPageResized(cx, cy);
    }
    // Only resizable projects get "On Size": first the project's, then the page's, with the page
    // looked up again after the project script ran.
    if (flags.bResizable) {
        RECT rcWindow{};
        ::GetWindowRect(m_hWnd, &rcWindow);
        // An 806x629 window with an 800x600 client gives e_WindowWidth 806 and e_PageWidth 800;
        // e_Type is the SIZE_ value (0 restored, 2 maximized).
        const CEventPrefix values("local e_WindowWidth = %d; local e_WindowHeight = %d; local e_PageWidth = %d; "
                                  "local e_PageHeight = %d; local e_Type = %d;",
                                  {rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, cx, cy, nType});
        RunProjectEvent("On Size", values);
        if (CKivoraMenuPage* pShown = GetCurrentPage())
            RunPageEvent("On Size", CEventPrefix("%slocal this=\"%s\";", {values, pShown->m_strPageName}));
    }
    // A synchronous redraw of the frame and all its children.
    RedrawAll(RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CRuntimeApp* pApp = GetRuntimeApp();
    // Fixed-size frames keep the default limits and never ask the hook.
    if (pApp == nullptr || !pApp->GetWindowFlags().bResizable) {
        CFrameWnd::OnGetMinMaxInfo(lpMMI);
        return;
    }
    bool bApplied = false;
    RECT rcClient{};
    ::GetClientRect(m_hWnd, &rcClient);
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (!::IsRectEmpty(&rcClient) && pDoc != nullptr) {
        // Worked out once, on the first call with a non-empty client and a document; the cached
        // values are negative until then.
        if (m_nMinTrackWidth < 0) {
            const CKivoraProjectInfo& info = pDoc->GetProjectInfo();
            // A project minimum above the page size is capped at the page size.
            const int nMinWidth = std::min(info.m_nMinWidth, pApp->GetPageWidth());
            const int nMinHeight = std::min(info.m_nMinHeight, pApp->GetPageHeight());
            RECT rcWindow{};
            ::GetWindowRect(m_hWnd, &rcWindow);
            // A window 806 wide with an 800-wide client and a minimum of 400 gives 806 - 800 + 400
            // = 406.
            m_nMinTrackWidth = (rcWindow.right - rcWindow.left) - rcClient.right + nMinWidth;
            m_nMinTrackHeight = (rcWindow.bottom - rcWindow.top) - rcClient.bottom + nMinHeight;
        }
        lpMMI->ptMinTrackSize = POINT{m_nMinTrackWidth, m_nMinTrackHeight};
        bApplied = true;
    }
    // The hook may then override any of the four limits; its existence alone counts as applied.
    if (ApplyMinMaxHook(pDoc != nullptr ? pDoc->GetLuaState() : nullptr, lpMMI))
        bApplied = true;
    if (!bApplied)
        CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

bool CMainFrame::ApplyMinMaxHook(lua_State* L, MINMAXINFO* lpMMI)
{
    if (L == nullptr)
        return false;
    const int nResult = CallHook(L, "g_OnGetMinMaxInfo", 0);
    if (nResult == 0) {
        // A table result is read under lua_pcall so that an error in a metamethod cannot escape;
        // any other result is ignored.
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, ReadMinMaxFields);
            // The function receives the table as 1 and the MINMAXINFO pointer as 2.
            lua_pushvalue(L, -2);
            lua_pushlightuserdata(L, lpMMI);
            if (lua_pcall(L, 2, 0, 0) != 0)
                lua_pop(L, 1);  // the fields read before the error stay
        }
        lua_pop(L, 1);
    }
    return nResult != kNoGlobalFunction;
}

void CMainFrame::OnClose()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc == nullptr) {
        CFrameWnd::OnClose();
        return;
    }
    // The close is taken up: the events queued before an Application.Exit were dropped up to here,
    // and what the close scripts open from now on runs its events.
    pDoc->TakeUpClose();
    // While the project is asked, or once the sequence ran, a further request (Application.Exit
    // from a close script or the dialog it shows, a second click, the tray's Exit) only waits for
    // that: the sequence never runs twice.
    if (pDoc->IsClosing() || pDoc->IsAskingClose())
        return;
    // The flag is set around the query, so a request that arrives while the project decides
    // returns at the check above.
    pDoc->SetAskingClose(true);
    const bool bAllowed = pDoc->QueryAllowProjectClose();
    pDoc->SetAskingClose(false);
    // Refused by the project, or held off while a job reports to the status dialog: play goes on.
    if (!bAllowed || pDoc->GetEngine().IsStatusDlgShowing()) {
        // A refused close resumes play and leaves the close timer unstarted.
        pDoc->ResumePlay();
        return;
    }
    pDoc->SetClosing(true);
    // After an aborted start, neither close event runs, but databases are still unloaded.
    if (!pDoc->IsStartAborted()) {
        if (CKivoraMenuPage* pPage = GetCurrentPage())
            RunPageEvent("On Close", CEventPrefix::This(pPage->m_strPageName));
        // Run modes 2 and 3 skip "On Shutdown" but still run the page's "On Close".
        if (pDoc->GetRunMode() != 2 && pDoc->GetRunMode() != 3)
            RunProjectEvent("On Shutdown", CEventPrefix());
    }
    // The databases are unloaded only after both events have run.
    pDoc->RunScript(kUnloadDatabasesScript, "Unloading Databases", CString());
    pDoc->RemoveProjectFonts();
    if (!m_trayIcon.IsHidden())
        m_trayIcon.RemoveIcon();
    m_trayIcon.DestroyWindow();
    if (CKivoraMenuPage* pPage = GetCurrentPage())
        pPage->StopSlideShows();
    // With kCloseTimer's id off the list, a page timer that shared it no longer runs "On Timer"
    // and is not killed by KillPageTimers. The SetTimer below replaces that timer.
    m_pageTimers.erase(std::remove(m_pageTimers.begin(), m_pageTimers.end(), kCloseTimer), m_pageTimers.end());
    m_bCloseTimerStarted = true;
    SetTimer(kCloseTimer, 100);
}

void CMainFrame::OnDestroy()
{
    // Page timers are killed before the page's objects release their windows.
    KillPageTimers();
    if (CKivoraMenuPage* pPage = GetCurrentPage()) {
        for (POSITION pos = pPage->m_ObjectList.GetHeadPosition(); pos != nullptr;)
            static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(pos))->ReleaseWindow();
    }
    CFrameWnd::OnDestroy();
}

void CMainFrame::BuildProjectMenuBar()
{
    CRuntimeDoc* pDoc = GetRuntimeDoc();
    if (pDoc == nullptr)
        return;
    CKoMenuManager& manager = pDoc->GetProjectInfo().m_MenuManager;
    // Nothing is done when the project shows no menu bar or the bar was built already.
    if (!manager.m_nShowMenuBar || manager.m_nBuilt)
        return;
    // The menu bar takes height from the client area. Measuring before and after lets
    // KeepClientHeight grow the window by the difference, so the page keeps its size.
    const int nOldHeight = GetMenuBarHeight();
    // The theme is set up only when the build succeeds; the height is kept either way.
    if (manager.BuildMenuBar(this, &m_menuBar, m_hWnd, &m_themeHelper, ResolveRelativePath(manager.m_strIconFile)))
        m_menuBar.InitMenuTheme(m_hWnd, &m_themeHelper);
    KeepClientHeight(nOldHeight, GetMenuBarHeight());
}

int CMainFrame::GetMenuBarHeight()
{
    RECT rcWindow{}, rcClient{};
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::GetClientRect(m_hWnd, &rcClient);
    // The non-client height less what the window's style alone takes.
    RECT rcFrame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&rcFrame, static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)));
    // A window 629 high with a 580-high client and a 29-pixel style frame gives 629 - 580 - 29 =
    // 20 pixels of menu bar, or 0 without one.
    return (rcWindow.bottom - rcWindow.top) - rcClient.bottom - (rcFrame.bottom - rcFrame.top);
}

void CMainFrame::KeepClientHeight(int nOldHeight, int nNewHeight)
{
    if (nOldHeight == nNewHeight)
        return;
    RECT rcWindow{};
    ::GetWindowRect(m_hWnd, &rcWindow);
    // The window keeps its position and width: going from 0 to 20 makes it 20 pixels taller.
    MoveWindow(rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
               rcWindow.bottom - rcWindow.top + nNewHeight - nOldHeight, TRUE);
}

void CMainFrame::MinimizeToTray()
{
    // m_bShown makes repeated minimize or restore requests do nothing, and it drives the tray
    // menu's Restore and Minimize items.
    if (!m_bShown)
        return;
    CKoSysTrayIcon::MinimizeWindowToTray(this, &m_trayIcon);
    m_bShown = false;
}

void CMainFrame::RestoreFromTray()
{
    if (m_bShown)
        return;
    CKoSysTrayIcon::RestoreWindowFromTray(this, &m_trayIcon);
    m_bShown = true;
}
