// The install job on real files: missing and existing destinations by mode and date, backups,
// the overwrite hook, and the failures that must leave the old file whole.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/util/FileJobTree.h"
#include "util/KoInstallFile.h"

namespace {

// The test steers and counts this job's hooks. Progress calls m_progress with the bytes done when
// it is set and otherwise returns 1, which lets the copy go on. The overwrite question returns
// m_nOverwriteAnswer.
class CHookedInstall : public CKoInstallFile {
public:
    int OnProgress(const char*, const char*, std::uint64_t nDone, std::uint64_t) override
    {
        ++m_nProgressCalls;
        return m_progress ? m_progress(nDone) : 1;
    }
    int OnAskOverwrite(const char*, const char*) override
    {
        ++m_nAsked;
        return m_nOverwriteAnswer;
    }

    std::function<int(std::uint64_t)> m_progress;
    // Defaults to 1, the answer under which the mode 6 case expects the destination to be
    // replaced.
    int m_nOverwriteAnswer = 1;
    int m_nAsked = 0;
    int m_nProgressCalls = 0;
};

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File("src\\lib.dll", "new library");
        m_tree.File("dst\\lib.dll", "old library");
    }
    // Installs src\lib.dll over a destination relative to the tree. The last SetFiles argument is
    // FALSE here; only the shared-library test passes TRUE.
    int Install(CHookedInstall& job, int nMode, bool bBackup = false, const char* pszDestination = "dst\\lib.dll")
    {
        job.SetFiles(m_tree.At("src\\lib.dll").c_str(), m_tree.At(pszDestination).c_str(), nMode, bBackup, FALSE);
        return job.Install();
    }

    CFileJobTree m_tree;
};

TEST_F(InstallTest, MissingDestinationIsInstalledInEveryMode)
{
    // Modes 0 to 7 each install into their own new folder, so no mode finds an earlier copy. No
    // mode may ask the overwrite hook.
    for (int nMode = 0; nMode <= 7; ++nMode) {
        CHookedInstall job;
        const std::string strTarget = "new\\m" + std::to_string(nMode) + "\\lib.dll";
        EXPECT_EQ(Install(job, nMode, false, strTarget.c_str()), CKoInstallFile::kInstallOk) << nMode;
        EXPECT_EQ(m_tree.Read(strTarget), "new library");
        EXPECT_EQ(job.m_nAsked, 0);
    }
}

TEST_F(InstallTest, ExistingDestinationByModeAndDate)
{
    // Larger seconds mean a newer write time. Mode 1 keeps the destination unless the source is
    // newer (5 against 0). Mode 2 replaces even a destination 100 seconds newer, and mode 3 keeps
    // it even when older. Mode 6 follows the hook's answer, and mode 9 keeps the file.
    const struct {
        int nMode;
        int nSourceSeconds;
        int nDestinationSeconds;
        int nHookAnswer;
        int nResult;
    } kCases[] = {
        {0, 0, 1, 1, CKoInstallFile::kInstallOk},    // no versions: replaced whatever the dates
        {1, 0, 1, 1, CKoInstallFile::kInstallKept},  // destination one second newer
        {1, 0, 0, 1, CKoInstallFile::kInstallKept},
        {1, 5, 0, 1, CKoInstallFile::kInstallOk},
        {2, 0, 100, 1, CKoInstallFile::kInstallOk},
        {3, 100, 0, 1, CKoInstallFile::kInstallKept},
        {6, 100, 0, 0, CKoInstallFile::kInstallKept},
        {6, 0, 100, 1, CKoInstallFile::kInstallOk},
        {9, 100, 0, 1, CKoInstallFile::kInstallKept},
    };
    for (const auto& c : kCases) {
        // The destination is rewritten each case because an earlier case may have replaced it.
        m_tree.File("dst\\lib.dll", "old library");
        m_tree.SetWriteTime("src\\lib.dll", c.nSourceSeconds);
        m_tree.SetWriteTime("dst\\lib.dll", c.nDestinationSeconds);
        CHookedInstall job;
        job.m_nOverwriteAnswer = c.nHookAnswer;
        EXPECT_EQ(Install(job, c.nMode), c.nResult) << "mode " << c.nMode;
        // Only a result of 0 is expected to bring the new content; every other result must keep
        // the old file.
        EXPECT_EQ(m_tree.Read("dst\\lib.dll"), c.nResult == 0 ? "new library" : "old library") << "mode " << c.nMode;
    }
}

