// The ComboBox object's control on a host of the test: made from the object's settings and filled
// from its item list; its rows, data strings and current row go back into the item list when it
// is released, with its ID; its drop-down shows the lines to display each time it opens and keeps
// that height when the combo moves; a replaced row keeps its place, data and being current; the
// user's selection and keys run "On Select" and "On Key" from the messages the combo posts itself,
// the edit part's keys once for the last key, with `this` placed last.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/ComboBoxObject.h"
#include "objects/KoComboBox_win.h"
#include "platform/classlib/wnd.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/TestObjectHost.h"

namespace {

class CHostWindow : public CTestHostWindow {
public:
    // A ComboBox of the page at (10, 10, 160, 30) holding the texts, each with its text in capitals
    // as its data string.
    std::unique_ptr<CKivoraComboBoxObject> Combo(const char* pszName, std::initializer_list<const char*> texts)
    {
        auto pCombo = std::make_unique<CKivoraComboBoxObject>();
        pCombo->m_strObjectName = pszName;
        pCombo->m_rect = CRect(10, 10, 160, 30);
        pCombo->m_nReadOrder = 0;
        for (const char* pszText : texts) {
            CString strData(pszText);
            strData.MakeUpper();
            pCombo->m_ItemList.AddItem(pszText, strData.GetString(), 0, false);
        }
        pCombo->SetContainer(&m_page);
        return pCombo;
    }
};

std::string RowText(const CKoComboBox& control, int nRow)
{
    CString strText;
    return control.GetRowText(nRow, strText) ? strText.GetString() : "(none)";
}

std::string RowData(const CKoComboBox& control, int nRow)
{
    const CString* pData = control.GetRowData(nRow);
    return pData != nullptr ? pData->GetString() : "(none)";
}

std::string Items(const CListBoxList& items)
{
    std::string strItems;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const auto* pItem = static_cast<const CListBoxItem*>(items.GetNext(pos));
        strItems += std::string(pItem->m_strItemText.GetString()) + "=" + pItem->m_strItemData.GetString() +
                    (pItem->m_nSelected ? "*" : "") + " ";
    }
    return strItems;
}

TEST(ComboBoxControls, TheControlTakesTheSettingsAndTheItems)
{
    const struct {
        int nComboStyle, nSort, nEnabled, nReadOrder, nSelected;
        DWORD dwStyle, dwExStyle;
        int nCurrent;
        const char* pszRows;
    } cases[] = {
        // A drop-down list without a selected item shows its first row.
        {0, 0, 1, 0, 0, 0x40200443, 0, 0, "b,a,c"},
        // An editable drop-down shows none; sorting orders the rows; the last selected item is current.
        {1, 1, 1, 0, 0, 0x40200542, 0, -1, "a,b,c"},
        {2, 0, 0, 1, 2, 0x48200443, 0x2000, 1, "b,a,c"},
        {1, 1, 1, 0, 23, 0x40200542, 0, 2, "a,b,c"},
    };
    for (const auto& c : cases) {
        CHostWindow host;
        auto pCombo = host.Combo("Combo", {"b", "a", "c"});
        pCombo->m_nComboStyle = c.nComboStyle;
        pCombo->m_nSort = c.nSort;
        pCombo->m_nEnabled = c.nEnabled;
        pCombo->m_nReadOrder = c.nReadOrder;
        for (int nItem = c.nSelected; nItem > 0; nItem /= 10)
            pCombo->m_ItemList.SelectItem(nItem % 10);
        EXPECT_EQ(pCombo->GetControlStyle(), c.dwStyle) << c.nComboStyle;
        EXPECT_EQ(pCombo->GetControlExStyle(), c.dwExStyle) << c.nComboStyle;
        pCombo->Draw(&host, nullptr, nullptr, 0);
        CKoComboBox* pControl = pCombo->GetControl();
        ASSERT_NE(pControl, nullptr);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(pControl->GetSafeHwnd(), GWL_STYLE)) & 0x0FFF,
                  c.dwStyle & 0x0FFF);
        EXPECT_EQ(pControl->GetControlID(), 5000);
        const CRect rect = pControl->GetRectInParent();
        EXPECT_EQ(rect.TopLeft(), CPoint(10, 10));
        EXPECT_EQ(rect.Width(), 150);
        ASSERT_EQ(pControl->GetCount(), 3);
        EXPECT_EQ(RowText(*pControl, 0) + "," + RowText(*pControl, 1) + "," + RowText(*pControl, 2), c.pszRows);
        EXPECT_EQ(RowData(*pControl, 1), c.nSort ? "B" : "A");
        EXPECT_EQ(pControl->GetCurSel(), c.nCurrent) << c.nComboStyle << " " << c.nSelected;
    }
}

