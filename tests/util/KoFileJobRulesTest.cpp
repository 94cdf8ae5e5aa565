// The rules of the file jobs that need no file system: the path checks of the copy and delete
// engines, the install decision (modes x versions x dates) and the backup names; and the rename.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "util/KoInstallFile.h"
#include "util/KoLUACopyFiles.h"
#include "util/KoLUADeleteFiles.h"
#include "util/RenameFileOrFolder.h"

namespace {

// A null reason means the check passed; mapping it to "" lets passing and failing cases share one
// table and one string comparison.
std::string Reason(const char* pszReason)
{
    return pszReason != nullptr ? pszReason : "";
}

// A source needs at least 4 characters and a drive specifier, and a "\\\\server" UNC path counts
// as having one. The wildcards * and ? pass, while / and | are refused.
TEST(FileJobRules, CopySourceCheck)
{
    const struct {
        const char* pszSource;
        const char* pszReason;
    } kCases[] = {
        {"", "Source was empty"},
        {"C:\\", "Source was less than 4 characters"},
        {"abc\\d.txt", "Source did not have drive specifier"},
        {"C:\\dir\\", "Source ends with a slash"},
        {"C:\\a/b.txt", "Source contains invalid character"},
        {"C:\\a|b.txt", "Source contains invalid character"},
        {"C:\\dir\\*.t?t", ""},
        {"\\\\server\\share\\f.txt", ""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Reason(CKoLUACopyFiles::CheckSource(c.pszSource)), c.pszReason) << c.pszSource;
}

// For "abc\\" the delete check reports the trailing slash while the copy check reports the missing
// drive, so the two engines test in different orders. The delete check accepts "*.*".
TEST(FileJobRules, DeleteSourceCheckRefusesTrailingSlashBeforeDrive)
{
    EXPECT_EQ(Reason(CKoLUADeleteFiles::CheckSource("abc\\")), "Source ends with a slash");
    EXPECT_EQ(Reason(CKoLUACopyFiles::CheckSource("abc\\")), "Source did not have drive specifier");
    EXPECT_EQ(Reason(CKoLUADeleteFiles::CheckSource("C:\\d\\*.*")), "");
}

// A destination needs only 2 characters, but it may hold no wildcard. A wildcard source cannot go
// to a destination marked as a file, while a folder destination or a UNC share passes.
TEST(FileJobRules, CopyDestinationCheck)
{
    const struct {
        const char* pszDestination;
        const char* pszSource;
        bool bIsFile;
        const char* pszReason;
    } kCases[] = {
        {"", "C:\\a.txt", false, "Destination was empty"},
        {"C", "C:\\a.txt", false, "Destination was less than 2 characters"},
        {"dir\\x", "C:\\a.txt", false, "Destination did not have drive specifier"},
        {"C:\\d\\*.txt", "C:\\a.txt", false, "Destination contains invalid character"},
        {"C:\\d\\x.txt", "C:\\s\\*.txt", true, "Source includes wildcards but destination has a file name at the end"},
        {"C:\\d", "C:\\s\\*.txt", false, ""},
        {"\\\\server\\share", "C:\\a.txt", false, ""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Reason(CKoLUACopyFiles::CheckDestination(c.pszDestination, c.pszSource, c.bIsFile)),
                  c.pszReason)
            << c.pszDestination;
}

// Which modes replace an existing file, by what versions and dates say. The steps of modes -1 to 7:
// K keep, R replace, U ask the user, N newer-file notice then the hook, H ask the hook.
TEST(FileJobRules, InstallDecisionTable)
{
    // Letter i of pszSteps is the step for mode i - 1. For "product older" ("KKKRKUNHK"), modes 0
    // and 1 keep, mode 2 replaces, mode 4 asks the user and mode 5 gives the notice first. The
    // product version decides before the file version and dates. With equal or missing versions,
    // bVersionsUndecided is set and the write times decide: 600 against 500 is newer, but 500
    // against 501 and 7 against 7 are not. Mode 0 then still replaces ("KRKR..."), and mode 1
    // keeps. A time too large for 32 bits still compares as newer.
    const struct {
        const char* pszLabel;
        const char* pszSourceProduct;
        const char* pszDestinationProduct;
        const char* pszSourceFile;
        const char* pszDestinationFile;
        std::int64_t tSource;
        std::int64_t tDestination;
        bool bSourceNewer;
        bool bUndecided;
        const char* pszSteps;
    } kCases[] = {
        {"product newer", "2.0.0", "1.0.0", "", "", 100, 500, true, false, "KRRRKUHHK"},
        {"product older", "1.0.0", "2.0.0", "", "", 500, 100, false, false, "KKKRKUNHK"},
        {"product equal, file newer", "1.0.0", "1.0.0", "1.0.0.2", "1.0.0.1", 100, 500, true, false, "KRRRKUHHK"},
        {"file older", "", "", "1.0.0.1", "1.0.0.2", 500, 100, false, false, "KKKRKUNHK"},
        {"versions equal, source later", "1.0.0", "1.0.0", "1.2.3.4", "1.2.3.4", 600, 500, true, true, "KRRRKUHHK"},
        {"versions equal, destination one second later", "", "", "1.2.3.4", "1.2.3.4", 500, 501, false, true,
         "KRKRKUNHK"},
        {"no versions, source after 2038", "", "", "", "", 2000000000000, 5, true, true, "KRRRKUHHK"},
        {"no versions, equal dates", "", "", "", "", 7, 7, false, true, "KRKRKUNHK"},
        {"only the destination has a file version", "", "", "", "9.9.9.9", 8, 7, true, true, "KRRRKUHHK"},
    };
    // Keep, and any value outside the listed steps, falls through to the 'K' after the switch.
    const auto letter = [](CKoInstallFile::EStep step) {
        switch (step) {
        case CKoInstallFile::EStep::Replace: return 'R';
        case CKoInstallFile::EStep::AskUser: return 'U';
        case CKoInstallFile::EStep::NoticeThenAskHook: return 'N';
        case CKoInstallFile::EStep::AskHook: return 'H';
        case CKoInstallFile::EStep::Keep: break;
        }
        return 'K';
    };
    for (const auto& c : kCases) {
        CKoInstallFile::CFacts facts;
        facts.strSourceProductVersion = c.pszSourceProduct;
        facts.strDestinationProductVersion = c.pszDestinationProduct;
        facts.strSourceFileVersion = c.pszSourceFile;
        facts.strDestinationFileVersion = c.pszDestinationFile;
        facts.tSourceWrite = c.tSource;
        facts.tDestinationWrite = c.tDestination;
        const CKoInstallFile::CComparison comparison = CKoInstallFile::Compare(facts);
        EXPECT_EQ(comparison.bSourceNewer, c.bSourceNewer) << c.pszLabel;
        EXPECT_EQ(comparison.bVersionsUndecided, c.bUndecided) << c.pszLabel;
        std::string strSteps;
        // Modes -1 to 7 give nine letters, one per mode, in order.
        for (int nMode = -1; nMode <= 7; ++nMode)
            strSteps += letter(CKoInstallFile::StepFor(nMode, comparison));
        EXPECT_EQ(strSteps, c.pszSteps) << c.pszLabel;
    }
}

// The name is the folder, a backslash (not doubled when the folder already ends in one), the file
// name and ".bak". If that name is taken, the numbers 1, 2 and on are tried; here 2 is the first
// free one. When every name exists, the result is ".bak2000".
TEST(FileJobRules, BackupNameTakesFirstFreeNumber)
{
    std::set<std::string> taken;
    const auto exists = [&taken](const CString& strName) { return taken.count(strName.GetString()) != 0; };
    EXPECT_STREQ(CKoInstallFile::MakeBackupName("C:\\d", "x.dll", exists), "C:\\d\\x.dll.bak");
    taken = {"C:\\d\\x.dll.bak", "C:\\d\\x.dll.bak1"};
    EXPECT_STREQ(CKoInstallFile::MakeBackupName("C:\\d\\", "x.dll", exists), "C:\\d\\x.dll.bak2");
    EXPECT_STREQ(CKoInstallFile::MakeBackupName("C:\\d", "x.dll", [](const CString&) { return true; }),
                 "C:\\d\\x.dll.bak2000");
}

// Reset undoes what SetFiles and SetPromptTexts set: empty source, mode 0, no backup, abbreviate
// length 100 and prompt title "Notice".
TEST(FileJobRules, InstallResetRestoresDefaults)
{
    CKoInstallFile job;
    job.SetFiles("C:\\a\\s.dll", "C:\\b\\s.dll", 5, TRUE, TRUE);
    job.SetPromptTexts("t", "q", "e", "n");
    job.Reset();
    EXPECT_TRUE(job.m_strSource.IsEmpty());
    EXPECT_EQ(job.m_nOverwriteMode, 0);
    EXPECT_FALSE(job.m_bBackup);
    EXPECT_EQ(job.m_nAbbreviateLength, 100);
    EXPECT_STREQ(job.m_strPromptTitle, "Notice");
}

class RenameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name includes this fixture object's address, which keeps it apart from other
        // folders in the temp directory.
        m_dir = std::filesystem::temp_directory_path() /
                ("kv-rename-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "old.txt") << "old";
        std::ofstream(m_dir / "taken.txt") << "taken";
    }
    // remove_all deletes the folder and every file the test left in it.
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string At(const char* pszName) const { return (m_dir / pszName).string(); }
    std::string Read(const char* pszName) const
    {
        std::ifstream in(m_dir / pszName);
        // Reads the whole file; a file that cannot be opened reads as "".
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path m_dir;
};

TEST_F(RenameTest, Results)
{
    // An existing destination gives 4, and the next two reads show that both files keep their
    // contents.
    EXPECT_EQ(RenameFileOrFolder(At("old.txt").c_str(), At("taken.txt").c_str()), 4);
    EXPECT_EQ(Read("taken.txt"), "taken");
    EXPECT_EQ(Read("old.txt"), "old");
    // Code 2 comes both from a missing source and, at the end, from a destination folder that does
    // not exist.
    EXPECT_EQ(RenameFileOrFolder(At("missing.txt").c_str(), At("any.txt").c_str()), 2);
    // A change only of letter case returns 0. The next rename still finds "old.txt", so on this
    // file system the names differ only in case.
    EXPECT_EQ(RenameFileOrFolder(At("old.txt").c_str(), At("OLD.TXT").c_str()), 0);
    EXPECT_EQ(RenameFileOrFolder(At("old.txt").c_str(), At("new.txt").c_str()), 0);
    EXPECT_EQ(Read("new.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "old.txt"));
    EXPECT_EQ(RenameFileOrFolder(At("new.txt").c_str(), At("no-folder/x.txt").c_str()), 2);
}

}  // namespace
