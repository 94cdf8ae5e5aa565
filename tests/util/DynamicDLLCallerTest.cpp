// The DLL caller's argument text (its pieces and the slots made of them) and its result text.
#include "util/DynamicDLLCaller.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts each piece in brackets, so that empty pieces and any kept spaces and quotes show in the
// text.
std::string Pieces(const char* pszText)
{
    CStringList list;
    CDynamicDLLCaller::SplitArguments(pszText, list);
    std::string str;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        str += "[" + std::string(list.GetNext(pos).GetString()) + "]";
    return str;
}

// Integer slots as decimals, text slots as &<text>; a text slot must hold its text's address.
std::string Slots(const CDynamicDLLCaller::CArguments& arguments)
{
    std::string str;
    for (int n = 0; n < arguments.GetCount(); ++n) {
        // GetSlots and GetText share one index; a null text marks an integer slot.
        const std::intptr_t nSlot = arguments.GetSlots()[n];
        const char* pszText = arguments.GetText(n);
        if (!str.empty())
            str += " ";
        if (pszText == nullptr) {
            str += std::to_string(nSlot);
        } else {
            EXPECT_EQ(nSlot, reinterpret_cast<std::intptr_t>(pszText)) << "slot " << n;
            str += "&" + std::string(pszText);
        }
    }
    return str;
}

// "1,2,...,n" followed by the tail.
std::string Numbers(int n, const char* pszTail = "")
{
    std::string str;
    for (int i = 1; i <= n; ++i)
        str += (i > 1 ? "," : "") + std::to_string(i);
    return str + pszTail;
}

// Commas split pieces except inside quotes, and quotes and spaces stay in the piece. Empty pieces
// in the middle stay and trailing commas go, though a lone comma or empty text still leaves one
// empty piece.
TEST(DynamicDLLCaller, SplitsTheArgumentText)
{
    const struct {
        const char* pszText;
        const char* pszPieces;
    } cases[] = {
        {"", "[]"},
        {"5,\"a,b\",-3", "[5][\"a,b\"][-3]"},
        {"1,,2", "[1][][2]"},
        {"1,2,,", "[1][2]"},
        {",", "[]"},
        {",,,", "[]"},
        {",1", "[][1]"},
        {"1, ,", "[1][ ]"},
        {" \"abc\",2", "[ \"abc\"][2]"},
        {"\"a\"\"b\",c", "[\"a\"\"b\"][c]"},
        {"x\"y,z\"w,1", "[x\"y,z\"w][1]"},
        {"\"a,\"", "[\"a,\"]"},
        // A piece still inside quotes at the end is kept, its trailing commas removed first.
        {"5,\"abc", "[5][\"abc]"},
        {"5,\"a,b,,", "[5][\"a,b]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(c.pszText), c.pszPieces) << c.pszText;
}

// Each piece is read as a leading decimal number, so "12abc" gives 12 while "x7" and "0x10" give
// 0, and values outside int range are held at its limits. A piece is text only when its first
// character is a quote: " \"abc\"" starts with a space and gives 0. The outer quotes are taken off
// while inner ones stay, as in a"b.
TEST(DynamicDLLCaller, MakesSlotsOfThePieces)
{
    const struct {
        std::string text;
        std::string slots;
    } cases[] = {
        {"", ""},
        {"5,\"a,b\",-3", "5 &a,b -3"},
        {"x7,12abc,  42,+7,-0,0x10", "0 12 42 7 0 0"},
        {"1,,2", "1 0 2"},
        {"1,2,,", "1 2"},
        {",", "0"},
        {" \"abc\"", "0"},
        {"\"\",\"", "& 0"},
        {"\"a\"b\"", "&a\"b"},
        {"\"it's\",\" spaced \"", "&it's & spaced "},
        {"2147483647,2147483648,-2147483648,-2147483649,99999999999999999999",
         "2147483647 2147483647 -2147483648 -2147483648 2147483647"},
        {Numbers(20), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"},
        {Numbers(20, ",,,"), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"},
        {Numbers(19, ",\"a,b,c\""), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 &a,b,c"},
    };
    for (const auto& c : cases) {
        CDynamicDLLCaller::CArguments arguments;
        EXPECT_TRUE(arguments.Parse(c.text.c_str())) << c.text;
        EXPECT_EQ(Slots(arguments), c.slots) << c.text;
    }
}

TEST(DynamicDLLCaller, RefusesMoreThanTwentyPieces)
{
    // Each text makes more than twenty pieces. There are twenty-one numbers; twenty plus an empty
    // piece and a number, where the middle empty piece counts; or twenty plus a text.
    for (const std::string& text : {Numbers(21), Numbers(20, ",,1"), Numbers(20, ",\"x\"")}) {
        CDynamicDLLCaller::CArguments arguments;
        // A good parse comes first, so the zero count after the refusal shows that the old slots
        // were cleared.
        EXPECT_TRUE(arguments.Parse("1,2"));
        EXPECT_FALSE(arguments.Parse(text.c_str())) << text;
        EXPECT_EQ(arguments.GetCount(), 0) << text;
    }
}

// Types 0 and 1 both read the low 32 bits as a signed int. Type 2 reads the result as a text
// address, and null gives empty text.
TEST(DynamicDLLCaller, MakesTheResultTextByTheReturnType)
{
    static const char szOK[] = "OK";
    const auto nOK = reinterpret_cast<std::intptr_t>(szOK);
    const struct {
        int nReturnType;
        std::intptr_t nResult;
        const char* pszText;
    } cases[] = {
        {0, 5, "5"},
        {1, static_cast<std::intptr_t>(0xFFFFFFFFu), "-1"},
        {0, static_cast<std::intptr_t>(0x80000000u), "-2147483648"},
        // A 64-bit register's high half is not part of a number.
        {1, static_cast<std::intptr_t>(0x100000007ull), "7"},
        {2, nOK, "OK"},
        {2, 0, ""},
        // Other types keep the text that was there.
        {7, 5, "before"},
        {-1, 5, "before"},
    };
    for (const auto& c : cases) {
        CDynamicDLLCaller caller;
        // Taking "before" as type 2 first gives every case an earlier text, which the unknown
        // types must leave in place.
        caller.m_nReturnType = 2;
        static const char szBefore[] = "before";
        caller.TakeResult(reinterpret_cast<std::intptr_t>(szBefore));
        caller.m_nReturnType = c.nReturnType;
        caller.TakeResult(c.nResult);
        EXPECT_STREQ(caller.GetResult(), c.pszText) << c.nReturnType << " " << c.nResult;
    }
}

}  // namespace
