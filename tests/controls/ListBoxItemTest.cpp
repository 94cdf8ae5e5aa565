// The item list of the ListBox and ComboBox: positions with -1 and -2, sorted adding and sorting,
// the index rule of the scripts, item data, and the wildcard search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ListBoxItem.h"

namespace {

using Lines = std::vector<std::string>;

// Positions are one-based, so the texts are collected from 1 through GetCount.
Lines Texts(const CListBoxList& list)
{
    Lines texts;
    for (int i = 1; i <= list.GetCount(); ++i)
        texts.push_back(list.GetItemText(i).GetString());
    return texts;
}

// Appends unsorted with check 0. Each item's data is "data:" followed by its text, so data can be
// told apart from text.
void Fill(CListBoxList& list, const Lines& texts)
{
    for (const std::string& text : texts)
        list.AddItem(text.c_str(), ("data:" + text).c_str(), 0, false);
}

// A sorted add compares with case: "a" sorts after "D" and before "b", so it is placed at 2.
// SortListItems ignores case and gives a, b, D. The check of "b" (1) moves with it to position 2,
// so two items, "a" and "D", keep check 0.
TEST(ListBoxList, SortedAddRespectsCaseAndSortingIgnoresIt)
{
    CListBoxList list;
    list.AddItem("D", "", 0, false);
    list.AddItem("b", "", 1, false);
    EXPECT_EQ(list.AddItem("a", "", 0, true), 2);
    EXPECT_EQ(Texts(list), (Lines{"D", "a", "b"}));

    SortListItems(list);
    EXPECT_EQ(Texts(list), (Lines{"a", "b", "D"}));
    EXPECT_EQ(list.GetItemCheck(2), 1);
    EXPECT_EQ(list.GetCheckedCount(0), 2);
}

// Each case starts from a new copy of the four sorted texts. The returned position must be where
// the new text is now found, and the count must rise from 4 to 5.
TEST(ListBoxList, SortedAddGoesBeforeTheFirstGreaterText)
{
    // Texts already sorted without regard to case, as a sorted list holds them.
    const Lines sorted = {"A", "a", "b", "b"};
    struct Case {
        const char* pszText;
        int nPosition;
    } const cases[] = {
        {"B", 2},  // capitals compare below small letters: between "A" and "a"
        {"b", 5},  // equal texts: after the last of them
        {"0", 1},
        {"c", 5},
        {"", 1},
        {"a", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        CListBoxList list;
        Fill(list, sorted);
        EXPECT_EQ(list.AddItem(c.pszText, "", 0, true), c.nPosition);
        EXPECT_EQ(list.GetItemText(c.nPosition), CString(c.pszText));
        EXPECT_EQ(list.GetCount(), 5);
    }
}

// The sort is stable: "A" and "a" compare equal and keep their added order, 2 then 3. The selected
// "b" (was 1) and "a" (was 3) end at positions 3 and 2, so data, checks and selection all follow
// their items.
TEST(ListBoxList, SortingKeepsTheOrderOfEqualTextsAndMovesDataChecksAndSelection)
{
    CListBoxList list;
    list.AddItem("b", "1", 1, false);
    list.AddItem("A", "2", 0, false);
    list.AddItem("a", "3", 2, false);
    list.SelectItem(1);
    list.SelectItem(3);
    SortListItems(list);
    EXPECT_EQ(Texts(list), (Lines{"A", "a", "b"}));
    const char* data[] = {"2", "3", "1"};
    const int checks[] = {0, 2, 1};
    const int selected[] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(list.GetItemData(i + 1), CString(data[i]));
        EXPECT_EQ(list.GetItemCheck(i + 1), checks[i]);
        EXPECT_EQ(list.IsItemSelected(i + 1), selected[i]);
    }
}

// Inserting needs an existing position. Position 1 on an empty list and position 3 (one past the
// end of two items) both return -1, and only -1 appends. For reading, -1 names the last item,
// while 0 and positions past the end give an empty text. SetItemCheck(-2) sets every item.
// DeleteItem(-1) empties the two-item list.
TEST(ListBoxList, PositionsAreOneBasedWithMinusOneAndMinusTwo)
{
    CListBoxList list;
    EXPECT_EQ(list.InsertItem(1, "x", "", 0), -1);
    EXPECT_EQ(list.InsertItem(-1, "b", "", 0), 1);
    EXPECT_EQ(list.InsertItem(1, "a", "", 0), 1);
    EXPECT_EQ(list.InsertItem(3, "c", "", 0), -1);
    EXPECT_EQ(list.InsertItem(-1, "c", "cd", 0), 3);
    EXPECT_EQ(Texts(list), (Lines{"a", "b", "c"}));
    EXPECT_EQ(list.GetItemText(-1), CString("c"));
    EXPECT_EQ(list.GetItemData(-1), CString("cd"));
    EXPECT_EQ(list.GetItemText(0), CString());
    EXPECT_EQ(list.GetItemText(4), CString());

    list.SetItemCheck(-2, 1);
    EXPECT_EQ(list.GetCheckedCount(1), 3);
    list.DeleteItem(2);
    EXPECT_EQ(Texts(list), (Lines{"a", "c"}));
    list.DeleteItem(-1);
    EXPECT_TRUE(list.IsEmpty());
}

// Every index is tried on an empty list and on one with three items. -1 is always in range but
// finds an item only when the list is not empty. Each pass puts the count back for the next index:
// a deleted item is appended again, and a rejected insert is checked to return -1. No insert is
// tried for -1, because that would append.
TEST(ListBoxList, IndexesOutOfRangeChangeNothing)
{
    for (int nCount : {0, 3}) {
        CListBoxList list;
        Fill(list, Lines(static_cast<size_t>(nCount), "t"));
        for (int nIndex : {-3, -2, -1, 0, 1, 3, 4}) {
            SCOPED_TRACE(testing::Message() << nCount << " items, index " << nIndex);
            const bool bItem = nIndex >= 1 && nIndex <= nCount;
            EXPECT_EQ(list.IsIndexInRange(nIndex), bItem || nIndex == -1);
            const bool bFound = bItem || (nIndex == -1 && nCount > 0);
            EXPECT_EQ(list.FindItem(nIndex) != nullptr, bFound);

            EXPECT_EQ(list.SetItemText(nIndex, "new"), bFound);
            // SetItemText reports a change only: it returns false for the unchanged text and false
            // when no item is found.
            EXPECT_FALSE(list.SetItemText(nIndex, "new"));  // the same text changes nothing
            list.SetItemData(nIndex, "new data");
            EXPECT_EQ(list.GetItemText(nIndex), CString(bFound ? "new" : ""));
            EXPECT_EQ(list.GetItemData(nIndex), CString(bFound ? "new data" : ""));
            list.SelectItem(nIndex);
            EXPECT_EQ(list.IsItemSelected(nIndex), bFound ? 1 : 0);
            list.DeselectItem(-1);
            list.SetItemCheck(nIndex, 2);
            EXPECT_EQ(list.GetItemCheck(nIndex), bFound ? 2 : 0);
            list.SetItemCheck(-2, 0);
            // Index -2 is passed in place of -1, so the deletion cannot empty the list.
            list.DeleteItem(nIndex == -1 ? -2 : nIndex);  // -1 would empty the list
            EXPECT_EQ(list.GetCount(), bItem ? nCount - 1 : nCount);
            if (bItem) {
                list.InsertItem(-1, "t", "", 0);
            } else if (nIndex != -1) {
                EXPECT_EQ(list.InsertItem(nIndex, "t", "", 0), -1);
            }
            EXPECT_EQ(list.GetCount(), nCount);
        }
    }
}

// Text with quotes, backslashes, a newline, bytes above 127 and wildcard characters is stored and
// returned unchanged. The second loop writes the data back in reverse order, to show that
// SetItemData replaces the old value.
TEST(ListBoxList, ItemDataRoundTrips)
{
    CListBoxList list;
    const char* data[] = {"", "plain", "with \"quotes\" and \\", "line\nbreak", "\xE9\xFC 1252", "*?[a-z]"};
    for (const char* pszData : data)
        list.AddItem("item", pszData, 0, false);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.GetItemData(i + 1), CString(data[i]));
        list.SetItemData(i + 1, data[5 - i]);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.GetItemData(i + 1), CString(data[5 - i]));
}

