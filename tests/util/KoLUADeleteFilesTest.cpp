// The delete engine on a real file tree: masks with recursion, emptied folders, hidden and
// read-only files, a cancelling hook and continue-on-error.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/util/FileJobTree.h"
#include "util/KoLUADeleteFiles.h"

namespace {

class CRecordingDelete : public CKoLUADeleteFiles {
public:
    int OnProgress(const char* pszShortPath, std::int64_t nDone, std::int64_t nTotal) override
    {
        m_nLongest = std::max(m_nLongest, static_cast<int>(strlen(pszShortPath)));
        m_nLastDone = nDone;
        m_nLastTotal = nTotal;
        return m_answer ? m_answer(nDone) : 1;
    }

    std::function<int(std::int64_t)> m_answer;
    int m_nLongest = 0;
    std::int64_t m_nLastDone = 0;
    std::int64_t m_nLastTotal = 0;
};

class DeleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File("root\\a.txt", "a");
        m_tree.File("root\\b.dat", "b");
        m_tree.File("root\\hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN);
        m_tree.File("root\\ro.txt", "r", FILE_ATTRIBUTE_READONLY);
        m_tree.File("root\\sub\\c.txt", "c");
        m_tree.File("root\\sub\\keep.dat", "k");
        m_tree.File("root\\sub\\deep\\d.txt", "d");
        m_tree.File("root\\sub\\deep\\deeper\\e.txt", "e");
    }
    void Configure(CKoLUADeleteFiles& job, const std::string& strSource) const
    {
        job.m_strSource = m_tree.At(strSource).c_str();
    }

    CFileJobTree m_tree;
};

TEST_F(DeleteTest, RecursiveMaskRemovesFilesAndEmptiedFoldersButNotTheSourceFolder)
{
    CRecordingDelete job;
    Configure(job, "root\\*.txt");
    job.m_bRecurse = TRUE;
    job.m_nAbbreviateLength = 20;
    EXPECT_EQ(job.Run(), CKoLUADeleteFiles::kDeleteOk);
    for (const char* pszGone : {"root\\a.txt", "root\\hidden.txt", "root\\ro.txt", "root\\sub\\c.txt", "root\\sub\\deep"})
        EXPECT_FALSE(m_tree.Exists(pszGone)) << pszGone;
    EXPECT_EQ(m_tree.Read("root\\b.dat"), "b");
    EXPECT_EQ(m_tree.Read("root\\sub\\keep.dat"), "k");
    EXPECT_EQ(job.m_nLastDone, job.m_nLastTotal);
    EXPECT_STREQ(job.m_strErrorPaths, "");
    // Every reported path is shortened (the file names here are short).
    EXPECT_LE(job.m_nLongest, 20 + 8);
}

TEST_F(DeleteTest, HiddenFilesExcludedStayAndReadOnlyFilesGo)
{
    CRecordingDelete job;
    Configure(job, "root\\*.txt");
    job.m_bIncludeHiddenSystem = FALSE;
    EXPECT_EQ(job.Run(), CKoLUADeleteFiles::kDeleteOk);
    EXPECT_EQ(m_tree.Read("root\\hidden.txt"), "h");
    EXPECT_FALSE(m_tree.Exists("root\\ro.txt"));
    EXPECT_FALSE(m_tree.Exists("root\\a.txt"));
    EXPECT_EQ(m_tree.Read("root\\sub\\c.txt"), "c");  // no recursion by default
    EXPECT_EQ(job.m_nLastTotal, 2);                   // the hidden file was taken off
}

TEST_F(DeleteTest, CancelOnFirstItemDeletesNothing)
{
    CRecordingDelete job;
    Configure(job, "root\\*.*");
    job.m_bRecurse = TRUE;
    job.m_answer = [](std::int64_t) { return 0; };
    EXPECT_EQ(job.Run(), CKoLUADeleteFiles::kDeleteFailed);
    EXPECT_EQ(m_tree.Read("root\\a.txt"), "a");
    EXPECT_EQ(m_tree.Read("root\\sub\\deep\\deeper\\e.txt"), "e");
}

TEST_F(DeleteTest, SourceChecksAndMissingFile)
{
    CKoLUADeleteFiles job;
    Configure(job, "root\\sub\\");
    EXPECT_EQ(job.Run(), CKoLUADeleteFiles::kDeleteInvalidSource);
    EXPECT_STREQ(job.m_strErrorPaths, m_tree.At("root\\sub\\").c_str());
    CKoLUADeleteFiles missing;
    Configure(missing, "root\\missing.txt");
    EXPECT_EQ(missing.Run(), CKoLUADeleteFiles::kDeleteFailed);
}

