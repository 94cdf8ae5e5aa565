/*
 * Builds Win32 menus from a tree of CKoMenuItem records kept in CObList lists, and reads items
 * back from a live menu. BuildMenuBar clears the frame's menu, creates a fresh menu bar and calls
 * AppendMenuItems. AppendMenuItems walks the records recursively and creates one popup CKoMenu per
 * sub-list, keeping those popups in the manager's created-menu list. When icons are on,
 * LoadIconBitmap first fills the manager's 16-pixel image list, and popup items become owner-drawn
 * with their record pointer as item data. FindMenuItemByID does the reverse and rebuilds a record
 * from a menu by command ID.
 */
#include <cstdio>

#include "controls/KoMenu.h"
#include "controls/KoMenuManager.h"
#include "platform/classlib/wnd.h"
#include "util/ListObjects.h"

// The handle is reset after it is destroyed, so a second call, or a call on an item that never got
// an icon, does nothing.
void CKoMenuItem::DestroyIcon()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}

void CKoMenuManager::DeleteIcons()
{
    if (m_hIcons != nullptr)
        ImageList_Destroy(m_hIcons);
    m_hIcons = nullptr;
}

// Loads only once. With a list already present, or with icons off, the path is ignored. A failed
// load leaves the list null, so a later call tries again.
void CKoMenuManager::LoadMenuIcons(const CString& strIconPath)
{
    if (m_nUseIcons && m_hIcons == nullptr)
        LoadIconBitmap(strIconPath, *this);
}

// Checks the 14-byte bitmap file header for "BM" before handing the file to LoadImageA. The old
// image list is dropped only after the new bitmap has loaded, so a file that fails to load keeps
// the current icons.
bool LoadIconBitmap(const CString& strPath, CKoMenuManager& manager)
{
    FILE* pFile = std::fopen(strPath, "rb");
    if (pFile == nullptr)
        return false;
    unsigned char header[14] = {};
    const size_t nRead = std::fread(header, 1, sizeof(header), pFile);
    std::fclose(pFile);
    if (nRead != sizeof(header) || header[0] != 'B' || header[1] != 'M')
        return false;
    auto hBitmap = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return false;
    manager.DeleteIcons();
    // The bitmap is cut into 16-pixel-wide images in order, so a 64x16 strip gives icon indexes 0
    // to 3, and pixels of m_IconMaskColor become transparent. The list keeps its own copy, which
    // is why the bitmap is deleted right after.
    manager.m_hIcons = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    if (manager.m_hIcons != nullptr)
        ImageList_AddMasked(manager.m_hIcons, hBitmap, manager.m_IconMaskColor);
    ::DeleteObject(hBitmap);
    return manager.m_hIcons != nullptr;
}

void AppendMenuItems(CObList& items, CMenu& menu, CObList& createdMenus, bool bUseIcons, HIMAGELIST hIcons,
                     HWND hOwner, CKoThemeHelperST* pThemeHelper, bool bTopLevel)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        auto* pItem = dynamic_cast<CKoMenuItem*>(items.GetNext(pos));
        if (pItem == nullptr)
            continue;
        // "---" is the separator marker, the same text FindMenuItemByID writes back for
        // separators.
        const bool bSeparator = pItem->m_strText == "---";
        UINT nFlags = 0;
        if (bSeparator)
            nFlags |= MF_SEPARATOR;
        if (!pItem->m_nEnabled)
            nFlags |= MF_GRAYED;
        if (pItem->m_nChecked)
            nFlags |= MF_CHECKED;
        // Only items inside popups are owner-drawn. Menu-bar entries and separators keep system
        // drawing, and so does every item when no image list is loaded.
        const bool bOwnerDraw = bUseIcons && !bTopLevel && !bSeparator && hIcons != nullptr;
        if (bOwnerDraw) {
            // The icon is extracted once and cached on the record. An out-of-range m_nIconID
            // leaves the item without an icon, but it is still owner-drawn.
            if (pItem->m_hIcon == nullptr && pItem->m_nIconID >= 0 && pItem->m_nIconID < ImageList_GetImageCount(hIcons))
                pItem->m_hIcon = ImageList_GetIcon(hIcons, pItem->m_nIconID, ILD_NORMAL);
            nFlags |= MF_OWNERDRAW;
        }
        // For owner-drawn items the record pointer itself becomes the item data.
        // CKoMenu::ItemFromData turns it back into the record while measuring and drawing, so the
        // record must outlive the menu.
        LPCSTR pszNewItem = bOwnerDraw ? reinterpret_cast<LPCSTR>(static_cast<CObject*>(pItem))
                                       : static_cast<LPCSTR>(pItem->m_strText);
        if (pItem->m_SubItems.IsEmpty()) {
            menu.AppendMenu(nFlags, static_cast<UINT_PTR>(static_cast<UINT>(pItem->m_nID)), pszNewItem);
            continue;
        }
        auto* pSubMenu = new CKoMenu;
        // If the popup cannot be created, the item and its whole subtree are left out.
        if (!pSubMenu->CreatePopupMenu()) {
            delete pSubMenu;
            continue;
        }
        pSubMenu->InitMenuTheme(hOwner, pThemeHelper);
        menu.AppendMenu(nFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(pSubMenu->GetSafeHmenu()), pszNewItem);
        createdMenus.AddTail(pSubMenu);
        AppendMenuItems(pItem->m_SubItems, *pSubMenu, createdMenus, bUseIcons, hIcons, hOwner, pThemeHelper, false);
    }
}

