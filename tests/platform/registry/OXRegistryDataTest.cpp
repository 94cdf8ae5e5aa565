/*
 * Checks the helpers that turn stored bytes into one string, a list of strings or a 32-bit number,
 * and back. Each read is given a pointer and a length and must stay inside them. Null data reads
 * as empty, and a failed number read leaves the caller's value alone. The parameterized cases run
 * each byte string through both string readers. The other tests cover the number reader and the
 * two writers, whose list output the list reader reads back.
 */
#include "platform/registry/OXRegistryData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Views a std::string's characters as the unsigned bytes the readers take; the string keeps
// ownership, so it must outlive the call.
const std::uint8_t* Bytes(const std::string& data) { return reinterpret_cast<const std::uint8_t*>(data.data()); }

// The strings joined by "|", to compare lists in one line.
std::string Joined(const std::vector<CString>& strings)
{
    std::string joined;
    for (std::size_t i = 0; i < strings.size(); ++i)
        joined += (i > 0 ? "|" : "") + std::string(strings[i].GetString());
    return joined;
}

struct DataCase {
    const char* name;
    std::string data;
    const char* text;     // StringFromBytes
    const char* strings;  // StringsFromBytes, joined by "|"
};

class StoredBytesTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(StoredBytesTest, ReadStaysWithinTheData)
{
    const DataCase& c = GetParam();
    // A copy of exactly the data's length, so that a read past it shows under the sanitizers.
    const std::vector<std::uint8_t> exact(c.data.begin(), c.data.end());
    EXPECT_STREQ(OXRegistryData::StringFromBytes(exact.data(), exact.size()), c.text);
    EXPECT_EQ(Joined(OXRegistryData::StringsFromBytes(exact.data(), exact.size())), c.strings);
}

// The single string ends at the first zero byte or at the data's end. The list splits at zero
// bytes, ends at an empty string and keeps a last string that has no terminator, so "a\0\0b\0\0"
// lists only "a".
const DataCase kDataCases[] = {
    {"Terminated", std::string("hello\0", 6), "hello", "hello"},
    {"WithoutTerminator", "abc", "abc", "abc"},
    {"CutAtFirstTerminator", std::string("ab\0cd\0", 6), "ab", "ab|cd"},
    {"Empty", "", "", ""},
    {"OnlyTerminator", std::string("\0", 1), "", ""},
    {"TwoStringsAndEnd", std::string("a\0b\0\0", 5), "a", "a|b"},
    {"LastStringWithoutTerminator", std::string("a\0bc", 4), "a", "a|bc"},
    {"EmptyStringEndsTheList", std::string("a\0\0b\0\0", 6), "a", "a"},
};

// The lambda names each instantiated test after its case, so a failure shows which data broke.
INSTANTIATE_TEST_SUITE_P(Data, StoredBytesTest, ::testing::ValuesIn(kDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null pointer reads as empty, whatever length comes with it.
TEST(StoredBytesTest, NoDataReadsEmpty)
{
    EXPECT_STREQ(OXRegistryData::StringFromBytes(nullptr, 5), "");
    EXPECT_TRUE(OXRegistryData::StringsFromBytes(nullptr, 5).empty());
    std::uint32_t nValue = 7;
    EXPECT_FALSE(OXRegistryData::DwordFromBytes(nullptr, 4, nValue));
    // On failure the out value keeps what the caller put in, here 7.
    EXPECT_EQ(nValue, 7u);
}

// Only exactly four bytes give a number, low byte first, so 2A 00 00 00 reads as 42; one byte or
// five bytes fail and leave nValue at its starting 0.
TEST(StoredBytesTest, DwordIsFourLittleEndianBytes)
{
    const struct {
        std::string data;
        bool ok;
        std::uint32_t value;
    } cases[] = {
        {std::string("\x2A\x00\x00\x00", 4), true, 42},
        {"\xFF\xFF\xFF\xFF", true, 4294967295u},
        {std::string("\xFF\xE0\xF5\x05", 4), true, 99999999},
        {"\x2A", false, 0},
        {std::string("\x01\x00\x00\x00\x00", 5), false, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t nValue = 0;
        // The expected value is streamed so that a failure names its case.
        EXPECT_EQ(OXRegistryData::DwordFromBytes(Bytes(c.data), c.data.size(), nValue), c.ok) << c.value;
        EXPECT_EQ(nValue, c.value);
    }
}

// BytesOfString adds one terminator; BytesOfStrings adds one after each string and one more to end
// the list, so an empty list is a single zero byte.
TEST(StoredBytesTest, StringsAreStoredWithTheirTerminatorsAndOneMore)
{
    const std::vector<std::uint8_t> text = OXRegistryData::BytesOfString("ab");
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string("ab\0", 3));
    const std::vector<std::uint8_t> strings = OXRegistryData::BytesOfStrings({"a", "bc"});
    EXPECT_EQ(std::string(strings.begin(), strings.end()), std::string("a\0bc\0\0", 6));
    EXPECT_EQ(Joined(OXRegistryData::StringsFromBytes(strings.data(), strings.size())), "a|bc");
    const std::vector<std::uint8_t> none = OXRegistryData::BytesOfStrings({});
    EXPECT_EQ(std::string(none.begin(), none.end()), std::string("\0", 1));
}

}  // namespace
