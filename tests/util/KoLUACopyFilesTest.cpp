// The copy and move engine on a real file tree: masks with recursion, hidden and read-only files,
// existing targets, cancels, continue-on-error, and the paths that must never lose data.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/util/FileJobTree.h"
#include "util/KoLUACopyFiles.h"

namespace {

// A progress hook that counts its calls and keeps the last overall done and total byte counts.
// m_answer decides by call number whether to go on (1) or stop (0).
class CRecordingCopy : public CKoLUACopyFiles {
public:
    int OnProgress(const char*, const char*, std::uint64_t nDoneAll, std::uint64_t nTotal, std::uint64_t,
                   std::uint64_t) override
    {
        ++m_nCalls;
        m_nLastDone = nDoneAll;
        m_nLastTotal = nTotal;
        return m_answer ? m_answer(m_nCalls) : 1;
    }

    std::function<int(int)> m_answer;
    int m_nCalls = 0;
    std::uint64_t m_nLastDone = 0;
    std::uint64_t m_nLastTotal = 0;
};

// Turns the comma-separated error path list into a set, so order does not matter. For "a,b" it
// finds the comma at 1 and takes "a", restarts at 2 and takes "b" up to the end. An empty text
// gives an empty set.
std::set<std::string> Split(const CString& strList)
{
    std::set<std::string> items;
    std::string strText = strList.GetString();
    // nStart may reach the size itself, so a trailing comma adds an empty item.
    for (size_t nStart = 0; !strText.empty() && nStart <= strText.size();) {
        size_t nEnd = strText.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        items.insert(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return items;
}

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File("src\\a.txt", "alpha");
        m_tree.File("src\\b.dat", "bravo data");
        // One hidden and one read-only source, to check the hidden flag and that read-only files
        // are copied and moved.
        m_tree.File("src\\hidden.txt", "hidden", FILE_ATTRIBUTE_HIDDEN);
        m_tree.File("src\\ro.txt", "read only", FILE_ATTRIBUTE_READONLY);
        m_tree.File("src\\sub\\c.txt", "charlie");
        m_tree.File("src\\sub\\deep\\d.txt", "delta");
        m_tree.Folder("dst");
    }
    // Sets the source and destination as full paths under the tree.
    void Configure(CKoLUACopyFiles& job, const std::string& strSource, const std::string& strDestination) const
    {
        job.m_strSource = m_tree.At(strSource).c_str();
        job.m_strDestination = m_tree.At(strDestination).c_str();
    }

    CFileJobTree m_tree;
};

TEST_F(CopyTest, MasksRecursionAndHiddenFiles)
{
    const struct {
        const char* pszMask;
        bool bRecurse;
        bool bHidden;
        std::set<std::string> expected;
    } kCases[] = {
        {"*.txt", true, true, {"a.txt", "hidden.txt", "ro.txt", "sub\\c.txt", "sub\\deep\\d.txt"}},
        {"*.txt", false, false, {"a.txt", "ro.txt"}},
        {"*.*", true, false, {"a.txt", "b.dat", "ro.txt", "sub\\c.txt", "sub\\deep\\d.txt"}},
        {"?.*", false, true, {"a.txt", "b.dat"}},
    };
    // Every file a case could copy; each is checked in the target.
    const char* const kAll[] = {"a.txt", "b.dat", "hidden.txt", "ro.txt", "sub\\c.txt", "sub\\deep\\d.txt"};
    for (const auto& c : kCases) {
        // A new target tree per case, so files from one case cannot satisfy the next.
        CFileJobTree target;
        CRecordingCopy job;
        job.m_strSource = m_tree.At(std::string("src\\") + c.pszMask).c_str();
        // At("") is the target tree's root folder.
        job.m_strDestination = target.At("").c_str();
        job.m_bRecurse = c.bRecurse;
        job.m_bIncludeHiddenSystem = c.bHidden;
        EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyOk) << c.pszMask;
        for (const char* pszName : kAll) {
            const bool bExpected = c.expected.count(pszName) != 0;
            // A file outside the case's set must read as "<missing>", that is, it must not have
            // been copied.
            EXPECT_EQ(target.Read(pszName), bExpected ? m_tree.Read(std::string("src\\") + pszName) : "<missing>")
                << c.pszMask << ": " << pszName;
        }
        // Progress is byte-exact over what was copied, and no temporary file stays behind.
        EXPECT_EQ(job.m_nLastDone, job.m_nLastTotal) << c.pszMask;
        // The top-level entries are the expected files outside sub, plus the sub folder when
        // recursing. For the first case that is 5 - 1 - 1 + 1 = 4. A leftover temporary file would
        // raise the count.
        EXPECT_EQ(target.CountEntries(""),
                  static_cast<int>(c.expected.size()) - static_cast<int>(c.expected.count("sub\\c.txt")) -
                      static_cast<int>(c.expected.count("sub\\deep\\d.txt")) + (c.bRecurse ? 1 : 0))
            << c.pszMask;
    }
    EXPECT_EQ(m_tree.Read("src\\a.txt"), "alpha");  // a copy leaves its sources
}

