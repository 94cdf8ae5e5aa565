#include "services/SavedValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ValueCase {
    const char* name;
    std::uint32_t type;
    std::string data;
    bool ok;
    const char* text;
};

class ValueTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTextTest, RendersTheStoredValueByItsType)
{
    const ValueCase& c = GetParam();
    CString strText("stale");
    EXPECT_EQ(CSavedValues::ValueText(c.type, reinterpret_cast<const std::uint8_t*>(c.data.data()),
                                      c.data.size(), strText),
              c.ok);
    EXPECT_STREQ(strText, c.text);
}

const ValueCase kValueCases[] = {
    {"String", 1, std::string("hello\0", 6), true, "hello"},
    {"StringWithoutTerminator", 1, "abc", true, "abc"},
    {"StringCutAtFirstTerminator", 1, std::string("ab\0cd\0", 6), true, "ab"},
    {"ExpandableStringAsStored", 2, std::string("%TEMP%\\x\0", 9), true, "%TEMP%\\x"},
    {"EmptyString", 1, "", true, ""},
    {"Binary", 3, "\x01\xAB", true, "01 AB"},
    {"EmptyBinary", 3, "", true, ""},
    {"Dword", 4, std::string("\x2A\x00\x00\x00", 4), true, "42"},
    {"DwordIsUnsigned", 4, "\xFF\xFF\xFF\xFF", true, "4294967295"},
    {"ShortDword", 4, "\x2A", false, ""},
    {"MultiString", 7, std::string("a\0b\0\0", 5), true, "a|b"},
    {"MultiStringWithoutFinalTerminators", 7, std::string("a\0bc", 4), true, "a|bc"},
    {"EmptyMultiString", 7, std::string("\0", 1), true, ""},
    {"OtherType", 11, "12345678", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Types, ValueTextTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedValuesTest, KeyIsBelowTheProductKey)
{
    EXPECT_STREQ(CSavedValues::KeyPath("My App"), "Software\\Quorvane\\ACData\\My App");
}

}  // namespace
