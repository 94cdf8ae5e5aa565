// Dotted version numbers and the number tests; the texts of version resources.

#include "util/VersionNumbers.h"
#include "util/VersionText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The expected answers of the three text tests for one string.
struct TextCase {
    const char* pszText;
    bool bNumber;
    bool bDecimal;
    bool bVersion;
};

class VersionTextTest : public testing::TestWithParam<TextCase> {};

// Every string goes through all three tests. The cases show a number takes a sign and at most one
// dot with a digit after it ("1." fails, ".5" passes, "1e3" fails), a decimal is a number with its
// dot, and a version has either a V or v before digits or at least three dotted parts.
TEST_P(VersionTextTest, ClassifiesText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(IsNumberText(c.pszText), c.bNumber) << c.pszText;
    EXPECT_EQ(IsDecimalText(c.pszText), c.bDecimal) << c.pszText;
    EXPECT_EQ(IsVersionText(c.pszText), c.bVersion) << c.pszText;
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionTextTest, testing::Values(
    TextCase{"12", true, false, false}, TextCase{"-3", true, false, false}, TextCase{"1.5", true, true, false},
    TextCase{".5", true, true, false}, TextCase{"1.", false, false, false}, TextCase{"1.2.3", false, false, true},
    TextCase{"1e3", false, false, false}, TextCase{"", false, false, false}, TextCase{"V5", false, false, true},
    TextCase{"v1.2", false, false, true}, TextCase{"V", false, false, false}, TextCase{"V.1", false, false, false},
    TextCase{"1.2.", false, false, false}, TextCase{"1.2", true, true, false}, TextCase{"1.2.a", false, false, false}));

// nOrder must be exactly -1, 0 or 1, not just its sign.
struct CompareCase {
    const char* pszA;
    const char* pszB;
    int nOrder;
};

class VersionCompareTest : public testing::TestWithParam<CompareCase> {};

// The pair goes to CompareVersionParts one way and to CompareVersionStrings the other way round,
// so both must give the same order and the swapped call its negation.
TEST_P(VersionCompareTest, ComparesPartWise) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(CompareVersionParts(c.pszA, c.pszB), c.nOrder) << c.pszA << " vs " << c.pszB;
    EXPECT_EQ(CompareVersionStrings(c.pszB, c.pszA), -c.nOrder) << c.pszB << " vs " << c.pszA;
}

// The cases show a V prefix is dropped, missing parts count as 0 ("1.2" equals "1.2.0"), a part
// that is not a number reads as 0, parts compare as numbers (10 beats 9), an empty text equals
// "0", and "-2" sorts below 0.
INSTANTIATE_TEST_SUITE_P(Cases, VersionCompareTest, testing::Values(
    CompareCase{"V2", "2.0.0", 0}, CompareCase{"2.0.1", "V2", 1}, CompareCase{"1.b.3", "1.0.3", 0},
    CompareCase{"1.2", "1.2.0", 0}, CompareCase{"V1.10", "1.9", 1}, CompareCase{"1.9", "1.10", -1},
    CompareCase{"1.2.a", "1.2.0", 0}, CompareCase{"10.0.45", "9.0.28", 1}, CompareCase{"", "0", 0},
    CompareCase{"1.-2", "1.0", -1}));

// Parts add one by one, the result as long as the longer input: 1.2 plus 0.0.5 gives 1.2.5. A
// difference below zero in a part becomes 0 (2 minus 5 gives 0), and 2147483647 plus 1 comes out
// as 2147483648, not wrapped round.
TEST(VersionNumbers, AddsAndSubtractsPartWise) {
    EXPECT_STREQ(AddVersions("1.2", "0.0.5"), "1.2.5");
    EXPECT_STREQ(AddVersions("V1.9", "1"), "2.9");
    EXPECT_STREQ(SubtractVersions("1.2", "1.5"), "0.0");
    EXPECT_STREQ(SubtractVersions("5.4.3", "1.1"), "4.3.3");
    EXPECT_STREQ(AddVersions("2147483647", "1"), "2147483648");
}

TEST(VersionNumbers, ParsesPiecesAndCaps) {
    // KV_VERSION_PARTS is the most parts a parse fills in.
    int aParts[KV_VERSION_PARTS];
    // Even an empty text yields one part, 0.
    EXPECT_EQ(ParseVersionParts("", aParts), 1);
    EXPECT_EQ(aParts[0], 0);
    // Traced: the v is dropped, "+5" reads 5, "-3" reads -3, "x" reads 0, and 99999999999, beyond
    // int, is capped at INT_MAX, four parts in all.
    ASSERT_EQ(ParseVersionParts("v+5.-3.x.99999999999", aParts), 4);
    EXPECT_EQ(aParts[0], 5);
    EXPECT_EQ(aParts[1], -3);
    EXPECT_EQ(aParts[2], 0);
    EXPECT_EQ(aParts[3], INT_MAX);
    // "1" and 300 times ".7" make 301 parts, which IsVersionText refuses; parsing stops at
    // KV_VERSION_PARTS with 7 in the last slot, and a ninth digit added past the cap changes no
    // comparison.
    CString strLong("1");
    for (int i = 0; i < 300; ++i)
        strLong += ".7";
    EXPECT_FALSE(IsVersionText(strLong));
    EXPECT_EQ(ParseVersionParts(strLong, aParts), KV_VERSION_PARTS);
    EXPECT_EQ(aParts[KV_VERSION_PARTS - 1], 7);
    EXPECT_EQ(CompareVersionParts(strLong, strLong + ".9"), 0);  // parts past the last are ignored
}

// A resource block without a single zero byte, sized exactly, so that reading past it is caught.
TEST(VersionValueText, EndsAtTheLengthTheZeroOrTheBlock) {
    // Building the vector from the string's characters leaves no terminating zero, so the 12-byte
    // block ends right after "abcdefgh", which starts at offset 4.
    const std::string strBytes = "head" "abcdefgh";
    const std::vector<char> block(strBytes.begin(), strBytes.end());
    const char* pValue = block.data() + 4;
    // The text ends at the given length (3 gives "abc"), or at the end of the block when the
    // length runs past it (100 gives the 8 bytes), or at once for length 0.
    EXPECT_EQ(VersionValueText(pValue, 3, block.data(), block.size()), CString("abc"));
    EXPECT_EQ(VersionValueText(pValue, 100, block.data(), block.size()), CString("abcdefgh"));
    EXPECT_EQ(VersionValueText(pValue, 0, block.data(), block.size()), CString(""));
    std::vector<char> zero(block);
    // A zero at offset 6, the value's third byte, ends the text at "ab" although the length says
    // 8.
    zero[6] = '\0';
    EXPECT_EQ(VersionValueText(zero.data() + 4, 8, zero.data(), zero.size()), CString("ab"));
    // A copy outside the block ends at its own length.
    const std::vector<char> copy = {'c', 'o', 'p', 'y'};
    // A value pointer outside the block is read to its own length, 4 bytes here; a null pointer
    // gives an empty text.
    EXPECT_EQ(VersionValueText(copy.data(), copy.size(), block.data(), block.size()), CString("copy"));
    EXPECT_EQ(VersionValueText(nullptr, 5, block.data(), block.size()), CString(""));
}

}  // namespace
