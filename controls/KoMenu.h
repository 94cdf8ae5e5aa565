// CKoMenu: a menu whose owner-drawn items (their data is the CKoMenuItem record) it measures and
// draws: with the UI kit's skin (the skin's "MENU" class, laid out like the visual style's parts)
// when the owner window is skinned, else in the kit's theme colour set when one is loaded, else
// with the system's visual style for pop-up menus when the theme is open, else in the classic
// system colours; the item's icon, a check mark, greyed text and the accelerator text after a tab.
// The check mark follows the menu's own state, which the scripts' update hook can change. Windows
// build only.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include <memory>

#include "platform/classlib/gdiobj.h"
#include "platform/classlib/menu.h"

struct SkinColours;

class CKoMenuItem;
class CKoThemeHelperST;

class CKoMenu : public CMenu {
    DECLARE_DYNAMIC(CKoMenu)

public:
    CKoMenu();
    ~CKoMenu() override;

    // Keeps the owner window and the theme wrapper and reads the "MENU" metrics once: those of the
    // skin's class when the kit's skin is applied to the owner, else the visual style's. 0; E_FAIL
    // without a skin when there is no wrapper or the theme cannot be opened.
    HRESULT InitMenuTheme(HWND hOwner, CKoThemeHelperST* pThemeHelper);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The record of an owner-drawn item's data; null for data that is not one.
    static CKoMenuItem* ItemFromData(ULONG_PTR nData);

    // The answer to WM_MENUCHAR for the open menu: the system matches only the mnemonics of the
    // texts it holds, so a character typed over owner-drawn items comes to the owner window. An
    // item whose mnemonic is the character is chosen (MNC_EXECUTE; a sub-menu opens) when it is
    // the only one, else the next of them is highlighted (MNC_SELECT); 0 (MNC_IGNORE) when none.
    static LRESULT AnswerMenuChar(HMENU hMenu, UINT nChar);

private:
    struct MenuMetrics {
        HTHEME hTheme = nullptr;
        HWND hOwner = nullptr;
        MARGINS check{}, checkBackground{}, item{}, text{}, accelerator{};
        SIZE checkSize{}, separatorSize{};
        int nCheckBackgroundHeight = 0;
        bool bSkinned = false;  // read from the skin's class (no theme handle)
    };
    struct ItemState {
        UINT nState = 0;
        UINT nType = 0;
    };
    struct ThemedLayout {
        RECT check, checkBackground, gutter, text, separator, selection;
    };

    ItemState ReadItemState(UINT nID) const;
    // The menu font of the system's metrics, or the stock GUI font without it.
    HGDIOBJ MenuFont() const;
    void MeasureThemed(CKoMenuItem& item, const ItemState& state, LPMEASUREITEMSTRUCT lpMIS);
    ThemedLayout LayoutThemed(const RECT& rcItem, const CKoMenuItem& item) const;
    // The layout of the themed parts is known (a theme's or the skin's metrics).
    bool HasPartLayout() const { return m_pMetrics && (m_pMetrics->hTheme != nullptr || m_pMetrics->bSkinned); }
    bool DrawItemThemed(LPDRAWITEMSTRUCT lpDIS, CKoMenuItem* pItem, const ItemState& state, bool bHasIcon);
    // The themed layout drawn by the skin's class in the skin's colours; false unless the metrics
    // are the skin's and the owner still has the skin.
    bool DrawItemSkinned(LPDRAWITEMSTRUCT lpDIS, CKoMenuItem* pItem, const ItemState& state, bool bHasIcon);
    // Draws the item in the kit's colours (face, text, highlight), the system's without them.
    void DrawItemClassic(LPDRAWITEMSTRUCT lpDIS, CKoMenuItem* pItem, const ItemState& state, const RECT& rcIcon,
                         bool bHasIcon, const SkinColours* pColours);

    CFont m_menuFont;
    CKoThemeHelperST* m_pThemeHelper = nullptr;
    std::unique_ptr<MenuMetrics> m_pMetrics;
    HWND m_hOwner = nullptr;
};

// The six-point check mark, relative to the left edge and vertical middle of the icon's place.
void DrawMenuCheckMark(HDC hDC, int nLeft, int nMiddle, COLORREF clr);