TEST_F(InstallTest, BackupTakesFirstFreeNumber)
{
    // .bak and .bak1 are taken, so the backup must land in .bak2 and leave both untouched.
    m_tree.File("dst\\lib.dll.bak", "first backup");
    m_tree.File("dst\\lib.dll.bak1", "second backup");
    CHookedInstall job;
    EXPECT_EQ(Install(job, 2, true), CKoInstallFile::kInstallOk);
    EXPECT_EQ(m_tree.Read("dst\\lib.dll.bak2"), "old library");
    EXPECT_EQ(m_tree.Read("dst\\lib.dll.bak"), "first backup");
    EXPECT_EQ(m_tree.Read("dst\\lib.dll"), "new library");
}

// The old file stays whole when its replacement fails.
TEST_F(InstallTest, FailuresKeepTheOldFile)
{
    CHookedInstall cancelled;
    // Returning 0 from the first progress call cancels the copy.
    cancelled.m_progress = [](std::uint64_t) { return 0; };
    EXPECT_EQ(Install(cancelled, 2), CKoInstallFile::kInstallCopyFailed);
    EXPECT_EQ(m_tree.Read("dst\\lib.dll"), "old library");
    // Exactly one call shows the copy stopped at the first cancel.
    EXPECT_EQ(cancelled.m_nProgressCalls, 1);

    // Opened with read sharing only, so while it is held the destination cannot be written,
    // deleted or replaced.
    HANDLE hHeld = CreateFileA(m_tree.At("dst\\lib.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    CHookedInstall locked;
    EXPECT_EQ(Install(locked, 2), CKoInstallFile::kInstallCannotReplace);
    CloseHandle(hHeld);
    EXPECT_EQ(m_tree.Read("dst\\lib.dll"), "old library");
    // A single entry means neither a temporary copy nor a backup stayed behind.
    EXPECT_EQ(m_tree.CountEntries("dst"), 1);
}

TEST_F(InstallTest, SharedDllCountGrowsPerInstall)
{
    const char* const kKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
    // The job never creates the key; the test makes it when the system has none and removes it after.
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // Opens the key or creates it. dwDisposition records which, for the clean-up at the end.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                              &hKey, &dwDisposition),
              ERROR_SUCCESS);
    const std::string strDestination = m_tree.At("dst\\lib.dll");
    for (int nInstall = 1; nInstall <= 2; ++nInstall) {
        CKoInstallFile job;
        // The last argument, TRUE, asks for the shared-library count under the destination's full
        // path.
        job.SetFiles(m_tree.At("src\\lib.dll").c_str(), strDestination.c_str(), 2, FALSE, TRUE);
        EXPECT_EQ(job.Install(), CKoInstallFile::kInstallOk);
        DWORD dwCount = 0, dwSize = sizeof(dwCount);
        EXPECT_EQ(RegQueryValueExA(hKey, strDestination.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&dwCount),
                                   &dwSize),
                  ERROR_SUCCESS);
        // The count must be 1 after the first install and 2 after the second.
        EXPECT_EQ(dwCount, static_cast<DWORD>(nInstall));
    }
    RegDeleteValueA(hKey, strDestination.c_str());
    RegCloseKey(hKey);
    // The key is deleted only when this test created it.
    if (dwDisposition == REG_CREATED_NEW_KEY)
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
}

TEST_F(InstallTest, SourceFailures)
{
    CKoInstallFile job;
    // A source with no folder part gets its own code. A missing file in a real folder gives
    // kInstallNoSource, and neither touches the destination.
    job.SetFiles("lib.dll", m_tree.At("dst\\lib.dll").c_str(), 2, FALSE, FALSE);
    EXPECT_EQ(job.Install(), CKoInstallFile::kInstallNoSourceFolder);
    job.SetFiles(m_tree.At("src\\missing.dll").c_str(), m_tree.At("dst\\lib.dll").c_str(), 2, FALSE, FALSE);
    EXPECT_EQ(job.Install(), CKoInstallFile::kInstallNoSource);
    EXPECT_EQ(m_tree.Read("dst\\lib.dll"), "old library");
}

}  // namespace
