// Line breaking over measured widths: where lines may break between characters, and the lines of
// wrapped and unwrapped texts with tabs, line ends, long words and double-byte characters.

#include "util/TextLineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 10 wide and classed as its Latin-1 code point; tab stops every 40.
class CTestChars : public CTextCharTable {
public:
    CTestChars()
    {
        for (int n = 0; n < 256; ++n)
            SetByte(static_cast<unsigned char>(n), {10, LineBreakClassOf(static_cast<std::uint32_t>(n))});
        SetTabWidth(40);
        SetLineHeight(15);
    }
};

// The positions before which a line of the text (its code points) may break.
std::vector<int> BreakOpportunities(const std::u32string& text)
{
    std::vector<int> breaks;
    LineBreakContext context;
    for (size_t i = 0; i < text.size(); ++i) {
        const LineBreakClass nClass = LineBreakClassOf(text[i]);
        if (IsLineBreakAllowed(context, nClass))
            breaks.push_back(static_cast<int>(i));
        context = AfterCharacter(context, nClass);
    }
    return breaks;
}

TEST(LineBreakRules, BreakOpportunities)
{
    const struct {
        const char32_t* pszText;
        std::vector<int> breaks;
    } cases[] = {
        {U"hello world", {6}},
        {U"two  spaces", {5}},                   // after the spaces, never before one
        {U"  lead", {2}},                        // after the spaces a text starts with
        {U"well-known", {5}},                    // after a hyphen
        {U"a-1 -2", {4}},                        // never before a digit after a hyphen
        {U"1,000.50 x", {9}},                    // numbers keep together
        {U"end . next", {6}},                    // never before closing punctuation, even after spaces
        {U"Hi!there?you", {3, 9}},               // after ! and ? before letters
        {U"you.are,fine;ok:yes", {}},            // infix separators join words
        {U"a/b /1", {2}},                        // after a slash, not before a digit nor before a slash
        {U"(paren)word", {}},                    // brackets that touch words
        {U"( a ) b", {6}},                       // never after an opening bracket, nor before a closing one
        {U"say \"hi\" now", {4, 9}},             // quotation marks stick to both sides
        {U"a+b c\\d $5 10%", {1, 4, 5, 8, 11}},  // before a prefix sign, but not inside amounts
        {U"nb\u00A0sp x", {6}},                  // the no-break space glues
        {U"x\u2014y\u2014\u2014z", {1, 2, 3, 5}},  // the em dash breaks on both sides, never between two
        {U"\x01x a\x02" U"b", {3}},              // controls take their base's class
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(BreakOpportunities(cases[i].pszText), cases[i].breaks) << "case " << i;
}

TEST(LineBreakRules, ClassesBeyondLatin1)
{
    EXPECT_EQ(LineBreakClassOf(0x4E00), LineBreakClass::Ideographic);
    EXPECT_EQ(LineBreakClassOf(0x3002), LineBreakClass::Close);      // the ideographic full stop
    EXPECT_EQ(LineBreakClassOf(0x3063), LineBreakClass::NonStarter); // a small kana
    EXPECT_EQ(LineBreakClassOf(0x2014), LineBreakClass::BreakBoth);
    EXPECT_EQ(LineBreakClassOf(0x20AC), LineBreakClass::Prefix);     // the euro sign
    EXPECT_EQ(LineBreakClassOf(0x0301), LineBreakClass::CombiningMark);
    EXPECT_EQ(LineBreakClassOf(0x0416), LineBreakClass::Alphabetic); // a Cyrillic letter
    EXPECT_EQ(LineBreakClassOf(0x10FFFF), LineBreakClass::Alphabetic);
}

// The lines as "[text]width", tabs shown as ">".
std::string Lines(const std::string& text, const TextLineFormat& format, const CTextCharTable& chars)
{
    const TextLineLayout layout = BreakTextLines(text.data(), static_cast<int>(text.size()), chars, format, true);
    std::string shown;
    for (const TextLine& line : layout.lines) {
        std::string part = text.substr(static_cast<size_t>(line.nStart), static_cast<size_t>(line.nLength));
        for (char& ch : part)
            ch = ch == '\t' ? '>' : ch;
        shown += "[" + part + "]" + std::to_string(line.nWidth);
    }
    return shown;
}

TEST(TextLineBreaker, WrappedLines)
{
    const CTestChars chars;
    const struct {
        const char* pszCase;
        std::string text;
        int nWidth;
        bool bTrim;
        const char* pszLines;
    } cases[] = {
        {"a word that fits", "hello world", 110, false, "[hello world]110"},
        {"the break space stays on a left-aligned line", "hello world", 60, false, "[hello ]60[world]50"},
        {"a centred line leaves it out", "hello world", 60, true, "[hello]50[world]50"},
        {"only the one space it broke at", "aa   bb", 55, true, "[aa  ]40[bb]20"},
        {"a wide word is kept whole", "abcdefghij more", 50, false, "[abcdefghij]100[more]40"},
        {"a wide word up to its space", "abcde-fghij more", 50, false, "[abcde-fghij]110[more]40"},
        {"after a hyphen", "well-known", 60, false, "[well-]50[known]50"},
        {"closing punctuation stays", "aa bb cc .", 95, false, "[aa bb ]60[cc .]40"},
        {"a line end", "ab\r\ncd", 100, false, "[ab]20[cd]20"},
        {"every kind of line end", "a\r\nb\n\nc\r\rd\n\re", 100, false, "[a]10[b]10[]0[c]10[]0[d]10[e]10"},
        {"no line after the last line end", "a\r\n", 100, false, "[a]10"},
        {"an empty line", "\r\n", 100, false, "[]0"},
        {"an empty text", "", 100, false, ""},
        {"tab stops", "a\tbc\t\td", 200, false, "[a>bc>>d]130"},
        {"the segment after a tab breaks by itself", "ab\tcd ef", 70, false, "[ab>cd ]70[ef]20"},
        {"a segment beyond the width never breaks", "ab\tcd ef gh", 30, false, "[ab>cd ef gh]120"},
        {"spaces the text starts with", "  ab cd", 45, false, "[  ]20[ab ]30[cd]20"},
        {"no width at all", "ab cd", 0, false, "[ab]20[cd]20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, {c.nWidth, true, c.bTrim}, chars), c.pszLines) << c.pszCase;
}

TEST(TextLineBreaker, UnwrappedLinesEndOnlyAtLineEnds)
{
    const CTestChars chars;
    EXPECT_EQ(Lines("a long line of words\r\n\tnext", {20, false, false}, chars), "[a long line of words]200[>next]80");
}

TEST(TextLineBreaker, CountsWithoutKeepingLines)
{
    const CTestChars chars;
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "word ";
    const TextLineFormat format{100, true, false};  // two words a line
    const TextLineLayout counted = BreakTextLines(text.data(), static_cast<int>(text.size()), chars, format, false);
    EXPECT_EQ(counted.nLineCount, 10000);
    EXPECT_EQ(counted.nWidth, 100);
    EXPECT_TRUE(counted.lines.empty());
    const TextLineLayout kept = BreakTextLines(text.data(), static_cast<int>(text.size()), chars, format, true);
    ASSERT_EQ(kept.lines.size(), 10000u);
    EXPECT_EQ(kept.lines.back().nStart, static_cast<int>(text.size()) - 10);
}

TEST(TextLineBreaker, DoubleByteCharacters)
{
    CTestChars chars;
    chars.SetLeadByte(0x81);
    EXPECT_TRUE(chars.HasLeadBytes());
    EXPECT_FALSE(chars.HasPair(0x81, 0x40));
    for (unsigned char nTrail : {0x40, 0x41, 0x42})
        chars.SetPair(0x81, nTrail, {20, LineBreakClass::Ideographic});
    chars.SetPair(0x81, 0x43, {20, LineBreakClass::Close});
    EXPECT_TRUE(chars.HasPair(0x81, 0x40));
    // Ideographs break between any two, but not before closing punctuation; a lead byte at the
    // very end is a byte of its own.
    EXPECT_EQ(Lines("\x81\x40\x81\x41\x81\x42\x81\x43", {45, true, false}, chars),
              "[\x81\x40\x81\x41]40[\x81\x42\x81\x43]40");
    EXPECT_EQ(Lines("ab\x81", {100, true, false}, chars), "[ab\x81]30");
    // A pair not measured yet counts as an ideograph without width.
    EXPECT_EQ(Lines("\x81\x50", {100, true, false}, chars), "[\x81\x50]0");
}

TEST(TextLineBreaker, WidthsBeyondTheLimitAreCut)
{
    CTextCharTable chars;
    chars.SetByte('x', {1 << 29, LineBreakClass::Alphabetic});
    const TextLineLayout layout = BreakTextLines("xxxx", 4, chars, {0, false, false}, false);
    EXPECT_EQ(layout.nWidth, kMaxTextLineWidth);
}

}  // namespace
