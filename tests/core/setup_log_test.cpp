/*
 * Tests CSetupLog against real files: opening in overwrite or append mode, writing text exactly as
 * given, creating folders, writing over read-only files, and keeping text pending while no file
 * can be written. Each test gets its own folder in the system temporary directory, named after the
 * test and emptied first. TearDown gives the owner all permissions back before it removes that
 * folder, because one test makes a file read-only. Before anything reaches a file, the tests call
 * SetEnabled(true) and then Open.
 */
#include "core/SetupLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/classlib/exceptions.h"

namespace {

namespace fs = std::filesystem;

class SetupLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("kv_setup_log_") + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Only the error_code overloads are used here, so that cleanup never throws from TearDown.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Contents(const std::string& path)
    {
        // Binary mode returns "\r\n" unchanged, so the comparisons match byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteFile(const std::string& path, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the log opens the file.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path m_dir;
};

TEST_F(SetupLogTest, OverwriteEmptiesAndAppendKeeps)
{
    const std::string path = PathOf("debug.log");
    // Both modes start from the same file: append keeps "first run\r\n", and overwrite leaves only
    // the new text.
    for (const bool bOverwrite : {false, true}) {
        WriteFile(path, "first run\r\n");
        CSetupLog log;
        log.SetEnabled(true);
        int nError = -1;
        ASSERT_TRUE(log.Open(path.c_str(), bOverwrite, nError));
        EXPECT_EQ(nError, 0);
        log.Write("a %s \\n ");  // never interpreted
        log.Write("b\r\n");
        // The file is read back without closing the log, so each Write is already on disk when it
        // returns.
        EXPECT_EQ(Contents(path), std::string(bOverwrite ? "" : "first run\r\n") + "a %s \\n b\r\n") << bOverwrite;
        EXPECT_TRUE(log.GetPendingText().IsEmpty());
    }
}

TEST_F(SetupLogTest, CreatesMissingFoldersAndWritesReadOnlyFiles)
{
    const std::string nested = (m_dir / "a" / "b" / "debug.log").string();
    const std::string readOnly = PathOf("readonly.log");
    WriteFile(readOnly, "old");
    // Removing every write bit makes the file read-only, yet Open with overwrite is still expected
    // to succeed and write.
    fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    for (const std::string& path : {nested, readOnly}) {
        CSetupLog log;
        log.SetEnabled(true);
        int nError = -1;
        ASSERT_TRUE(log.Open(path.c_str(), true, nError)) << path;
        log.Write("text");
        EXPECT_EQ(Contents(path), "text") << path;
    }
}

TEST_F(SetupLogTest, FailedOpenReportsTheCauseAndKeepsTextPending)
{
    CSetupLog log;
    log.SetEnabled(true);
    int nError = 0;
    // The test folder itself is passed as the path.
    EXPECT_FALSE(log.Open(m_dir.string().c_str(), true, nError));  // a folder is no log file
    EXPECT_EQ(nError, CFileException::accessDenied);
    EXPECT_FALSE(log.IsFileReady());
    log.Write("kept");
    EXPECT_EQ(std::string(log.GetPendingText()), "kept");
}

TEST_F(SetupLogTest, NothingIsWrittenWhileLoggingIsOff)
{
    const std::string path = PathOf("off.log");
    CSetupLog log;
    int nError = -1;
    // Open succeeds even while logging is off, but the Write is neither stored nor kept pending.
    ASSERT_TRUE(log.Open(path.c_str(), true, nError));
    log.Write("dropped");
    EXPECT_EQ(Contents(path), "");
    EXPECT_TRUE(log.GetPendingText().IsEmpty());
}

TEST_F(SetupLogTest, PendingTextReachesTheFileOnceItCanBeOpened)
{
    const std::string path = PathOf("later.log");
    CSetupLog log;
    log.SetEnabled(true);
    int nError = -1;
    ASSERT_TRUE(log.Open(path.c_str(), true, nError));
    fs::remove(path);  // Flush opens without creating
    log.Write("one ");
    EXPECT_EQ(std::string(log.GetPendingText()), "one ");
    WriteFile(path, "");
    log.Write("two");
    // "one " waited while the file was gone, and it reaches the file ahead of the next write's
    // text.
    EXPECT_EQ(Contents(path), "one two");
}

}  // namespace
