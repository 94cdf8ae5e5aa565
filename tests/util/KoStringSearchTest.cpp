// Finding and replacing every occurrence of a substring.

#include "util/KoStringSearch.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

TEST(KoCStringSearch, FindsWithoutOverlapUpToTheMaximum) {
    CKoCStringSearch search;
    // "aaaa" gives matches at 0 and 2, not 3, because each search resumes after the end of the
    // previous match.
    EXPECT_EQ(search.FindAll("aaaa", "aa"), 2);
    EXPECT_EQ(search.GetPositions()[1], 2u);
    // The third argument caps the count: "bc" occurs three times but only two matches are
    // reported.
    EXPECT_EQ(search.FindAll("abcabcabc", "bc", 2), 2);
    EXPECT_EQ(search.FindAllNoCase("xAbyaB", "ab"), 2);
    // Positions are offsets of each match start; without case, "xAbyaB" matches at 1 and at 4.
    EXPECT_EQ(search.GetPositions()[1], 4u);
    // An empty or null pattern finds nothing.
    EXPECT_EQ(search.FindAll("abc", ""), 0);
    EXPECT_EQ(search.FindAll("abc", nullptr), 0);
}

TEST(KoStringSearchReplace, ReplacesEveryOccurrence) {
    const struct {
        const char* pszSearch;
        const char* pszText;
        const char* pszReplacement;
        BOOL bCase;
        const char* pszResult;
    } cases[] = {
        {"aa", "aaa", "b", TRUE, "ba"},          {"AB", "xabyAbz", "!", FALSE, "x!y!z"},
        {"AB", "xabyAbz", "!", TRUE, "xabyAbz"}, {"", "text", "x", TRUE, "text"},
        {"a", "banana", "", TRUE, "bnn"},        {"na", "banana", "NA", TRUE, "baNANA"},
        {"x", "", "y", FALSE, ""},               {"\r\n", "a\r\nb\n", "|", TRUE, "a|b\n"}};
    CKoStringSearchReplace replace;
    // Replacement is left to right without overlap, so "aa" in "aaa" leaves the last "a" ("ba").
    // An empty pattern leaves the text unchanged, and "\r\n" does not match the lone "\n".
    for (const auto& c : cases)
        EXPECT_STREQ(replace.Replace(c.pszSearch, c.pszText, c.pszReplacement, c.bCase), c.pszResult) << c.pszText;
}

TEST(KoStringSearchReplace, RefusesAResultLongerThanATextMayBe) {
    // 65536 occurrences, each 32767 characters longer: 2^31 characters, one more than an int counts.
    const std::string strText(65536, 'a');
    const std::string strReplacement(32768, 'b');
    // The over-long result must throw std::bad_alloc rather than return a shortened string.
    EXPECT_THROW(CKoStringSearchReplace().Replace("a", strText.c_str(), strReplacement.c_str(), TRUE), std::bad_alloc);
}

}  // namespace
