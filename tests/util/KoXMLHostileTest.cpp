// Hostile XML: truncations, byte flips and random markup give a parse result, never a fault, and
// edits of a well-formed document keep its index equal to a fresh parse of its text.
#include "util/KoXMLDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/util/KoXMLTestSupport.h"

namespace {

// The sample covers a declaration, a DOCTYPE with an internal subset, quoted, unquoted and
// valueless attributes, entity and character references, CDATA, comments, a processing instruction
// and nesting.
const char kSample[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE cfg [<!ELEMENT cfg ANY><!ATTLIST cfg v CDATA \"1\"><!-- x -->]>\r\n"
    "<cfg v='2' w=\"a&gt;b\" flag>\r\n"
    "  <item id=\"1\">one &amp; <![CDATA[<two>]]><!-- c --></item>\r\n"
    "  <item id='2' x=y />\r\n"
    "  <?pi data?>\r\n"
    "  <deep><a><b><c>&#65;&#x42;</c></b></a></deep>\r\n"
    "</cfg>\r\n";

// Reads and changes the document the way its callers do; none of it may fault.
void Exercise(CKoXMLDocument& doc)
{
    // The verdict is taken before any edit, because only input that starts well-formed is held to
    // the checks at the end.
    const bool bWellFormed = doc.IsWellFormed();
    const std::string strOutline = XmlOutline(doc);
    while (doc.FindNode() != 0) {
    }
    doc.ResetPos();
    int nSteps = 0;
    // The cap bounds the walk: the body runs at most 63 times, while nSteps is 1 through 63.
    while (doc.FindElem("//*") && ++nSteps < 64) {
        (void)doc.GetAttrib("id");
        (void)doc.GetAttribName(1);
        (void)doc.GetData(doc.GetCurrentPos());
        (void)doc.FindChildElem("item[@id='2']");
    }
    doc.ResetPos();
    // The edits act on the first child of the first top-level element, reached by the same steps
    // callers use.
    if (doc.FindElem() && doc.IntoElem() && doc.FindElem()) {
        doc.SetAttrib(doc.GetCurrentPos(), "id", "n<\"'");
        doc.RemoveAttrib(doc.GetCurrentPos(), "x");
        doc.AddSubDoc("<s a='1'>t</s>", CKoXMLDocument::insChild);
        doc.AddElem("added", "v&");
        doc.SetData(doc.GetCurrentPos(), "]]>", true);
        if (doc.FindElem())
            doc.RemoveElem();
    }
    // Inputs that start ill-formed only have to come through without faulting.
    if (bWellFormed) {
        EXPECT_TRUE(doc.IsWellFormed()) << doc.GetDoc().GetString();
        EXPECT_EQ(XmlOutline(doc), ReparsedXmlOutline(doc)) << doc.GetDoc().GetString();
    }
    (void)strOutline;
}

TEST(XmlHostileTest, SampleIsWellFormedAndKeepsItsIndexThroughEdits) {
    CKoXMLDocument doc(kSample);
    ASSERT_TRUE(doc.IsWellFormed()) << doc.GetResult().GetString();
    Exercise(doc);
}

TEST(XmlHostileTest, EveryTruncationParses) {
    const std::string strSample = kSample;
    // Every prefix is tried, from the empty text up to the whole sample.
    for (std::size_t n = 0; n <= strSample.size(); ++n) {
        CKoXMLDocument doc;
        doc.SetDoc(CString(strSample.data(), static_cast<int>(n)));
        Exercise(doc);
    }
}

// Each position is replaced in turn by each of 15 bytes, including NUL. The CString is built with
// an explicit length so that a NUL stays inside the text.
TEST(XmlHostileTest, EveryByteFlipParses) {
    const std::string strSample = kSample;
    const char kBytes[] = {'<', '>', '/', '"', '\'', '=', '!', '?', '-', '[', ']', '&', ' ', '\0', '\xFF'};
    for (std::size_t i = 0; i < strSample.size(); ++i) {
        for (char ch : kBytes) {
            std::string strText = strSample;
            strText[i] = ch;
            CKoXMLDocument doc;
            doc.SetDoc(CString(strText.data(), static_cast<int>(strText.size())));
            Exercise(doc);
        }
    }
}

TEST(XmlHostileTest, RandomMarkupParses) {
    // The fixed seed makes every run use the same inputs. Lengths run from 0 to 47, and the minus
    // one keeps the terminator out of the alphabet.
    std::mt19937 random(20261212);
    const char kAlphabet[] = "<>/=\"'!?-[]CDATAEab :&#x;\r\n";
    for (int nRun = 0; nRun < 20000; ++nRun) {
        std::string strText(random() % 48, ' ');
        for (char& ch : strText)
            ch = kAlphabet[random() % (sizeof kAlphabet - 1)];
        CKoXMLDocument doc;
        doc.SetDoc(CString(strText.data(), static_cast<int>(strText.size())));
        Exercise(doc);
    }
}

TEST(XmlHostileTest, HostileFragmentsAreRefusedOrInsertedAsText) {
    std::string strDeep;
    for (int i = 0; i < 70000; ++i)
        strDeep += "<a>";
    const std::string strLongTag = "<a" + std::string(0x100000, ' ') + "/>";
    // The fragments are 70,000 unended levels, past the 65,536 kept; a tag of 0x100000 + 4 bytes;
    // a stray end tag with an unterminated tag; and an unterminated CDATA section.
    for (const std::string& strFragment : {strDeep, strLongTag, std::string("</a><b"), std::string("<![CDATA[")}) {
        // 11 bytes. Turning "<x/>" into "<x>" plus "</x>" adds 3 bytes, on top of the length of
        // the fragment.
        CKoXMLDocument doc("<r><x/></r>");
        ASSERT_TRUE(doc.FindElem("r"));
        ASSERT_TRUE(doc.IntoElem());
        ASSERT_TRUE(doc.FindElem("x"));
        // Each fragment is refused as markup, but it is still spliced in as text.
        EXPECT_FALSE(doc.AddSubDoc(strFragment.c_str(), CKoXMLDocument::insChild));
        // <x/> became <x>, the fragment, </x>.
        EXPECT_EQ(doc.GetDoc().GetLength(), static_cast<int>(11 + strFragment.size() + 3));
        EXPECT_STREQ(doc.GetTagName(), "x");
        EXPECT_STREQ(doc.GetSubDoc(doc.GetCurrentPos()).Left(3), "<x>");
        EXPECT_STREQ(doc.GetSubDoc(doc.GetCurrentPos()).Right(4), "</x>");
    }
}

}  // namespace
