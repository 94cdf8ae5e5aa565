// The XML document's cursor, search, reading and editing.
#include "util/KoXMLDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/util/KoXMLTestSupport.h"

namespace {

// One path search: the text, an optional element to stand on first, the path, and the id expected.
struct FindCase {
    const char* pszText;
    const char* pszFirst;  // found inside the root before the search (null: none)
    // The path given to FindElem. It may be a name, '*', a 1-based index in brackets, an attribute
    // or child test in brackets, or steps separated by '/', with a leading '/' or '//'.
    const char* pszPath;
    const char* pszFoundId;  // id attribute of the element found; null when the search fails
};

class XmlFindTest : public testing::TestWithParam<FindCase> {};

// The search always starts inside 'r'. When pszFirst is set, the cursor first moves to that
// element, so the search continues after it. A failed search must leave the cursor where it was.
TEST_P(XmlFindTest, FindsByPath) {
    const FindCase& c = GetParam();
    CKoXMLDocument doc(c.pszText);
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.IntoElem());
    if (c.pszFirst) {
        ASSERT_TRUE(doc.FindElem(c.pszFirst));
    }
    const int iBefore = doc.GetCurrentPos();
    const bool bFound = doc.FindElem(c.pszPath);
    EXPECT_EQ(bFound, c.pszFoundId != nullptr) << c.pszPath;
    if (bFound) {
        EXPECT_STREQ(doc.GetAttrib("id"), c.pszFoundId) << c.pszPath;
    } else {
        EXPECT_EQ(doc.GetCurrentPos(), iBefore) << c.pszPath;
    }
}

// Three siblings: 'a', then two 'b' elements told apart by id.
const char kSiblings[] = "<r><a id='a'/><b id='1'/><b id='2'/></r>";
// Two 'a' siblings, of which only the second has a child 'c'.
const char kNested[] = "<r><a id='1'/><a id='2'><c id='c'/></a></r>";
// 'c' sits two levels down, under 'x' and 'y', and the trailing 'a' has no children.
const char kDeep[] = "<r><x id='x'><y><c id='c'/></y></x><a/></r>";

// From 'a', "b" finds id 1 and "b[2]" finds id 2, and "*" takes the next element of any name, id
// 1. Attribute values may be single-quoted, double-quoted or bare. Names are case-sensitive, and
// an unclosed bracket fails. "a/c" fails because the first 'a' has no 'c' and no other 'a' is
// tried. "a[c]" picks the 'a' that has a 'c'. "//a/c" fails because the only 'a' in kDeep has no
// child.
INSTANTIATE_TEST_SUITE_P(Cases, XmlFindTest, testing::Values(
    FindCase{kSiblings, "a", "b", "1"},
    FindCase{kSiblings, "a", "b[2]", "2"},
    FindCase{kSiblings, "a", "b[3]", nullptr},
    FindCase{kSiblings, "a", "*", "1"},
    FindCase{kSiblings, nullptr, "b[@id='2']", "2"},
    FindCase{kSiblings, nullptr, "b[@id=\"2\"]", "2"},
    FindCase{kSiblings, nullptr, "b[@id=2]", "2"},
    FindCase{kSiblings, nullptr, "*[@id='1']", "1"},
    FindCase{kSiblings, nullptr, "b[@id]", "1"},
    FindCase{kSiblings, nullptr, "b[@name]", nullptr},
    FindCase{kSiblings, nullptr, "B", nullptr},
    FindCase{kSiblings, nullptr, "b[@id='2'", nullptr},
    FindCase{kNested, nullptr, "a/c", nullptr},
    FindCase{kNested, nullptr, "a[c]", "2"},
    FindCase{kNested, nullptr, "a[2]/c", "c"},
    FindCase{kDeep, nullptr, "//c", "c"},
    FindCase{kDeep, nullptr, "//a/c", nullptr},
    FindCase{kDeep, nullptr, "/r/x", "x"},
    FindCase{kDeep, nullptr, "x/y/c", "c"}));

// Descendant search goes on from the current element in document order. After 'c' is found, no
// other 'c' follows, so the second search fails.
TEST(XmlCursorTest, DescendantSearchFromTheRootRunsInDocumentOrder) {
    CKoXMLDocument doc(kDeep);
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.FindElem("//c"));
    EXPECT_STREQ(doc.GetAttrib("id"), "c");
    EXPECT_FALSE(doc.FindElem("//c"));
}

