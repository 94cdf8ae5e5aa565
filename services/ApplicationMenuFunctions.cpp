// The Application library's menu functions: scripts read and replace the main window's menu bar,
// switch it off and on, and show pop-up menus. Menu tables are arrays 1..n of entries with "Text"
// ("---" for a separator), "ID", "Enabled", "Checked", "IconID" and, for a sub-menu, "SubMenu".
#include "services/ApplicationMenuFunctions.h"

#include <windows.h>

#include <lua.hpp>

#include <memory>

#include "controls/KoMenu.h"
#include "controls/KoMenuManager.h"
#include "core/MainFrame.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/winapp.h"
#include "scriptlib/objects/ObjectPropertyValues.h"
#include "util/ListObjects.h"

namespace {

CMainFrame* GetLiveMainFrame()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()) ? pFrame : nullptr;
}

// Pushes the menu as a menu table. Only plain buffers live in these frames: the stack check may
// raise a script error.
void PushMenuTable(lua_State* L, HMENU hMenu, bool bOwnerDrawn)
{
    luaL_checkstack(L, 4, "menu too deep");
    lua_newtable(L);
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA;
        if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        lua_newtable(L);
        if (info.hSubMenu != nullptr) {
            PushMenuTable(L, info.hSubMenu, bOwnerDrawn);
            lua_setfield(L, -2, "SubMenu");
            SetTableNumber(L, "ID", -1);
        } else if (info.wID != 0) {
            SetTableNumber(L, "ID", info.wID);
        }
        int nIconID = -1;
        if (info.fType & MFT_SEPARATOR) {
            SetTableString(L, "Text", "---");
        } else {
            const CKoMenuItem* pRecord = bOwnerDrawn && (info.fType & MFT_OWNERDRAW)
                                             ? CKoMenu::ItemFromData(info.dwItemData)
                                             : nullptr;
            char szText[1024] = {};
            if (pRecord != nullptr) {
                lstrcpynA(szText, pRecord->m_strText, sizeof(szText));
                nIconID = pRecord->m_nIconID;
            }
            if (szText[0] == '\0')
                ::GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof(szText) - 1, MF_BYPOSITION);
            SetTableString(L, "Text", szText);
        }
        SetTableBoolean(L, "Enabled", (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0);
        SetTableBoolean(L, "Checked", (info.fState & MFS_CHECKED) != 0);
        SetTableNumber(L, "IconID", nIconID);
        lua_rawseti(L, -2, i + 1);
    }
}

int GetMenu(lua_State* L, CScriptArgs)
{
    CMainFrame* pFrame = GetLiveMainFrame();
    HMENU hMenu = pFrame != nullptr ? ::GetMenu(pFrame->GetSafeHwnd()) : nullptr;
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (hMenu == nullptr || ::GetMenuItemCount(hMenu) <= 0 || pDoc == nullptr)
        lua_pushnil(L);
    else
        PushMenuTable(L, hMenu, pDoc->GetProjectInfo().m_MenuManager.m_nUseIcons != 0);
    return kStatusSuccess;
}

// Takes every item off the menu without destroying the sub-menus, which their menu objects own.
void RemoveAllItems(HMENU hMenu)
{
    while (::GetMenuItemCount(hMenu) > 0)
        ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
}

// Without a main frame nothing happens and no status is reported.
int SetMenu(lua_State* L, CScriptArgs args)
{
    const int nTable = args.Table(1);
    CMainFrame* pFrame = GetLiveMainFrame();
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pFrame == nullptr || pDoc == nullptr)
        return kStatusNotReported;
    const HWND hWnd = pFrame->GetSafeHwnd();
    const int nOldHeight = pFrame->GetMenuBarHeight();
    CKoMenu& menuBar = pFrame->GetMenuBar();
    const HMENU hShown = ::GetMenu(hWnd);
    if (hShown != nullptr && hShown == menuBar.GetSafeHmenu()) {
        RemoveAllItems(hShown);
    } else {
        if (hShown != nullptr) {
            ::SetMenu(hWnd, nullptr);
            RemoveAllItems(hShown);
            ::DestroyMenu(hShown);
        }
        menuBar.DestroyMenu();
        menuBar.CreateMenu();
        ::SetMenu(hWnd, menuBar);
    }
    CKoMenuManager& manager = pDoc->GetProjectInfo().m_MenuManager;
    // The project's own menu bar is not built over the script's later.
    manager.m_nBuilt = 1;
    lua_pushvalue(L, nTable);
    manager.SetMenuFromTable(L, &menuBar, hWnd, &pFrame->GetThemeHelper());
    lua_pop(L, 1);
    if (!manager.m_Items.IsEmpty()) {
        menuBar.InitMenuTheme(hWnd, &pFrame->GetThemeHelper());
        ::SetMenu(hWnd, menuBar);
    } else {
        ::SetMenu(hWnd, nullptr);
        menuBar.DestroyMenu();
    }
    ::DrawMenuBar(hWnd);
    pFrame->KeepClientHeight(nOldHeight, pFrame->GetMenuBarHeight());
    return kStatusSuccess;
}

