// Menus built from item trees, the search of a built menu, the icon strip, the classic drawing of
// an owner-drawn item in the system's colours, the layout a skin's menu class draws, and the
// skin's border on a control window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "controls/KoMenu.h"
#include "controls/KoMenuManager.h"
#include "platform/classlib/wnd.h"
#include "platform/skin/SkinKit.h"
#include "platform/skin/SkinKit_win.h"
#include "platform/skin/ThemeImages.h"
#include "tests/support/ProbeSurface_win.h"

namespace {

CKoMenuItem* NewItem(const char* pszText, int nID, int nIconID = -1, int nChecked = 0, int nEnabled = 1)
{
    auto* pItem = new CKoMenuItem;
    pItem->m_strText = pszText;
    pItem->m_nID = nID;
    pItem->m_nIconID = nIconID;
    pItem->m_nChecked = nChecked;
    pItem->m_nEnabled = nEnabled;
    return pItem;
}

// A 24-bit bitmap file of the width and 16 rows, or other bytes when bValid is false.
std::filesystem::path WriteStrip(const char* pszName, int nWidth, bool bValid = true)
{
    const auto path = std::filesystem::temp_directory_path() / pszName;
    const uint32_t nRow = static_cast<uint32_t>((nWidth * 3 + 3) & ~3);
    const uint32_t nPixels = nRow * 16;
    std::vector<uint8_t> data(54 + nPixels, 0x80);
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    data[0] = bValid ? 'B' : 'X';
    data[1] = 'M';
    put32(2, static_cast<uint32_t>(data.size()));
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(nWidth));
    put32(22, 16);
    data[26] = 1;
    data[27] = 0;
    data[28] = 24;
    data[29] = 0;
    put32(30, 0);
    put32(34, nPixels);
    for (size_t at = 38; at < 54; ++at)
        data[at] = 0;
    FILE* pFile = std::fopen(path.string().c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), pFile);
    std::fclose(pFile);
    return path;
}

class MenuBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // File { New 2, ---, Recent { Deep 9 (checked) } }, Help 5 (greyed)
        CKoMenuItem* pFile = NewItem("File", 1);
        pFile->m_SubItems.AddTail(NewItem("New\tCtrl+N", 2, 0));
        pFile->m_SubItems.AddTail(NewItem("---", 3));
        CKoMenuItem* pRecent = NewItem("Recent", 4);
        pRecent->m_SubItems.AddTail(NewItem("Deep", 9, -1, 1));
        pFile->m_SubItems.AddTail(pRecent);
        manager.m_Items.AddTail(pFile);
        manager.m_Items.AddTail(NewItem("Help", 5, -1, 0, 0));
        ASSERT_TRUE(menu.CreateMenu());
    }
    void TearDown() override { ::DestroyMenu(menu.Detach()); }

    CKoMenuManager manager;
    CKoMenu menu;
};