// A saved name records both the current element and its child position, and saving under the same
// name again overwrites the first entry. OutOfElem fails at the top level, ResetPos sets the
// current position to 0, and an empty name cannot be saved.
TEST(XmlCursorTest, StepsInAndOutAndRestoresSavedPositions) {
    CKoXMLDocument doc("<r><a><x/><y/></a><b/></r>");
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.FindChildElem("a"));
    ASSERT_TRUE(doc.IntoElem());
    EXPECT_STREQ(doc.GetTagName(), "a");
    ASSERT_TRUE(doc.FindChildElem("y"));
    ASSERT_TRUE(doc.SavePos("child"));
    ASSERT_TRUE(doc.SavePos("child"));  // a name already there is overwritten
    ASSERT_TRUE(doc.OutOfElem());
    EXPECT_STREQ(doc.GetTagName(), "r");
    EXPECT_FALSE(doc.OutOfElem());
    ASSERT_TRUE(doc.SavePos("top"));
    doc.ResetPos();
    EXPECT_EQ(doc.GetCurrentPos(), 0);
    EXPECT_FALSE(doc.RestorePos("none"));
    ASSERT_TRUE(doc.RestorePos("child"));
    EXPECT_STREQ(doc.GetTagName(), "a");
    EXPECT_STREQ(doc.GetSubDoc(doc.GetChildPos()), "<y/>");
    ASSERT_TRUE(doc.RestorePos("top"));
    EXPECT_STREQ(doc.GetTagName(), "r");
    EXPECT_STREQ(doc.GetSubDoc(doc.GetChildPos()), "<a><x/><y/></a>");
    doc.ResetChildPos();
    ASSERT_TRUE(doc.FindChildElem());
    EXPECT_STREQ(doc.GetSubDoc(doc.GetChildPos()), "<a><x/><y/></a>");
    EXPECT_FALSE(doc.SavePos(""));
}

// Quoted values are unescaped, an unquoted value is read raw, and an attribute with no value reads
// as its own name. A missing name or an out-of-range index gives "". Data joins the decoded text,
// the CDATA content and &#65; into "a<b" + "<b>" + "A", and leaves out the comment.
TEST(XmlCursorTest, ReadsNamesAttributesAndData) {
    CKoXMLDocument doc("<e a='1' b=\"x &amp; y\" c=raw d>a&lt;b<!--c--><![CDATA[<b>]]>&#65;</e>");
    ASSERT_TRUE(doc.FindElem());
    EXPECT_STREQ(doc.GetTagName(), "e");
    EXPECT_STREQ(doc.GetAttrib("b"), "x & y");
    EXPECT_STREQ(doc.GetAttrib("c"), "raw");
    EXPECT_STREQ(doc.GetAttrib("d"), "d");
    EXPECT_STREQ(doc.GetAttrib("z"), "");
    EXPECT_STREQ(doc.GetAttribName(0), "a");
    EXPECT_STREQ(doc.GetAttribName(3), "d");
    EXPECT_STREQ(doc.GetAttribName(4), "");
    EXPECT_STREQ(doc.GetData(doc.GetCurrentPos()), "a<b<b>A");
    EXPECT_STREQ(doc.GetData(0), "");
}

// A comment between text and CDATA is skipped, but once the element has a child element its data
// reads as empty.
TEST(XmlCursorTest, DataOfAnElementWithChildrenIsEmpty) {
    CKoXMLDocument doc("<e>a<!--c--><![CDATA[<b>]]></e>");
    ASSERT_TRUE(doc.FindElem());
    EXPECT_STREQ(doc.GetData(doc.GetCurrentPos()), "a<b>");
    doc.SetDoc("<e>t<x/></e>");
    ASSERT_TRUE(doc.FindElem());
    EXPECT_STREQ(doc.GetData(doc.GetCurrentPos()), "");
}

