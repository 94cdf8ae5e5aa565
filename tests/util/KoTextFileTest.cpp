// CKoTextFile: what scripts cannot reach through the TextFile library: the lines kept across an
// empty text, and saving back to the loaded file.
#include "util/KoTextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>

#include "tests/support/FileSizeLimit.h"

namespace {

class KoTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("kivora-textfile-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::string Path(const char* pszName) const { return (m_folder / pszName).string(); }
    static void Write(const std::string& strPath, const std::string& strBytes)
    {
        std::ofstream(strPath, std::ios::binary) << strBytes;
    }
    static std::string Read(const std::string& strPath)
    {
        std::ifstream file(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_folder;
};

TEST_F(KoTextFileTest, EmptyTextKeepsThePreviousLines)
{
    CKoTextFile file;
    EXPECT_EQ(file.GetLineCount(), 0);
    file.SetText("a\r\n\r\nb");
    ASSERT_EQ(file.GetLineCount(), 3);
    EXPECT_EQ(file.GetLine(1), "");
    file.SetText("");
    EXPECT_EQ(file.GetText(), "");
    EXPECT_EQ(file.GetLineCount(), 3);
    EXPECT_EQ(file.GetLine(2), "b");
    EXPECT_EQ(file.GetLine(3), "");
    EXPECT_EQ(file.GetLine(-1), "");
}

TEST_F(KoTextFileTest, SaveWithoutPathWritesTheLoadedFile)
{
    const std::string strPath = Path("loaded.txt");
    Write(strPath, "old");
    CKoTextFile file;
    EXPECT_EQ(file.Save(""), 1);
    ASSERT_EQ(file.Load(strPath.c_str()), CKoTextFile::loadOK);
    file.SetText("new\r\n");
    EXPECT_EQ(file.Save(""), 0);
    EXPECT_EQ(Read(strPath), "new\r\n");
}

TEST_F(KoTextFileTest, AppendKeepsEveryByteAfterAZero)
{
    const std::string strPath = Path("zero.txt");
    const std::string strOld("ab\0cd\r\nef", 9);
    Write(strPath, strOld);
    CKoTextFile file;
    ASSERT_EQ(file.Load(strPath.c_str()), CKoTextFile::loadOK);
    EXPECT_EQ(file.GetText(), "ab");
    EXPECT_EQ(CKoTextFile::Append(strPath.c_str(), "gh"), 0);
    EXPECT_EQ(Read(strPath), strOld + "gh");
    EXPECT_EQ(CKoTextFile::Append(Path("new.txt").c_str(), "x"), 0);
    EXPECT_EQ(Read(Path("new.txt")), "x");
    EXPECT_EQ(CKoTextFile::Append(Path("no/such.txt").c_str(), "x"), 1);
}

TEST_F(KoTextFileTest, TrimmingLineBreaksWalksBackOverEveryPiece)
{
    // Line breaks across more than one read piece, after text that holds a zero byte.
    const std::string strPath = Path("breaks.txt");
    const std::string strText("ab\0c\r\nd", 8);
    std::string strBreaks;
    while (strBreaks.size() < 20000)
        strBreaks += "\r\n\n";
    Write(strPath, strText + strBreaks);
    EXPECT_EQ(CKoTextFile::TrimTrailingLineBreaks(strPath.c_str()), 0);
    EXPECT_EQ(Read(strPath), strText);

    Write(strPath, strBreaks);
    EXPECT_EQ(CKoTextFile::TrimTrailingLineBreaks(strPath.c_str()), 0);
    EXPECT_EQ(Read(strPath), "");
    EXPECT_EQ(CKoTextFile::TrimTrailingLineBreaks(Path("made.txt").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("made.txt")));
    EXPECT_EQ(CKoTextFile::TrimTrailingLineBreaks(Path("no/such.txt").c_str()), 1);
}


// A save that fails, whether its file cannot be opened or its writing fails once it has begun,
// leaves the old file whole and no temporary file beside it; a writer that cut the target first
// would leave it cut.
TEST_F(KoTextFileTest, FailedSaveLeavesTheOldFile)
{
    const std::string strPath = Path("kept.txt");
    Write(strPath, "old");
    CKoTextFile file;
    file.SetText("new");
    EXPECT_EQ(file.Save(m_folder.string().c_str()), 1);
    const auto entryCount = [&] {
        const std::filesystem::directory_iterator entries(m_folder);
        return std::distance(begin(entries), end(entries));
    };
    EXPECT_EQ(Read(strPath), "old");
    EXPECT_EQ(entryCount(), 1);
    EXPECT_EQ(file.Save(strPath.c_str()), 0);
    EXPECT_EQ(Read(strPath), "new");
    EXPECT_EQ(entryCount(), 1);

#ifdef _WIN32
    GTEST_SKIP() << "a write cannot be made to fail midway here: no per-process file size limit";
#else
    file.SetText(CString(std::string(65536, 'n').c_str()));
    {
        const FileSizeLimit limit(4096);
        EXPECT_EQ(file.Save(strPath.c_str()), 1);
    }
    EXPECT_EQ(Read(strPath), "new");
    EXPECT_EQ(entryCount(), 1);
#endif
}

// An append whose writing fails once part of the text is in the file sets the file back to its old
// length: a text larger than the C library's buffer fails as it is written, a small one when the
// buffer is emptied.
TEST_F(KoTextFileTest, FailedAppendLeavesTheOldLength)
{
#ifdef _WIN32
    GTEST_SKIP() << "a write cannot be made to fail midway here: no per-process file size limit";
#else
    const std::string strPath = Path("log.txt");
    const std::string strOld = std::string("old\0", 4) + std::string(4086, 'o');
    // {bytes of the file before, bytes appended}, against a limit of 4096 bytes
    const std::pair<size_t, int> cases[] = {{8, 65536}, {4090, 100}};
    for (const auto& [nOld, nAdded] : cases) {
        Write(strPath, strOld.substr(0, nOld));
        {
            const FileSizeLimit limit(4096);
            EXPECT_EQ(CKoTextFile::Append(strPath.c_str(), CString(std::string(nAdded, 'n').c_str())), 1) << nOld;
            EXPECT_EQ(CKoTextFile::Append(strPath.c_str(), "!"), 0) << nOld;
        }
        EXPECT_EQ(Read(strPath), strOld.substr(0, nOld) + "!") << nOld;
    }
    // A file that the failed append made is gone again: no empty file is left behind.
    const std::string strNew = Path("new-log.txt");
    for (const int nAdded : {65536, 5000}) {
        {
            const FileSizeLimit limit(4096);
            EXPECT_EQ(CKoTextFile::Append(strNew.c_str(), CString(std::string(nAdded, 'n').c_str())), 1) << nAdded;
        }
        EXPECT_FALSE(std::filesystem::exists(strNew)) << nAdded;
    }
#endif
}

// A save writes into a file of its own beside the target: a file that exists under any name, also
// one a writer might pick for its temporary file, is neither reused nor removed.
TEST_F(KoTextFileTest, SaveLeavesEveryOtherFileAlone)
{
    const std::string strPath = Path("kept.txt");
    const char* const others[] = {"kept.txt.kvtmp", "kept.txt.tmp", "~kept.txt"};
    for (const char* pszOther : others)
        Write(Path(pszOther), pszOther);
    CKoTextFile file;
    file.SetText("new");
    EXPECT_EQ(file.Save(strPath.c_str()), 0);
    EXPECT_EQ(Read(strPath), "new");
    for (const char* pszOther : others)
        EXPECT_EQ(Read(Path(pszOther)), pszOther);
    const std::filesystem::directory_iterator entries(m_folder);
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 4);
}

TEST_F(KoTextFileTest, FailedLoadEmptiesTheText)
{
    CKoTextFile file;
    file.SetText("kept");
    EXPECT_EQ(file.Load(Path("missing.txt").c_str()), CKoTextFile::loadMissing);
    EXPECT_EQ(file.GetText(), "");
    EXPECT_EQ(file.Load(m_folder.string().c_str()), CKoTextFile::loadCannotOpen);
}

}  // namespace