TEST(ComboBoxControls, ReleasingKeepsTheRowsAndGivesTheIDBack)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo", {"one", "two"});
    pCombo->Draw(&host, nullptr, nullptr, 0);
    CKoComboBox* pControl = pCombo->GetControl();
    ASSERT_NE(pControl, nullptr);
    const int nRow = pControl->AddRow("three");
    ASSERT_EQ(nRow, 2);
    EXPECT_EQ(RowData(*pControl, 2), "(none)");
    ASSERT_TRUE(pControl->SetRowData(0, "first"));
    ASSERT_TRUE(pControl->SetCurSel(1));
    EXPECT_FALSE(pControl->SetRowData(3, "nowhere"));
    pCombo->ReleaseWindow();
    EXPECT_EQ(pCombo->GetControl(), nullptr);
    EXPECT_EQ(Items(pCombo->m_ItemList), "one=first two=TWO* three= ");
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
    host.m_player.m_pool.ReleaseID(5000);

    // The next control shows the same rows at the same current row.
    pCombo->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pCombo->GetControl(), nullptr);
    EXPECT_EQ(pCombo->GetControl()->GetCurSel(), 1);
    EXPECT_EQ(RowData(*pCombo->GetControl(), 2), "");
}

TEST(ComboBoxControls, AFullPoolMakesNoControlUntilAnIDIsFree)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo", {"one"});
    std::vector<int> ids;
    for (int n = 0; n < 3; ++n)
        ids.push_back(host.m_player.m_pool.AllocateID());
    pCombo->Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(pCombo->GetControl(), nullptr);
    EXPECT_EQ(Items(pCombo->m_ItemList), "one=ONE ");
    host.m_player.m_pool.ReleaseID(ids[1]);
    pCombo->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pCombo->GetControl(), nullptr);
    EXPECT_EQ(pCombo->GetControl()->GetControlID(), ids[1]);
}

TEST(ComboBoxControls, TheDropDownShowsTheLinesToDisplay)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo", {"one", "two", "three"});
    pCombo->Draw(&host, nullptr, nullptr, 0);
    CKoComboBox* pControl = pCombo->GetControl();
    ASSERT_NE(pControl, nullptr);
    const int nRow = pControl->GetItemHeight(0);
    ASSERT_GT(nRow, 0);
    const auto droppedHeight = [pControl]() {
        RECT rect{};
        pControl->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return static_cast<int>(rect.bottom - rect.top);
    };
    const int nFour = droppedHeight();
    // Opening the list sizes it again from the setting, each line one row taller.
    for (const int nLines : {0, 8}) {
        pCombo->m_nLinesToDisplay = nLines;
        host.SendMessage(WM_COMMAND, MAKEWPARAM(pControl->GetControlID(), CBN_DROPDOWN),
                         reinterpret_cast<LPARAM>(pControl->GetSafeHwnd()));
        EXPECT_EQ(droppedHeight(), nFour + (nLines - 4) * nRow) << nLines;
    }
    // A move keeps the height of the drop-down.
    pCombo->m_rect.OffsetRect(5, 5);
    pCombo->PlaceControl();
    EXPECT_EQ(pControl->GetRectInParent().TopLeft(), CPoint(15, 15));
    EXPECT_EQ(droppedHeight(), nFour + 4 * nRow);
}

TEST(ComboBoxControls, AReplacedRowKeepsItsPlaceDataAndBeingCurrent)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo", {"one", "two", "three"});
    pCombo->m_nSort = 1;  // an inserted row is not sorted: the replacement stays at its place
    pCombo->Draw(&host, nullptr, nullptr, 0);
    CKoComboBox* pControl = pCombo->GetControl();
    ASSERT_NE(pControl, nullptr);
    ASSERT_EQ(RowText(*pControl, 1), "three");
    ASSERT_TRUE(pControl->SetCurSel(1));
    ASSERT_TRUE(pControl->ReplaceRowText(1, "zero"));
    EXPECT_EQ(pControl->GetCount(), 3);
    EXPECT_EQ(RowText(*pControl, 1), "zero");
    EXPECT_EQ(RowData(*pControl, 1), "THREE");
    EXPECT_EQ(pControl->GetCurSel(), 1);
    EXPECT_FALSE(pControl->ReplaceRowText(3, "none"));
    EXPECT_EQ(pControl->GetCount(), 3);
}