// FindNode visits each kind of node in order. After the cursor steps into 'r', it yields text "t",
// element 'a', the blank as whitespace, the CDATA section, and finally 0 when nothing is left.
TEST(XmlCursorTest, FindNodeVisitsEveryNode) {
    CKoXMLDocument doc("<?xml version='1.0'?><!--c--><r>t<a/> <![CDATA[x]]></r>");
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeProcessingInstruction);
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeComment);
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeElement);
    EXPECT_STREQ(doc.GetTagName(), "r");
    ASSERT_TRUE(doc.IntoElem());
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeText);
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeElement);
    EXPECT_STREQ(doc.GetTagName(), "a");
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeWhitespace);
    EXPECT_EQ(doc.FindNode(), CKoXMLDocument::nodeCData);
    EXPECT_EQ(doc.FindNode(), 0);
}

// One edit case: a name for the test, the starting text, the edit, which must return true, and the
// exact text expected afterwards.
struct EditCase {
    const char* pszName;
    const char* pszText;
    std::function<bool(CKoXMLDocument&)> edit;
    const char* pszExpected;
};

class XmlEditTest : public testing::TestWithParam<EditCase> {};

// Comparing the outline with a fresh parse of the edited text shows that every offset in the index
// was shifted exactly by the splice.
TEST_P(XmlEditTest, SplicesTextAndKeepsTheIndexExact) {
    const EditCase& c = GetParam();
    CKoXMLDocument doc(c.pszText);
    EXPECT_TRUE(c.edit(doc)) << c.pszName;
    EXPECT_STREQ(doc.GetDoc(), c.pszExpected) << c.pszName;
    EXPECT_EQ(XmlOutline(doc), ReparsedXmlOutline(doc)) << c.pszName;
}

// Finds the first top-level element and steps into it; it fails if either step fails.
bool InsideRoot(CKoXMLDocument& doc)
{
    return doc.FindElem() && doc.IntoElem();
}

