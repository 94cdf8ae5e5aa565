// Files written beside their target: the fresh temporary file and the test that tells a long
// writer, before it starts, whether its finished file could replace the target.

#include "util/ReplaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The one way a finished file takes another's place: in one step, or not at all. What the target
// was (hidden and system files, permission bits) stays; a read-only file is not replaced; and a
// target that another holds open, letting it be deleted, is left whole (a delete before the
// rename would only mark it, and it would vanish once the other closes it).
TEST_F(ReplaceFileTest, AReplacementKeepsWhatTheTargetWas)
{
    const auto replace = [&](const char* pszTarget, const std::string& strBytes) {
        CKoFileBeside beside(PathOf(pszTarget).c_str());
        EXPECT_TRUE(beside.IsMade());
        std::ofstream(beside.GetPath().GetString(), std::ios::binary) << strBytes;
        return beside.Commit();
    };
    const auto temporaries = [&] {
        int nFound = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            nFound += entry.path().filename().string()[0] == '~';
        return nFound;
    };
    EXPECT_TRUE(replace("new.txt", "made"));
    EXPECT_EQ(Read(PathOf("new.txt")), "made");
    Write("plain.txt", "old");
    EXPECT_TRUE(replace("plain.txt", "new"));
    EXPECT_EQ(Read(PathOf("plain.txt")), "new");
#ifdef _WIN32
    const std::string strHidden = Write("hidden.txt", "old");
    ASSERT_TRUE(SetFileAttributesA(strHidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_TRUE(replace("hidden.txt", "new"));
    EXPECT_EQ(Read(strHidden), "new");
    EXPECT_EQ(GetFileAttributesA(strHidden.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    SetFileAttributesA(strHidden.c_str(), FILE_ATTRIBUTE_NORMAL);

    const std::string strReadOnly = Write("read-only.txt", "old");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(replace("read-only.txt", "new"));
    EXPECT_EQ(Read(strReadOnly), "old");
    EXPECT_NE(GetFileAttributesA(strReadOnly.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_NORMAL);

    const std::string strHeld = Write("held.txt", "old");
    const HANDLE hHeld = CreateFileA(strHeld.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(replace("held.txt", "new"));
    CloseHandle(hHeld);
    EXPECT_EQ(Read(strHeld), "old");
#else
    const std::string strPrivate = Write("private.txt", "old");
    std::filesystem::permissions(strPrivate, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(replace("private.txt", "new"));
    EXPECT_EQ(Read(strPrivate), "new");
    EXPECT_EQ(std::filesystem::status(strPrivate).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const std::string strReadOnly = Write("read-only.txt", "old");
    std::filesystem::permissions(strReadOnly, std::filesystem::perms::owner_read);
    EXPECT_FALSE(replace("read-only.txt", "new"));
    EXPECT_EQ(Read(strReadOnly), "old");
    std::filesystem::permissions(strReadOnly, std::filesystem::perms::owner_all);
#endif
    // A folder is never replaced; nothing is left beside the targets.
    std::filesystem::create_directory(PathOf("folder"));
    EXPECT_FALSE(replace("folder", "new"));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder")));
    EXPECT_EQ(temporaries(), 0);
}

}  // namespace
