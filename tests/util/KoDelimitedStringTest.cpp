// Splitting at a delimiter of any length, the hooks and the item lookups.

#include "util/KoDelimitedString.h"

#include <gtest/gtest.h>

namespace {

// Joined puts each item in brackets, so an empty item shows as "[]" while an empty list gives "",
// and the expected strings can tell the two apart.
CString Joined(const CStringList& list) {
    CString str;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        str += "[" + list.GetNext(pos) + "]";
    return str;
}

// As these cases show, a kept empty item also follows a trailing delimiter, and a lone delimiter
// gives two. A delimiter longer than the text leaves the text whole. An empty delimiter yields one
// item, even for empty text. With "\r\n", a lone \r or \n stays inside an item.
TEST(KoDelimitedString, Splits) {
    const struct {
        const char* pszText;
        const char* pszDelimiter;
        BOOL bKeepEmpty;
        BOOL bTrim;
        const char* pszItems;
    } cases[] = {
        {"a,,b", ",", TRUE, FALSE, "[a][][b]"},   {"a,,b", ",", FALSE, FALSE, "[a][b]"},
        {"a,", ",", TRUE, FALSE, "[a][]"},        {"a,", ",", FALSE, FALSE, "[a]"},
        {",", ",", TRUE, FALSE, "[][]"},          {",", ",", FALSE, FALSE, ""},
        {"", ",", TRUE, FALSE, "[]"},             {"", ",", FALSE, FALSE, ""},
        {"a\rb\r\nc\n", "\r\n", FALSE, FALSE, "[a\rb][c\n]"},
        {"x<>y<><>", "<>", TRUE, FALSE, "[x][y][][]"},
        {"a b", "", FALSE, FALSE, "[a b]"},       {"", "", FALSE, FALSE, "[]"},
        {" a ; b ;  ", ";", FALSE, TRUE, "[a][b]"}, {" a ; b ;  ", ";", TRUE, TRUE, "[a][b][]"},
        {"abcabc", "abcabcabc", TRUE, FALSE, "[abcabc]"}};
    for (const auto& c : cases) {
        const CKoDelimitedString split(c.pszText, c.pszDelimiter, c.bKeepEmpty, c.bTrim);
        EXPECT_STREQ(Joined(split.GetList()), c.pszItems) << c.pszText << " at " << c.pszDelimiter;
    }
}

// SetString splits again without trimming. GetItem counts from 0 and gives "" for an index past
// the end (2) or below zero (-1).
TEST(KoDelimitedString, SetStringClearsTrimming) {
    CKoDelimitedString split(" a , b ", ",", FALSE, TRUE);
    EXPECT_STREQ(Joined(split.GetList()), "[a][b]");
    split.SetString(" a , b ", ",");
    EXPECT_STREQ(Joined(split.GetList()), "[ a ][ b ]");
    EXPECT_EQ(split.GetCount(), 2);
    EXPECT_STREQ(split.GetItem(1), " b ");
    EXPECT_STREQ(split.GetItem(2), "");
    EXPECT_STREQ(split.GetItem(-1), "");
}

// Stops after two items, trims with its own set and records what the item hook saw.
class CLimitedSplit : public CKoDelimitedString {
public:
    // Null text is passed so the base constructor has nothing to split. Text and trim set are then
    // filled in and Split called, so the split runs with "*" as the trim set.
    CLimitedSplit() : CKoDelimitedString(nullptr, "/", FALSE, TRUE) {
        m_strText = "*x*/*y*/*z*";
        m_strTrimSet = "*";
        Split();
    }
    CString m_strSeen;

protected:
    // Stopping once two items are held keeps "z" out of the list. m_strSeen ends as "xy", so the
    // item hook saw only the trimmed items that were kept.
    BOOL ShouldStopSplit() override { return GetCount() >= 2; }
    void OnSplitItem(const CString& strItem) override { m_strSeen += strItem; }
};

TEST(KoDelimitedString, HooksAndTrimSet) {
    const CLimitedSplit split;
    EXPECT_STREQ(Joined(split.GetList()), "[x][y]");
    EXPECT_STREQ(split.m_strSeen, "xy");
}

// Read from these cases, the second flag makes the lookup case-sensitive and the first allows a
// partial match. "alpha" matches "Alpha" only without case, and "ET" is found inside "ALPHABET".
TEST(KoDelimitedString, FindsItems) {
    const CKoDelimitedString split("Alpha|beta|ALPHABET|gamma", "|");
    EXPECT_STREQ(split.GetList().GetAt(split.FindItem("alpha", FALSE, FALSE)), "Alpha");
    EXPECT_EQ(split.FindItem("alpha", FALSE, TRUE), nullptr);
    EXPECT_STREQ(split.GetList().GetAt(split.FindItem("ET", TRUE, TRUE)), "ALPHABET");
    CStringList found;
    // The stale entry shows that FindAllItems empties the output list before filling it.
    found.AddTail("stale");
    EXPECT_EQ(split.FindAllItems(found, "ALPHA", TRUE, FALSE), 2);
    EXPECT_STREQ(Joined(found), "[Alpha][ALPHABET]");
    // A miss returns 0 and still leaves the list empty.
    EXPECT_EQ(split.FindAllItems(found, "delta", TRUE, FALSE), 0);
    EXPECT_TRUE(found.IsEmpty());
}

}  // namespace