// The search begins after nStart. Both -1 and 0 mean a search from item 1, it never wraps, and it
// returns -1 when nothing matches. For example, starting after item 1, "a*" skips "banana" and
// finds "apricot" at 3. Mode 0 matches the text, 1 the data, and 2 the text or the data.
TEST(ListBoxList, FindItemMatchSearchesAfterTheStartWithWildcards)
{
    CListBoxList list;
    list.AddItem("Apple", "fruit", 0, false);
    list.AddItem("banana", "FRUIT", 0, false);
    list.AddItem("apricot", "", 0, false);
    list.AddItem("Cherry", "red fruit", 0, false);
    struct Case {
        int nStart, nMode;
        const char* pszPattern;
        int nFound;
    } const cases[] = {
        {-1, 0, "a*", 1},          // case ignored outside sets
        {1, 0, "a*", 3},           // starts after item 1
        {3, 0, "a*", -1},          // no wrap
        {4, 0, "*", -1},           // start at the last item finds nothing
        {0, 0, "apple", 1},
        {-1, 0, "?anana", 2},
        {-1, 0, "[A-B]*", 1},      // set characters are taken as written: upper case matches letters
        {-1, 0, "[a-b]*", -1},
        {-1, 0, "*rr?", 4},
        {-1, 1, "fruit", 1},
        {1, 1, "fruit", 2},
        {-1, 1, "", 3},            // an empty data string matches an empty pattern
        {-1, 1, "apple", -1},      // mode 1 looks at the data only
        {-1, 2, "red*", 4},        // mode 2: text, else data
        {-1, 2, "cherry", 4},
        {-1, 3, "*", -1},          // other modes match nothing
        {-1, -1, "*", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStart << " " << c.nMode << " " << c.pszPattern);
        EXPECT_EQ(list.FindItemMatch(c.nStart, c.nMode, c.pszPattern), c.nFound);
    }
    // A search in an empty list finds nothing.
    EXPECT_EQ(CListBoxList().FindItemMatch(-1, 0, "*"), -1);
}

// A null data string never matches on data, even "*", while mode 2 can still match the text. An
// empty data string matches "*".
TEST(ListBoxList, RowsWithoutDataNeverMatchOnData)
{
    EXPECT_FALSE(ListItemMatches("text", nullptr, 1, "*"));
    EXPECT_TRUE(ListItemMatches("text", nullptr, 2, "t*"));
    EXPECT_FALSE(ListItemMatches("text", nullptr, 2, "x*"));
    EXPECT_TRUE(ListItemMatches("text", "", 1, "*"));
}

}  // namespace