int SetMenuBarActive(lua_State*, CScriptArgs args)
{
    const bool bActive = args.BooleanIfGiven(1, true);
    if (CMainFrame* pFrame = GetLiveMainFrame())
        pFrame->SetMenuBarActive(bActive);
    return kStatusSuccess;
}

struct ItemListDeleter {
    void operator()(CObList* pList) const
    {
        DeleteListObjects(*pList);
        delete pList;
    }
};
using ItemList = std::unique_ptr<CObList, ItemListDeleter>;

// The items of the last pop-up whose choice arrives later as a command; replaced by the next.
ItemList& LastPopupItems()
{
    static ItemList s_items;
    return s_items;
}

// Shows the pop-up and returns the choice (with the return flag), else -1.
int TrackPopup(lua_State* L, int x, int y, UINT nFlags, bool bReturn, bool bClient)
{
    CWnd* pOwner = GetTopPageDialogWnd();
    if (pOwner == nullptr)
        pOwner = AfxGetMainWnd();
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pOwner == nullptr || !::IsWindow(pOwner->GetSafeHwnd()) || pDoc == nullptr)
        return bReturn ? 0 : -1;
    const HWND hOwner = pOwner->GetSafeHwnd();
    CMainFrame* pFrame = GetLiveMainFrame();
    CKoThemeHelperST* pThemeHelper = pFrame != nullptr ? &pFrame->GetThemeHelper() : nullptr;
    CKoMenuManager& manager = pDoc->GetProjectInfo().m_MenuManager;
    manager.LoadMenuIcons(ResolveRelativePath(manager.m_strIconFile));

    // Each pop-up has its own item list while it tracks: a script run during the tracking may show
    // another one.
    ItemList items(new CObList);
    ReadMenuTable(L, *items);
    auto pPopup = std::make_unique<CKoMenu>();
    pPopup->CreatePopupMenu();
    AppendMenuItems(*items, *pPopup, manager.m_CreatedMenus, manager.m_nUseIcons != 0, manager.m_hIcons, hOwner,
                    pThemeHelper, false);
    pPopup->InitMenuTheme(hOwner, pThemeHelper);
    POINT point = {x, y};
    if (bClient)
        ::ClientToScreen(hOwner, &point);
    if (bReturn)
        nFlags |= TPM_RETURNCMD | TPM_NONOTIFY;
    const BOOL nChoice = ::TrackPopupMenu(pPopup->GetSafeHmenu(), nFlags, point.x, point.y, 0, hOwner, nullptr);
    if (bReturn)
        return static_cast<int>(nChoice);
    // The command is handled after the menu closed: its menu and records stay until the next pop-up.
    manager.m_CreatedMenus.AddTail(pPopup.release());
    LastPopupItems() = std::move(items);
    return -1;
}

int ShowPopupMenu(lua_State* L, CScriptArgs args)
{
    const int x = args.Integer(1);
    const int y = args.Integer(2);
    const int nTable = args.Table(3);
    const auto nFlags = static_cast<UINT>(args.IntegerIfNumber(4, 0)) | static_cast<UINT>(args.IntegerIfNumber(5, 0));
    const bool bReturn = args.BooleanIfBoolean(6, true);
    const bool bClient = args.BooleanIfBoolean(7, true);
    lua_pushvalue(L, nTable);
    const int nResult = TrackPopup(L, x, y, nFlags, bReturn, bClient);
    lua_pop(L, 1);
    lua_pushnumber(L, nResult);
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_ApplicationMenuFunctions[] = {
    {"GetMenu", LibraryFunction<GetMenu, 0, PushNil>},
    {"SetMenu", LibraryFunction<SetMenu, 1>},
    {"SetMenuBarActive", LibraryFunction<SetMenuBarActive, 0>},
    {"ShowPopupMenu", LibraryFunction<ShowPopupMenu, 3, PushMinusOne>},
    {nullptr, nullptr},
};
