// The file searches and the file status over a tree made by the test on the real file system.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "tests/util/FileJobTree.h"
#include "util/FileInfo.h"

namespace {

// Each test gets a fresh tree under the temp folder. The process id in the root's name gives each
// running test process its own root.
class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ASSERT_NE(::GetTempPathA(MAX_PATH, szTemp), 0u);
        m_strRoot = std::string(szTemp) + "kivora-file-search-" + std::to_string(::GetCurrentProcessId());
        // The root ("") comes first, and Music comes before Music\Rock, because CreateDirectoryA
        // makes only one level. A folder left over from an earlier run makes the call fail and
        // ends SetUp.
        for (const char* pszFolder : {"", "\\Music", "\\Music\\Rock", "\\photos", "\\zeta"})
            ASSERT_TRUE(::CreateDirectoryA((m_strRoot + pszFolder).c_str(), nullptr)) << pszFolder;
        // b.txt is made before a.txt. Each file holds its own relative name as text, so b.txt has
        // 6 bytes.
        for (const char* pszFile : {"\\b.txt", "\\a.txt", "\\Music\\song.mp3", "\\photos\\p.txt"})
            MakeFile(pszFile, pszFile);
    }
    // Files go first, then folders deepest first with the root last, because RemoveDirectoryA
    // removes only an empty folder. The results are not checked.
    void TearDown() override
    {
        for (const char* pszFile : {"\\b.txt", "\\a.txt", "\\Music\\song.mp3", "\\photos\\p.txt"})
            ::DeleteFileA((m_strRoot + pszFile).c_str());
        for (const char* pszFolder : {"\\Music\\Rock", "\\Music", "\\photos", "\\zeta", ""})
            ::RemoveDirectoryA((m_strRoot + pszFolder).c_str());
    }
    // CREATE_ALWAYS truncates an existing file, which lets RecordsAndStatus refill a.txt with 1234
    // bytes.
    void MakeFile(const char* pszName, const std::string& strText)
    {
        HANDLE hFile = ::CreateFileA((m_strRoot + pszName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, strText.data(), static_cast<DWORD>(strText.size()), &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }
    // Keeps the array's order and drops the root plus the backslash after it, so
    // "<root>\Music\Rock" reads "Music\Rock".
    template <class Array>
    std::vector<std::string> Relative(const Array& array) const
    {
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            names.emplace_back(array[i].m_strPath.Mid(static_cast<int>(m_strRoot.size()) + 1).GetString());
        return names;
    }

    std::string m_strRoot;
};

// Stops at the n-th folder it is asked about.
class StoppingSearch : public CKoLUAFileInfoArray {
public:
    explicit StoppingSearch(int nStopAt) : m_nStopAt(nStopAt) {}
    // Records each folder asked about and answers false only on the m_nStopAt-th question. With 0,
    // the count is never 0 after the push, so the search is never stopped.
    bool OnFolder(const CString& strPath) override
    {
        asked.emplace_back(strPath.GetString());
        return static_cast<int>(asked.size()) != m_nStopAt;
    }
    std::vector<std::string> asked;

private:
    int m_nStopAt;
};

TEST_F(FileSearchTest, SearchDirectorySortsByName)
{
    CFileInfoArray array;
    array.SetNoPump(true);
    // The mask *.txt filters files only: all four folders are listed and song.mp3 is not. The
    // order is by path with uppercase before lowercase, so "Music" and "Music\Rock" come before
    // "a.txt", and "photos\p.txt" sits right after "photos".
    EXPECT_EQ(array.SearchDirectory(m_strRoot.c_str(), "*.txt", true, kFileSortNameAscending, true, nullptr), 7);
    EXPECT_EQ(Relative(array), (std::vector<std::string>{"Music", "Music\\Rock", "a.txt", "b.txt", "photos",
                                                         "photos\\p.txt", "zeta"}));
    // A non-zero stop value before the call makes the search return 0, here with a root that ends
    // in two backslashes.
    volatile long nStop = 1;
    CFileInfoArray stopped;
    EXPECT_EQ(stopped.SearchDirectory((m_strRoot + "\\\\").c_str(), "*.txt", true, kFileSortNone, false, &nStop), 0);
}

TEST_F(FileSearchTest, FindFoldersMatchesBracketSetsWithoutCase)
{
    struct Case {
        const char* pszMask;
        bool bRecurse;
        std::vector<std::string> expected;
    } const cases[] = {
        {"[m-p]*", true, {"Music", "photos"}},
        {"*", true, {"Music", "Music\\Rock", "photos", "zeta"}},
        {"r?ck", true, {"Music\\Rock"}},
        {"r?ck", false, {}},
    };
    // "[m-p]*" matches "Music" through its case-folded M, but not "Music\Rock", whose own name
    // starts with R. "r?ck" finds Rock only when recursing, since without recursion only the
    // root's own folders are tried. Files never appear.
    for (const Case& c : cases) {
        CKoLUAFileInfoArray search;
        search.SetNoPump(true);
        volatile long nCounter = 0;
        const int nFound = search.FindFolders(m_strRoot.c_str(), c.pszMask, c.bRecurse, kFileSortNameAscending,
                                              nullptr, &nCounter);
        EXPECT_EQ(Relative(search), c.expected) << c.pszMask;
        EXPECT_EQ(nFound, static_cast<int>(c.expected.size())) << c.pszMask;
        // The counter starts at 0 and ends equal to the number of folders found.
        EXPECT_EQ(nCounter, nFound) << c.pszMask;
    }
}

TEST_F(FileSearchTest, FalseHookAnswerEndsTheWholeSearch)
{
    // The hook answers false on its first question: exactly one folder is asked about, it still
    // ends up in the array, and the stop is remembered in IsStopRequested.
    StoppingSearch folders(1);
    folders.FindFolders(m_strRoot.c_str(), "*", true, kFileSortNone, nullptr, nullptr);
    EXPECT_EQ(folders.asked.size(), 1u);
    EXPECT_EQ(folders.GetSize(), 1);
    EXPECT_TRUE(folders.IsStopRequested());

    StoppingSearch files(1);
    // FindFiles takes the folder with a trailing backslash, and the false answer ends its search
    // just as early.
    files.FindFiles((m_strRoot + "\\").c_str(), "*.*", true, kFileSortNone, true, nullptr);
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.GetSize(), 1);  // the folder asked about is still recorded
}

