// The ListBox object's controls on a host of the test: made from the object's settings and filled
// from its item list; the user's selections and check marks reach the items before the events run;
// keys run "On Key" with their code and modifier words (Tab goes to the tab order instead); a
// change of the list type replaces the control with the same items at the next paint.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "objects/ListBoxObject.h"
#include "objects/QelListBox_win.h"
#include "platform/classlib/wnd.h"
#include "tests/support/TestObjectHost.h"

namespace {

class CHostWindow : public CTestHostWindow {
public:
    // A ListBox of the page at (10, 10, 210, 110) holding the texts, the second one checked.
    std::unique_ptr<CKivoraListBoxObject> List(const char* pszName, std::initializer_list<const char*> texts)
    {
        // Ownership goes back to the caller, so each test decides how long the object and its
        // control live; the object is tied to the host only through its page.
        auto pList = std::make_unique<CKivoraListBoxObject>();
        pList->m_strObjectName = pszName;
        pList->m_rect = CRect(10, 10, 210, 110);
        pList->m_nReadOrder = 0;
        int nRow = 0;
        // nRow counts from 1 and is bumped before the compare, so only the second text is added
        // with 1 as its third argument; the tests later read that item back as checked (row 1 of a
        // check list).
        for (const char* pszText : texts)
            pList->m_ItemList.AddItem(pszText, "", ++nRow == 2 ? 1 : 0, false);
        pList->SetContainer(&m_page);
        return pList;
    }
};

// LB_GETTEXT copies the row's text into a zeroed 64-byte buffer, which the short texts used here
// fit.
std::string RowText(const CQelListBox& control, int nRow)
{
    char szText[64] = {};
    ::SendMessageA(control.GetSafeHwnd(), LB_GETTEXT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(szText));
    return szText;
}

// The point sits 2 pixels in from the row's left edge, at its vertical middle, packed for a mouse
// message; on a check list this lands on the row's check glyph.
LPARAM RowPoint(const CQelListBox& control, int nRow)
{
    RECT rc{};
    ::SendMessageA(control.GetSafeHwnd(), LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    return MAKELPARAM(rc.left + 2, (rc.top + rc.bottom) / 2);
}

// Whether the player was asked to run the event.
bool Ran(const CTestObjectPlayer& player, const std::string& strEvent)
{
    // Event texts are compared whole, so the expected text has to match exactly, not just begin
    // the same way.
    return std::find(player.events.begin(), player.events.end(), strEvent) != player.events.end();
}

// Only the three modifier entries of the thread's keyboard state change, and the other keys keep
// their state; a set high bit marks a key as down for the control's key-state reads.
void SetModifiers(bool bCtrl, bool bAlt, bool bShift)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = bCtrl ? 0x80 : 0;
    keys[VK_MENU] = bAlt ? 0x80 : 0;
    keys[VK_SHIFT] = bShift ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

TEST(ListBoxControls, TheControlTakesTheSettingsAndTheItems)
{
    // Each row pairs the object's settings with the style and extended style it must compute; the
    // expected values are kept as ORs of their parts.
    const struct {
        int nBorder, nMultiple, nType, nVScroll, nReadOrder;
        DWORD dwStyle, dwExStyle;
    } cases[] = {
        {2, 0, 0, 1, 0, 0x40000181 | 0x200040 | 0x800000, 0x200},
        {1, 1, 0, 0, 0, 0x40000181 | 0x800000 | 0x800, 0},
        {0, 0, 1, 1, 1, 0x40000181 | 0x200040 | 0x50, 0x3000},
    };
    for (const auto& c : cases) {
        CHostWindow host;
        auto pList = host.List("List", {"one", "two", "three"});
        pList->m_nBorder = c.nBorder;
        pList->m_nMultipleSelection = c.nMultiple;
        pList->m_nListBoxType = c.nType;
        pList->m_nVScrollbar = c.nVScroll;
        pList->m_nReadOrder = c.nReadOrder;
        // The styles are computed from the settings alone, before any control exists.
        EXPECT_EQ(pList->GetControlStyle(), c.dwStyle) << c.nType;
        EXPECT_EQ(pList->GetControlExStyle(), c.dwExStyle) << c.nType;
        // Item numbers count from 1, so items 1 and 3 are rows 0 and 2 of the control.
        pList->m_ItemList.SelectItem(1);
        pList->m_ItemList.SelectItem(3);
        // The first paint creates the control and fills it from the item list.
        pList->Draw(&host, nullptr, nullptr, 0);
        CQelListBox* pControl = pList->GetControl();
        ASSERT_NE(pControl, nullptr);
        EXPECT_EQ(pControl->IsCheckList(), c.nType != 0);
        EXPECT_EQ(pControl->GetRectInParent(), CRect(10, 10, 210, 110));
        ASSERT_EQ(pControl->GetCount(), 3);
        EXPECT_EQ(RowText(*pControl, 2), "three");
        // The row's data is the item's data string.
        EXPECT_EQ(pControl->SendMessage(LB_GETITEMDATA, 1),
                  reinterpret_cast<LRESULT>(&pList->m_ItemList.FindItem(2)->m_strItemData));
        // Multiple selection shows every selected item; single selection the last one.
        EXPECT_EQ(pControl->SendMessage(LB_GETSEL, 0) > 0, c.nMultiple != 0);
        // Row 2 (item 3) is selected in both modes, while row 0 (item 1) stays selected only with
        // multiple selection.
        EXPECT_GT(pControl->SendMessage(LB_GETSEL, 2), 0);
        if (c.nType != 0) {
            // The cast holds only because a non-zero list type was just checked to give a check
            // list.
            const auto* pChecks = static_cast<CQelCheckListBox*>(pControl);
            EXPECT_EQ(pChecks->GetCheck(0), 0);
            EXPECT_EQ(pChecks->GetCheck(1), 1);
        }
    }
}

TEST(ListBoxControls, AClickSelectsTheItemBeforeOnSelectRuns)
{
    CHostWindow host;
    auto pList = host.List("List", {"one", "two", "three"});
    // Item 1 starts out selected, so the click on row 2 must also clear it in the single-selection
    // list.
    pList->m_ItemList.SelectItem(1);
    pList->Draw(&host, nullptr, nullptr, 0);
    CQelListBox* pControl = pList->GetControl();
    ASSERT_NE(pControl, nullptr);
    pControl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(*pControl, 2));
    pControl->SendMessage(WM_LBUTTONUP, 0, RowPoint(*pControl, 2));
    // The click moved the item list's selection from item 1 to item 3 before On Select ran.
    EXPECT_EQ(pList->m_ItemList.IsItemSelected(1), 0);
    EXPECT_EQ(pList->m_ItemList.IsItemSelected(3), 1);
    EXPECT_TRUE(Ran(host.m_player, "Page -> List -> On Select | local this=\"List\";"));

    // The selection outlives the control: the next one shows it.
    pList->ReleaseWindow();
    // ReleaseWindow drops the control but keeps the object and its items.
    EXPECT_EQ(pList->GetControl(), nullptr);
    pList->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pList->GetControl(), nullptr);
    // The new control shows row 2, which is the item the click picked.
    EXPECT_EQ(pList->GetControl()->SendMessage(LB_GETCURSEL), 2);
}