bool CKoMenuManager::BuildMenuBar(CWnd* pFrame, CKoMenu* pMenu, HWND hOwner, CKoThemeHelperST* pThemeHelper,
                                  const CString& strIconPath)
{
    // Once built, later calls return true without touching the frame's menu.
    if (m_nBuilt)
        return true;
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || pMenu == nullptr)
        return false;
    if (m_nUseIcons)
        LoadIconBitmap(strIconPath, *this);
    // The old bar is detached from the frame before it is destroyed. pMenu's own handle is left to
    // pMenu->DestroyMenu so it is not destroyed twice.
    HMENU hOldMenu = ::GetMenu(pFrame->GetSafeHwnd());
    ::SetMenu(pFrame->GetSafeHwnd(), nullptr);
    if (hOldMenu != nullptr && hOldMenu != pMenu->GetSafeHmenu())
        ::DestroyMenu(hOldMenu);
    pMenu->DestroyMenu();
    if (!pMenu->CreateMenu())
        return false;
    AppendMenuItems(m_Items, *pMenu, m_CreatedMenus, m_nUseIcons != 0, m_hIcons, hOwner, pThemeHelper, true);
    ::SetMenu(pFrame->GetSafeHwnd(), pMenu->GetSafeHmenu());
    m_nBuilt = 1;
    return true;
}

void CKoMenuManager::SetMenuFromTable(lua_State* L, CKoMenu* pMenu, HWND hOwner, CKoThemeHelperST* pThemeHelper)
{
    // Old records are freed before the table on top of the Lua stack is read. New items are
    // appended after whatever pMenu already holds. No icons are loaded here, so the current image
    // list, if any, is used.
    DeleteListObjects(m_Items);
    ReadMenuTable(L, m_Items);
    if (pMenu != nullptr)
        AppendMenuItems(m_Items, *pMenu, m_CreatedMenus, m_nUseIcons != 0, m_hIcons, hOwner, pThemeHelper, true);
}

// Depth-first search by position; the first non-popup item with the command ID fills item. A null
// or empty menu gives false. Popup entries are only searched, never matched themselves.
bool FindMenuItemByID(UINT nID, HMENU hMenu, CKoMenuItem& item)
{
    const int nCount = hMenu != nullptr ? ::GetMenuItemCount(hMenu) : -1;
    if (nCount <= 0)
        return false;
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA;
        if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (info.hSubMenu == nullptr && info.wID == nID) {
            item.m_nID = static_cast<int>(nID);
            if (info.fType & MFT_SEPARATOR) {
                item.m_strText = "---";
            } else if (CKoMenuItem* pRecord = (info.fType & MFT_OWNERDRAW) ? CKoMenu::ItemFromData(info.dwItemData)
                                                                             : nullptr) {
                item.m_strText = pRecord->m_strText;
                item.m_nIconID = pRecord->m_nIconID;
            } else {
                char szText[1024] = {};
                ::GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof(szText) - 1, MF_BYPOSITION);
                item.m_strText = szText;
            }
            item.m_nChecked = (info.fState & MFS_CHECKED) ? 1 : 0;
            item.m_nEnabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) ? 0 : 1;
            return true;
        }
        if (info.hSubMenu != nullptr && FindMenuItemByID(nID, info.hSubMenu, item))
            return true;
    }
    return false;
}
