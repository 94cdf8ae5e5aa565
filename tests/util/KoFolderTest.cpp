// Folder creation level by level, observed through a recording folder, and the folder
// operations on the real file system in a temporary folder.

#include "util/KoFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// A file system of names: SetCurrent succeeds for the enterable levels, CreateOne adds a level
// unless it already exists (as a level that cannot be entered does).
class CRecordingFolder : public CKoFolder {
public:
    std::set<std::string> m_enterable;
    std::set<std::string> m_existing;
    std::string m_strCalls;

    BOOL SetCurrent(const char* pszPath) override {
        m_strCalls += std::string("cd ") + pszPath + ";";
        return m_enterable.count(pszPath) != 0;
    }
    BOOL CreateOne(const char* pszPath) override {
        m_strCalls += std::string("md ") + pszPath + ";";
        if (m_existing.count(pszPath))
            return FALSE;
        m_enterable.insert(pszPath);
        m_existing.insert(pszPath);
        return TRUE;
    }
};

TEST(KoFolder, WalksEveryLevel) {
    const struct {
        const char* pszPath;
        BOOL bResult;
        const char* pszCalls;
    } cases[] = {
        {"C:\\a\\b", TRUE, "cd C:\\a;md C:\\a;cd C:\\a\\b;md C:\\a\\b;"},
        {"  C:\\a\\b\\\\  ", TRUE, "cd C:\\a;md C:\\a;cd C:\\a\\b;md C:\\a\\b;"},
        {"C:\\old\\new", TRUE, "cd C:\\old;cd C:\\old\\new;md C:\\old\\new;"},
        {"C:", TRUE, ""},
        {"Q:\\", TRUE, ""},
        {"\\\\srv\\share\\a", TRUE, "cd \\\\srv\\share;cd \\\\srv\\share\\a;md \\\\srv\\share\\a;"},
        {"\\\\srv\\gone\\a", FALSE, "cd \\\\srv\\gone;md \\\\srv\\gone;"},
        {"\\\\srv", TRUE, ""},
        {"C:\\locked\\x", FALSE, "cd C:\\locked;md C:\\locked;"},
        {"C:/old", TRUE, "cd C:/old;"},
        // The levels below a root in any spelling; a share is a level of its own.
        {"\\\\?\\C:\\a", TRUE, "cd \\\\?\\C:\\a;md \\\\?\\C:\\a;"},
        {"\\\\?\\UNC\\srv\\share\\a", TRUE,
         "cd \\\\?\\UNC\\srv\\share;cd \\\\?\\UNC\\srv\\share\\a;md \\\\?\\UNC\\srv\\share\\a;"},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\a", TRUE,
         "cd \\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\a;md \\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\a;"},
        {"\\\\?\\GLOBALROOT\\Device", FALSE, ""},
        // Entering "C:old" would move drive C:'s current folder, and "C:old\new" then names
        // another folder: drive-relative paths are refused untouched.
        {"C:old\\new", FALSE, ""},
        {"relative\\path", FALSE, ""},
        {"\\rooted", FALSE, ""},
        {"a", FALSE, ""},
        {"", FALSE, ""},
        {"\tC:\\a", FALSE, ""}};  // only leading blanks are trimmed
    for (const auto& c : cases) {
        CRecordingFolder folder;
        folder.m_enterable = {"C:\\old", "C:/old", "C:old", "\\\\srv\\share", "\\\\?\\UNC\\srv\\share"};
        folder.m_existing = {"C:\\old", "C:/old", "C:old", "\\\\srv\\share", "\\\\srv\\gone", "C:\\locked"};
        EXPECT_EQ(folder.Create(c.pszPath), c.bResult) << c.pszPath;
        EXPECT_EQ(folder.m_strCalls, c.pszCalls) << c.pszPath;
    }
}

TEST(KoFolder, RefusesPathsWithoutDriveOrServer) {
    EXPECT_FALSE(CreateFolderPath("relative\\folder"));
    EXPECT_FALSE(CreateFolderPath(""));
    EXPECT_FALSE(CreateFolderPath(nullptr));
    EXPECT_TRUE(CreateFolderPath("Z:"));  // a bare drive needs no test
    EXPECT_TRUE(CreateFolderPath(" Z:\\\\ "));
}

