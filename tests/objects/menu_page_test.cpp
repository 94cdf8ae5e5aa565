// The page's operations over its object list: z-order, radio groups, tab order, slide shows,
// offsets and keywords.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "objects/HotspotObject.h"
#include "objects/MenuPage.h"
#include "objects/RadioButtonObject.h"
#include "objects/SlideShowObject.h"

namespace {

// The object is appended at the tail of the page's list under the given name; the same pointer is
// returned for the caller's use.
CKivoraBaseObject* AddObject(CKivoraMenuPage& page, CKivoraBaseObject* pObject, const char* pszName)
{
    pObject->m_strObjectName = pszName;
    page.m_ObjectList.AddTail(pObject);
    return pObject;
}

// Names are joined from head to tail, so in "ACDB" B is at the tail, where "front" puts an object.
std::string Order(const CKivoraMenuPage& page)
{
    std::string order;
    for (POSITION pos = page.m_ObjectList.GetHeadPosition(); pos;)
        order += static_cast<const char*>(static_cast<CKivoraBaseObject*>(page.m_ObjectList.GetNext(pos))->m_strObjectName);
    return order;
}

// One hotspot per letter, in order; the new objects.
std::vector<CKivoraBaseObject*> AddHotspots(CKivoraMenuPage& page, const char* pszNames)
{
    // Each character becomes a one-letter name, and the objects keep the string's order.
    std::vector<CKivoraBaseObject*> added;
    for (const char* p = pszNames; *p; ++p)
        added.push_back(AddObject(page, new CKivoraHotspotObject, std::string(1, *p).c_str()));
    return added;
}

// pszTarget is read only by the "before" and "after" operations.
struct ZOrderCase {
    const char* pszOperation;
    const char* pszName;
    const char* pszTarget;
    bool bResult;
    const char* pszOrder;
};

TEST(MenuPage, ChangesTheZOrderByNameWithoutRegardToCase)
{
    // "forward" swaps an object with the one after it and "backward" with the one before it. A
    // missing object name, a missing target or an empty name returns false and leaves the order as
    // it was.
    const ZOrderCase cases[] = {
        {"front", "b", "", true, "ACDB"},
        {"back", "c", "", true, "CABD"},
        {"forward", "b", "", true, "ACBD"},
        {"forward", "d", "", true, "ABCD"},   // the last stays
        {"backward", "c", "", true, "ACBD"},
        {"backward", "a", "", true, "ABCD"},  // the first stays
        {"before", "d", "b", true, "ADBC"},
        {"after", "a", "c", true, "BCAD"},
        {"after", "a", "x", false, "ABCD"},
        {"front", "x", "", false, "ABCD"},
        {"front", "", "", false, "ABCD"},
    };
    for (const ZOrderCase& c : cases) {
        // A new page per case means every operation starts from "ABCD".
        CKivoraMenuPage page;
        AddHotspots(page, "ABCD");
        const std::string op = c.pszOperation;
        bool bResult = false;
        if (op == "front")
            bResult = page.BringObjectToFront(c.pszName);
        else if (op == "back")
            bResult = page.SendObjectToBack(c.pszName);
        else if (op == "forward")
            bResult = page.BringObjectForward(c.pszName);
        else if (op == "backward")
            bResult = page.SendObjectBackward(c.pszName);
        else if (op == "before")
            bResult = page.PlaceObjectBefore(c.pszName, c.pszTarget);
        else
            bResult = page.PlaceObjectAfter(c.pszName, c.pszTarget);
        EXPECT_EQ(bResult, c.bResult) << op << " " << c.pszName;
        EXPECT_EQ(Order(page), c.pszOrder) << op << " " << c.pszName;
    }
}

CKivoraRadioButtonObject* AddRadio(CKivoraMenuPage& page, const char* pszName, const char* pszGroup,
                                   const char* pszValue = "", const char* pszText = "")
{
    auto* pRadio = new CKivoraRadioButtonObject;
    pRadio->m_strGroupID = pszGroup;
    pRadio->m_strValue = pszValue;
    pRadio->m_strText = pszText;
    AddObject(page, pRadio, pszName);
    return pRadio;
}

// One digit per radio, in vector order, with 1 for checked.
std::string Checked(const std::vector<CKivoraRadioButtonObject*>& radios)
{
    std::string checked;
    for (const CKivoraRadioButtonObject* pRadio : radios)
        checked += pRadio->m_nChecked ? '1' : '0';
    return checked;
}

TEST(MenuPage, ChecksExactlyTheMatchingMembersOfAGroup)
{
    CKivoraMenuPage page;
    std::vector<CKivoraRadioButtonObject*> radios = {
        AddRadio(page, "R1", "G", "v1", "one"), AddRadio(page, "R2", "G", "v2", "two"),
        AddRadio(page, "R3", "g", "v2", "two")};
    radios[0]->m_nChecked = 1;
    radios[2]->m_nChecked = 1;
    // Mode 0 matches on the value: R2 is checked and R1, also in G, is unchecked.
    page.CheckRadioInGroup("G", "v2", 0);
    EXPECT_EQ(Checked(radios), "011");  // group names compare with case: "g" is left alone
    // Mode 2 matches on the text, so "one" picks R1.
    page.CheckRadioInGroup("G", "one", 2);
    EXPECT_EQ(Checked(radios), "101");
    page.CheckRadioInGroup("G", "r2", 1);  // names compare with case here
    // Even when no name matches, every member of G is unchecked.
    EXPECT_EQ(Checked(radios), "001");
    page.CheckRadioInGroup("G", "R2", 1);
    EXPECT_EQ(Checked(radios), "011");
    // Only the checked member of G is returned, and an unknown group gives nullptr.
    EXPECT_EQ(page.FindCheckedRadio("G"), radios[1]);
    EXPECT_EQ(page.FindCheckedRadio("H"), nullptr);
}

TEST(MenuPage, MovesARadioSelectionAlongTheListAndWraps)
{
    CKivoraMenuPage page;
    std::vector<CKivoraRadioButtonObject*> radios = {AddRadio(page, "R1", "G")};
    // The hotspot between R1 and R2 is passed over when stepping through the group.
    AddHotspots(page, "h");
    radios.push_back(AddRadio(page, "R2", "G"));
    radios.push_back(AddRadio(page, "Other", "H"));
    radios.push_back(AddRadio(page, "R3", "G"));

    // Stepping from R1 checks the next member of G in list order and unchecks the others.
    EXPECT_EQ(page.SelectNextRadio("R1", 0x27, "G"), radios[1]);
    EXPECT_EQ(Checked(radios), "0100");
    EXPECT_EQ(page.SelectNextRadio("R3", 0x28, "G"), radios[0]);  // forwards past the end
    EXPECT_EQ(Checked(radios), "1000");
    EXPECT_EQ(page.SelectNextRadio("R1", 0x26, "G"), radios[3]);  // up: backwards past the head
    EXPECT_EQ(page.SelectNextRadio("R3", 0x25, "G"), radios[1]);  // left skips the other group
    EXPECT_EQ(Checked(radios), "0100");
    // An unknown starting name returns nullptr and changes no check.
    EXPECT_EQ(page.SelectNextRadio("Nobody", 0x27, "G"), nullptr);
    EXPECT_EQ(Checked(radios), "0100");
    // The only member of its group checks itself again.
    EXPECT_EQ(page.SelectNextRadio("Other", 0x27, "H"), radios[2]);
    EXPECT_EQ(Checked(radios), "0110");
}

TEST(MenuPage, WalksTheTabOrderRoundSkippingWhatCannotTakeTheFocus)
{
    CKivoraMenuPage page;
    const std::vector<CKivoraBaseObject*> objects = AddHotspots(page, "ABCDN");
    // N's -1 is not counted: the smallest tab order stays 2.
    const int orders[] = {2, 5, 7, 9, -1};
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->m_nTabOrder = orders[i];
    objects[2]->m_nVisible = 0;  // C
    // The predicate decides which objects may take the focus; here only visibility counts.
    const auto canTake = [](CKivoraBaseObject& object) { return object.m_nVisible != 0; };
    const auto target = [&](bool bForward, std::optional<int> nCurrent) {
        const CKivoraBaseObject* pObject = page.FindTabTarget(bForward, nCurrent, canTake);
        return pObject ? std::string(static_cast<const char*>(pObject->m_strObjectName)) : std::string("-");
    };
    EXPECT_EQ(page.GetMinTabOrder(), 2);
    EXPECT_EQ(page.GetMaxTabOrder(), 9);
    // Forward from 9, the largest, wraps round to A's 2.
    EXPECT_EQ(target(true, 9), "A");  // from the largest index to the smallest
    // Forward from 5, C's 7 is hidden, so D's 9 is next.
    EXPECT_EQ(target(true, 5), "D");  // the hidden one is skipped
    EXPECT_EQ(target(false, 9), "B");
    // Backward from 2, the smallest, wraps round to D's 9.
    EXPECT_EQ(target(false, 2), "D");
    EXPECT_EQ(target(true, std::nullopt), "A");
    // With no current index, both directions give A, the one with the smallest order.
    EXPECT_EQ(target(false, std::nullopt), "A");

    // Far-apart indexes are walked without visiting every number between them.
    objects[0]->m_nTabOrder = 0;        // A
    objects[3]->m_nTabOrder = INT_MAX;  // D
    // Forward from INT_MAX wraps to A's 0 without stepping through each number in between.
    EXPECT_EQ(target(true, INT_MAX), "A");
    // When the predicate rejects every object, nothing is found.
    EXPECT_EQ(page.FindTabTarget(true, 0, [](CKivoraBaseObject&) { return false; }), nullptr);

    CKivoraMenuPage empty;
    // A page without objects reports -1 as its largest tab order.
    EXPECT_EQ(empty.GetMaxTabOrder(), -1);
    EXPECT_EQ(empty.FindTabTarget(true, std::nullopt, canTake), nullptr);
}

TEST(MenuPage, StopsOnlyItsSlideShows)
{
    CKivoraMenuPage page;
    CKivoraMenuPage other;
    auto* pShow1 = static_cast<CKivoraSlideShowObject*>(AddObject(page, new CKivoraSlideShowObject, "Show1"));
    AddHotspots(page, "h");
    auto* pShow2 = static_cast<CKivoraSlideShowObject*>(AddObject(page, new CKivoraSlideShowObject, "Show2"));
    auto* pOther = static_cast<CKivoraSlideShowObject*>(AddObject(other, new CKivoraSlideShowObject, "Show3"));
    // The show on the other page plays too, so the test can check that it keeps running.
    for (CKivoraSlideShowObject* pShow : {pShow1, pShow2, pOther})
        pShow->Play();
    page.StopSlideShows();
    EXPECT_FALSE(pShow1->IsPlaying());
    // Stopping also ends the show control's worker, not just the playing flag.
    EXPECT_FALSE(pShow1->GetControl().IsWorkerAlive());
    EXPECT_FALSE(pShow2->IsPlaying());
    EXPECT_TRUE(pOther->IsPlaying());
    EXPECT_TRUE(pOther->GetControl().IsWorkerAlive());
}

TEST(MenuPage, MovesObjectRectanglesByANonZeroOffset)
{
    CKivoraMenuPage page;
    CKivoraBaseObject* pObject = AddObject(page, new CKivoraHotspotObject, "A");
    pObject->m_LayoutRect = CRect(10, 20, 30, 40);
    pObject->m_rect = CRect(1, 1, 2, 2);
    // A zero offset leaves m_rect as it was and does not rebuild it from the layout rectangle.
    page.OffsetObjectRects(CPoint(0, 0));
    EXPECT_EQ(pObject->m_rect, CRect(1, 1, 2, 2));
    // A non-zero offset sets m_rect from m_LayoutRect, not from the old m_rect: (10 + 5, 20 - 3,
    // 30 + 5, 40 - 3) gives (15, 17, 35, 37).
    page.OffsetObjectRects(CPoint(5, -3));
    EXPECT_EQ(pObject->m_rect, CRect(15, 17, 35, 37));
}

std::string Joined(const CStringList& list)
{
    std::string joined;
    // Each string is followed by "|", so an empty list gives "".
    for (POSITION pos = list.GetHeadPosition(); pos;)
        joined += std::string(list.GetNext(pos)) + "|";
    return joined;
}

TEST(MenuPage, MatchesItsTrimmedKeywords)
{
    CKivoraMenuPage page;
    // Entries are trimmed and the empty one is dropped, leaving Apple, pineapple and Pear.
    page.m_strKeywords = " Apple, pineapple ,, Pear ";
    struct Case {
        const char* pszSearch;
        BOOL bPartial;
        BOOL bCase;
        const char* pszFound;
    };
    // A partial match with case finds "apple" only inside "pineapple", because "Apple" has a
    // capital; without case, the exact search finds "Apple" alone.
    const Case cases[] = {
        {"apple", FALSE, FALSE, "Apple|"},
        {"apple", FALSE, TRUE, ""},
        {"apple", TRUE, TRUE, "pineapple|"},
        {"APPLE", TRUE, FALSE, "Apple|pineapple|"},
        {"Pear", FALSE, TRUE, "Pear|"},
    };
    for (const Case& c : cases) {
        CStringList found;
        // The stale entry must be gone afterwards: FindKeywords empties the list before filling
        // it.
        found.AddTail("stale");
        const int nCount = page.FindKeywords(found, c.pszSearch, c.bPartial, c.bCase);
        EXPECT_EQ(Joined(found), c.pszFound) << c.pszSearch;
        EXPECT_EQ(nCount, static_cast<int>(found.GetCount()));
        EXPECT_EQ(page.HasKeyword(c.pszSearch, c.bPartial, c.bCase), nCount > 0) << c.pszSearch;
    }
    CStringList all;
    all.AddTail("kept");
    // GetKeywords appends after the existing "kept" entry and returns only the number it added.
    EXPECT_EQ(page.GetKeywords(all), 3);
    EXPECT_EQ(Joined(all), "kept|Apple|pineapple|Pear|");

    page.m_strKeywords.Empty();
    CStringList none;
    none.AddTail("stale");
    EXPECT_EQ(page.FindKeywords(none, "a", TRUE, FALSE), 0);
    EXPECT_TRUE(none.IsEmpty());
    // With no keywords even an empty search finds nothing.
    EXPECT_FALSE(page.HasKeyword("", TRUE, FALSE));
}

TEST(MenuPage, AddsItsNameToTheKeywordIndexesOnce)
{
    CKivoraMenuPage zebra;
    zebra.m_strPageName = "Zebra";
    zebra.m_strKeywords = "fruit,fruit,Animal";
    CKivoraMenuPage apple;
    apple.m_strPageName = "apple";
    apple.m_strKeywords = "fruit";

    KeywordIndex index;
    zebra.AddToKeywordIndex(index);
    apple.AddToKeywordIndex(index);
    // Zebra is added twice and lists "fruit" twice, yet its name appears once under "fruit".
    zebra.AddToKeywordIndex(index);
    EXPECT_EQ(Joined(index["fruit"]), "Zebra|apple|");
    EXPECT_EQ(Joined(index["Animal"]), "Zebra|");
    // Keywords are stored with their case, so "animal" has no entry.
    EXPECT_EQ(index.count("animal"), 0u);

    SortedKeywordIndex sorted;
    zebra.AddToSortedKeywordIndex(sorted);
    apple.AddToSortedKeywordIndex(sorted);
    // Names are sorted with case, and uppercase sorts before lowercase, so "Zebra" comes before
    // "apple".
    EXPECT_EQ(Joined(sorted["fruit"].m_strings), "Zebra|apple|");  // ascending with case
}

}  // namespace