TEST(ListBoxControls, KeysRunOnKeyWithCodeAndModifiersButTabMovesOn)
{
    CHostWindow host;
    // The name holds a quote, a newline and "--": it appears raw in the event's path, but inside
    // this="..." the quotes and newline must come out backslash-escaped.
    auto pList = host.List("List \"x\"\nhacked = true --", {"one", "two"});
    pList->Draw(&host, nullptr, nullptr, 0);
    CQelListBox* pControl = pList->GetControl();
    ASSERT_NE(pControl, nullptr);
    const struct {
        UINT message;
        WPARAM key;
        bool bCtrl, bAlt, bShift;
        const char* pszWords;
    } cases[] = {
        {WM_KEYDOWN, 'A', false, false, true, "false;e_Modifiers.alt=false;e_Modifiers.shift=true"},
        {WM_KEYDOWN, VK_F2, true, false, false, "true;e_Modifiers.alt=false;e_Modifiers.shift=false"},
        {WM_SYSKEYDOWN, 'B', false, true, false, "false;e_Modifiers.alt=true;e_Modifiers.shift=false"},
    };
    for (const auto& c : cases) {
        host.m_player.events.clear();
        // The modifier words are read from the key state when the message is handled, so they are
        // set before the message is sent.
        SetModifiers(c.bCtrl, c.bAlt, c.bShift);
        pControl->SendMessage(c.message, c.key, 1);
        ASSERT_EQ(host.m_player.events.size(), 1U) << c.key;
        // e_Key is the key code in decimal, followed by the ctrl, alt and shift words in that
        // order; the WM_SYSKEYDOWN case is where alt reads true.
        EXPECT_EQ(host.m_player.events[0],
                  "Page -> List \"x\"\nhacked = true -- -> On Key | local this=\"List \\\"x\\\"\\nhacked = true --\";"
                  "local e_Key=" + std::to_string(c.key) + ";local e_Modifiers = {};e_Modifiers.ctrl=" + c.pszWords);
    }
    host.m_player.events.clear();
    SetModifiers(false, false, true);
    pControl->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    // The keyboard state belongs to the thread, so Shift is released again before later tests run.
    SetModifiers(false, false, false);
    EXPECT_TRUE(host.m_player.events.empty());
    // Tab with Shift down runs no On Key; the player records one tab request, and it is false.
    EXPECT_EQ(host.m_player.tabs, std::vector<bool>{false});
}

