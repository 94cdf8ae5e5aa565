// File records: path shortening, the folder name matcher, file times and the sorted insert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/FileInfo.h"

namespace {

// One path cut to at most nMax characters by both arrays. The two expectations differ only where
// the shortened path still does not fit.
struct AbbreviateCase {
    const char* pszPath;
    int nMax;
    const char* pszExpected;     // CFileInfoArray
    const char* pszExpectedCut;  // CKoLUAFileInfoArray
};

TEST(FileInfo, AbbreviatePath)
{
    // Tracing the case with maximum 30: the full path is 34 characters. Dropping delta gives
    // C:\alpha\beta\gamma\...\file.txt at 32, still too long, so gamma goes too, leaving 26. Paths
    // with no folder to drop stay as they are, even past nMax.
    const AbbreviateCase cases[] = {
        // Short enough: unchanged.
        {"C:\\Program Files\\App\\data.txt", 50, "C:\\Program Files\\App\\data.txt", "C:\\Program Files\\App\\data.txt"},
        // Folders dropped from the end of the folder part until it fits.
        {"C:\\alpha\\beta\\gamma\\delta\\file.txt", 30, "C:\\alpha\\beta\\...\\file.txt", "C:\\alpha\\beta\\...\\file.txt"},
        {"C:\\alpha\\beta\\gamma\\delta\\file.txt", 22, "C:\\alpha\\...\\file.txt", "C:\\alpha\\...\\file.txt"},
        // Only the head and the name are left; the cut twin keeps to the maximum.
        {"C:\\alpha\\beta\\gamma\\a-long-file-name.txt", 20, "C:\\...\\a-long-file-name.txt",
         "C:\\...\\a-long-file-n"},
        {"C:\\alphabet\\x.txt", 12, "C:\\...\\x.txt", "C:\\...\\x.txt"},
        // A server share keeps its two backslashes and the server name.
        {"\\\\server\\share\\folder\\sub\\deeper\\report.doc", 38, "\\\\server\\share\\folder\\...\\report.doc",
         "\\\\server\\share\\folder\\...\\report.doc"},
        {"\\\\server\\share\\folder\\sub\\deeper\\report.doc", 24, "\\\\server\\...\\report.doc",
         "\\\\server\\...\\report.doc"},
        // Nothing to split: unchanged.
        {"\\\\a-server-name-without-more", 10, "\\\\a-server-name-without-more", "\\\\a-server-name-without-more"},
        {"C:\\a-long-name-at-the-root.txt", 10, "C:\\a-long-name-at-the-root.txt", "C:\\a-long-name-at-the-root.txt"},
        {"", 0, "", ""},
    };
    for (const AbbreviateCase& c : cases) {
        EXPECT_STREQ(CFileInfoArray::AbbreviatePath(c.pszPath, c.nMax), c.pszExpected) << c.pszPath << " " << c.nMax;
        // "C:\...\a-long-file-name.txt" is 27 characters against a maximum of 20, so this array
        // keeps only its first 20.
        EXPECT_STREQ(CKoLUAFileInfoArray::AbbreviatePath(c.pszPath, c.nMax), c.pszExpectedCut)
            << c.pszPath << " " << c.nMax;
    }
}

// Matching ignores case: "*TA" matches "Data" and "[a-m]*" matches "Music". An unclosed bracket
// matches nothing, an empty mask matches nothing, and "*" matches an empty name.
TEST(FileInfo, MatchFolderName)
{
    struct Case {
        const char* pszName;
        const char* pszMask;
        bool bMatches;
    } const cases[] = {
        {"Data", "*", true},         {"Data", "d*", true},        {"Data", "*TA", true},
        {"Data", "D?ta", true},      {"Data", "D?t", false},      {"Data", "Dat", false},
        {"Music", "[a-m]*", true},   {"Zebra", "[a-m]*", false},  {"Beta", "[xyzb]eta", true},
        {"Beta", "[xyz]eta", false}, {"Beta", "[b-", false},       {"", "*", true},
        {"", "?", false},            {"a.b.c", "*.c", true},       {"abc", "a*b*c*", true},
        {"name", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchFolderName(c.pszName, c.pszMask), c.bMatches) << c.pszName << " " << c.pszMask;
}

uint64_t FileTimeOf(int64_t tTime)
{
    return TimeToFileTime(tTime);
}

TEST(FileInfo, FileTimesUse64BitsAndClampOnlyBefore1900)
{
    // 2100-03-04 05:06:07 UTC stays in 2100.
    const int64_t t2100 = 4107819967LL;
    // This time is beyond the signed 32-bit range, so surviving the round trip shows neither
    // direction is held to 32 bits.
    EXPECT_EQ(FileTimeToTime(FileTimeOf(t2100)), t2100);
    // 1850-06-15 12:30:00 UTC becomes 1900-06-15 12:30:00 UTC.
    const int64_t t1850 = -3772524600LL;
    const int64_t t1900 = -2194687800LL;
    EXPECT_EQ(FileTimeToTime(FileTimeOf(t1850)), t1900);
    // The Unix epoch itself round-trips unchanged.
    EXPECT_EQ(FileTimeToTime(FileTimeOf(0)), 0);
    EXPECT_EQ(FileTimeToTime(0), -2208988800LL);  // 1601-01-01 becomes 1900-01-01
}

CFileInfo Record(const char* pszPath, uint64_t nSize)
{
    CFileInfo info;
    info.m_strPath = pszPath;
    info.m_nSize = nSize;
    return info;
}

// Paths are single letters, so the joined string reads as the order.
std::string Order(const CFileInfoArray& array)
{
    std::string strOrder;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        strOrder += array[i].m_strPath.GetString();
    return strOrder;
}

// Each case inserts the four records one by one with the same order. Sizes ascending give b (1),
// then the two of size 2 with the later a ahead of c, then A (3). Names compare by byte, so "A"
// sorts before "a". An unknown order such as 7 keeps insertion order, like kFileSortNone.
TEST(FileInfo, SortedInsert)
{
    const std::vector<CFileInfo> records = {Record("c", 2), Record("A", 3), Record("b", 1), Record("a", 2)};
    const struct {
        int nOrder;
        const char* pszExpected;
    } cases[] = {
        {kFileSortNone, "cAba"},
        {kFileSortSizeAscending, "bacA"},   // equal sizes: the later record goes first
        {kFileSortSizeDescending, "Aacb"},
        {kFileSortNameAscending, "Aabc"},   // case-sensitive
        {kFileSortNameDescending, "cbaA"},
        {7, "cAba"},
    };
    for (const auto& c : cases) {
        CFileInfoArray array;
        for (const CFileInfo& info : records)
            array.AddFileInfo(info, c.nOrder);
        EXPECT_EQ(Order(array), c.pszExpected) << c.nOrder;
    }
    CFileInfoArray array;
    // GetAt past the end of an empty array gives a record with kNoFileAttributes instead of
    // failing.
    EXPECT_EQ(array.GetAt(3).m_dwAttributes, kNoFileAttributes);
}

TEST(FileInfo, FileTitle)
{
    // Only the last extension goes, and a dot in a folder name is not taken for one.
    EXPECT_STREQ(Record("C:\\dir.x\\name.tar.gz", 0).GetFileTitle(), "name.tar");
    EXPECT_STREQ(Record("C:\\dir.x\\noext", 0).GetFileTitle(), "noext");
    EXPECT_STREQ(Record("plain.txt", 0).GetFileTitle(), "plain");
}

}  // namespace