// Adding into an empty-element tag first expands it into a start and end tag with CRLF breaks. A
// new element goes after the current one and gets a CRLF of its own, and its data is escaped, so
// "a&b" becomes "a&amp;b". CDATA data "]]>" is split into two sections, "]]" and ">", because
// "]]>" would otherwise end the first section.
INSTANTIATE_TEST_SUITE_P(Cases, XmlEditTest, testing::Values(
    EditCase{"AddIntoEmpty", "<r/>", [](CKoXMLDocument& d) { return InsideRoot(d) && d.AddElem("x", "1"); },
             "<r>\r\n<x>1</x>\r\n</r>"},
    EditCase{"AddTwice", "<r/>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.AddElem("x", "1") && d.AddElem("y"); },
             "<r>\r\n<x>1</x>\r\n<y/>\r\n</r>"},
    EditCase{"AddIntoContentless", "<r></r>", [](CKoXMLDocument& d) { return InsideRoot(d) && d.AddElem("x"); },
             "<r>\r\n<x/>\r\n</r>"},
    EditCase{"AddAfterCurrent", "<r><a/><b/></r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("a") && d.AddElem("n", "a&b"); },
             "<r><a/><n>a&amp;b</n>\r\n<b/></r>"},
    EditCase{"AddIntoUnended", "<r><u></r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("u") && d.IntoElem() && d.AddElem("x"); },
             "<r><u>\r\n<x/>\r\n</u></r>"},
    EditCase{"AddAtTopLevel", "", [](CKoXMLDocument& d) { return d.AddElem("r"); }, "<r/>\r\n"},
    EditCase{"SetDataEscapes", "<e/>",
             [](CKoXMLDocument& d) { return d.FindElem() && d.SetData(d.GetCurrentPos(), "a<b", false); },
             "<e>a&lt;b</e>"},
    EditCase{"SetDataCData", "<e/>",
             [](CKoXMLDocument& d) { return d.FindElem() && d.SetData(d.GetCurrentPos(), "]]>", true); },
             "<e><![CDATA[]]]]><![CDATA[>]]></e>"},
    EditCase{"SetDataReplaces", "<r><e a='1'>old &amp; text</e><f/></r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("e") && d.SetData(d.GetCurrentPos(), "new", false); },
             "<r><e a='1'>new</e><f/></r>"},
    EditCase{"SetAttribAdds", "<e/>",
             [](CKoXMLDocument& d) { return d.FindElem() && d.SetAttrib(d.GetCurrentPos(), "id", "1"); },
             "<e id=\"1\"/>"},
    EditCase{"SetAttribReplacesValueOnly", "<r><e id='1' b=2>t</e></r>",
             [](CKoXMLDocument& d) {
                 // Only the value is rewritten, and it is always written in double quotes. A quote
                 // inside it becomes &quot;, and the unquoted b=2 becomes b="3".
                 return InsideRoot(d) && d.FindElem("e") && d.SetAttrib(d.GetCurrentPos(), "id", "a\"b") &&
                        d.SetAttrib(d.GetCurrentPos(), "b", "3");
             },
             "<r><e id=\"a&quot;b\" b=\"3\">t</e></r>"},
    EditCase{"SetAttribBeforeBlank", "<e >t</e>",
             [](CKoXMLDocument& d) { return d.FindElem() && d.SetAttrib(d.GetCurrentPos(), "a", "1"); },
             "<e a=\"1\" >t</e>"},
    EditCase{"SetAttribWithoutValue", "<e a/>",
             [](CKoXMLDocument& d) { return d.FindElem() && d.SetAttrib(d.GetCurrentPos(), "a", "1"); },
             "<e a=\"1\"/>"},
    EditCase{"RemoveAttrib", "<e a='1' b='2'></e>",
             [](CKoXMLDocument& d) { return d.FindElem() && d.RemoveAttrib(d.GetCurrentPos(), "b"); },
             "<e a='1'></e>"},
    EditCase{"RemoveOnlyChild", "<r>\r\n<x/>\r\n</r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("x") && d.RemoveElem() && d.GetCurrentPos() == 0; },
             "<r>\r\n</r>"},
    EditCase{"RemoveMiddle", "<r><a/><b><c/></b><d/></r>",
             [](CKoXMLDocument& d) {
                 // After a removal the cursor moves to the previous sibling. When the removed
                 // element was the only child, the position becomes 0 and one of its line breaks
                 // goes with it.
                 return InsideRoot(d) && d.FindElem("b") && d.RemoveElem() && d.GetTagName() == CString("a");
             },
             "<r><a/><d/></r>"},
    EditCase{"SubDocAfter", "<r><a/><b/></r>",
             [](CKoXMLDocument& d) {
                 // Blanks around the fragment are trimmed. It goes in after 'a' followed by a
                 // CRLF, and the cursor moves to its top element 'n'.
                 return InsideRoot(d) && d.FindElem("a") && d.AddSubDoc("  <n><m/></n>  ", 0) &&
                        d.GetTagName() == CString("n");
             },
             "<r><a/><n><m/></n>\r\n<b/></r>"},
    EditCase{"SubDocBefore", "<r><a/><b/></r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("b") && d.AddSubDoc("<n/>", CKoXMLDocument::insBefore); },
             "<r><a/><n/>\r\n<b/></r>"},
    EditCase{"SubDocAsChild", "<r><a/></r>",
             [](CKoXMLDocument& d) {
                 // insChild appends the fragment as the last child and leaves the cursor on 'r'.
                 // The child position then spans the new element together with its CRLF.
                 return d.FindElem("r") && d.AddSubDoc("<n/>", CKoXMLDocument::insChild) && d.GetTagName() == CString("r") &&
                        d.GetSubDoc(d.GetChildPos()) == CString("<n/>\r\n");
             },
             "<r><a/><n/>\r\n</r>"},
    EditCase{"SubDocIntoEmpty", "<r><e/></r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("e") && d.AddSubDoc("<n/>", CKoXMLDocument::insChild); },
             "<r><e>\r\n<n/>\r\n</e></r>"},
    EditCase{"SubDocIllFormedGoesInAsText", "<r><a/></r>",
             [](CKoXMLDocument& d) {
                 // A fragment that is not well-formed is still inserted verbatim, but AddSubDoc
                 // returns false. The message gives offsets counted within the fragment. If the
                 // fragment has no element at all, it goes in as plain text and the position
                 // becomes 0. With two roots, the cursor lands on the first one.
                 return InsideRoot(d) && d.FindElem("a") && !d.AddSubDoc("<n>", 0) &&
                        d.GetResult() == CString("Element 'n' at offset 0 not ended") && d.GetSubDoc(d.GetCurrentPos()) == CString("<n>");
             },
             "<r><a/><n></r>"},
    EditCase{"SubDocTextOnly", "<r><a/></r>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && d.FindElem("a") && !d.AddSubDoc("text", 0) && d.GetCurrentPos() == 0; },
             "<r><a/>text</r>"},
    EditCase{"SubDocTwoRoots", "<r/>",
             [](CKoXMLDocument& d) { return InsideRoot(d) && !d.AddSubDoc("<a/> <b/>", 0) && d.GetTagName() == CString("a"); },
             "<r>\r\n<a/> <b/>\r\n</r>"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.pszName); });