TEST_F(FileSearchTest, RecordsAndStatus)
{
    // Grows a.txt from 6 to 1234 bytes before it is read.
    MakeFile("\\a.txt", std::string(1234, 'x'));
    CFileInfo info;
    ASSERT_TRUE(info.CreateFromPath((m_strRoot + "\\a.txt").c_str(), 7));
    EXPECT_EQ(info.m_nSize, 1234u);
    EXPECT_EQ(info.m_nUserValue, 7);
    EXPECT_STREQ(info.GetFileTitle(), "a");
    // m_tLastWrite is compared as seconds with time(), within two minutes.
    EXPECT_NEAR(static_cast<double>(info.m_tLastWrite), static_cast<double>(std::time(nullptr)), 120.0);
    // A failed CreateFromPath leaves the earlier record as it was.
    EXPECT_FALSE(info.CreateFromPath((m_strRoot + "\\none.txt").c_str(), 0));
    EXPECT_EQ(info.m_nSize, 1234u);  // unchanged

    CKoFileStatus status;
    ASSERT_TRUE(GetFileStatus((m_strRoot + "\\a.txt").c_str(), status));
    EXPECT_EQ(status.m_nSize, 1234u);
    EXPECT_EQ(status.m_tLastWrite, info.m_tLastWrite);
    EXPECT_NE(status.m_tCreation, 0);
    ASSERT_TRUE(GetFileStatus((m_strRoot + "\\Music").c_str(), status));
    EXPECT_EQ(status.m_nAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    // The first two characters of the temp root, a drive such as "C:", are accepted as a path.
    EXPECT_TRUE(GetFileStatus(m_strRoot.substr(0, 2).c_str(), status));  // a bare drive
    EXPECT_FALSE(GetFileStatus((m_strRoot + "\\none.txt").c_str(), status));
    // Unlike CFileInfo, a failed GetFileStatus clears the path of the status it fills.
    EXPECT_TRUE(status.m_strPath.IsEmpty());

    CFileInfoArray array;
    EXPECT_EQ(array.AddFile((m_strRoot + "\\b.txt").c_str(), kFileSortNone), 0);
    // Both calls return index 0. b.txt goes into an empty array, and a.txt, at 1234 bytes against
    // 6, goes ahead of it in descending size order.
    EXPECT_EQ(array.AddFile((m_strRoot + "\\a.txt").c_str(), kFileSortSizeDescending), 0);
}

// A link (a junction or a symbolic link to a folder) is listed as the folder entry it is, but no
// search goes through it: what it leads to belongs to another tree, also when the link is the
// folder given.
TEST(FileSearchLinks, NoSearchGoesThroughALink)
{
    CFileJobTree tree;
    tree.File("tree\\own.txt", "own");
    tree.File("tree\\sub\\s.txt", "s");
    tree.File("victim\\keep.txt", "keep");
    tree.File("victim\\deep\\d.txt", "d");
    // A place that cannot hold a link skips the test rather than failing it.
    if (!tree.Link("tree\\link", "victim"))
        GTEST_SKIP() << "no link could be made here (links are made on Wine's Unix side)";
    const std::string strTree = tree.At("tree");
    // Sorts the names because kFileSortNone leaves them in enumeration order.
    const auto relative = [&](const auto& array) {
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            names.emplace_back(array[i].m_strPath.Mid(static_cast<int>(strTree.size()) + 1).GetString());
        std::sort(names.begin(), names.end());
        return names;
    };

    CFileInfoArray files;
    files.SetNoPump(true);
    files.SearchDirectory(strTree.c_str(), "*.txt", true, kFileSortNone, true, nullptr);
    // "link" is listed as an entry, but keep.txt and deep\d.txt, reached only through it, are not.
    EXPECT_EQ(relative(files), (std::vector<std::string>{"link", "own.txt", "sub", "sub\\s.txt"}));

    // A StoppingSearch of 0 never stops, so here it only lists what the search finds.
    StoppingSearch found(0);
    found.SetNoPump(true);
    found.FindFiles((strTree + "\\").c_str(), "*", true, kFileSortNone, true, nullptr);
    EXPECT_EQ(relative(found), (std::vector<std::string>{"link", "own.txt", "sub", "sub\\s.txt"}));
    StoppingSearch folders(0);
    folders.SetNoPump(true);
    folders.FindFolders((strTree + "\\").c_str(), "*", true, kFileSortNone, nullptr, nullptr);
    // Only the tree's own folders are found; victim\deep is not reached.
    EXPECT_EQ(relative(folders), (std::vector<std::string>{"link", "sub"}));

    // The link as the folder given.
    const std::string strLink = tree.At("tree\\link");
    CFileInfoArray inLink;
    inLink.SetNoPump(true);
    // Searching from the link itself finds nothing, by each of the three ways.
    EXPECT_EQ(inLink.SearchDirectory(strLink.c_str(), "*", true, kFileSortNone, true, nullptr), 0);
    StoppingSearch filesInLink(0);
    filesInLink.SetNoPump(true);
    EXPECT_EQ(filesInLink.FindFiles((strLink + "\\").c_str(), "*", true, kFileSortNone, true, nullptr), 0);
    StoppingSearch foldersInLink(0);
    foldersInLink.SetNoPump(true);
    EXPECT_EQ(foldersInLink.FindFolders(strLink.c_str(), "*", true, kFileSortNone, nullptr, nullptr), 0);
    // The link path is reported as a link and the tree's own folder is not.
    EXPECT_TRUE(IsLinkPath(strLink.c_str()));
    EXPECT_FALSE(IsLinkPath(strTree.c_str()));
}

}  // namespace
