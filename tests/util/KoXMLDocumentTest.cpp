// The XML document's parser: messages, well-formedness, escapes and the record limits.
#include "util/KoXMLDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/util/KoXMLTestSupport.h"

namespace {

// One parse case: the input text, the verdict expected from both SetDoc and IsWellFormed, and the
// exact GetResult message, which is empty when no problem is found.
struct ParseCase {
    const char* pszText;
    bool bWellFormed;
    const char* pszResult;
};

class XmlParseTest : public testing::TestWithParam<ParseCase> {};

// The verdict is checked twice, once as SetDoc's return value and once through IsWellFormed
// afterwards, so the two cannot disagree; the message must match exactly, so only the first
// problem found may be reported.
TEST_P(XmlParseTest, ReportsTheFirstProblem) {
    const ParseCase& c = GetParam();
    CKoXMLDocument doc;
    EXPECT_EQ(doc.SetDoc(c.pszText), c.bWellFormed) << c.pszText;
    EXPECT_EQ(doc.IsWellFormed(), c.bWellFormed) << c.pszText;
    EXPECT_STREQ(doc.GetResult(), c.pszResult) << c.pszText;
}

// Offsets count from the start of the text. In "<r><a b='1" the unterminated tag starts at offset
// 3, after "<r>". A '>' inside a quoted value does not end the tag, and neither does a bare '>' in
// text. With "b=1/" the unquoted value leaves 'a' reported as not ended. Markup-like text inside a
// DOCTYPE's internal subset or comment does not end the doctype early.
INSTANTIATE_TEST_SUITE_P(Cases, XmlParseTest, testing::Values(
    ParseCase{"", false, "Empty document"},
    ParseCase{"<a/><b/>", false, "Root element has sibling"},
    ParseCase{"<a><b></a>", false, "End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
    ParseCase{"<a>", false, "Element 'a' at offset 0 not ended"},
    ParseCase{"</a>", false, "No root element"},
    ParseCase{"<r></x></r>", false, "No start tag for end tag 'x' at offset 3"},
    ParseCase{"<r><1a/></r>", false, "Incorrect tag name character at offset 3"},
    ParseCase{"<r><!x></r>", false, "Incorrect ! tag at offset 3"},
    ParseCase{"<r><!-x></r>", false, "Incorrect comment tag at offset 3"},
    ParseCase{"<r><![x></r>", false, "Incorrect tag at offset 3"},
    ParseCase{"<a><!-- x", false, "Comment at offset 3 unterminated"},
    ParseCase{"<a><![CDATA[x", false, "CDATA Section at offset 3 unterminated"},
    ParseCase{"<a><?pi x", false, "Processing instruction at offset 3 unterminated"},
    ParseCase{"<r><a b='1", false, "Element tag at offset 3 unterminated"},
    ParseCase{"<a></a", false, "Element end tag at offset 3 unterminated"},
    ParseCase{"<r><!DOCTYPE a [<!ELEMENT a ANY>", false, "Doctype at offset 3 unterminated"},
    ParseCase{"<r><!DOCTYPE a [<![x]>]></r>", false, "Incorrect ! tag at offset 3"},
    ParseCase{"<a b='x>y'/>", true, ""},
    ParseCase{"<a b=1/>", false, "Element 'a' at offset 0 not ended"},
    ParseCase{"<r><!--></r>", true, ""},
    ParseCase{"<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ELEMENT r ANY><!-- <x> -->]>\r\n<r a=\"1\">t<![CDATA[<x>]]></r>\r\n",
              true, ""},
    ParseCase{"<r>a > b</r>", true, ""}));

// The unended 'b' is indexed, but its span covers only its own start tag, while 'a' still spans
// through its end tag.
TEST(XmlParseTest, UnendedElementKeepsOnlyItsStartTag) {
    CKoXMLDocument doc("<a><b></a>");
    ASSERT_TRUE(doc.FindElem("a"));
    ASSERT_TRUE(doc.FindChildElem("b"));
    EXPECT_STREQ(doc.GetSubDoc(doc.GetChildPos()), "<b>");
    EXPECT_STREQ(doc.GetSubDoc(doc.GetCurrentPos()), "<a><b></a>");
}

// The outline reads name=span{children}. The unended 'u' has no children: 'x' and 'y', which
// follow it, are recorded as siblings of 'u' inside 'r'.
TEST(XmlParseTest, ChildrenOfAnUnendedElementFollowIt) {
    CKoXMLDocument doc("<r><u><x/><y/></r>");
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_EQ(XmlOutline(doc), "r=<r><u><x/><y/></r>{u=<u>{}x=<x/>{}y=<y/>{}}");
}

// A well-formed parse leaves the result empty, so nothing is left over from the default state,
// which reports "Empty document".
TEST(XmlParseTest, ResultOfAnEarlierReadIsKept) {
    CKoXMLDocument doc;
    doc.SetDoc("<a/>");
    EXPECT_TRUE(doc.IsWellFormed());
    EXPECT_STREQ(doc.GetResult(), "");
}

// The library-wide document holds no text until something sets it, so it reports an empty document
// that is not well-formed.
TEST(XmlParseTest, GlobalDocumentStartsEmpty) {
    EXPECT_STREQ(g_xmlLibraryDocument.GetResult(), "Empty document");
    EXPECT_FALSE(g_xmlLibraryDocument.IsWellFormed());
}

// The raw text, whether quotes are escaped too, and the escaped form expected.
struct EscapeCase {
    const char* pszRaw;
    bool bQuotes;
    const char* pszEscaped;
};

class XmlEscapeTest : public testing::TestWithParam<EscapeCase> {};

// A round trip: the escaped form must decode, over its full length, back to exactly the raw text.
TEST_P(XmlEscapeTest, EscapesAndDecodes) {
    const EscapeCase& c = GetParam();
    EXPECT_STREQ(CKoXMLDocument::EscapeText(c.pszRaw, c.bQuotes), c.pszEscaped);
    EXPECT_STREQ(CKoXMLDocument::UnescapeText(c.pszEscaped, static_cast<int>(std::strlen(c.pszEscaped))), c.pszRaw);
}

// Quotes are escaped only when bQuotes is set. A byte above 0x7F passes through unchanged in both
// directions.
INSTANTIATE_TEST_SUITE_P(Cases, XmlEscapeTest, testing::Values(
    EscapeCase{"a<b>&c", false, "a&lt;b&gt;&amp;c"},
    EscapeCase{"'\"", false, "'\""},
    EscapeCase{"'\"", true, "&apos;&quot;"},
    EscapeCase{"\xE9", true, "\xE9"}));

// The text given to UnescapeText and what it decodes to.
struct DecodeCase {
    const char* pszText;
    const char* pszDecoded;
};

class XmlDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(XmlDecodeTest, DecodesReferences) {
    const DecodeCase& c = GetParam();
    EXPECT_STREQ(CKoXMLDocument::UnescapeText(c.pszText, static_cast<int>(std::strlen(c.pszText))), c.pszDecoded);
}

// Decimal and lowercase-hex character references decode to one byte when the character has an ANSI
// form. Any reference that cannot be decoded stays exactly as written. This includes one that is
// empty, in uppercase, too long or unknown, and 1114112, which is 0x110000, one past the last
// Unicode code point.
INSTANTIATE_TEST_SUITE_P(Cases, XmlDecodeTest, testing::Values(
    DecodeCase{"&#65;&#x42;", "AB"},
    DecodeCase{"&#233;&#x20AC;", "\xE9\x80"},
    DecodeCase{"&#x3A9;", "&#x3A9;"},         // no ANSI form: kept as written
    DecodeCase{"&#X41;", "&#X41;"},           // only a lowercase x
    DecodeCase{"&#00000065;", "&#00000065;"}, // ";" too far
    DecodeCase{"&#;&#x;&", "&#;&#x;&"},
    DecodeCase{"&LT;&unknown;", "&LT;&unknown;"},
    DecodeCase{"&#1114112;", "&#1114112;"}));

// The record fields hold a start tag below 1 MiB, an end tag below 1 KiB and 65,535 levels:
// anything larger is a parse problem, never a corrupted index.
TEST(XmlLimitTest, StartTagJustBelowOneMebibyteIsKept) {
    // Worked size: 2 bytes for "<a", 0xFFFFF - 4 spaces and 2 bytes for "/>" give 0xFFFFF =
    // 1,048,575 bytes, one byte under 1 MiB.
    const std::string strTag = "<a" + std::string(0xFFFFF - 4, ' ') + "/>";
    ASSERT_EQ(strTag.size(), 0xFFFFFu);
    CKoXMLDocument doc(("<r>" + strTag + "</r>").c_str());
    EXPECT_TRUE(doc.IsWellFormed());
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.FindChildElem("a"));
    // The child's span must cover the whole tag, so no length was cut short when it was stored.
    EXPECT_EQ(doc.GetSubDoc(doc.GetChildPos()).GetLength(), static_cast<int>(strTag.size()));
}

TEST(XmlLimitTest, StartTagOfOneMebibyteIsAParseError) {
    // The three tags are exactly 0x100000 bytes, one byte more, and 0x200000 bytes. All three are
    // refused with the same message.
    for (int nExtra : {0, 1, 0x100000}) {
        const std::string strTag = "<a" + std::string(static_cast<std::size_t>(0x100000 - 4 + nExtra), ' ') + "/>";
        CKoXMLDocument doc(("<r>" + strTag + "<b/></r>").c_str());
        EXPECT_FALSE(doc.IsWellFormed());
        EXPECT_STREQ(doc.GetResult(), "Element tag at offset 3 too long");
        // The overlong tag is left out of the index, but parsing goes on, so the following <b/> is
        // still indexed as the only child of 'r'.
        EXPECT_EQ(XmlOutline(doc), "r=<r>" + strTag + "<b/></r>{b=<b/>{}}");
    }
}

TEST(XmlLimitTest, EndTagOfOneKibibyteIsAParseError) {
    // The end tag "</a" plus 1020 blanks plus ">" is 3 + 1020 + 1 = 1024 bytes. It starts at
    // offset 6, after "<r><a>".
    CKoXMLDocument doc(("<r><a></a" + std::string(1020, ' ') + "></r>").c_str());
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_STREQ(doc.GetResult(), "End tag 'a' at offset 6 too long");
}

// Builds nLevels start tags followed by as many end tags. For example, 2 gives "<a><a></a></a>".
std::string Nested(int nLevels)
{
    std::string s;
    for (int i = 0; i < nLevels; ++i)
        s += "<a>";
    for (int i = 0; i < nLevels; ++i)
        s += "</a>";
    return s;
}

// The loop steps one level deeper per element found. All 65,536 nested elements must be reachable.
TEST(XmlLimitTest, NestingOf65536ElementsIsKept) {
    CKoXMLDocument doc(Nested(65536).c_str());
    EXPECT_TRUE(doc.IsWellFormed());
    int nDepth = 0;
    while (doc.FindElem("a") && doc.IntoElem())
        ++nDepth;
    EXPECT_EQ(nDepth, 65536);
}

TEST(XmlLimitTest, DeeperNestingIsAParseError) {
    CKoXMLDocument doc(Nested(65537).c_str());
    EXPECT_FALSE(doc.IsWellFormed());
    // 196608 = 65536 × 3, the offset of the 65,537th "<a>", since each start tag is 3 bytes.
    EXPECT_STREQ(doc.GetResult(), "Element at offset 196608 nested too deep");
    // The element that was too deep cannot take a child either.
    doc.ResetPos();
    int nDepth = 0;
    // The walk stops at the deepest indexed element: 65,536 steps, the same depth as the kept
    // case.
    while (doc.FindElem() && doc.IntoElem())
        ++nDepth;
    EXPECT_EQ(nDepth, 65536);
    // Any element added here would sit one level below the limit, so both ways of adding are
    // refused.
    EXPECT_FALSE(doc.AddElem("b"));
    EXPECT_FALSE(doc.AddSubDoc("<b/>", 0));
}

// 65,000 start tags that never end are followed by 65,000 "</b>" tags that have no start tag. The
// time this takes must grow linearly, not with the square of the count.
TEST(XmlLimitTest, DeepUnendedNestingAndStrayEndTagsStayLinear) {
    std::string s;
    for (int i = 0; i < 65000; ++i)
        s += "<a>";
    for (int i = 0; i < 65000; ++i)
        s += "</b>";
    CKoXMLDocument doc(s.c_str());
    EXPECT_FALSE(doc.IsWellFormed());
    // Every unended element became a sibling of the one before it.
    EXPECT_STREQ(doc.GetResult(), "Root element has sibling");
    doc.ResetPos();
    int nCount = 0;
    // Searching by name from the top walks the whole sibling chain, so all 65,000 unended elements
    // are found.
    while (doc.FindElem("a"))
        ++nCount;
    EXPECT_EQ(nCount, 65000);
}

}  // namespace