TEST_F(CopyTest, ReadOnlyAttributeAndTimesCarryOver)
{
    // Gives the source a fixed write time, which the copy must match exactly.
    m_tree.SetWriteTime("src\\ro.txt", 0);
    CKoLUACopyFiles job;
    Configure(job, "src\\ro.txt", "dst");
    ASSERT_EQ(job.Run(), CKoLUACopyFiles::kCopyOk);
    EXPECT_TRUE(m_tree.Attributes("dst\\ro.txt") & FILE_ATTRIBUTE_READONLY);
    WIN32_FILE_ATTRIBUTE_DATA source{}, copy{};
    GetFileAttributesExA(m_tree.At("src\\ro.txt").c_str(), GetFileExInfoStandard, &source);
    GetFileAttributesExA(m_tree.At("dst\\ro.txt").c_str(), GetFileExInfoStandard, &copy);
    EXPECT_EQ(CompareFileTime(&source.ftLastWriteTime, &copy.ftLastWriteTime), 0);
}

TEST_F(CopyTest, ExistingTargetWithAndWithoutOverwrite)
{
    for (const bool bOverwrite : {false, true}) {
        // The target is read-only. With overwrite it must still be replaced; without overwrite the
        // run still succeeds and keeps it.
        m_tree.File("dst\\a.txt", "old", FILE_ATTRIBUTE_READONLY);
        CKoLUACopyFiles job;
        Configure(job, "src\\a.txt", "dst\\a.txt");
        job.m_bOverwrite = bOverwrite;
        EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyOk);
        EXPECT_EQ(m_tree.Read("dst\\a.txt"), bOverwrite ? "alpha" : "old");
        // Clears the read-only bit before the next pass writes the target again.
        SetFileAttributesA(m_tree.At("dst\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(CopyTest, DestinationAnalysis)
{
    // A 300-character folder name puts the source out of the system's reach.
    static const std::string strFarSource = "src\\" + std::string(300, 'x') + "\\a.txt";
    const char* const kFarSource = strFarSource.c_str();
    // dst, with or without a trailing separator, is a folder, and the copy keeps its name. A name
    // not yet in an existing folder becomes the copy's new name. A mask cannot go to a single file
    // name, and a folder as source counts as no source file.
    const struct {
        const char* pszSource;
        const char* pszDestination;
        int nResult;
        const char* pszCopy;      // where the copy lands, or null
        const char* pszErrorPath; // relative to the tree
    } kCases[] = {
        {"src\\a.txt", "dst", CKoLUACopyFiles::kCopyOk, "dst\\a.txt", ""},
        {"src\\a.txt", "dst\\", CKoLUACopyFiles::kCopyOk, "dst\\a.txt", ""},
        {"src\\a.txt", "dst\\renamed.txt", CKoLUACopyFiles::kCopyOk, "dst\\renamed.txt", ""},
        {"src\\a.txt", "nowhere\\x.txt", CKoLUACopyFiles::kCopyNoDestinationFolder, nullptr, "nowhere\\x.txt"},
        {"src\\*.txt", "dst\\one.txt", CKoLUACopyFiles::kCopyInvalidDestination, nullptr, "src\\*.txt"},
        {"src\\*.none", "dst", CKoLUACopyFiles::kCopyNoSourceFile, nullptr, "src\\*.none"},
        {"src\\missing.txt", "dst", CKoLUACopyFiles::kCopyNoSourceFile, nullptr, "src\\missing.txt"},
        {"src\\sub", "dst", CKoLUACopyFiles::kCopyNoSourceFile, nullptr, "src\\sub"},
        // A source too long for the system to reach names nothing (the checks have no rule on
        // length).
        {kFarSource, "dst", CKoLUACopyFiles::kCopyNoSourceFile, nullptr, kFarSource},
    };
    for (const auto& c : kCases) {
        CKoLUACopyFiles job;
        Configure(job, c.pszSource, c.pszDestination);
        EXPECT_EQ(job.Run(), c.nResult) << c.pszSource << " -> " << c.pszDestination;
        // The error path is the full path of the part at fault, either the destination or the
        // source. It is empty when the run succeeds.
        EXPECT_STREQ(job.m_strErrorPaths, *c.pszErrorPath ? m_tree.At(c.pszErrorPath).c_str() : "")
            << c.pszSource;
        if (c.pszCopy != nullptr) {
            EXPECT_EQ(m_tree.Read(c.pszCopy), "alpha");
            // Removes the copy so the next case starts from an empty dst.
            DeleteFileA(m_tree.At(c.pszCopy).c_str());
        }
    }
}

// A cancel in the middle of a file leaves the old target whole and the source in place.
TEST_F(CopyTest, CancelMidFileKeepsTargetAndSource)
{
    // 20000 bytes, so that the progress hook gets a second call in the middle of the file.
    const std::string strBig(20000, 'x');
    m_tree.File("src\\big.bin", strBig);
    for (const bool bMove : {false, true}) {
        m_tree.File("dst\\big.bin", "old data");
        CRecordingCopy job;
        Configure(job, "src\\big.bin", "dst\\big.bin");
        job.m_bOverwrite = TRUE;
        job.m_bMove = bMove;
        // Goes on at the first call and cancels at the second, in the middle of the file.
        job.m_answer = [](int nCall) { return nCall == 2 ? 0 : 1; };
        EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyFailed);
        EXPECT_STREQ(job.m_strErrorPaths, m_tree.At("src\\big.bin").c_str());
        EXPECT_EQ(job.m_nCalls, 2);
        EXPECT_EQ(m_tree.Read("dst\\big.bin"), "old data");
        EXPECT_EQ(m_tree.Read("src\\big.bin"), strBig);
        EXPECT_EQ(m_tree.CountEntries("dst"), 1);  // no temporary file left
    }
}

// A stop requested from outside during a move fails the file: its source stays.
TEST_F(CopyTest, StopFlagDuringMoveKeepsSource)
{
    const std::string strBig(20000, 'y');
    m_tree.File("src\\big.bin", strBig);
    // The job reads this through m_pStop. The first progress call sets it while still answering
    // "go on".
    volatile long nStop = 0;
    CRecordingCopy job;
    Configure(job, "src\\big.bin", "dst");
    job.m_bMove = TRUE;
    job.m_pStop = &nStop;
    job.m_answer = [&nStop](int) {
        nStop = 1;
        return 1;
    };
    // The stop, not the hook, fails the move.
    EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyFailed);
    EXPECT_EQ(m_tree.Read("src\\big.bin"), strBig);
    // Neither the moved file nor a temporary one is left in dst.
    EXPECT_FALSE(m_tree.Exists("dst\\big.bin"));
    EXPECT_EQ(m_tree.CountEntries("dst"), 0);
}

TEST_F(CopyTest, CopyOrMoveOntoItselfKeepsData)
{
    for (const bool bMove : {false, true}) {
        // The same path, the same path in other letter case, and the source's own folder all lead
        // back to the source.
        for (const char* pszTarget : {"src\\a.txt", "SRC\\A.TXT", "src"}) {
            CKoLUACopyFiles job;
            Configure(job, "src\\a.txt", pszTarget);
            job.m_bOverwrite = TRUE;
            job.m_bMove = bMove;
            // Even with overwrite on, each run is refused and a.txt keeps its content.
            EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyFailed) << pszTarget;
            EXPECT_EQ(m_tree.Read("src\\a.txt"), "alpha") << pszTarget;
        }
    }
}