TEST_F(MenuBuildTest, CommandsAreFoundAtAnyDepthWithTheirStates)
{
    AppendMenuItems(manager.m_Items, menu, manager.m_CreatedMenus, false, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(manager.m_CreatedMenus.GetCount(), 2);
    struct Case {
        UINT nID;
        const char* pszText;
        int nChecked, nEnabled;
    } const cases[] = {{9, "Deep", 1, 1}, {5, "Help", 0, 0}, {2, "New\tCtrl+N", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CKoMenuItem found;
        ASSERT_TRUE(FindMenuItemByID(c.nID, menu, found));
        EXPECT_EQ(found.m_nID, static_cast<int>(c.nID));
        EXPECT_STREQ(found.m_strText, c.pszText);
        EXPECT_EQ(found.m_nChecked != 0, c.nChecked != 0);
        EXPECT_EQ(found.m_nEnabled, c.nEnabled);
        EXPECT_EQ(found.m_nIconID, -1);  // plain items carry no icon
    }
    CKoMenuItem missing;
    EXPECT_FALSE(FindMenuItemByID(77, menu, missing));
    EXPECT_FALSE(FindMenuItemByID(9, nullptr, missing));
}

TEST_F(MenuBuildTest, WithIconsOnlyItemsBelowTheTopLevelAreOwnerDrawn)
{
    const auto strip = WriteStrip("kv_menu_strip.bmp", 64);
    manager.m_nUseIcons = 1;
    ASSERT_TRUE(LoadIconBitmap(strip.string().c_str(), manager));
    EXPECT_EQ(ImageList_GetImageCount(manager.m_hIcons), 4);
    AppendMenuItems(manager.m_Items, menu, manager.m_CreatedMenus, true, manager.m_hIcons, nullptr, nullptr, true);

    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ASSERT_TRUE(::GetMenuItemInfoA(menu, 0, TRUE, &info));
    EXPECT_EQ(info.fType & MFT_OWNERDRAW, 0u);  // the bar's titles stay text

    CKoMenuItem found;
    ASSERT_TRUE(FindMenuItemByID(2, menu, found));
    EXPECT_STREQ(found.m_strText, "New\tCtrl+N");  // read from the item's record
    EXPECT_EQ(found.m_nIconID, 0);
    auto* pNew = static_cast<CKoMenuItem*>(static_cast<CKoMenuItem*>(manager.m_Items.GetHead())->m_SubItems.GetHead());
    EXPECT_NE(pNew->m_hIcon, nullptr);
    CKoMenuItem deep;
    ASSERT_TRUE(FindMenuItemByID(9, menu, deep));
    EXPECT_EQ(deep.m_nIconID, -1);  // owner-drawn without an icon
    std::filesystem::remove(strip);
}

// The system matches no mnemonic of an owner-drawn item (it holds no text): the owner's answer to
// WM_MENUCHAR finds it in the item's record.
TEST_F(MenuBuildTest, ATypedMnemonicChoosesAnOwnerDrawnItem)
{
    CKoMenuItem* pFile = static_cast<CKoMenuItem*>(manager.m_Items.GetHead());
    pFile->m_SubItems.AddTail(NewItem("&Open", 6, 1));
    pFile->m_SubItems.AddTail(NewItem("&Print", 7, 2));
    pFile->m_SubItems.AddTail(NewItem("&Preview", 8, 3));
    const auto strip = WriteStrip("kv_menu_mnemonic.bmp", 64);
    manager.m_nUseIcons = 1;
    ASSERT_TRUE(LoadIconBitmap(strip.string().c_str(), manager));
    AppendMenuItems(manager.m_Items, menu, manager.m_CreatedMenus, true, manager.m_hIcons, nullptr, nullptr, true);
    HMENU hFile = ::GetSubMenu(menu, 0);
    ASSERT_NE(hFile, nullptr);
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ASSERT_TRUE(::GetMenuItemInfoA(hFile, 3, TRUE, &info));
    ASSERT_NE(info.fType & MFT_OWNERDRAW, 0u);

    // New, ---, Recent, Open, Print, Preview
    EXPECT_EQ(CKoMenu::AnswerMenuChar(hFile, 'o'), MAKELRESULT(3, MNC_EXECUTE));
    EXPECT_EQ(CKoMenu::AnswerMenuChar(hFile, 'O'), MAKELRESULT(3, MNC_EXECUTE));
    EXPECT_EQ(CKoMenu::AnswerMenuChar(hFile, 'p'), MAKELRESULT(4, MNC_SELECT));  // two items share P
    EXPECT_EQ(CKoMenu::AnswerMenuChar(hFile, 'z'), 0);
    EXPECT_EQ(CKoMenu::AnswerMenuChar(nullptr, 'o'), 0);
    std::filesystem::remove(strip);
}

TEST(MenuIconStripTest, OnlyBitmapFilesLoad)
{
    CKoMenuManager manager;
    const auto notBitmap = WriteStrip("kv_menu_not_bitmap.bmp", 32, false);
    EXPECT_FALSE(LoadIconBitmap(notBitmap.string().c_str(), manager));
    EXPECT_FALSE(LoadIconBitmap((std::filesystem::temp_directory_path() / "kv_no_such.bmp").string().c_str(), manager));
    EXPECT_EQ(manager.m_hIcons, nullptr);
    std::filesystem::remove(notBitmap);
}

TEST(MenuBarTest, IsBuiltOnce)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                               nullptr));
    CKoMenuManager manager;
    manager.m_Items.AddTail(NewItem("Only", 3));
    CKoMenu menu;
    ASSERT_TRUE(manager.BuildMenuBar(&frame, &menu, frame, nullptr, ""));
    EXPECT_EQ(::GetMenu(frame), menu.GetSafeHmenu());
    manager.m_Items.AddTail(NewItem("Later", 4));
    EXPECT_TRUE(manager.BuildMenuBar(&frame, &menu, frame, nullptr, ""));
    EXPECT_EQ(::GetMenuItemCount(menu), 1);  // the second call changed nothing
    EXPECT_FALSE(CKoMenuManager().BuildMenuBar(nullptr, &menu, nullptr, nullptr, ""));
    ::SetMenu(frame, nullptr);
    ::DestroyMenu(menu.Detach());
}

