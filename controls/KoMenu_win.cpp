/*
 * Measures and draws owner-drawn popup menu items whose item data is a CKoMenuItem, in one of
 * three styles: a loaded skin, the visual style's MENU class through the theme helper, or a
 * classic GDI look. InitMenuTheme fills the shared MenuMetrics from either the skin or the theme.
 * MeasureItem caches check, text and separator sizes on each record, and LayoutThemed turns these
 * into rectangles for both the skinned and the themed drawers. DrawItem picks a drawer, then
 * overlays the item's icon. AnswerMenuChar answers mnemonic keys using the texts kept in the
 * records.
 */
#include "controls/KoMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/KoMenuManager.h"
#include "platform/skin/SkinKit.h"
#include "platform/skin/SkinKit_win.h"
#include "platform/skin/ThemeImages.h"
#include "util/KoThemeHelperST.h"

IMPLEMENT_DYNAMIC(CKoMenu, CMenu)

namespace {

// Parts and properties of the "MENU" theme class used here.
constexpr int kPartPopupBackground = 9;
constexpr int kPartPopupCheck = 11;
constexpr int kPartPopupCheckBackground = 12;
constexpr int kPartPopupGutter = 13;
constexpr int kPartPopupItem = 14;
constexpr int kPartPopupSeparator = 15;

// Insets each side by its margin: {0,0,100,20} with left 2, right 3, top 1 and bottom 1 becomes
// {2,1,97,19}.
void ShrinkByMargins(RECT& rc, const MARGINS& margins)
{
    rc.left += margins.cxLeftWidth;
    rc.right -= margins.cxRightWidth;
    rc.top += margins.cyTopHeight;
    rc.bottom -= margins.cyBottomHeight;
}

// A rectangle of the height centred vertically in the item.
RECT CentredRect(const RECT& rcItem, int nLeft, int nWidth, int nHeight)
{
    // Integer division leaves an odd spare pixel below. An item from 10 to 33 with height 16 gives
    // top 10 + (23 - 16) / 2 = 13 and bottom 29.
    const int nTop = rcItem.top + (rcItem.bottom - rcItem.top - nHeight) / 2;
    return RECT{nLeft, nTop, nLeft + nWidth, nTop + nHeight};
}

// Starts from the system small-icon size and replaces it with the icon's own bitmap size when that
// can be read.
SIZE IconSize(HICON hIcon)
{
    SIZE size{::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
    ICONINFO info{};
    if (hIcon != nullptr && ::GetIconInfo(hIcon, &info)) {
        BITMAP bm{};
        if (info.hbmColor != nullptr && ::GetObjectA(info.hbmColor, sizeof(bm), &bm)) {
            size = SIZE{bm.bmWidth, bm.bmHeight};
        } else if (info.hbmMask != nullptr && ::GetObjectA(info.hbmMask, sizeof(bm), &bm)) {
            // An icon with only a mask holds its AND and XOR halves stacked, so its height is half
            // the mask bitmap's.
            size = SIZE{bm.bmWidth, bm.bmHeight / 2};
        }
        // GetIconInfo hands back new bitmaps that the caller owns, so both are deleted here.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    return size;
}

// Draws one vertically centred line from nLeft to the item's right edge; tabs are expanded here,
// not split off.
void DrawTextAt(HDC hDC, const CString& strText, int nLeft, const RECT& rcItem, COLORREF clr)
{
    ::SetTextColor(hDC, clr);
    RECT rc{nLeft, rcItem.top, rcItem.right, rcItem.bottom};
    ::DrawTextA(hDC, strText, strText.GetLength(), &rc, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
}

// The item's text (256 characters at most) before its first tab in the text rectangle, and the
// accelerator after the tab right-aligned in the item narrowed by the right margin, through the
// drawing routine (text, rectangle, format); the prefix underlines are hidden with ODS_NOACCEL.
template <class DrawText>
void DrawMenuTexts(const CKoMenuItem& item, UINT nItemState, const RECT& rcItem, int nRightMargin, const RECT& rcText,
                   UINT nMainFormat, DrawText draw)
{
    // With ODS_NOACCEL set, the ampersand prefixes are still consumed but no underline is drawn.
    const UINT nPrefix = (nItemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    const CString strText = item.m_strText.Left(256);
    // Example: "Open", a tab, then "Ctrl+O" gives a tab at 4. "Ctrl+O" is drawn right-aligned in
    // the item narrowed by the right margin, then "Open" in the text rectangle.
    const int nTab = strText.Find('\t');
    if (nTab >= 0) {
        RECT rcAccel = rcItem;
        rcAccel.right -= nRightMargin;
        draw(strText.Mid(nTab + 1), rcAccel, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | nPrefix);
    }
    // A copy, since the drawing routine takes a writable rectangle.
    RECT rcMain = rcText;
    draw(nTab >= 0 ? strText.Left(nTab) : strText, rcMain, nMainFormat | nPrefix);
}

// The states of the themed parts: the item (1 normal, 2 hot, 3 disabled, 4 disabled and hot),
// the check mark's background and the check mark (a bullet for radio items).
struct PartStates {
    int nItem, nCheckBackground, nCheck;
};

// Hot means selected or hot-lit; disabled covers grayed, disabled and inactive. Example: a plain
// item with ODS_SELECTED and ODS_GRAYED gives item 4, check background 1 and check 2. An enabled
// radio item gives check 3.
PartStates ItemPartStates(UINT nItemState, UINT nType)
{
    const bool bHot = (nItemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    const bool bDisabled = (nItemState & (ODS_GRAYED | ODS_DISABLED | ODS_INACTIVE)) != 0;
    const int nItem = bDisabled ? (bHot ? 4 : 3) : (bHot ? 2 : 1);
    const bool bRadio = (nType & MFT_RADIOCHECK) != 0;
    return PartStates{nItem, nItem >= 3 ? 1 : 2, bRadio ? (bDisabled ? 4 : 3) : (bDisabled ? 2 : 1)};
}

}  // namespace

// Fills a six-point polygon in the colour, spanning nLeft+5 to nLeft+11 across and nMiddle-2 to
// nMiddle+4 down. The old brush and pen are put back and the new ones freed.
void DrawMenuCheckMark(HDC hDC, int nLeft, int nMiddle, COLORREF clr)
{
    const POINT points[6] = {{nLeft + 5, nMiddle + 0}, {nLeft + 7, nMiddle + 2},  {nLeft + 11, nMiddle - 2},
                             {nLeft + 11, nMiddle + 0}, {nLeft + 7, nMiddle + 4}, {nLeft + 5, nMiddle + 2}};
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    HPEN hPen = ::CreatePen(PS_SOLID, 1, clr);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    ::Polygon(hDC, points, 6);
    ::SelectObject(hDC, hOldPen);
    ::SelectObject(hDC, hOldBrush);
    ::DeleteObject(hPen);
    ::DeleteObject(hBrush);
}

CKoMenu::CKoMenu()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    // When the metrics cannot be read, the font stays empty and MenuFont falls back to
    // DEFAULT_GUI_FONT.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_menuFont.m_hObject = ::CreateFontIndirectA(&metrics.lfMenuFont);
}

CKoMenu::~CKoMenu()
{
    // Detach gives up the HMENU without destroying it, so the menu handle outlives this object.
    // Theme data is closed only when a theme handle is held.
    Detach();
    if (m_pMetrics && m_pMetrics->hTheme != nullptr && m_pThemeHelper != nullptr)
        m_pThemeHelper->CloseThemeData(m_pMetrics->hTheme);
}

HRESULT CKoMenu::InitMenuTheme(HWND hOwner, CKoThemeHelperST* pThemeHelper)
{
    // Owner and helper are stored before either branch, so DrawItemSkinned and the destructor see
    // them even when this call fails.
    m_hOwner = hOwner;
    m_pThemeHelper = pThemeHelper;
    // A skin for the owner wins. The metrics are rebuilt from the skin on every call and marked
    // bSkinned, so DrawItemThemed declines them.
    if (GetSkinManager().GetMenuColours(hOwner) != nullptr) {
        // The skin's "MENU" class stands in for the visual style's.
        const SkinMenuMetrics& skin = GetSkinManager().GetMenuMetrics();
        const auto margins = [](const SkinMargins& m) { return MARGINS{m.nLeft, m.nRight, m.nTop, m.nBottom}; };
        m_pMetrics = std::make_unique<MenuMetrics>();
        MenuMetrics& m = *m_pMetrics;
        m.bSkinned = true;
        m.hOwner = hOwner;
        m.check = margins(skin.check);
        m.checkBackground = margins(skin.checkBackground);
        m.item = margins(skin.item);
        // Text margins take the background border on the left and the item border on the right,
        // plus the item's vertical margins; the accelerator gets only the vertical ones.
        m.text = MARGINS{skin.nBackgroundBorder, skin.nItemBorder, m.item.cyTopHeight, m.item.cyBottomHeight};
        m.accelerator = MARGINS{0, 0, m.item.cyTopHeight, m.item.cyBottomHeight};
        m.checkSize = SIZE{skin.nCheckWidth, skin.nCheckHeight};
        m.separatorSize = SIZE{skin.nCheckWidth, skin.nSeparatorHeight};
        // Only the check background's vertical margins. MeasureThemed adds them to the check
        // height and LayoutThemed takes them back off.
        m.nCheckBackgroundHeight = m.checkBackground.cyTopHeight + m.checkBackground.cyBottomHeight;
        return S_OK;
    }
    if (pThemeHelper == nullptr)
        return E_FAIL;
    // Skinned metrics from an earlier call are replaced, so theme values never mix with skin
    // values. With a theme already open, the existing metrics are kept and nothing is reread.
    if (!m_pMetrics || m_pMetrics->bSkinned)
        m_pMetrics = std::make_unique<MenuMetrics>();
    MenuMetrics& m = *m_pMetrics;
    if (m.hTheme != nullptr)
        return S_OK;
    m.hTheme = pThemeHelper->OpenThemeData(hOwner, L"MENU");
    // On failure m_pMetrics stays allocated with no theme handle, which DrawItemThemed treats as
    // not themed.
    if (m.hTheme == nullptr)
        return E_FAIL;
    m.hOwner = hOwner;
    pThemeHelper->GetThemeMargins(m.hTheme, kPartPopupCheck, &m.check);
    pThemeHelper->GetThemeMargins(m.hTheme, kPartPopupCheckBackground, &m.checkBackground);
    pThemeHelper->GetThemeMargins(m.hTheme, kPartPopupItem, &m.item);
    int nBorderBackground = 0, nBorderItem = 0;
    pThemeHelper->GetThemeInt(m.hTheme, kPartPopupBackground, &nBorderBackground);
    pThemeHelper->GetThemeInt(m.hTheme, kPartPopupItem, &nBorderItem);
    // Same split as in the skin branch, with the two borders read from the theme.
    m.text = MARGINS{nBorderBackground, nBorderItem, m.item.cyTopHeight, m.item.cyBottomHeight};
    m.accelerator = MARGINS{0, 0, m.item.cyTopHeight, m.item.cyBottomHeight};
    // Part sizes of the check mark and the separator; MeasureThemed adds the margins around them.
    pThemeHelper->GetThemePartSize(m.hTheme, kPartPopupCheck, &m.checkSize);
    pThemeHelper->GetThemePartSize(m.hTheme, kPartPopupSeparator, &m.separatorSize);
    m.nCheckBackgroundHeight = m.checkBackground.cyTopHeight + m.checkBackground.cyBottomHeight;
    return S_OK;
}

HGDIOBJ CKoMenu::MenuFont() const
{
    return m_menuFont.m_hObject != nullptr ? m_menuFont.m_hObject : ::GetStockObject(DEFAULT_GUI_FONT);
}

// A zero data value gives null, and dynamic_cast gives null for a CObject that is not a
// CKoMenuItem. Callers treat null as an item with no record.
CKoMenuItem* CKoMenu::ItemFromData(ULONG_PTR nData)
{
    auto* pObject = reinterpret_cast<CObject*>(nData);
    return pObject != nullptr ? dynamic_cast<CKoMenuItem*>(pObject) : nullptr;
}

// Builds one text per position, left empty for separators, unreadable items and owner-drawn items
// without a record, so vector indexes match menu positions. The match becomes the WM_MENUCHAR
// answer: the position in the low word, with MNC_EXECUTE when bUnique is set and MNC_SELECT
// otherwise. When nothing matches the answer is 0, MNC_IGNORE.
LRESULT CKoMenu::AnswerMenuChar(HMENU hMenu, UINT nChar)
{
    const int nCount = hMenu != nullptr ? ::GetMenuItemCount(hMenu) : -1;
    // Keys above 0xFF are ignored because only one byte is passed to MatchMenuMnemonic.
    if (nCount <= 0 || nChar == 0 || nChar > 0xFF)
        return 0;
    std::vector<CString> texts(static_cast<size_t>(nCount));
    int nHighlighted = -1;
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
        if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
            continue;
        if (info.fState & MFS_HILITE)
            nHighlighted = i;
        if (info.fType & MFT_OWNERDRAW) {
            if (const CKoMenuItem* pItem = ItemFromData(info.dwItemData))
                texts[static_cast<size_t>(i)] = pItem->m_strText;
        } else {
            char szText[256] = {};
            ::GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof(szText) - 1, MF_BYPOSITION);
            texts[static_cast<size_t>(i)] = szText;
        }
    }
    bool bUnique = false;
    const int nItem = MatchMenuMnemonic(texts, static_cast<unsigned char>(nChar), nHighlighted, bUnique);
    if (nItem < 0)
        return 0;
    return MAKELRESULT(static_cast<WORD>(nItem), bUnique ? MNC_EXECUTE : MNC_SELECT);
}

// Looks the item up by command ID, not by position. When that fails, the default-constructed
// ItemState is returned.
CKoMenu::ItemState CKoMenu::ReadItemState(UINT nID) const
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_FTYPE;
    ItemState state;
    if (::GetMenuItemInfoA(m_hMenu, nID, FALSE, &info)) {
        state.nState = info.fState;
        state.nType = info.fType;
    }
    return state;
}

// Fills the three sizes cached on the record for LayoutThemed. Worked width: check margins 2+2 and
// a part width of 16 give 20. Check background margins 3+3 make 26. A 60-pixel text with text
// margins 4+2 adds 66, for 92. Item margins 2+2 give 96.
void CKoMenu::MeasureThemed(CKoMenuItem& item, const ItemState& state, LPMEASUREITEMSTRUCT lpMIS)
{
    const MenuMetrics& m = *m_pMetrics;
    item.m_checkSize = SIZE{m.check.cxLeftWidth + m.check.cxRightWidth + m.checkSize.cx,
                            m.check.cyTopHeight + m.check.cyBottomHeight + m.checkSize.cy + m.nCheckBackgroundHeight};
    // A separator is as wide as the check cell and as tall as the item's vertical margins plus the
    // separator part.
    if (state.nType & MFT_SEPARATOR) {
        item.m_separatorSize = SIZE{m.item.cxLeftWidth + m.item.cxRightWidth + m.checkSize.cx,
                                    m.item.cyTopHeight + m.item.cyBottomHeight + m.separatorSize.cy};
        lpMIS->itemWidth = static_cast<UINT>(item.m_checkSize.cx);
        lpMIS->itemHeight = static_cast<UINT>(item.m_separatorSize.cy);
        return;
    }
    int nWidth = item.m_checkSize.cx + m.checkBackground.cxLeftWidth + m.checkBackground.cxRightWidth;
    item.m_textSize = SIZE{0, 0};
    if (!item.m_strText.IsEmpty()) {
        RECT extent{};
        if (m.bSkinned) {
            // The skin draws its texts in the menu font, measured on the screen.
            HDC hDC = ::GetDC(nullptr);
            HGDIOBJ hOldFont = ::SelectObject(hDC, MenuFont());
            ::DrawTextA(hDC, item.m_strText, item.m_strText.GetLength(), &extent,
                        DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
            ::SelectObject(hDC, hOldFont);
            ::ReleaseDC(nullptr, hDC);
        } else {
            // Themed text is measured on the owner's DC through the theme, matching how
            // DrawItemThemed draws it.
            HDC hDC = ::GetDC(m.hOwner);
            m_pThemeHelper->GetThemeTextExtent(m.hTheme, hDC, item.m_strText, &extent);
            ::ReleaseDC(m.hOwner, hDC);
        }
        item.m_textSize = SIZE{extent.right - extent.left + m.text.cxLeftWidth + m.text.cxRightWidth,
                               extent.bottom - extent.top + m.text.cyTopHeight + m.text.cyBottomHeight};
        nWidth += item.m_textSize.cx;
    }
    nWidth += m.item.cxLeftWidth + m.item.cxRightWidth;
    lpMIS->itemWidth = static_cast<UINT>(nWidth);
    // The row is as tall as the tallest of the cached check, text and separator heights.
    lpMIS->itemHeight = static_cast<UINT>(
        std::max({item.m_checkSize.cy, item.m_textSize.cy, item.m_separatorSize.cy}));
}

void CKoMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CKoMenuItem* pItem = ItemFromData(lpMIS->itemData);
    // Records get the part layout when HasPartLayout allows it; anything else gets the classic
    // size below.
    if (pItem != nullptr && HasPartLayout()) {
        MeasureThemed(*pItem, ReadItemState(lpMIS->itemID), lpMIS);
        return;
    }
    // Classic size: the small icon plus 4 pixels each way, or the item's bitmap plus 8 wide and 2
    // high. The text width plus 4 is added, and the height never drops below the system menu row
    // height.
    int nWidth = ::GetSystemMetrics(SM_CXSMICON) + 4;
    int nHeight = ::GetSystemMetrics(SM_CYSMICON) + 4;
    BITMAP bm{};
    if (pItem != nullptr && pItem->m_hBitmap != nullptr && ::GetObjectA(pItem->m_hBitmap, sizeof(bm), &bm)) {
        nWidth = bm.bmWidth + 8;
        nHeight = bm.bmHeight + 2;
    }
    if (pItem != nullptr && !pItem->m_strText.IsEmpty()) {
        HDC hDC = ::GetDC(nullptr);
        HGDIOBJ hOldFont = ::SelectObject(hDC, MenuFont());
        SIZE extent{};
        ::GetTextExtentPoint32A(hDC, pItem->m_strText, pItem->m_strText.GetLength(), &extent);
        ::SelectObject(hDC, hOldFont);
        ::ReleaseDC(nullptr, hDC);
        nWidth += extent.cx + 4;
    }
    lpMIS->itemWidth = static_cast<UINT>(nWidth);
    lpMIS->itemHeight = static_cast<UINT>(std::max(nHeight, ::GetSystemMetrics(SM_CYMENU)));
}

// Lays the row out left to right: the item's left margin, the check-background cell (its margins
// around the check width), then the text. The gutter covers the row up to the end of that cell.
// The separator runs from one item margin past the gutter to the right margin, and the selection
// spans the row minus the item's horizontal margins.
CKoMenu::ThemedLayout CKoMenu::LayoutThemed(const RECT& r, const CKoMenuItem& item) const
{
    const MenuMetrics& m = *m_pMetrics;
    const int nCheckWidth = item.m_checkSize.cx;
    // Removes the check-background height that MeasureThemed folded into m_checkSize.cy.
    const int nCheckHeight = item.m_checkSize.cy - m.nCheckBackgroundHeight;
    ThemedLayout layout{};
    layout.check = CentredRect(r, r.left + m.item.cxLeftWidth + m.checkBackground.cxLeftWidth, nCheckWidth, nCheckHeight);
    ShrinkByMargins(layout.check, m.check);
    const int nBackgroundWidth = m.checkBackground.cxLeftWidth + m.checkBackground.cxRightWidth + nCheckWidth;
    layout.checkBackground = CentredRect(r, r.left + m.item.cxLeftWidth, nBackgroundWidth,
                                         m.nCheckBackgroundHeight + nCheckHeight);
    ShrinkByMargins(layout.checkBackground, m.checkBackground);
    // Example: item left margin 2, check-background margins 3+3 and check width 20 give a 26-pixel
    // cell, so the gutter and the text both start 28 pixels into the row.
    layout.gutter = RECT{r.left, r.top, r.left + m.item.cxLeftWidth + nBackgroundWidth, r.bottom};
    layout.text = CentredRect(r, r.left + m.item.cxLeftWidth + nBackgroundWidth, item.m_textSize.cx, item.m_textSize.cy);
    ShrinkByMargins(layout.text, m.text);
    layout.separator = CentredRect(r, layout.gutter.right + m.item.cxLeftWidth,
                                   r.right - m.item.cxRightWidth - (layout.gutter.right + m.item.cxLeftWidth),
                                   item.m_separatorSize.cy);
    ShrinkByMargins(layout.separator, m.item);
    layout.selection = RECT{r.left + m.item.cxLeftWidth, r.top, r.right - m.item.cxRightWidth, r.bottom};
    return layout;
}

// Returns false, letting DrawItem fall back, when there is no record, helper or theme handle, or
// when the metrics come from a skin.
bool CKoMenu::DrawItemThemed(LPDRAWITEMSTRUCT lpDIS, CKoMenuItem* pItem, const ItemState& state, bool bHasIcon)
{
    if (pItem == nullptr || m_pThemeHelper == nullptr || !m_pMetrics || m_pMetrics->hTheme == nullptr ||
        m_pMetrics->bSkinned)
        return false;
    const MenuMetrics& m = *m_pMetrics;
    HDC hDC = lpDIS->hDC;
    const RECT& r = lpDIS->rcItem;
    const PartStates states = ItemPartStates(lpDIS->itemState, state.nType);
    const int nItemState = states.nItem;
    const int nBackgroundState = states.nCheckBackground;
    const int nCheckState = states.nCheck;
    const ThemedLayout layout = LayoutThemed(r, *pItem);

    // The popup background is painted under the item only when the item part could let it show
    // through.
    if (m_pThemeHelper->IsThemeBackgroundPartiallyTransparent(m.hTheme, nItemState))
        m_pThemeHelper->DrawThemeBackground(m.hTheme, nullptr, hDC, kPartPopupBackground, 0, &r, nullptr);
    m_pThemeHelper->DrawThemeBackground(m.hTheme, nullptr, hDC, kPartPopupGutter, 0, &layout.gutter, nullptr);
    if (state.nType & MFT_SEPARATOR) {
        m_pThemeHelper->DrawThemeBackground(m.hTheme, nullptr, hDC, kPartPopupSeparator, 0, &layout.separator, nullptr);
        return true;
    }
    m_pThemeHelper->DrawThemeBackground(m.hTheme, nullptr, hDC, kPartPopupItem, nItemState, &layout.selection, nullptr);
    // Checked items get the check-background cell. The check mark itself is left out when DrawItem
    // will draw an icon instead.
    if (lpDIS->itemState & ODS_CHECKED) {
        m_pThemeHelper->DrawThemeBackground(m.hTheme, nullptr, hDC, kPartPopupCheckBackground, nBackgroundState,
                                            &layout.checkBackground, nullptr);
        if (!bHasIcon)
            m_pThemeHelper->DrawThemeBackground(m.hTheme, nullptr, hDC, kPartPopupCheck, nCheckState, &layout.check,
                                                nullptr);
    }
    // The main text gets no DT_VCENTER because its rectangle is already centred on the measured
    // text height.
    DrawMenuTexts(*pItem, lpDIS->itemState, r, m.text.cxRightWidth, layout.text, DT_SINGLELINE,
                  [&](const CString& strText, RECT& rc, UINT nFormat) {
                      m_pThemeHelper->DrawThemeText(m.hTheme, hDC, kPartPopupItem, nItemState, strText,
                                                    strText.GetLength(), nFormat, 0, &rc);
                  });
    return true;
}

// Returns false unless the owner has a skin and InitMenuTheme built skinned metrics. In that case
// DrawItem draws the item in the classic layout with the skin's colours.
bool CKoMenu::DrawItemSkinned(LPDRAWITEMSTRUCT lpDIS, CKoMenuItem* pItem, const ItemState& state, bool bHasIcon)
{
    const SkinColours* pSkin = GetSkinManager().GetMenuColours(m_hOwner);
    if (pItem == nullptr || pSkin == nullptr || !m_pMetrics || !m_pMetrics->bSkinned || m_hOwner == nullptr)
        return false;
    const MenuMetrics& m = *m_pMetrics;
    HDC hDC = lpDIS->hDC;
    const RECT& r = lpDIS->rcItem;
    const PartStates states = ItemPartStates(lpDIS->itemState, state.nType);
    const ThemedLayout layout = LayoutThemed(r, *pItem);

    DrawSkinMenuPart(hDC, *pSkin, kSkinMenuBackground, 0, r);
    DrawSkinMenuPart(hDC, *pSkin, kSkinMenuGutter, 0, layout.gutter);
    if (state.nType & MFT_SEPARATOR) {
        DrawSkinMenuPart(hDC, *pSkin, kSkinMenuSeparator, 0, layout.separator);
        return true;
    }
    const bool bHot = states.nItem == 2 || states.nItem == 4;
    // When the skin has no image for the item state, hot rows fall back to a flat fill in the
    // highlight colour.
    if (!DrawSkinMenuPart(hDC, *pSkin, kSkinMenuItem, states.nItem, layout.selection) && bHot) {
        if (HBRUSH hBrush = ::CreateSolidBrush(pSkin->nHighlight)) {
            ::FillRect(hDC, &layout.selection, hBrush);
            ::DeleteObject(hBrush);
        }
    }
    // Only state 2 uses the highlight text colour; states 3 and 4, disabled whether hot or not,
    // stay gray.
    const COLORREF clrText = states.nItem == 2   ? pSkin->nHighlightText
                             : states.nItem == 1 ? pSkin->nMenuText
                                                 : pSkin->nGrayText;
    if (lpDIS->itemState & ODS_CHECKED) {
        DrawSkinMenuPart(hDC, *pSkin, kSkinMenuCheckBackground, states.nCheckBackground, layout.checkBackground);
        // Without a skin image for the check, the polygon mark is drawn at the check rectangle's
        // left edge, centred vertically, in the text colour.
        if (!bHasIcon && !DrawSkinMenuPart(hDC, *pSkin, kSkinMenuCheck, states.nCheck, layout.check))
            DrawMenuCheckMark(hDC, layout.check.left, (layout.check.top + layout.check.bottom) / 2, clrText);
    }
    ::SelectObject(hDC, MenuFont());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, clrText);
    DrawMenuTexts(*pItem, lpDIS->itemState, r, m.text.cxRightWidth, layout.text, DT_SINGLELINE | DT_VCENTER,
                  [&](const CString& strText, RECT& rc, UINT nFormat) {
                      ::DrawTextA(hDC, strText, strText.GetLength(), &rc, nFormat);
                  });
    return true;
}

