// The project's menu bar as records: a tree of menu items, and the manager that owns the tree
// and the settings of its icon strip. The project information stores the manager in place.
#pragma once

#include <vector>

#include "util/RecordVisitor.h"

#ifdef _WIN32
#include <windows.h>
#include <commctrl.h>

class CKoMenu;
class CKoThemeHelperST;
class CMenu;
class CWnd;
#endif

struct lua_State;

// One menu entry; an entry with sub-items opens a sub-menu, the text "---" makes a separator.
class CKoMenuItem : public CKoRecord {
    DECLARE_SERIAL(CKoMenuItem)
public:
    CKoMenuItem() = default;
    ~CKoMenuItem() override;

    void Exchange(CRecordVisitor& visitor) override;

    int m_nID = 1;         // the command sent when the entry is chosen
    int m_nEnabled = 1;
    int m_nChecked = 0;
    CString m_strText;
    int m_nIconID = -1;    // index into the manager's icon strip
    CObList m_SubItems{10};  // owned CKoMenuItem records

#ifdef _WIN32
    HBITMAP m_hBitmap = nullptr;  // when set, its size sets the owner-drawn item's size
    HICON m_hIcon = nullptr;      // owned: taken from the icon strip when appended owner-drawn
    // The owner-drawn item's measured sizes.
    SIZE m_checkSize{}, m_textSize{}, m_separatorSize{};

private:
    void DestroyIcon();
#endif
};

// Appends to the list one new item per entry of the table on the top of the stack (entries 1, 2,
// ... up to the first that is not a table): Text (string or number), ID (number, fraction cut,
// default 1), IconID (number, default -1), Checked and Enabled (booleans only), SubMenu (a table
// read the same way). Fields are read raw (no metamethod runs); a sub-menu that is a table being
// read already, or deeper than 32 levels, is left empty. Does nothing unless the top is a table;
// the stack is left as found.
void ReadMenuTable(lua_State* L, CObList& items);

class CKoMenuManager : public CKoRecord {
    DECLARE_SERIAL(CKoMenuManager)
public:
    CKoMenuManager() = default;
    ~CKoMenuManager() override;

    void Exchange(CRecordVisitor& visitor) override;
    // Deletes the items and puts the settings back to their defaults.
    void Reset();

    int m_nBuilt = 0;  // the menu bar has been built from the items; not stored
    int m_nShowMenuBar = 0;
    int m_nUseIcons = 0;
    CString m_strIconFile;             // bitmap strip of 16 x 16 icons, relative to the project
    DWORD m_IconMaskColor = 0xFFFFFF;  // 0x00BBGGRR, made transparent in the strip
    CObList m_Items;                   // owned CKoMenuItem records: the menu bar's entries

#ifdef _WIN32
    // Loads the icon strip (the resolved icon file) once, when the items use icons.
    void LoadMenuIcons(const CString& strIconPath);
    // Builds the menu bar from the items once; later calls change nothing. The icon path is the
    // resolved icon file. False without a frame or a menu.
    bool BuildMenuBar(CWnd* pFrame, CKoMenu* pMenu, HWND hOwner, CKoThemeHelperST* pThemeHelper,
                      const CString& strIconPath);
    // Replaces the items by the script table on the top of the stack and appends them to the
    // menu as top-level items.
    void SetMenuFromTable(lua_State* L, CKoMenu* pMenu, HWND hOwner, CKoThemeHelperST* pThemeHelper);
    void DeleteIcons();

    HIMAGELIST m_hIcons = nullptr;  // the 16 x 16 icons cut from the strip
    CObList m_CreatedMenus;         // owned CKoMenu objects made for sub-menus
#endif
};

// The mnemonic of a menu text: the character after its first single "&" ("&&" shows an "&"
// itself); 0 when it has none.
char MenuMnemonic(const char* pszText);
// The item of a menu (its items' texts in menu order) that a character typed while the menu is
// open picks: the one whose mnemonic is that character, letters compared without regard to case;
// -1 when none is. When several are, the first after the highlighted item (-1 for none),
// wrapping round, and bUnique is false.
int MatchMenuMnemonic(const std::vector<CString>& texts, unsigned char ch, int nHighlighted, bool& bUnique);

#ifdef _WIN32
// Loads the bitmap strip (a ".bmp" file) into the manager's icon list, the mask colour made
// transparent; icon n is the n-th 16-pixel column block. False for a missing or non-bitmap file.
bool LoadIconBitmap(const CString& strPath, CKoMenuManager& manager);
// Appends a tree of items to a menu: "---" a separator, Enabled 0 greyed, Checked checked; below
// the top level with icons on, items are owner-drawn with the record as their data. Sub-menus get
// new CKoMenu objects that go to the created-menus list.
void AppendMenuItems(CObList& items, CMenu& menu, CObList& createdMenus, bool bUseIcons, HIMAGELIST hIcons,
                     HWND hOwner, CKoThemeHelperST* pThemeHelper, bool bTopLevel);
// Fills the record with the built item of the command id, searched depth-first; false when it is
// not there.
bool FindMenuItemByID(UINT nID, HMENU hMenu, CKoMenuItem& item);
#endif
