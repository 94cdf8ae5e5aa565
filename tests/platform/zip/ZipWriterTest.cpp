// The writer used by the add command and by the project builder.

#include "tests/platform/zip/ZipTestSupport.h"

#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>

using namespace ziptest;
using zipkit::ZipAddOptions;
using zipkit::ZipWriter;

namespace {

// One member is accepted first so later names can repeat it. Besides unsafe, empty and
// 260-character names, "dir\A.TXT" is refused as a repeat of "dir/a.txt" because case and
// separator are ignored. "dir/a.txt/" and a folder "dir/a.txt" clash with that file, and 259
// characters is the longest name accepted.
TEST(ZipWriter, RefusesUnsafeLongAndRepeatedNames) {
    TempFolder folder;
    ZipWriter writer;
    ASSERT_EQ(writer.Create(folder / "names.zip"), ZK_OK);
    ASSERT_EQ(writer.AddMemory("dir/a.txt", "a", 1, {}), ZK_OK);
    const std::string cases[] = {"../a.txt", "/abs.txt", "C:/x.txt", "dir\\A.TXT", "dir/a.txt/",
                                 std::string(260, 'n'), "", "nul"};
    for (const std::string& name : cases)
        EXPECT_EQ(writer.AddMemory(name, "b", 1, {}), ZK_BAD_NAME) << name;
    EXPECT_EQ(writer.AddFolder("dir/a.txt", 0), ZK_BAD_NAME);
    EXPECT_EQ(writer.AddMemory(std::string(259, 'n'), "c", 1, {}), ZK_OK);
    // Refused names leave the writer usable.
    EXPECT_EQ(writer.Finish(), ZK_OK);
    std::vector<std::string> names;
    ASSERT_EQ(ListAll(folder / "names.zip", names), ZK_OK);
    // The two members are "dir/a.txt" and the 259-character name.
    EXPECT_EQ(names.size(), 2u);
}

// Passwords that are empty or one byte over ZK_MAX_PASSWORD are refused; exactly ZK_MAX_PASSWORD
// bytes is accepted and decrypts the member back.
TEST(ZipWriter, RefusesBadPasswords) {
    TempFolder folder;
    ZipWriter writer;
    ASSERT_EQ(writer.Create(folder / "passwords.zip"), ZK_OK);
    const std::string tooLong(ZK_MAX_PASSWORD + 1, '\x90');
    for (const char* password : {"", tooLong.c_str()}) {
        ZipAddOptions options;
        options.password = password;
        EXPECT_EQ(writer.AddMemory("a.txt", "a", 1, options), ZK_BAD_PASSWORD);
    }
    ZipAddOptions options;
    const std::string longest(ZK_MAX_PASSWORD, '\x90');
    options.password = longest.c_str();
    EXPECT_EQ(writer.AddMemory("a.txt", "a", 1, options), ZK_OK);
    EXPECT_EQ(writer.Finish(), ZK_OK);
    std::string data;
    EXPECT_EQ(ExtractToMemory(folder / "passwords.zip", "a.txt", longest.c_str(), data), ZK_OK);
    EXPECT_EQ(data, "a");
}

TEST(ZipWriter, AnAbandonedArchiveLeavesTheOldOneAsItWas) {
    TempFolder folder;
    const std::string archive = folder / "keep.zip";
    MakeArchive(archive, {{"old.txt", "old"}});
    const std::string before = ReadFileBytes(archive);
    {
        // The writer is destroyed at the end of this block without Finish, which abandons the new
        // content.
        ZipWriter writer;
        ASSERT_EQ(writer.Create(archive), ZK_OK);
        ASSERT_EQ(writer.AddMemory("new.txt", "new", 3, {}), ZK_OK);
    }
    EXPECT_EQ(ReadFileBytes(archive), before);
    EXPECT_TRUE(TemporariesIn(folder.Path()).empty());
}

// The archive is built in a new file of its own beside it: a file that has the archive's name with
// ".kvpart" (or another name a writer might take) is neither reused nor removed, whether the archive
// is finished or abandoned, and no temporary file is left.
TEST(ZipWriter, FilesBesideTheArchiveAreLeftAlone) {
    // Each pass uses its own folder, so the finished pass's archive cannot affect the abandoned
    // one.
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finished" : "abandoned");
        TempFolder folder;
        const std::string archive = folder / "made.zip";
        const std::string others[] = {archive + ".kvpart", archive + ".tmp", folder / "~made.zip"};
        for (const std::string& other : others)
            WriteFileBytes(other, "someone else's");
        {
            ZipWriter writer;
            ASSERT_EQ(writer.Create(archive), ZK_OK);
            ASSERT_EQ(writer.AddMemory("new.txt", "new", 3, {}), ZK_OK);
            if (finish) {
                ASSERT_EQ(writer.Finish(), ZK_OK);
            }
        }
        // An abandoned archive that did not exist before is never created.
        EXPECT_EQ(FileExists(archive), finish);
        for (const std::string& other : others)
            EXPECT_EQ(ReadFileBytes(other), "someone else's") << other;
        EXPECT_TRUE(TemporariesIn(folder.Path()).empty());
    }
}