TEST_F(DeleteTest, ContinueOnErrorListsTheFileInUse)
{
    for (const bool bContinue : {true, false}) {
        m_tree.File("root\\x\\1.txt", "1");
        m_tree.File("root\\x\\2.txt", "2");
        m_tree.File("root\\x\\3.txt", "3");
        // Held open without delete sharing: its delete fails.
        HANDLE hHeld = CreateFileA(m_tree.At("root\\x\\2.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        CKoLUADeleteFiles job;
        Configure(job, "root\\x\\*.txt");
        job.m_bContinueOnError = bContinue;
        EXPECT_EQ(job.Run(), CKoLUADeleteFiles::kDeleteFailed);
        CloseHandle(hHeld);
        EXPECT_STREQ(job.m_strErrorPaths, m_tree.At("root\\x\\2.txt").c_str());
        EXPECT_EQ(m_tree.Read("root\\x\\2.txt"), "2");
        if (bContinue) {
            EXPECT_EQ(m_tree.CountEntries("root\\x"), 1);
        }
    }
}

// A path too long for the system to reach names nothing: a name is a file not found, a mask
// finds nothing; nothing anywhere is touched.
TEST_F(DeleteTest, ASourceOutOfReachNamesNothing)
{
    const std::string strFar = "root\\" + std::string(300, 'x');
    CKoLUADeleteFiles name;
    Configure(name, strFar + "\\a.txt");
    EXPECT_EQ(name.Run(), CKoLUADeleteFiles::kDeleteFailed);
    CKoLUADeleteFiles mask;
    Configure(mask, strFar + "\\*.txt");
    mask.m_bRecurse = TRUE;
    EXPECT_EQ(mask.Run(), CKoLUADeleteFiles::kDeleteOk);
    EXPECT_EQ(m_tree.Read("root\\a.txt"), "a");
    EXPECT_EQ(m_tree.Read("root\\sub\\c.txt"), "c");
}

// One file, with subfolders searched, is that file alone however its path is spelled: the "?" of
// a namespace prefix is no wildcard.
TEST_F(DeleteTest, OneFileInEverySpellingIsThatFileAlone)
{
    for (const char* pszPrefix : {"", "\\\\?\\", "\\\\.\\", "\\??\\"}) {
        m_tree.File("t\\long\\a.txt", "a");
        m_tree.File("t\\long\\sub\\a.txt", "sub a");
        CKoLUADeleteFiles job;
        job.m_strSource = (pszPrefix + m_tree.At("t\\long\\a.txt")).c_str();
        job.m_bRecurse = TRUE;
        EXPECT_EQ(job.Run(), CKoLUADeleteFiles::kDeleteOk) << pszPrefix;
        EXPECT_FALSE(m_tree.Exists("t\\long\\a.txt")) << pszPrefix;
        EXPECT_EQ(m_tree.Read("t\\long\\sub\\a.txt"), "sub a") << pszPrefix;
    }
}

// A link in the tree (to a folder with files, to an empty folder) is never gone through: what it
// leads to stays whole, also when the link is the folder given. The link itself goes where the
// system lets it be removed as a link (not under Wine, which only opens what it leads to).
TEST_F(DeleteTest, LinksAreNeverGoneThrough)
{
    m_tree.File("victim\\keep.txt", "keep");
    m_tree.File("victim\\deep\\d.txt", "d");
    m_tree.Folder("empty");
    if (!m_tree.Link("root\\sub\\link", "victim") || !m_tree.Link("root\\elink", "empty"))
        GTEST_SKIP() << "no link could be made here (links are made on Wine's Unix side)";
    CKoLUADeleteFiles inLink;
    Configure(inLink, "root\\sub\\link\\*.*");
    inLink.m_bRecurse = TRUE;
    EXPECT_EQ(inLink.Run(), CKoLUADeleteFiles::kDeleteOk);
    CKoLUADeleteFiles tree;
    Configure(tree, "root\\*.*");
    tree.m_bRecurse = TRUE;
    EXPECT_EQ(tree.Run(), CKoLUADeleteFiles::kDeleteOk);
    EXPECT_FALSE(m_tree.Exists("root\\a.txt"));
    EXPECT_FALSE(m_tree.Exists("root\\sub\\c.txt"));
    EXPECT_EQ(m_tree.Read("victim\\keep.txt"), "keep");
    EXPECT_EQ(m_tree.Read("victim\\deep\\d.txt"), "d");
    EXPECT_NE(m_tree.Attributes("empty"), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(tree.m_strErrorPaths, "");
}

}  // namespace
