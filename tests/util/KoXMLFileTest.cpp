// The XML document's files: byte-order marks, declared encodings, round trips and safe saving.
#include "util/KoXMLDocument.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/util/ScratchFolderTest.h"

namespace {

namespace fs = std::filesystem;

// Each test works inside a scratch folder with this prefix. Write returns the path of the file it
// wrote, and PathOf names a file in that folder.
class XmlFileTest : public ScratchFolderTest {
protected:
    XmlFileTest() : ScratchFolderTest("kv_xml_") {}
};

// One file case: the bytes on disk, the in-memory text after loading, the encoding flags, and the
// two messages.
struct EncodingCase {
    const char* pszName;
    std::string strFile;     // bytes of the file
    std::string strText;     // the document text after loading
    // The value GetEncodingFlags must return after loading; 0 when neither mark was found.
    std::uint32_t nFlags;
    const char* pszLoaded;   // the result text after loading
    const char* pszSaved;    // the result text after saving
};

class XmlEncodingTest : public XmlFileTest, public testing::WithParamInterface<EncodingCase> {};

// The saved file must be byte-identical to the loaded one, so whatever encoding was detected on
// load has to be reproduced on save.
TEST_P(XmlEncodingTest, LoadsAndSavesTheSameBytes) {
    const EncodingCase& c = GetParam();
    CKoXMLDocument doc;
    ASSERT_TRUE(doc.Load(Write("in.xml", c.strFile).c_str()));
    EXPECT_EQ(std::string(doc.GetDoc().GetString(), static_cast<std::size_t>(doc.GetDoc().GetLength())), c.strText);
    EXPECT_EQ(doc.GetEncodingFlags(), c.nFlags);
    EXPECT_STREQ(doc.GetResult(), c.pszLoaded);
    const std::string strOut = PathOf("out.xml");
    ASSERT_TRUE(doc.Save(strOut.c_str()));
    EXPECT_STREQ(doc.GetResult(), c.pszSaved);
    EXPECT_EQ(Read(strOut), c.strFile);
}

// 20 bytes: 6 for '<r a="', then 2, 2, 3, 1, 2, and 4 for "</r>".
const std::string kUtf8 = "<r a=\"\xC3\xA9\">\xE2\x82\xAC \xC3\xBF</r>";
// The same document as 16 single bytes, which is the text expected in memory after either Unicode
// form is loaded.
const std::string kAnsi = "<r a=\"\xE9\">\x80 \xFF</r>";
// The 2-byte mark plus 16 two-byte characters gives the explicit length of 34, which keeps the
// embedded zero bytes.
const std::string kUtf16 = std::string("\xFF\xFE<\0r\0 \0a\0=\0\"\0\xE9\0\"\0>\0\xAC\x20 \0\xFF\0<\0/\0r\0>\0", 34);
// 51 bytes: a 43-byte declaration, then "<r>", one byte, and "</r>".
const std::string kLatin1 = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r>\xE9</r>";

// The messages give the byte count read. For UTF-16LE they also give the count of wide characters
// and the byte count after conversion, and the save message reverses that order.
INSTANTIATE_TEST_SUITE_P(Cases, XmlEncodingTest, testing::Values(
    EncodingCase{"Utf8", kUtf8, kAnsi, 0, "20 bytes", "20 bytes"},
    EncodingCase{"Utf8Bom", "\xEF\xBB\xBF" + kUtf8, kAnsi, CKoXMLDocument::encUtf8Bom, "UTF-8 BOM + 20 bytes",
                 "UTF-8 BOM + 20 bytes"},
    EncodingCase{"Utf16LE", kUtf16, kAnsi, CKoXMLDocument::encUtf16LE, "UTF-16LE BOM + 16 wide chars to 16 bytes",
                 "16 bytes to UTF-16LE BOM + 16 wide chars"},
    EncodingCase{"Ansi", kLatin1, kLatin1, 0, "51 bytes", "51 bytes"},
    EncodingCase{"AnsiWithUtf8Bom", "\xEF\xBB\xBF" + kLatin1, kLatin1, CKoXMLDocument::encUtf8Bom,
                 "UTF-8 BOM + 51 bytes", "UTF-8 BOM + 51 bytes"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.pszName); });

// A file holding only the mark loads zero characters. The parse problem is appended after a comma,
// and Load reports failure.
TEST_F(XmlFileTest, BomAloneGivesAnEmptyDocument) {
    CKoXMLDocument doc;
    EXPECT_FALSE(doc.Load(Write("bom.xml", "\xFF\xFE").c_str()));
    EXPECT_STREQ(doc.GetResult(), "UTF-16LE BOM + 0 wide chars to 0 bytes, Empty document");
    EXPECT_STREQ(doc.GetDoc(), "");
}

// The read description comes first, then the parse problem after a comma.
TEST_F(XmlFileTest, ReadDescriptionComesBeforeTheParseProblem) {
    CKoXMLDocument doc;
    EXPECT_FALSE(doc.Load(Write("text.xml", std::string(120, 'x')).c_str()));
    EXPECT_STREQ(doc.GetResult(), "120 bytes, No root element");
}

// When the file cannot be opened, Load fails with the system's error text, and the document
// already held stays as it was.
TEST_F(XmlFileTest, UnreadableFileLeavesTheDocument) {
    CKoXMLDocument doc("<r/>");
    EXPECT_FALSE(doc.Load(PathOf("missing.xml").c_str()));
    EXPECT_STREQ(doc.GetResult(), std::strerror(ENOENT));
    EXPECT_STREQ(doc.GetDoc(), "<r/>");
    EXPECT_TRUE(doc.IsWellFormed());
}

// The declaration counts only at the start, after leading whitespace, and its value is unescaped.
// A declaration without an encoding, or one left unterminated, gives "".
TEST_F(XmlFileTest, DeclaredEncodingIsReadFromTheDeclaration) {
    EXPECT_STREQ(CKoXMLDocument::GetDeclaredEncoding("<?xml version='1.0' encoding='UTF-8'?><r/>"), "UTF-8");
    EXPECT_STREQ(CKoXMLDocument::GetDeclaredEncoding("\r\n<?xml encoding=\"a&amp;b\"?>"), "a&b");
    EXPECT_STREQ(CKoXMLDocument::GetDeclaredEncoding("<r/><?xml encoding='x'?>"), "");
    EXPECT_STREQ(CKoXMLDocument::GetDeclaredEncoding("<?xml version='1.0'?>"), "");
    EXPECT_STREQ(CKoXMLDocument::GetDeclaredEncoding("<?xml encoding='x'"), "");
}

// UTF-8 input bytes and the ANSI bytes expected after conversion.
struct Utf8Case {
    std::string strUtf8;
    std::string strAnsi;
};

class XmlUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(XmlUtf8Test, ConvertsCharacterByCharacter) {
    const Utf8Case& c = GetParam();
    const CString strIn(c.strUtf8.data(), static_cast<int>(c.strUtf8.size()));
    EXPECT_EQ(std::string(CKoXMLDocument::Utf8ToMultibyte(strIn).GetString()), c.strAnsi);
}

// Each character with no single-byte form becomes one '?'. So does each broken sequence:
// "\xF8\x80" gives two, one for the invalid lead byte and one for the stray continuation byte.
INSTANTIATE_TEST_SUITE_P(Cases, XmlUtf8Test, testing::Values(
    Utf8Case{"a\xC3\xA9\xE2\x82\xAC", "a\xE9\x80"},
    Utf8Case{"\xCE\xA9", "?"},               // no ANSI form
    Utf8Case{"\xF0\x9F\x98\x80x", "?x"},     // beyond 16 bits
    Utf8Case{"\xC3x", "?x"},                 // ended early; the byte after is kept
    Utf8Case{"\xF8\x80", "??"},              // no such lead byte
    Utf8Case{"\xE2\x82", "?"}));             // cut at the end

// The old content is longer than the new, so this also checks that the file is replaced rather
// than overwritten in place. The folder afterwards holds only out.xml.
TEST_F(XmlFileTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::string strPath = Write("out.xml", "old content that is longer than the new one");
    CKoXMLDocument doc("<r/>");
    ASSERT_TRUE(doc.Save(strPath.c_str()));
    EXPECT_EQ(Read(strPath), "<r/>");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(XmlFileTest, FailedSaveKeepsWhatWasThere) {
    CKoXMLDocument doc("<r/>");
    // The target is a folder: the finished temporary file cannot take its place.
    fs::create_directories(m_dir / "folder.xml" / "inside");
    EXPECT_FALSE(doc.Save(PathOf("folder.xml").c_str()));
    EXPECT_FALSE(doc.GetResult().IsEmpty());
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.xml" / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
    // A missing folder: nothing is written.
    EXPECT_FALSE(doc.Save(PathOf("missing/out.xml").c_str()));
    EXPECT_STREQ(doc.GetResult(), std::strerror(ENOENT));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// A save writes into a file of its own beside the target: files that exist under other names, also
// ones a writer might pick for its temporary file, are neither reused nor removed, whether the
// save succeeds or fails.
TEST_F(XmlFileTest, SaveLeavesEveryOtherFileAlone) {
    // One target that can be replaced and one that cannot, because it is a folder.
    const struct { const char* pszTarget; bool bSaved; } cases[] = {
        {"out.xml", true},      // replaces the old file
        {"folder.xml", false},  // a folder cannot be replaced
    };
    Write("out.xml", "old");
    fs::create_directories(m_dir / "folder.xml" / "inside");
    std::vector<std::string> others;
    for (const auto& c : cases) {
        const std::string strTarget = c.pszTarget;
        // Three lookalike names per target, six in all, are each filled with content a save must
        // not touch.
        for (const std::string& strOther : {strTarget + ".kvtmp", strTarget + ".tmp", "~" + strTarget})
            others.push_back(Write(strOther.c_str(), "someone else's"));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTarget);
        CKoXMLDocument doc("<r/>");
        EXPECT_EQ(doc.Save(PathOf(c.pszTarget).c_str()), c.bSaved);
    }
    EXPECT_EQ(Read(PathOf("out.xml")), "<r/>");
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.xml" / "inside"));
    for (const std::string& strOther : others)
        EXPECT_EQ(Read(strOther), "someone else's") << strOther;
    // 8 entries remain: out.xml, the folder, and the six lookalike files, so no temporary file was
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 8);
}

}  // namespace