// Update is given the names to replace; "A.TXT" names "a.txt" because the match ignores case.
TEST(ZipWriter, UpdateReplacesNamedMembersAndKeepsTheRest) {
    TempFolder folder;
    const std::string archive = folder / "update.zip";
    const std::string password = BinaryPassword();
    MakeArchive(archive, {{"a.txt", "old a"},
                          {"Keep/Secret.bin", NoiseBytes(500), 9, password},
                          {"b.txt", TextBytes(2000)}});
    ZipWriter writer;
    ASSERT_EQ(writer.Update(archive, {"A.TXT"}), ZK_OK);
    ASSERT_EQ(writer.AddMemory("a.txt", "new a", 5, {}), ZK_OK);
    EXPECT_EQ(writer.AddMemory("b.txt", "b", 1, {}), ZK_BAD_NAME); // kept, not named to replace
    ASSERT_EQ(writer.Finish(), ZK_OK);

    std::vector<std::string> names;
    ASSERT_EQ(ListAll(archive, names), ZK_OK);
    // The replaced member moves after the kept ones, and the kept encrypted member is carried over
    // and still decrypts with its password.
    EXPECT_EQ(names, (std::vector<std::string>{"Keep/Secret.bin", "b.txt", "a.txt"}));
    std::string data;
    ASSERT_EQ(ExtractToMemory(archive, "a.txt", nullptr, data), ZK_OK);
    EXPECT_EQ(data, "new a");
    // The lowercase name finds "Keep/Secret.bin", since extraction's name match ignores case.
    ASSERT_EQ(ExtractToMemory(archive, "keep/secret.bin", password.c_str(), data), ZK_OK);
    EXPECT_TRUE(data == NoiseBytes(500));
    ASSERT_EQ(ExtractToMemory(archive, "b.txt", nullptr, data), ZK_OK);
    EXPECT_TRUE(data == TextBytes(2000));
}

TEST(ZipWriter, UpdateOfADamagedArchiveChangesNothing) {
    TempFolder folder;
    const std::string archive = folder / "damaged.zip";
    WriteFileBytes(archive, "not an archive at all");
    ZipWriter writer;
    // A file that is not an archive gives ZK_BAD_ARCHIVE and stays byte for byte as it was.
    EXPECT_EQ(writer.Update(archive, {}), ZK_BAD_ARCHIVE);
    EXPECT_EQ(ReadFileBytes(archive), "not an archive at all");
}

TEST(ZipWriter, AddsFilesWithTheirTimeAndAPassword) {
    TempFolder folder;
    const std::string source = folder / "source.bin";
    WriteFileBytes(source, NoiseBytes(200000));
    const std::string archive = folder / "files.zip";
    ZipWriter writer;
    ASSERT_EQ(writer.Create(archive), ZK_OK);
    ZipAddOptions options;
    const std::string password = "text password";
    options.password = password.c_str();
    // The progress callback receives the bytes done so far and returns true to continue; its last
    // report equals the file's 200000 bytes.
    uint64_t lastReport = 0;
    ASSERT_EQ(writer.AddFile(source, "data/source.bin", options,
                             [&](uint64_t done) {
                                 lastReport = done;
                                 return true;
                             }),
              ZK_OK);
    EXPECT_EQ(lastReport, 200000u);
    // A missing source gives ZK_FILE_NOT_FOUND and still lets the archive be finished.
    EXPECT_EQ(writer.AddFile(folder / "missing.bin", "missing.bin", {}, nullptr), ZK_FILE_NOT_FOUND);
    ASSERT_EQ(writer.Finish(), ZK_OK);
    std::string data;
    ASSERT_EQ(ExtractToMemory(archive, "data/source.bin", password.c_str(), data), ZK_OK);
    EXPECT_TRUE(data == NoiseBytes(200000));
}

TEST(ZipWriter, ACancelledFileAbandonsTheArchive) {
    TempFolder folder;
    const std::string source = folder / "big.txt";
    WriteFileBytes(source, TextBytes(300000));
    const std::string archive = folder / "cancel.zip";
    ZipWriter writer;
    ASSERT_EQ(writer.Create(archive), ZK_OK);
    // The callback returns false once 100000 bytes are done, which cancels the add. Finish then
    // reports ZK_CANCELLED as well, and neither the archive nor a temporary file remains.
    EXPECT_EQ(writer.AddFile(source, "big.txt", {}, [](uint64_t done) { return done < 100000; }),
              ZK_CANCELLED);
    EXPECT_EQ(writer.Finish(), ZK_CANCELLED);
    EXPECT_FALSE(FileExists(archive));
    EXPECT_TRUE(TemporariesIn(folder.Path()).empty());
}

} // namespace
