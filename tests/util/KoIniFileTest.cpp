// CKoIniFile over the system's profile functions: entries that would change the file's structure
// or that the functions cannot keep are refused and leave the file as it was; everything accepted,
// and lists longer than any fixed buffer, read back whole.
#include "util/KoIniFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SystemWinTestSupport.h"

namespace {

// The content each refusal case starts from, and must still hold byte for byte afterwards: section
// S with one entry k.
const char kOldText[] = "[S]\r\nk=old\r\n";

// An entry to write, with what the case shows.
struct Entry {
    // The label is streamed after a failed expectation to tell which case it was.
    const char* pszLabel;
    std::string strSection, strName, strValue;
};

class KoIniFileTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, and the file is always test.ini inside it.
    KoIniFileTest() : m_folder("kv-inifile") {}

    std::string Path() const { return m_folder.Path("test.ini"); }
    // Binary mode writes the bytes as given, so CR LF pairs stay exact and Bytes can compare them
    // unchanged.
    void Put(const std::string& strBytes) const { std::ofstream(Path(), std::ios::binary) << strBytes; }
    std::string Bytes() const
    {
        std::ifstream file(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Opens a fresh object on the test file. The expectation fails the test if SetFileName, called
    // with FALSE, returns anything but 0.
    CKoIniFile Open() const
    {
        CKoIniFile file;
        EXPECT_EQ(file.SetFileName(Path().c_str(), FALSE), 0);
        return file;
    }
    // Copies a CStringList into a vector in list order, so gtest can compare and print it.
    static std::vector<std::string> Items(const CStringList& list)
    {
        std::vector<std::string> items;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            items.emplace_back(list.GetNext(pos).GetString());
        return items;
    }

    TemporaryFolder m_folder;
};

TEST_F(KoIniFileTest, EntriesThatWouldChangeTheFileOrCannotBeKeptAreRefused)
{
    // kMaxTextLength bytes, which the case labels count as 32767, is one past the longest text the
    // accepted cases write.
    const std::string strLong(CKoIniFile::kMaxTextLength, 'x');
    // The last case is one blank plus kMaxTextLength - 3 bytes, which is kMaxTextLength - 2 in
    // all. The pair of quotes its leading blank calls for brings the written text to
    // kMaxTextLength, so it is refused like the plain overlong ones.
    const Entry cases[] = {
        {"value with CR LF and a section", "S", "k", "v\r\n[Evil]\r\nadmin=1"},
        {"value with a lone CR", "S", "k", "v\r[Evil]"},
        {"value with a lone LF", "S", "k", "v\n[Evil]"},
        {"section with a line break", "S]\r\nadmin=1\r\n[T", "k", "v"},
        {"name with a line break", "S", "a\r\n[Evil]\r\nb", "v"},
        {"name holding =", "S", "admin=1\r\nx", "v"},
        {"name holding = alone", "S", "a=b", "v"},
        {"name read as a section header", "S", "[Evil]", "v"},
        {"name read as a header after blanks", "S", " \t\v\f\x1a[Evil]", "v"},
        {"name read as a comment", "S", ";k", "v"},
        {"name read as a comment after blanks", "S", "\t ;k", "v"},
        {"value of 32767 bytes", "S", "k", strLong},
        {"value of 65536 bytes", "S", "k", std::string(65536, 'x')},
        {"name of 32767 bytes", "S", strLong, "v"},
        {"section of 32767 bytes", strLong, "k", "v"},
        {"value that its quotes make 32767 bytes", "S", "k", " " + std::string(CKoIniFile::kMaxTextLength - 3, 'x')},
    };
    for (const Entry& c : cases) {
        // Each case restarts from kOldText, so a case that did change the file cannot decide the
        // outcome of a later one.
        Put(kOldText);
        EXPECT_FALSE(Open().SetValue(c.strSection.c_str(), c.strName.c_str(), c.strValue.c_str())) << c.pszLabel;
        // Refusal alone is not enough: the file must also be untouched, with no partial write.
        EXPECT_EQ(Bytes(), kOldText) << c.pszLabel;
    }
}

TEST_F(KoIniFileTest, AcceptedEntriesReadBackWhole)
{
    // kMaxTextLength - 1 bytes, 32766 by the labels, is the longest section, name or value
    // accepted.
    const std::string strLongest(CKoIniFile::kMaxTextLength - 1, 'x');
    const Entry cases[] = {
        {"value of 8191 bytes", "S", "k", std::string(8191, 'v') + "."},
        {"value of 8192 bytes", "S", "k", std::string(8191, 'v') + "!."},
        {"value of 32766 bytes", "S", "k", strLongest},
        {"name of 32766 bytes", "S", strLongest, "v"},
        {"section of 32766 bytes", strLongest, "k", "v"},
        {"section holding ]", "a]b", "k", "v"},
        {"section starting with [ and ;", "[;S", "k", "v"},
        {"name holding [ ] ; and #", "k[x];#", "v", "v"},
        {"name starting with #", "#k", "v", "v"},
        {"value like a header, a comment and an entry", "S", "k", "[x]=;y"},
        // The system's reading drops blanks around a value and one pair of quotes around it.
        {"value with outer blanks", "S", "k", " abc "},
        {"value with outer tabs", "S", "k", "\t tab \t"},
        {"value of blanks only", "S", "k", "   "},
        {"value in double quotes", "S", "k", "\"x\""},
        {"value in single quotes", "S", "k", "'y'"},
        {"value of two double quotes", "S", "k", "\"\""},
        {"value in quotes with blanks", "S", "k", "\" a \""},
        {"value starting with a quote", "S", "k", "\"a"},
        {"value ending with a quote", "S", "k", "a'"},
        {"value of one quote", "S", "k", "'"},
        {"value in mixed quotes", "S", "k", "\"b'"},
    };
    for (const Entry& c : cases) {
        ::DeleteFileA(Path().c_str());
        const CKoIniFile file = Open();
        ASSERT_TRUE(file.SetValue(c.strSection.c_str(), c.strName.c_str(), c.strValue.c_str())) << c.pszLabel;
        CString strValue;
        // Reading back must give the exact text, including the outer blanks and quotes that the
        // system's reading drops.
        EXPECT_TRUE(file.GetValue(c.strSection.c_str(), c.strName.c_str(), "", strValue)) << c.pszLabel;
        EXPECT_EQ(std::string(strValue.GetString()), c.strValue) << c.pszLabel;
        CStringList names;
        // GetValueNames and GetSectionNames return 1 on success. The names must come back whole,
        // including those holding brackets, semicolons or hashes.
        EXPECT_EQ(file.GetValueNames(c.strSection.c_str(), &names), 1) << c.pszLabel;
        EXPECT_EQ(Items(names), std::vector<std::string>{c.strName}) << c.pszLabel;
        // The same list is reused, so the expectation also requires GetSectionNames to leave only
        // the section names in it.
        EXPECT_EQ(file.GetSectionNames(&names), 1) << c.pszLabel;
        EXPECT_EQ(Items(names), std::vector<std::string>{c.strSection}) << c.pszLabel;
    }
}

// Lists longer than the fixed buffers the names were once read into (32767 and 65534 characters).
TEST_F(KoIniFileTest, ListsReadWhole)
{
    std::string strText;
    std::vector<std::string> sections;
    // The section names are "section" plus 0 to 8999. Their 63000 letters, 34890 digits and 9000
    // terminators make 106890 characters, past 65534.
    for (int i = 0; i < 9000; ++i) {
        sections.push_back("section" + std::to_string(i));
        strText += "[" + sections.back() + "]\r\nk=v\r\n";
    }
    std::vector<std::string> names;
    strText += "[many]\r\n";
    // The names "name0" to "name8999" take 36000 letters, 34890 digits and 9000 terminators, 79890
    // characters, also past 65534.
    for (int i = 0; i < 9000; ++i) {
        names.push_back("name" + std::to_string(i));
        strText += names.back() + "=value" + std::to_string(i) + "\r\n";
    }
    // The [many] section was written after the 9000 others, so it is expected last.
    sections.emplace_back("many");
    Put(strText);
    const CKoIniFile file = Open();
    CStringList list;
    EXPECT_EQ(file.GetSectionNames(&list), 1);
    EXPECT_EQ(Items(list), sections);
    // Emptied so that the names compared next are the value names alone.
    list.RemoveAll();
    EXPECT_EQ(file.GetValueNames("many", &list), 1);
    EXPECT_EQ(Items(list), names);
}

// A value written by another program beyond the largest read is reported, not cut.
TEST_F(KoIniFileTest, ValueBeyondTheLargestReadIsReported)
{
    // A value of exactly kMaxReadLength bytes, followed by another entry that must still be
    // readable.
    Put("[S]\r\nk=" + std::string(CKoIniFile::kMaxReadLength, 'x') + "\r\nshort=s\r\n");
    const CKoIniFile file = Open();
    CString strValue = "stale";
    // The read fails instead of returning a cut value, and the out value is cleared rather than
    // left stale.
    EXPECT_FALSE(file.GetValue("S", "k", "", strValue));
    EXPECT_EQ(strValue, "");
    EXPECT_TRUE(file.GetValue("S", "short", "", strValue));
    EXPECT_EQ(strValue, "s");
}

// A name the system's functions cannot take makes them act on another name: deleting a value
// deleted its whole section, and reading a value gave the list of sections.
TEST_F(KoIniFileTest, OverlongNamesAreRefusedByEveryOperation)
{
    const std::string strLong(CKoIniFile::kMaxTextLength, 'x');
    Put(kOldText);
    const CKoIniFile file = Open();
    EXPECT_FALSE(file.DeleteValue("S", strLong.c_str()));
    EXPECT_FALSE(file.DeleteSection(strLong.c_str()));
    CString strValue = "stale";
    // A refused read also clears the out value.
    EXPECT_FALSE(file.GetValue(strLong.c_str(), "k", "", strValue));
    EXPECT_EQ(strValue, "");
    EXPECT_FALSE(file.GetValue("S", strLong.c_str(), "", strValue));
    // An overlong default is refused as well, even though the name looked up is short.
    EXPECT_FALSE(file.GetValue("S", "missing", strLong.c_str(), strValue));
    CStringList names;
    EXPECT_EQ(file.GetValueNames(strLong.c_str(), &names), 0);
    // None of the refused calls, the deletes included, changed a byte of the file.
    EXPECT_EQ(Bytes(), kOldText);
}

}  // namespace