TEST(OwnerDrawnMenuTest, ClassicCheckedItemWithoutIconShowsTheCheckMark)
{
    const int nWidth = 120, nHeight = 20;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);

    CKoMenuItem item;
    item.m_strText = "Checked";
    DRAWITEMSTRUCT dis{};
    dis.itemState = ODS_CHECKED;
    dis.CtlType = ODT_MENU;
    dis.hDC = hDC;
    dis.rcItem = RECT{0, 0, nWidth, nHeight};
    dis.itemData = reinterpret_cast<ULONG_PTR>(static_cast<CObject*>(&item));
    CKoMenu menu;
    menu.DrawItem(&dis);

    // The icon's place is centred on the item's middle; the mark's inside lies at x 7 just
    // below that middle.
    const int nIconHeight = ::GetSystemMetrics(SM_CYSMICON);
    const int nTop = nHeight / 2 - nIconHeight / 2 - 1;
    const int nMiddle = (nTop + nTop + nIconHeight + 1) / 2;
    EXPECT_EQ(::GetPixel(hDC, 7, nMiddle + 3), ::GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(::GetPixel(hDC, 2, nMiddle - 6), ::GetSysColor(COLOR_MENU));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

// A skin applied to the menu's owner window, for one test.
class SkinnedOwner {
public:
    SkinnedOwner()
    {
        std::FILE* pFile = std::fopen(m_path.string().c_str(), "wb");
        EXPECT_NE(pFile, nullptr);
        std::fputs("[Default]\nMenuFace=10,20,30\nMenuText=40,50,60\nHighlight=70,80,90\nHighlightText=1,2,3\n"
                   "GrayText=100,110,120\n",
                   pFile);
        std::fclose(pFile);
        CSkinManager& skins = GetSkinManager();
        EXPECT_TRUE(skins.LoadSkin(m_path.string(), ""));
        skins.SetOption(kSkinOptionMenus, true);
        skins.SetApplyOptions(0xF);
        EXPECT_TRUE(skins.ApplyWindow(Owner()));
    }
    ~SkinnedOwner()
    {
        CSkinManager& skins = GetSkinManager();
        skins.LoadSkin("", "");  // no skin for the tests after this one
        skins.SetOption(kSkinOptionMenus, false);
        skins.SetApplyOptions(0);
        std::filesystem::remove(m_path);
    }
    // Any handle: the skin knows windows by their handles.
    HWND Owner() { return reinterpret_cast<HWND>(&m_nOwner); }

private:
    std::filesystem::path m_path = std::filesystem::temp_directory_path() / "kv_menu_skin.skn";
    int m_nOwner = 0;
};

// An owner without the skin draws in the classic layout; the skinned owner's items are laid out
// by the skin's "MENU" class: the face behind the whole item, the highlight inside the item's
// margins, the check mark in the text colour of the state (the greyed-text colour for a greyed
// selected item), the accelerator right-aligned before the text's right margin.
TEST(OwnerDrawnMenuTest, ASkinnedOwnersItemsAreLaidOutByTheSkinsMenuClass)
{
    SkinnedOwner skinned;
    const SkinMenuMetrics& metrics = GetSkinManager().GetMenuMetrics();
    const int nWidth = 200, nHeight = 22;
    CKoMenuItem item;
    item.m_strText = "Open\tCtrl+O";
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.rcItem = RECT{0, 0, nWidth, nHeight};
    dis.itemData = reinterpret_cast<ULONG_PTR>(static_cast<CObject*>(&item));

    CKoMenu menu;
    EXPECT_EQ(menu.InitMenuTheme(skinned.Owner(), nullptr), S_OK);  // no visual style needed
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemData = dis.itemData;
    menu.MeasureItem(&mis);
    const int nCheckWidth = metrics.check.nLeft + metrics.check.nRight + metrics.nCheckWidth;
    const int nGutter = metrics.item.nLeft + metrics.checkBackground.nLeft + metrics.checkBackground.nRight + nCheckWidth;
    EXPECT_EQ(static_cast<int>(mis.itemHeight), metrics.check.nTop + metrics.check.nBottom + metrics.nCheckHeight +
                                                    metrics.checkBackground.nTop + metrics.checkBackground.nBottom);
    EXPECT_GT(static_cast<int>(mis.itemWidth), nGutter + metrics.nBackgroundBorder + metrics.nItemBorder + 40);

    const COLORREF face = RGB(10, 20, 30), highlight = RGB(70, 80, 90);
    const struct {
        UINT nState;
        COLORREF behind;  // inside the item's margins
        COLORREF mark;    // the check mark's colour
    } cases[] = {
        {ODS_CHECKED, face, RGB(40, 50, 60)},
        {ODS_CHECKED | ODS_SELECTED, highlight, RGB(1, 2, 3)},
        {ODS_CHECKED | ODS_SELECTED | ODS_GRAYED, highlight, RGB(100, 110, 120)},
        {ODS_CHECKED | ODS_GRAYED, face, RGB(100, 110, 120)},
    };
    const int nMarkLeft = metrics.item.nLeft + metrics.checkBackground.nLeft + metrics.check.nLeft;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        CProbeSurface surface(nWidth, nHeight, RGB(255, 255, 255));
        dis.hDC = surface.DC()->m_hDC;
        dis.itemState = c.nState;
        menu.DrawItem(&dis);
        EXPECT_EQ(surface.At(0, 1), face);  // left of the item's margin: the menu's background
        EXPECT_EQ(surface.At(nWidth - 1, 1), face);
        EXPECT_EQ(surface.At(nWidth - metrics.item.nRight - 1, 1), c.behind);
        // Inside the check mark's background, whose frame lies on the rows left out.
        EXPECT_GT(surface.Count(CRect(nMarkLeft + 5, 3, nMarkLeft + 12, nHeight - 3), c.mark), 0);
        // The accelerator ends where the text's right margin begins; the main text starts after
        // the check mark's background.
        const auto drawn = [&](int nLeft, int nRight) {
            return surface.Count(CRect(nLeft, 2, nRight, nHeight - 2), c.behind) < (nRight - nLeft) * (nHeight - 4);
        };
        EXPECT_TRUE(drawn(nWidth - metrics.nItemBorder - 30, nWidth - metrics.nItemBorder));
        EXPECT_FALSE(drawn(nWidth - metrics.nItemBorder, nWidth - metrics.item.nRight));
        EXPECT_TRUE(drawn(nGutter + metrics.nBackgroundBorder, nGutter + metrics.nBackgroundBorder + 20));
        EXPECT_FALSE(drawn(nWidth / 2 - 10, nWidth / 2 + 10));  // between the text and the accelerator
    }

    // A separator: measured by the separator's height, drawn as a line in the greyed-text colour.
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenuA(hPopup, MF_OWNERDRAW | MF_SEPARATOR, 7, reinterpret_cast<LPCSTR>(dis.itemData));
    menu.Attach(hPopup);
    mis.itemID = 7;
    menu.MeasureItem(&mis);
    EXPECT_EQ(static_cast<int>(mis.itemHeight), metrics.nSeparatorHeight);
    CProbeSurface surface(nWidth, metrics.nSeparatorHeight, RGB(255, 255, 255));
    dis.hDC = surface.DC()->m_hDC;
    dis.itemID = 7;
    dis.itemState = 0;
    dis.rcItem = RECT{0, 0, nWidth, metrics.nSeparatorHeight};
    menu.DrawItem(&dis);
    EXPECT_EQ(surface.At(nWidth / 2, metrics.nSeparatorHeight / 2), RGB(100, 110, 120));
    EXPECT_EQ(surface.Count(CRect(0, 0, nWidth, metrics.nSeparatorHeight), RGB(40, 50, 60)), 0);  // no text
    ::DestroyMenu(menu.Detach());

    // Without the skin on its owner a menu draws in the classic layout and system colours.
    CKoMenu plain;
    plain.InitMenuTheme(nullptr, nullptr);
    CProbeSurface classic(nWidth, nHeight, RGB(255, 255, 255));
    dis.hDC = classic.DC()->m_hDC;
    dis.itemID = 0;
    dis.rcItem = RECT{0, 0, nWidth, nHeight};
    dis.itemState = ODS_SELECTED;
    plain.DrawItem(&dis);
    EXPECT_EQ(classic.At(nWidth - 1, 1), ::GetSysColor(COLOR_HIGHLIGHT));
}