TEST_F(CopyTest, ContinueOnErrorListsEveryFailedPath)
{
    // Folders where the copies should go make those files fail.
    m_tree.Folder("dst\\a.txt");
    // With dst\a.txt and dst\ro.txt blocked by folders, only those two copies can fail.
    m_tree.Folder("dst\\ro.txt");
    for (const bool bContinue : {true, false}) {
        CKoLUACopyFiles job;
        Configure(job, "src\\*.txt", "dst");
        job.m_bOverwrite = TRUE;
        job.m_bContinueOnError = bContinue;
        EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyFailed);
        // Error paths come as a comma-separated list and are compared as a set.
        const std::set<std::string> failed = Split(job.m_strErrorPaths);
        if (bContinue) {
            EXPECT_EQ(failed, (std::set<std::string>{m_tree.At("src\\a.txt"), m_tree.At("src\\ro.txt")}));
            // hidden.txt was still copied after a failure, which shows the run went on.
            EXPECT_EQ(m_tree.Read("dst\\hidden.txt"), "hidden");
        } else {
            // Without continue the run stops at its first failure, which may be either file, so
            // only the count is checked.
            EXPECT_EQ(failed.size(), 1u);
        }
    }
}

TEST_F(CopyTest, MoveTreeRemovesSourcesAndEmptiedFolders)
{
    CKoLUACopyFiles job;
    Configure(job, "src\\*.txt", "dst");
    job.m_bRecurse = TRUE;
    job.m_bMove = TRUE;
    ASSERT_EQ(job.Run(), CKoLUACopyFiles::kCopyOk);
    EXPECT_EQ(m_tree.Read("dst\\sub\\deep\\d.txt"), "delta");
    EXPECT_EQ(m_tree.Read("dst\\ro.txt"), "read only");
    EXPECT_FALSE(m_tree.Exists("src\\a.txt"));
    // sub held only matching files, so the move removed it once it was empty. src itself stays
    // because it still holds b.dat.
    EXPECT_FALSE(m_tree.Exists("src\\sub"));
    EXPECT_EQ(m_tree.Read("src\\b.dat"), "bravo data");  // outside the mask
}