TEST(ComboBoxControls, TheUsersSelectionRunsOnSelectAfterTheComboTookIt)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo", {"one", "two", "three"});
    pCombo->Draw(&host, nullptr, nullptr, 0);
    CKoComboBox* pControl = pCombo->GetControl();
    ASSERT_NE(pControl, nullptr);
    PumpMessages();  // the messages the combo posted itself
    host.m_player.events.clear();
    pControl->SetCurSel(2);
    host.SendMessage(WM_COMMAND, MAKEWPARAM(pControl->GetControlID(), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(pControl->GetSafeHwnd()));
    EXPECT_TRUE(host.m_player.events.empty());
    PumpMessages();
    EXPECT_EQ(host.m_player.events,
              std::vector<std::string>{"Page -> Combo -> On Select | local e_Selection=3;local this=\"Combo\""});
}

TEST(ComboBoxControls, KeysRunOnKeyWithThisLastAndTabMovesOn)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo \"x\"\nhacked = true --", {"one", "two"});
    pCombo->Draw(&host, nullptr, nullptr, 0);
    CKoComboBox* pControl = pCombo->GetControl();
    ASSERT_NE(pControl, nullptr);
    PumpMessages();
    const std::string strThis = ";local this=\"Combo \\\"x\\\"\\nhacked = true --\"";
    const struct {
        WPARAM key;
        std::vector<bool> tabs;
    } cases[] = {{VK_DOWN, {}}, {VK_TAB, {true}}};
    for (const auto& c : cases) {
        host.m_player.events.clear();
        host.m_player.tabs.clear();
        pControl->SendMessage(WM_KEYDOWN, c.key, 1);
        PumpMessages();
        ASSERT_FALSE(host.m_player.events.empty()) << c.key;
        EXPECT_EQ(host.m_player.events.front(),
                  "Page -> Combo \"x\"\nhacked = true -- -> On Key | local e_Key=" + std::to_string(c.key) +
                      ";local e_Modifiers = {};e_Modifiers.ctrl=false;e_Modifiers.alt=false;"
                      "e_Modifiers.shift=false" + strThis);
        EXPECT_EQ(host.m_player.tabs, c.tabs);
    }
}

TEST(ComboBoxControls, TheEditPartReportsTheLastKeyOnceAndDropsTab)
{
    CHostWindow host;
    auto pCombo = host.Combo("Combo", {"one", "two"});
    pCombo->m_nComboStyle = 1;
    pCombo->Draw(&host, nullptr, nullptr, 0);
    CKoComboBox* pControl = pCombo->GetControl();
    ASSERT_NE(pControl, nullptr);
    // The edit part asks for its colours when it paints: the combo attaches it then, and answers
    // with its own brush.
    const HWND hEdit = ::FindWindowExA(pControl->GetSafeHwnd(), nullptr, "Edit", nullptr);
    ASSERT_NE(hEdit, nullptr);
    const HDC hDC = ::GetDC(hEdit);
    const LRESULT hBrush = pControl->SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hDC),
                                                 reinterpret_cast<LPARAM>(hEdit));
    ::ReleaseDC(hEdit, hDC);
    EXPECT_NE(hBrush, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit) != nullptr, true);
    PumpMessages();
    host.m_player.events.clear();
    ::SendMessageA(hEdit, WM_KEYDOWN, 'A', 1);
    ::SendMessageA(hEdit, WM_KEYDOWN, 'B', 1);
    ::SendMessageA(hEdit, WM_CHAR, VK_TAB, 1);
    ::SendMessageA(hEdit, WM_CHAR, 'q', 1);
    EXPECT_TRUE(host.m_player.events.empty());
    PumpMessages();
    EXPECT_EQ(host.m_player.events,
              std::vector<std::string>{"Page -> Combo -> On Key | local e_Key=66;local e_Modifiers = {};"
                                       "e_Modifiers.ctrl=false;e_Modifiers.alt=false;e_Modifiers.shift=false;"
                                       "local this=\"Combo\""});
    EXPECT_EQ(std::string(pControl->GetWindowText().GetString()), "q");

    // Tab moves on and is reported too.
    host.m_player.events.clear();
    ::SendMessageA(hEdit, WM_KEYDOWN, VK_TAB, 1);
    PumpMessages();
    EXPECT_EQ(host.m_player.tabs, std::vector<bool>{true});
    ASSERT_EQ(host.m_player.events.size(), 1U);
    EXPECT_EQ(host.m_player.events[0].find("Page -> Combo -> On Key | local e_Key=9;"), 0U);
}

}  // namespace
