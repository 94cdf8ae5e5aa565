// Files written beside their target: the fresh temporary file and the test that tells a long
// writer, before it starts, whether its finished file could replace the target.

#include "util/ReplaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/util/ScratchFolderTest.h"

namespace {

class ReplaceFileTest : public ScratchFolderTest {
protected:
    ReplaceFileTest() : ScratchFolderTest("kv_replace_") {}
};

TEST_F(ReplaceFileTest, EachTemporaryFileIsANewOneBesideTheTarget)
{
    const std::string strTarget = Write("target.txt", "the target");
    std::set<std::string> made;
    for (int i = 0; i < 20; ++i) {
        const CString strTemp = CreateFileBeside(strTarget.c_str());
        ASSERT_FALSE(strTemp.IsEmpty());
        const std::filesystem::path temp(strTemp.GetString());
        EXPECT_EQ(temp.parent_path(), m_dir);
        EXPECT_TRUE(std::filesystem::is_regular_file(temp));
        EXPECT_EQ(std::filesystem::file_size(temp), 0u);
        EXPECT_TRUE(made.insert(strTemp.GetString()).second) << "made twice: " << strTemp.GetString();
        // Something written there stays: the next name is another.
        Write(temp.filename().string().c_str(), "in use");
    }
    EXPECT_EQ(Read(strTarget), "the target");
    EXPECT_TRUE(CreateFileBeside(PathOf("missing/target.txt").c_str()).IsEmpty());
}

TEST_F(ReplaceFileTest, OnlyWhatAFileCouldReplaceCanBeReplaced)
{
    Write("file.txt", "a file");
    std::filesystem::create_directory(PathOf("folder"));
    const struct {
        const char* pszName;
        bool bReplaceable;
    } cases[] = {
        {"file.txt", true},
        {"missing.txt", true},
        {"missing/file.txt", true},
        {"folder", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanReplaceFile(PathOf(c.pszName).c_str()), c.bReplaceable) << c.pszName;
#ifdef _WIN32
    // A read-only file, and one that another holds open without letting it be deleted.
    const std::string strReadOnly = Write("read-only.txt", "read only");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CanReplaceFile(strReadOnly.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::string strHeld = Write("held.txt", "held");
    const HANDLE hHeld =
        CreateFileA(strHeld.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CanReplaceFile(strHeld.c_str()));
    CloseHandle(hHeld);
    EXPECT_TRUE(CanReplaceFile(strHeld.c_str()));
    EXPECT_EQ(Read(strHeld), "held");
#endif
    EXPECT_EQ(Read(PathOf("file.txt")), "a file");
}

}  // namespace