class KoFolderDisk : public testing::Test {
protected:
    void SetUp() override {
        const std::string strName = "kv-folder-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                                    "-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = std::filesystem::temp_directory_path() / strName;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        m_strRoot = m_root.string().c_str();
        m_strStart = m_folder.GetCurrent();
    }
    void TearDown() override {
        m_folder.SetCurrent(m_strStart);
        std::filesystem::remove_all(m_root);
    }
    CString Path(const char* pszRelative) const {
        std::filesystem::path path = m_root / pszRelative;
        return path.make_preferred().string().c_str();
    }

    std::filesystem::path m_root;
    CString m_strRoot;
    CString m_strStart;
    CKoFolder m_folder;
};

TEST_F(KoFolderDisk, TellsFilesFromFolders) {
    std::ofstream(Path("file.txt").GetString()) << "x";
    EXPECT_TRUE(m_folder.PathExists(Path("file.txt")));
    EXPECT_FALSE(m_folder.DoesExist(Path("file.txt")));
    EXPECT_TRUE(m_folder.PathExists(m_strRoot));
    EXPECT_TRUE(m_folder.DoesExist(m_strRoot));
    EXPECT_FALSE(m_folder.PathExists(Path("missing")));
    EXPECT_FALSE(m_folder.DoesExist(Path("missing")));
}

TEST_F(KoFolderDisk, DeletesOnlyEmptyFolders) {
    ASSERT_TRUE(m_folder.CreateOne(Path("full")));
    ASSERT_TRUE(m_folder.CreateOne(Path("full/inner")));
    EXPECT_FALSE(m_folder.CreateOne(Path("full")));
    EXPECT_FALSE(m_folder.Delete(Path("full")));
    EXPECT_TRUE(m_folder.Delete(Path("full/inner")));
    EXPECT_TRUE(m_folder.Delete(Path("full")));
    EXPECT_FALSE(m_folder.DoesExist(Path("full")));
}

TEST_F(KoFolderDisk, SetsAndReadsTheCurrentFolder) {
    ASSERT_TRUE(m_folder.SetCurrent(m_strRoot));
    EXPECT_TRUE(std::filesystem::equivalent(m_folder.GetCurrent().GetString(), m_root));
    EXPECT_FALSE(m_folder.SetCurrent(Path("missing")));
    EXPECT_TRUE(std::filesystem::equivalent(m_folder.GetCurrent().GetString(), m_root));
}

#ifdef _WIN32
// Drive paths exist only on Windows.
TEST_F(KoFolderDisk, CreatesEveryMissingLevelAndKeepsTheCurrentFolder) {
    ASSERT_TRUE(m_folder.SetCurrent(m_strRoot));
    EXPECT_TRUE(CreateFolderPath(" " + Path("a\\b\\c") + "\\\\ \\ "));
    EXPECT_TRUE(m_folder.DoesExist(Path("a\\b\\c")));
    EXPECT_TRUE(std::filesystem::equivalent(m_folder.GetCurrent().GetString(), m_root));
    EXPECT_TRUE(CreateFolderPath(Path("a\\b\\c")));  // existing levels are fine
}

// The current folder is left at the deepest level that could be entered: a level just created
// was not entered.
TEST_F(KoFolderDisk, CreateLeavesTheDeepestEnteredLevelCurrent) {
    EXPECT_TRUE(m_folder.Create(Path("x\\y")));
    EXPECT_TRUE(std::filesystem::equivalent(m_folder.GetCurrent().GetString(), m_root));
    EXPECT_TRUE(m_folder.Create(Path("x\\y")));
    EXPECT_TRUE(std::filesystem::equivalent(m_folder.GetCurrent().GetString(), m_root / "x" / "y"));
}

TEST_F(KoFolderDisk, StopsAtALevelThatIsAFile) {
    std::ofstream(Path("file").GetString()) << "x";
    EXPECT_FALSE(CreateFolderPath(Path("file\\sub")));
    EXPECT_FALSE(m_folder.PathExists(Path("file\\sub")));
}
#endif

}  // namespace