namespace {

// Fills the rectangle with the skin's colour, or the system's colour of the index without a skin.
void FillMenuRect(HDC hDC, const RECT& r, const SkinColours* pSkin, uint32_t SkinColours::*pColour, int nSysColor)
{
    if (pSkin == nullptr) {
        ::FillRect(hDC, &r, ::GetSysColorBrush(nSysColor));
        return;
    }
    // A created brush is freed; the brush from GetSysColorBrush belongs to the system and is not
    // freed.
    if (HBRUSH hBrush = ::CreateSolidBrush(pSkin->*pColour)) {
        ::FillRect(hDC, &r, hBrush);
        ::DeleteObject(hBrush);
    }
}

COLORREF MenuColour(const SkinColours* pSkin, uint32_t SkinColours::*pColour, int nSysColor)
{
    return pSkin != nullptr ? pSkin->*pColour : ::GetSysColor(nSysColor);
}

// The colours the UI kit draws the owner's menus in: a skin applied to the owner window, else the
// kit's theme colour set when one is loaded; null for neither.
const SkinColours* KitMenuColours(HWND hOwner)
{
    const SkinColours* pSkin = GetSkinManager().GetMenuColours(hOwner);
    return pSkin != nullptr ? pSkin : GetOffice2007Images().GetColours();
}

}  // namespace