// One file, with subfolders searched, is that file alone however its path is spelled, and a
// destination in a namespace spelling is a folder like any other.
TEST_F(CopyTest, OneFileInEverySpellingIsThatFileAlone)
{
    m_tree.File("src\\sub\\a.txt", "sub alpha");
    // No prefix, then three namespace prefixes, each put on both the source and the destination.
    for (const char* pszPrefix : {"", "\\\\?\\", "\\\\.\\", "\\??\\"}) {
        CKoLUACopyFiles job;
        // With recursion on, src\sub\a.txt must still not be taken as a match.
        job.m_strSource = (pszPrefix + m_tree.At("src\\a.txt")).c_str();
        job.m_strDestination = (pszPrefix + m_tree.At("dst")).c_str();
        job.m_bRecurse = TRUE;
        EXPECT_EQ(job.Run(), CKoLUACopyFiles::kCopyOk) << pszPrefix;
        EXPECT_EQ(m_tree.Read("dst\\a.txt"), "alpha") << pszPrefix;
        // Only a.txt is in dst, so nothing from sub was copied. It is deleted for the next pass.
        EXPECT_EQ(m_tree.CountEntries("dst"), 1) << pszPrefix;
        DeleteFileA(m_tree.At("dst\\a.txt").c_str());
    }
}

// A link in the tree, or the link given as the source's folder, is never gone through.
TEST_F(CopyTest, LinksAreNeverGoneThrough)
{
    m_tree.File("victim\\keep.txt", "keep");
    // The test is skipped where the tree cannot make a link.
    if (!m_tree.Link("src\\link", "victim"))
        GTEST_SKIP() << "no link could be made here (links are made on Wine's Unix side)";
    CKoLUACopyFiles tree;
    Configure(tree, "src\\*.txt", "dst");
    tree.m_bRecurse = TRUE;
    ASSERT_EQ(tree.Run(), CKoLUACopyFiles::kCopyOk);
    EXPECT_EQ(m_tree.Read("dst\\sub\\c.txt"), "charlie");
    // The tree copy took sub but not the link.
    EXPECT_FALSE(m_tree.Exists("dst\\link"));
    CKoLUACopyFiles inLink;
    // A source folder reached through the link must find nothing.
    Configure(inLink, "src\\link\\*.txt", "dst");
    inLink.m_bRecurse = TRUE;
    EXPECT_EQ(inLink.Run(), CKoLUACopyFiles::kCopyNoSourceFile);
    EXPECT_FALSE(m_tree.Exists("dst\\keep.txt"));
    EXPECT_EQ(m_tree.Read("victim\\keep.txt"), "keep");
}

}  // namespace