// A chain of edits that grow and shrink text before, inside and after other elements, each
// shifting the offsets of everything that follows.
TEST(XmlEditTest, EditsKeepTheIndexOfEveryElementExact) {
    CKoXMLDocument doc("<r>\r\n  <a x='1'><b>t</b><c/></a>\r\n  <d><e/></d>\r\n</r>\r\n");
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("a"));
    // A 300-byte value lengthens the start tag of 'a' and moves 'd' and everything after it.
    ASSERT_TRUE(doc.SetAttrib(doc.GetCurrentPos(), "long", std::string(300, 'v').c_str()));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("b"));
    ASSERT_TRUE(doc.SetData(doc.GetCurrentPos(), "longer text", false));
    ASSERT_TRUE(doc.AddElem("n", "v"));
    ASSERT_TRUE(doc.OutOfElem());
    ASSERT_TRUE(doc.FindElem("d"));
    // Removing an attribute the element does not have reports false.
    ASSERT_TRUE(doc.RemoveAttrib(doc.GetCurrentPos(), "none") == false);
    // 'f' goes in before 'd', so a later search by name still finds 'd' after it.
    ASSERT_TRUE(doc.AddSubDoc("<f><g/></f>", CKoXMLDocument::insBefore));
    ASSERT_TRUE(doc.FindElem("d"));
    ASSERT_TRUE(doc.RemoveElem());
    EXPECT_TRUE(doc.IsWellFormed());
    EXPECT_EQ(XmlOutline(doc), ReparsedXmlOutline(doc));
}

TEST(XmlEditTest, FailedEditsChangeNothing) {
    // The element is written as an empty-element tag, so any edit that has to give it an end tag,
    // "</" + 1021 + ">", would need 1,024 bytes.
    const std::string strName(1021, 'n');
    CKoXMLDocument doc(("<r><" + strName + "/></r>").c_str());
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem());
    const CString strBefore = doc.GetDoc();
    // Its end tag would be 1,024 bytes.
    EXPECT_FALSE(doc.AddSubDoc("<x/>", CKoXMLDocument::insChild));
    EXPECT_FALSE(doc.SetData(doc.GetCurrentPos(), "v", false));
    EXPECT_FALSE(doc.AddElem(strName.c_str()));
    // A start tag of 1 MiB.
    EXPECT_FALSE(doc.SetAttrib(doc.GetCurrentPos(), "a", std::string(0x100000, 'v').c_str()));
    // Position 0 and a position past the index are both refused.
    EXPECT_FALSE(doc.SetAttrib(0, "a", "1"));
    EXPECT_FALSE(doc.SetAttrib(12345, "a", "1"));
    // An element with an empty name is refused.
    EXPECT_FALSE(doc.AddElem(""));
    // Every refused edit must leave the text untouched, byte for byte.
    EXPECT_EQ(doc.GetDoc(), strBefore);
    EXPECT_EQ(XmlOutline(doc), ReparsedXmlOutline(doc));
}

// The record freed by RemoveElem is taken by the next AddElem, so 'c' ends up with the same
// position value 'b' had. A saved name that pointed at the removed element is dropped instead of
// being left to point at 'c'.
TEST(XmlEditTest, RemovedRecordsAreReusedAndSavedPositionsDropped) {
    CKoXMLDocument doc("<r><a/><b/></r>");
    ASSERT_TRUE(doc.FindElem("r"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("b"));
    const int iB = doc.GetCurrentPos();
    ASSERT_TRUE(doc.SavePos("b"));
    ASSERT_TRUE(doc.RemoveElem());
    EXPECT_FALSE(doc.RestorePos("b"));
    ASSERT_TRUE(doc.AddElem("c"));
    EXPECT_EQ(doc.GetCurrentPos(), iB);
    EXPECT_EQ(XmlOutline(doc), ReparsedXmlOutline(doc));
}

}  // namespace