TEST(ListBoxControls, CheckMarksReachTheItemsBeforeOnCheckRuns)
{
    CHostWindow host;
    auto pList = host.List("List", {"one", "two", "three"});
    // A non-zero list type makes the control a check list.
    pList->m_nListBoxType = 1;
    pList->Draw(&host, nullptr, nullptr, 0);
    auto* pControl = static_cast<CQelCheckListBox*>(pList->GetControl());
    ASSERT_NE(pControl, nullptr);

    // A press on the first row's glyph checks it.
    pControl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(*pControl, 0));
    pControl->SendMessage(WM_LBUTTONUP, 0, RowPoint(*pControl, 0));
    // Item 1 was added unchecked, so the press on its glyph sets its check to 1.
    EXPECT_EQ(pList->m_ItemList.GetItemCheck(1), 1);
    EXPECT_TRUE(Ran(host.m_player, "Page -> List -> On Check | local this=\"List\";"));

    // The space bar toggles the focused row, then "On Key" runs.
    host.m_player.events.clear();
    // The click left row 0 focused, so the space bar unchecks item 1 again.
    pControl->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(pList->m_ItemList.GetItemCheck(1), 0);
    EXPECT_TRUE(Ran(host.m_player, "Page -> List -> On Check | local this=\"List\";"));
    ASSERT_FALSE(host.m_player.events.empty());
    // On Key comes last, after the check has reached the item and On Check has run.
    EXPECT_EQ(host.m_player.events.back().find("Page -> List -> On Key | "), 0U);

    // Another type at the next paint: a plain list with the same items; back again, the checks.
    pList->m_nListBoxType = 0;
    pList->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pList->GetControl(), nullptr);
    EXPECT_FALSE(pList->GetControl()->IsCheckList());
    EXPECT_EQ(pList->GetControl()->GetCount(), 3);
    pList->m_nListBoxType = 1;
    pList->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pList->GetControl(), nullptr);
    ASSERT_TRUE(pList->GetControl()->IsCheckList());
    // The second item's check, set when the list was built, comes back from the item list into the
    // rebuilt check list.
    EXPECT_EQ(static_cast<CQelCheckListBox*>(pList->GetControl())->GetCheck(1), 1);
}

TEST(ListBoxControls, HorizontalExtentOnlyWithHorizontalScrolling)
{
    CHostWindow host;
    for (int nType = 0; nType < 2; ++nType) {
        auto pOff = host.List("Off", {"a rather long row of text"});
        pOff->m_nListBoxType = nType;
        pOff->Draw(&host, nullptr, nullptr, 0);
        ASSERT_NE(pOff->GetControl(), nullptr);
        EXPECT_EQ(pOff->GetControl()->SendMessage(LB_GETHORIZONTALEXTENT), 0);

        auto pOn = host.List("On", {"a rather long row of text"});
        pOn->m_nListBoxType = nType;
        pOn->m_nHScrollbar = 1;
        pOn->Draw(&host, nullptr, nullptr, 0);
        ASSERT_NE(pOn->GetControl(), nullptr);
        // With horizontal scrolling the long row sets an extent wider than 50 pixels.
        const LRESULT nWide = pOn->GetControl()->SendMessage(LB_GETHORIZONTALEXTENT);
        EXPECT_GT(nWide, 50);
        pOn->m_ItemList.DeleteItem(-1);
        pOn->RefillControl();
        // Once DeleteItem(-1) and a refill have run, the extent drops back to 0, so a refill
        // recomputes it instead of keeping the old width.
        EXPECT_EQ(pOn->GetControl()->SendMessage(LB_GETHORIZONTALEXTENT), 0);
    }
}

}  // namespace