// Text starts 8 pixels right of the icon cell. Selected rows are filled with the highlight, and
// grayed text on them takes the menu face colour. Unselected grayed rows are drawn embossed: a
// highlight copy one pixel down and right, under gray text.
void CKoMenu::DrawItemClassic(LPDRAWITEMSTRUCT lpDIS, CKoMenuItem* pItem, const ItemState& state, const RECT& rcIcon,
                              bool bHasIcon, const SkinColours* pSkin)
{
    HDC hDC = lpDIS->hDC;
    const RECT& r = lpDIS->rcItem;
    const bool bGreyed = (lpDIS->itemState & ODS_GRAYED) != 0 || (state.nState & MFS_GRAYED) != 0;
    const CString strText = pItem != nullptr ? pItem->m_strText : CString();
    const int nTextLeft = rcIcon.right + 8;
    if (m_menuFont.m_hObject != nullptr)
        ::SelectObject(hDC, m_menuFont.m_hObject);
    ::SetBkMode(hDC, TRANSPARENT);
    COLORREF clrText = MenuColour(pSkin, &SkinColours::nMenuText, COLOR_MENUTEXT);
    if (lpDIS->itemState & ODS_SELECTED) {
        FillMenuRect(hDC, r, pSkin, &SkinColours::nHighlight, COLOR_HIGHLIGHT);
        clrText = bGreyed ? MenuColour(pSkin, &SkinColours::nMenuFace, COLOR_MENU)
                          : MenuColour(pSkin, &SkinColours::nHighlightText, COLOR_HIGHLIGHTTEXT);
        DrawTextAt(hDC, strText, nTextLeft, r, clrText);
    } else {
        FillMenuRect(hDC, r, pSkin, &SkinColours::nMenuFace, COLOR_MENU);
        if (bGreyed) {
            const RECT rcShadow{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
            DrawTextAt(hDC, strText, nTextLeft + 1, rcShadow, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            clrText = ::GetSysColor(COLOR_GRAYTEXT);
            DrawTextAt(hDC, strText, nTextLeft, r, clrText);
        } else {
            // A checked item with an icon gets a sunken frame around the icon instead of a check
            // mark: shadow on the top and left, highlight on the right and bottom.
            if ((lpDIS->itemState & ODS_CHECKED) && bHasIcon) {
                HPEN hShadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
                HPEN hLight = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
                HGDIOBJ hOld = ::SelectObject(hDC, hShadow);
                ::MoveToEx(hDC, rcIcon.left, rcIcon.bottom - 1, nullptr);
                ::LineTo(hDC, rcIcon.left, rcIcon.top);
                ::LineTo(hDC, rcIcon.right - 1, rcIcon.top);
                ::SelectObject(hDC, hLight);
                ::LineTo(hDC, rcIcon.right - 1, rcIcon.bottom - 1);
                ::LineTo(hDC, rcIcon.left, rcIcon.bottom - 1);
                ::SelectObject(hDC, hOld);
                ::DeleteObject(hShadow);
                ::DeleteObject(hLight);
            }
            DrawTextAt(hDC, strText, nTextLeft, r, clrText);
        }
    }
    // The check mark uses the final text colour, so it matches grayed or highlighted text.
    if ((lpDIS->itemState & ODS_CHECKED) && !bHasIcon)
        DrawMenuCheckMark(hDC, rcIcon.left, (rcIcon.top + rcIcon.bottom) / 2, clrText);
}

void CKoMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC hDC = lpDIS->hDC;
    // SaveDC and RestoreDC undo the font, colours and modes that any of the drawers leaves behind.
    const int nSaved = ::SaveDC(hDC);
    CKoMenuItem* pItem = ItemFromData(lpDIS->itemData);
    HICON hIcon = pItem != nullptr ? pItem->m_hIcon : nullptr;
    const SIZE iconSize = IconSize(hIcon);
    const int nMiddle = (lpDIS->rcItem.top + lpDIS->rcItem.bottom) / 2;
    // The icon cell sits at the item's left edge, centred vertically with a spare pixel. A
    // 16-pixel icon in a row from 0 to 24 gives {0,3,17,20}, which shrinks to {1,4,16,19} for
    // drawing.
    RECT rcIcon{lpDIS->rcItem.left, nMiddle - iconSize.cy / 2 - 1, lpDIS->rcItem.left + iconSize.cx + 1,
                nMiddle - iconSize.cy / 2 + iconSize.cy};
    const ItemState state = ReadItemState(lpDIS->itemID);
    const bool bHasIcon = hIcon != nullptr;
    // The UI kit draws the items before any visual style when it has colours for them: with the
    // skin's class when the skin laid them out, else in the classic layout.
    const SkinColours* pKitColours = KitMenuColours(m_hOwner);
    // The skinned drawer goes first. If it declines and the kit has colours, the classic layout is
    // used in those colours. Otherwise the visual style is tried, and the classic layout in system
    // colours is used only if that also declines.
    if (!DrawItemSkinned(lpDIS, pItem, state, bHasIcon) &&
        (pKitColours != nullptr || !DrawItemThemed(lpDIS, pItem, state, bHasIcon)))
        DrawItemClassic(lpDIS, pItem, state, rcIcon, bHasIcon, pKitColours);
    // The icon is drawn after the item on every path, so it covers the check area.
    if (bHasIcon) {
        ::InflateRect(&rcIcon, -1, -1);
        const int nWidth = rcIcon.right - rcIcon.left, nHeight = rcIcon.bottom - rcIcon.top;
        const auto lParam = reinterpret_cast<LPARAM>(hIcon);
        // Grayed icons are drawn in the disabled style. Checked ones get a dithered copy one pixel
        // down and right beneath the normal icon.
        if ((lpDIS->itemState & ODS_GRAYED) || (state.nState & MFS_GRAYED)) {
            ::DrawStateA(hDC, nullptr, nullptr, lParam, 0, rcIcon.left, rcIcon.top, nWidth, nHeight, DST_ICON | DSS_DISABLED);
        } else {
            if (lpDIS->itemState & ODS_CHECKED)
                ::DrawStateA(hDC, nullptr, nullptr, lParam, 0, rcIcon.left + 1, rcIcon.top + 1, nWidth, nHeight,
                             DST_ICON | DSS_UNION);
            ::DrawStateA(hDC, nullptr, nullptr, lParam, 0, rcIcon.left, rcIcon.top, nWidth, nHeight, DST_ICON | DSS_NORMAL);
        }
    }
    ::RestoreDC(hDC, nSaved);
}