// Objects give their control window the current skin: a skinned window's border is drawn in the
// skin's highlight colour, and the kit forgets the window when it is destroyed.
TEST(SkinnedControlTest, AControlWindowTakesTheSkinsBorder)
{
    SkinnedOwner skinned;
    CSkinManager& skins = GetSkinManager();
    skins.SetOption(kSkinOptionColours, true);
    HWND hControl = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "text", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 120, 30, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(hControl, nullptr);
    const auto borderPixel = [&] {
        ::RedrawWindow(hControl, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC hDC = ::GetWindowDC(hControl);
        const COLORREF clr = ::GetPixel(hDC, 0, 15);
        ::ReleaseDC(hControl, hDC);
        return clr;
    };
    const COLORREF before = borderPixel();
    EXPECT_NE(before, RGB(70, 80, 90));
    ASSERT_TRUE(ApplySkinToWindow(skins, hControl));
    EXPECT_TRUE(skins.IsWindowSkinned(hControl));
    EXPECT_EQ(borderPixel(), RGB(70, 80, 90));
    ::DestroyWindow(hControl);
    EXPECT_FALSE(skins.IsWindowSkinned(hControl));
    skins.SetOption(kSkinOptionColours, false);
    EXPECT_FALSE(ApplySkinToWindow(skins, nullptr));
}

}  // namespace

