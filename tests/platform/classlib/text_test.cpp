/*
 * Checks the library's CString against expected results, mostly through one parameterised table.
 * Each TextCase builds a string with a lambda, and the single TEST_P compares it with the expected
 * C string. PrintTo and CaseName give each instance a readable name. Searches, comparisons,
 * platform casing, tokenizing, index access, buffer access and returned counts get plain tests
 * instead, because they check positions, ints or several steps rather than one resulting string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/classlib/text.h"
#include "tests/platform/classlib/case_name.h"

namespace {

// name labels the instance and its failure message; make builds the string lazily, so each case's
// construction runs inside its own test.
struct TextCase {
    const char* name;
    std::function<CString()> make;
    const char* expected;
};

// gtest finds this by argument-dependent lookup when printing a parameter; printing only the name
// keeps the std::function out of messages.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTable, GivesTheLibraryResult)
{
    // EXPECT_STREQ takes the CString as its first argument through CString's conversion to const
    // char*.
    EXPECT_STREQ(GetParam().make(), GetParam().expected) << GetParam().name;
}

// Each call gives a fresh "abcdef" (a=0 through f=5), so a case that changes its copy cannot
// affect another case.
CString Abc() { return CString("abcdef"); }
// Runs a mutating member on a copy of text and returns the copy, which lets void members such as
// Trim sit in the table as expressions.
CString Applied(const char* text, const std::function<void(CString&)>& change)
{
    CString s(text);
    change(s);
    return s;
}
CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// Worked cases: Mid(-3,4) moves the start to 0 but keeps the count of 4, giving "abcd".
// Mid(2,0x7FFFFFFF) must not wrap when start plus count is summed, and is cut at the end to
// "cdef". Replace("aa","b") on "aaaa" takes matches left to right without overlap, at 0 and 2,
// giving "bb". Insert at 9 on "ab" appends, and at -4 it inserts at 0.
const TextCase kTextCases[] = {
    {"Mid(2)", [] { return Abc().Mid(2); }, "cdef"},
    {"Mid(2,3)", [] { return Abc().Mid(2, 3); }, "cde"},
    {"Mid(-3,4) starts at 0", [] { return Abc().Mid(-3, 4); }, "abcd"},
    {"Mid(4,100) cut at end", [] { return Abc().Mid(4, 100); }, "ef"},
    {"Mid(6) at end", [] { return Abc().Mid(6); }, ""},
    {"Mid(10,2) past end", [] { return Abc().Mid(10, 2); }, ""},
    {"Mid(1,-1)", [] { return Abc().Mid(1, -1); }, ""},
    {"Mid(2,INT_MAX) no overflow", [] { return Abc().Mid(2, 0x7FFFFFFF); }, "cdef"},
    {"Left(2)", [] { return Abc().Left(2); }, "ab"},
    {"Left(-1)", [] { return Abc().Left(-1); }, ""},
    {"Left(99)", [] { return Abc().Left(99); }, "abcdef"},
    {"Right(2)", [] { return Abc().Right(2); }, "ef"},
    {"Right(-1)", [] { return Abc().Right(-1); }, ""},
    {"Right(99)", [] { return Abc().Right(99); }, "abcdef"},
    {"SpanIncluding", [] { return CString("aabxa").SpanIncluding("ab"); }, "aab"},
    {"SpanExcluding", [] { return CString("key=value").SpanExcluding("=:"); }, "key"},
    {"Trim", [] { return Applied(" \t a b \r\n", [](CString& s) { s.Trim(); }); }, "a b"},
    {"TrimLeft", [] { return Applied("  a ", [](CString& s) { s.TrimLeft(); }); }, "a "},
    {"TrimRight", [] { return Applied("  a ", [](CString& s) { s.TrimRight(); }); }, "  a"},
    {"Trim(char)", [] { return Applied("xxaxx", [](CString& s) { s.Trim('x'); }); }, "a"},
    {"TrimRight(set)", [] { return Applied("a.;.;", [](CString& s) { s.TrimRight(".;"); }); }, "a"},
    {"TrimLeft(set) all", [] { return Applied(";;", [](CString& s) { s.TrimLeft(";"); }); }, ""},
    {"Trim(empty set) keeps", [] { return Applied(" a ", [](CString& s) { s.Trim(""); }); }, " a "},
    {"Replace text", [] { return Applied("a--b--c", [](CString& s) { s.Replace("--", "+"); }); }, "a+b+c"},
    {"Replace grows", [] { return Applied("aaa", [](CString& s) { s.Replace("a", "aa"); }); }, "aaaaaa"},
    {"Replace no overlap", [] { return Applied("aaaa", [](CString& s) { s.Replace("aa", "b"); }); }, "bb"},
    {"Replace empty search", [] { return Applied("abc", [](CString& s) { s.Replace("", "x"); }); }, "abc"},
    {"Replace to NULL", [] { return Applied("a1b1", [](CString& s) { s.Replace("1", nullptr); }); }, "ab"},
    {"Replace char", [] { return Applied("a.b.c", [](CString& s) { s.Replace('.', '/'); }); }, "a/b/c"},
    {"Remove", [] { return Applied("a b c", [](CString& s) { s.Remove(' '); }); }, "abc"},
    {"Insert char", [] { return Applied("ac", [](CString& s) { s.Insert(1, 'b'); }); }, "abc"},
    {"Insert past end", [] { return Applied("ab", [](CString& s) { s.Insert(9, "cd"); }); }, "abcd"},
    {"Insert negative", [] { return Applied("cd", [](CString& s) { s.Insert(-4, "ab"); }); }, "abcd"},
    {"Delete", [] { return Applied("abcdef", [](CString& s) { s.Delete(1, 2); }); }, "adef"},
    {"Delete cut at end", [] { return Applied("abcdef", [](CString& s) { s.Delete(4, 9); }); }, "abcd"},
    {"Delete past end", [] { return Applied("abc", [](CString& s) { s.Delete(5, 1); }); }, "abc"},
    {"MakeUpper", [] { return Applied("aBc1_", [](CString& s) { s.MakeUpper(); }); }, "ABC1_"},
    {"MakeLower", [] { return Applied("aBC1_", [](CString& s) { s.MakeLower(); }); }, "abc1_"},
    {"MakeReverse", [] { return Applied("abc", [](CString& s) { s.MakeReverse(); }); }, "cba"},
    {"Format", [] { CString s; s.Format("%s=%04d|%-3s|%x|%.2f", "n", 42, "a", 255, 1.5); return s; }, "n=0042|a  |ff|1.50"},
    {"Format replaces", [] { CString s("old"); s.Format("%c", 'x'); return s; }, "x"},
    {"AppendFormat", [] { CString s("v"); s.AppendFormat("%d.%d", 1, 2); return s; }, "v1.2"},
    {"Format long", [] { CString s; s.Format("%0600d", 7); return s.Right(3); }, "007"},
    {"operator+", [] { return CString("a") + "b" + 'c' + CString("d"); }, "abcd"},
    {"char + CString", [] { return 'x' + CString("y"); }, "xy"},
    {"repeat", [] { return CString('-', 3); }, "---"},
    {"counted", [] { return CString("abcdef", 3); }, "abc"},
    {"NULL", [] { return CString(static_cast<const char*>(nullptr)); }, ""},
    {"Number", [] { return Number(-12); }, "-12"},
};
// CaseName from case_name.h turns each case into its test name, with CString as the suite prefix.
INSTANTIATE_TEST_SUITE_P(CString, TextTable, ::testing::ValuesIn(kTextCases), CaseName<TextCase>);

struct FindCase {
    const char* text;
    std::function<int(const CString&)> find;
    int expected;
};

TEST(CString, FindReverseFindAndFindOneOf)
{
    // Unlike Mid, Find does not move a negative start to 0: start -1 gives -1, as do starts at or
    // past the length (6 or 7 on "abcabc"). An empty search string matches at 0, and a null one
    // finds nothing.
    const FindCase cases[] = {
        {"a.b.c", [](const CString& s) { return s.Find('.'); }, 1},
        {"a.b.c", [](const CString& s) { return s.Find('.', 2); }, 3},
        {"a.b.c", [](const CString& s) { return s.Find('.', 4); }, -1},
        {"a.b.c", [](const CString& s) { return s.Find('.', -1); }, -1},
        {"a.b.c", [](const CString& s) { return s.Find('.', 99); }, -1},
        {"abcabc", [](const CString& s) { return s.Find("bc"); }, 1},
        {"abcabc", [](const CString& s) { return s.Find("bc", 2); }, 4},
        {"abcabc", [](const CString& s) { return s.Find("bc", 6); }, -1},
        {"abcabc", [](const CString& s) { return s.Find("bc", 7); }, -1},
        {"abcabc", [](const CString& s) { return s.Find(""); }, 0},
        {"abcabc", [](const CString& s) { return s.Find("x"); }, -1},
        {"abcabc", [](const CString& s) { return s.Find(static_cast<const char*>(nullptr)); }, -1},
        {"a\\b\\c", [](const CString& s) { return s.ReverseFind('\\'); }, 3},
        {"abc", [](const CString& s) { return s.ReverseFind('x'); }, -1},
        {"", [](const CString& s) { return s.ReverseFind('x'); }, -1},
        {"name:value", [](const CString& s) { return s.FindOneOf("=:"); }, 4},
        {"name", [](const CString& s) { return s.FindOneOf("=:"); }, -1},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(c.find(CString(c.text)), c.expected) << c.text;
}

TEST(CString, ComparisonsAreByteWiseAndCaseBlindOnLowerCase)
{
    EXPECT_EQ(CString("abc"), "abc");
    EXPECT_NE(CString("abc"), CString("abd"));
    EXPECT_TRUE(CString("abc") < "abd");
    EXPECT_TRUE("abc" < CString("abd"));
    EXPECT_TRUE(CString("b") > CString("abc"));
    EXPECT_TRUE(CString("\xE9") > CString("z"));  // bytes compare unsigned
    // Compare is case-sensitive: 'a' (0x61) sorts after 'A' (0x41), so the result is positive.
    EXPECT_GT(CString("abc").Compare("ABC"), 0);
    EXPECT_EQ(CString("Hello").CompareNoCase("hELLO"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    // The first three characters match without regard to case, so the longer string is the
    // greater.
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    // Lower-case forms are compared: '_' (0x5F) comes before 'a' (0x61).
    EXPECT_LT(CString("_").CompareNoCase("A"), 0);
    EXPECT_EQ(CString("x").Collate("x"), 0);
}

// On Windows, case changes follow code page 1252, so é (0xE9) becomes É (0xC9) and Š/Ÿ fold to
// š/ÿ. Elsewhere only ASCII letters change case, so the accented bytes stay as they are and
// CompareNoCase sees a difference.
TEST(CString, CasingOfAccentedLettersFollowsThePlatform)
{
    CString upper("\xE9t\xE9");  // "été" in code page 1252
    upper.MakeUpper();
#ifdef _WIN32
    EXPECT_STREQ(upper, "\xC9T\xC9");
    EXPECT_EQ(CString("\xC9T\xC9").CompareNoCase("\xE9t\xE9"), 0);
    CString lower("\x8A\x9F");  // Š Ÿ
    // MakeLower's result is passed straight to EXPECT_STREQ, so it returns the string itself.
    EXPECT_STREQ(lower.MakeLower(), "\x9A\xFF");
#else
    EXPECT_STREQ(upper, "\xE9T\xE9");
    EXPECT_NE(CString("\xC9T\xC9").CompareNoCase("\xE9t\xE9"), 0);
#endif
}

TEST(CString, TokenizeWalksTokensAndEnds)
{
    const CString text(";a;;bc;d;");
    std::string seen;
    int pos = 0;
    // pos is both input and output. Leading and repeated delimiters are skipped, so no empty
    // tokens appear. Past the last token, Tokenize returns "" and sets pos to -1, which is why the
    // loop tests pos rather than whether the token is empty. Trace for ";a;;bc;d;": a, bc, d, then
    // the end.
    for (CString token = text.Tokenize(";", pos); pos != -1; token = text.Tokenize(";", pos))
        seen += std::string(token) + "|";
    EXPECT_EQ(seen, "a|bc|d|");

    // Without delimiters the rest is one token, then the walk ends.
    pos = 2;
    // With an empty delimiter set, everything from position 2 is one token; the next call returns
    // "" and ends the walk.
    EXPECT_STREQ(text.Tokenize("", pos), ";;bc;d;");
    EXPECT_STREQ(text.Tokenize("", pos), "");
    EXPECT_EQ(pos, -1);

    // A negative start ends the walk on the first call.
    pos = -5;
    EXPECT_STREQ(text.Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, IndexAccessOutOfRangeIsHarmless)
{
    // Reads out of range give '\0', and writes at the length (2) or at -1 are ignored; the length
    // never changes.
    CString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[5], '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    s.SetAt(2, 'x');
    s.SetAt(-1, 'x');
    s.SetAt(0, 'z');
    EXPECT_STREQ(s, "zb");
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CString, BufferAccessTakesTheWrittenLength)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    // GetBuffer(10) gives room for 10 characters plus the terminator, hence the size of 11.
    // ReleaseBuffer() with no argument takes the length from the terminating null: 5.
    std::snprintf(p, 11, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);

    // The string is cut to "hel", then its third character is overwritten.
    p = s.GetBufferSetLength(3);
    p[2] = 'X';
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s, "heX");

    // Asking for 2 while holding 3 characters leaves a buffer of 3, and the 99 passed to
    // ReleaseBuffer is limited to that.
    s.GetBuffer(2);
    s.ReleaseBuffer(99);  // cut to what the buffer holds
    EXPECT_EQ(s.GetLength(), 3);

    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ReplaceAndRemoveCount)
{
    // Traced: two '-' each become "--", giving "a--b--c". An empty search string and an absent 'x'
    // both replace nothing (0). The four '-' become '+' (4), and Remove drops those 4, giving
    // "abc". Insert and Delete return the new length: "abcde" (5), then "cde" (3).
    CString s("a-b-c");
    EXPECT_EQ(s.Replace("-", "--"), 2);
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace('x', 'x'), 0);
    EXPECT_EQ(s.Replace('-', '+'), 4);
    EXPECT_EQ(s.Remove('+'), 4);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.Insert(3, "de"), 5);
    EXPECT_EQ(s.Delete(0, 2), 3);
}

}  // namespace
