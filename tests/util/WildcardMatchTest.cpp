// Wildcard patterns of the list searches.

#include "util/WildcardMatch.h"

#include <gtest/gtest.h>

namespace {

// One text, one pattern and whether they should match.
struct MatchCase {
    const char* pszText;
    const char* pszPattern;
    bool bMatch;
};

class WildcardMatchTest : public testing::TestWithParam<MatchCase> {};

// The char-pointer and the CString forms must agree on every case.
TEST_P(WildcardMatchTest, MatchesAsTheRulesSay) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(WildcardMatch(c.pszText, c.pszPattern), c.bMatch) << c.pszText << " ~ " << c.pszPattern;
    EXPECT_EQ(MatchesWildcard(CString(c.pszText), CString(c.pszPattern)), c.bMatch);
}

// The cases show letters matching regardless of case ("abc" against "A*C"), while a bracket range
// of small letters misses ("bx" against "[a-c]x"); "*" matches nothing at all and "?" exactly one
// character; an unclosed or empty bracket never matches; and the last case, a long run of a's
// against eight stars, comes out false.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardMatchTest, testing::Values(
    MatchCase{"abc", "A*C", true}, MatchCase{"ac", "A*C", true}, MatchCase{"abd", "A*C", false},
    MatchCase{"b", "?b", false}, MatchCase{"ab", "?b", true}, MatchCase{"", "*", true},
    MatchCase{"", "?", false}, MatchCase{"abc", "abc*", true}, MatchCase{"abcabd", "*abd", true},
    MatchCase{"a*b", "a*b", true}, MatchCase{"bx", "[A-C]x", true}, MatchCase{"bx", "[a-c]x", false},
    MatchCase{"Dx", "[A-C]x", false}, MatchCase{"2", "[0-9]", true}, MatchCase{"b", "[ABC]", true},
    MatchCase{"b", "[A-]", false}, MatchCase{"b", "[B", false}, MatchCase{"b", "[]", false},
    MatchCase{"az", "[AB-]z", true}, MatchCase{"bz", "[AB-]z", false}, MatchCase{"abc", "ab", false}, MatchCase{"ab", "abc", false},
    MatchCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false}));

// Null text or null pattern gives false even against "*".
TEST(WildcardMatchNullTest, NullTextOrPatternNeverMatches) {
    EXPECT_FALSE(WildcardMatch(nullptr, "*"));
    EXPECT_FALSE(WildcardMatch("a", nullptr));
}

} // namespace