TEST(OwnerDrawnMenuTest, WithoutASkinTheItemsTakeTheThemesColourSet)
{
    COffice2007Images& images = GetOffice2007Images();
    // Every theme index names a resource of the program that holds a colour set.
    for (int nIndex = -1; nIndex <= 6; ++nIndex)
        EXPECT_TRUE(images.SetHandle(ThemeResourceName(nIndex))) << nIndex;
    EXPECT_FALSE(images.SetHandle("NO_SUCH_INI"));
    EXPECT_EQ(images.GetColours(), nullptr);

    const int nWidth = 120, nHeight = 20;
    CKoMenuItem item;
    item.m_strText = "Item";
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.rcItem = RECT{0, 0, nWidth, nHeight};
    dis.itemData = reinterpret_cast<ULONG_PTR>(static_cast<CObject*>(&item));
    // The face and the highlight of an item drawn in the Aqua set and in the Black set.
    COLORREF faces[2] = {}, highlights[2] = {};
    for (int nIndex = 0; nIndex < 2; ++nIndex) {
        ASSERT_TRUE(images.SetHandle(ThemeResourceName(nIndex)));
        for (const UINT nState : {0u, static_cast<UINT>(ODS_SELECTED)}) {
            CProbeSurface surface(nWidth, nHeight, RGB(1, 2, 3));
            dis.hDC = surface.DC()->m_hDC;
            dis.itemState = nState;
            CKoMenu menu;
            menu.DrawItem(&dis);
            const COLORREF expected = nState == 0 ? images.GetColours()->nMenuFace : images.GetColours()->nHighlight;
            EXPECT_EQ(surface.At(nWidth - 2, 1), expected) << nIndex << " " << nState;
            (nState == 0 ? faces : highlights)[nIndex] = surface.At(nWidth - 2, 1);
        }
    }
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(highlights[0], highlights[1]);
    images.LoadText("", "");  // no theme colours for the tests after this one
}
