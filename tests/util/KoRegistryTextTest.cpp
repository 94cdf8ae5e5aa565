// The text rules of the registry access: root names, value names, key paths and the text forms of
// binary, DWORD and multi-string values.
#include "util/KoRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each byte becomes two upper-case hex digits and a dot, so {0x0A, 0xFF} gives "0A.FF." and an
// empty vector gives "". The dot after every byte makes a byte of 0 visible where a blank piece
// produced it.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        static const char kDigits[] = "0123456789ABCDEF";
        // The high nibble comes from the shift and the low nibble from the mask: 0xAB gives 0xAB
        // >> 4 = 10, which is 'A', and 0xAB & 15 = 11, which is 'B'.
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
        text += '.';
    }
    return text;
}

std::string Joined(const std::vector<CString>& strings)
{
    std::string joined;
    // Brackets around each string keep empty strings and bars inside strings visible: {"a", "|b"}
    // gives "[a][|b]".
    for (const CString& s : strings) joined += "[" + std::string(s.GetString()) + "]";
    return joined;
}

TEST(KoRegistryText, RootNumbersNameTheRootsAndEveryOtherNumberIsTheCurrentUser)
{
    const struct {
        int root;
        const char* name;
    } cases[] = {{0, "ClassesRoot"}, {1, "CurrentConfig"}, {2, "CurrentUser"}, {3, "LocalMachine"},
                 {4, "Users"},       {5, "CurrentUser"},   {-1, "CurrentUser"}, {9, "CurrentUser"}};
    // Numbers 0 to 4 name the five roots; the cases 5, -1 and 9 show that any other number falls
    // back to CurrentUser.
    for (const auto& c : cases) EXPECT_STREQ(CKoRegistry::GetRegistryRootName(c.root), c.name) << c.root;
}

TEST(KoRegistryText, NoNameInAnyCaseIsTheUnnamedValue)
{
    // "NoName" is matched as a whole word in any case; the "NoNames" and " NoName" cases show that
    // a longer name or a leading blank is kept as it is.
    EXPECT_STREQ(CKoRegistry::StoredValueName("NoName"), "");
    EXPECT_STREQ(CKoRegistry::StoredValueName("nONAME"), "");
    EXPECT_STREQ(CKoRegistry::StoredValueName(""), "");
    EXPECT_STREQ(CKoRegistry::StoredValueName("NoNames"), "NoNames");
    EXPECT_STREQ(CKoRegistry::StoredValueName(" NoName"), " NoName");
}

TEST(KoRegistryText, TrimmedKeyPathLosesEveryOuterBackslash)
{
    // Every leading and trailing backslash is removed while inner ones stay, so a single backslash
    // leaves an empty path.
    EXPECT_STREQ(CKoRegistry::TrimmedKeyPath("\\\\Software\\Test\\\\"), "Software\\Test");
    EXPECT_STREQ(CKoRegistry::TrimmedKeyPath("Software"), "Software");
    EXPECT_STREQ(CKoRegistry::TrimmedKeyPath("\\"), "");
}

TEST(KoRegistryText, BinaryReadsAsUpperCaseHexPairsWithoutTrailingBlank)
{
    // Pairs are separated by one blank with none after the last, so one byte gives two digits and
    // no bytes give "".
    EXPECT_STREQ(CKoRegistry::BinaryText({0x0A, 0xFF, 0x10}), "0A FF 10");
    EXPECT_STREQ(CKoRegistry::BinaryText({0x01, 0xAB}), "01 AB");
    EXPECT_STREQ(CKoRegistry::BinaryText({0x00}), "00");
    EXPECT_STREQ(CKoRegistry::BinaryText({}), "");
}

TEST(KoRegistryText, BinaryTextIsCutAtBlanksIntoHexBytes)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"01 AB", "01.AB."},
        {"01  AB", "01.00.AB."},         // an empty piece stores 0
        {"0A FF 10", "0A.FF.10."},
        {"  0a ff \t", "0A.FF."},       // trimmed at both ends, lower case read
        {"", ""},                        // no bytes
        {"   ", ""},
        {"1FF 100", "FF.00."},          // the low byte of the number
        {"zz 7q", "00.07."},            // leading digits only; none gives 0
        {"FFFFFFFFFFAB", "AB."},         // longer than any number: still its low byte
        {"01\tAB", "01."},               // only blanks cut
    };
    // Each piece is read as hex and only its low byte is kept: "1FF" is 0x1FF, which keeps 0xFF,
    // and "100" keeps 0x00.
    for (const auto& c : cases) EXPECT_EQ(Hex(CKoRegistry::BinaryFromText(c.text)), c.bytes) << c.text;
}

TEST(KoRegistryText, DwordTextReadsLeadingDecimalDigits)
{
    const struct {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"12abc", 12},     {"abc", 0},       {"", 0},
        {"  42", 42},      {"-5", 0},        {"99999999", 99999999},
        {"4294967295", 4294967295u},         {"4294967296", 4294967295u},
        {"123456789012345678901234567890", 4294967295u},
    };
    // Values past the DWORD range stay at 4294967295 rather than wrapping: "4294967296" is one
    // past the maximum and still gives the maximum. "-5" gives 0 because the sign is not a digit,
    // and leading blanks are skipped, as "  42" shows.
    for (const auto& c : cases) EXPECT_EQ(CKoRegistry::DwordFromText(c.text), c.value) << c.text;
}

TEST(KoRegistryText, MultiStringTextIsCutAtBarsThatEndAString)
{
    const struct {
        const char* text;
        const char* strings;
    } cases[] = {
        {"a|b", "[a][b]"},     {"a||b", "[a][|b]"}, {"a|||b", "[a][|][b]"}, {"|a", "[|a]"},
        {"a|", "[a]"},         {"", ""},            {"||", "[|]"},          {"one", "[one]"},
    };
    // Tracing the cases: in "a||b" the first bar ends "a" and the second begins the next string
    // "|b". In "a|||b" the bars give "a", "|" and "b". A final bar adds no empty string, so "a|"
    // gives only [a].
    for (const auto& c : cases) EXPECT_EQ(Joined(CKoRegistry::MultiStringFromText(c.text)), c.strings) << c.text;
    // MultiStringText joins the strings with single bars and adds no bar after the last one.
    EXPECT_STREQ(CKoRegistry::MultiStringText({"a", "b"}), "a|b");
    EXPECT_STREQ(CKoRegistry::MultiStringText({"a"}), "a");
    EXPECT_STREQ(CKoRegistry::MultiStringText({}), "");
}

}  // namespace
