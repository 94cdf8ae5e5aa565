// Archives made by our writer, read back through the unzip command entry (functions 1 to 4, 9).

#include "tests/platform/zip/ZipTestSupport.h"

#include "platform/zip/ZipKit.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdio>
#include <cstring>

using namespace ziptest;

namespace {

// The fixture gives each test a fresh temporary folder holding test.zip, written from members_.
// The members mix levels 0, 1, 5 and 9, and include two members encrypted with BinaryPassword, an
// empty member, a folder entry and nested paths.
class UnzipCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order here is archive order, and tests rely on it by position: members_[0] is
        // readme.txt, and the second fetch of a listing is STORED.BIN.
        members_ = {
            {"readme.txt", TextBytes(5000), 5},
            {"STORED.BIN", NoiseBytes(3000), 0},
            {"secret/Key Data.bin", NoiseBytes(4000, 2), 9, password_},
            {"secret/notes.txt", TextBytes(800, 3), 1, password_},
            {"empty.txt", "", 5},
            {"Name With Blanks.txt", TextBytes(100, 4), 5},
            {"nested", "", 0, "", true},
            {"nested/deeper/deepest/leaf.txt", TextBytes(777, 5), 5},
            {"UPPER/CASE.TXT", TextBytes(64, 6), 5},
        };
        MakeArchive(archive_, members_);
    }

    TempFolder folder_;
    // Members are initialised in declaration order, so folder_ exists before archive_ and
    // destination paths are derived from it.
    std::string archive_ = folder_ / "test.zip";
    std::string password_ = BinaryPassword();
    std::vector<MemberToWrite> members_;
};

TEST_F(UnzipCommandTest, ListsEveryEntryInArchiveOrder) {
    std::vector<std::string> names;
    ASSERT_EQ(ListAll(archive_, names), ZK_OK);
    std::vector<std::string> expected;
    for (const MemberToWrite& member : members_)
        expected.push_back(member.folder ? member.name + "/" : member.name);
    EXPECT_EQ(names, expected);
}

TEST_F(UnzipCommandTest, NamedListingFillsTheRecords) {
    std::vector<ZIPENTRYINFO> entries;
    // A recursive "*.*" matches all nine entries. Named records use backslashes, with a folder
    // ending in one, so each expected name is converted before comparing.
    ASSERT_EQ(ListNamed(archive_, "\"*.*\"", true, entries), ZK_OK);
    ASSERT_EQ(entries.size(), members_.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const MemberToWrite& member = members_[i];
        const ZIPENTRYINFO& entry = entries[i];
        std::string name = member.folder ? member.name + "\\" : member.name;
        for (char& c : name)
            c = c == '/' ? '\\' : c;
        EXPECT_STREQ(entry.szFileName, name.c_str());
        EXPECT_EQ(entry.index, i);
        EXPECT_EQ(entry.uncompressedSize, member.data.size()) << name;
        EXPECT_EQ((entry.attributes & ZK_ATTR_FOLDER) != 0, member.folder) << name;
        EXPECT_EQ(entry.encrypted != 0, !member.password.empty()) << name;
        // Folder and empty members are left out of the method check; level 0 must be stored (0)
        // and any other level deflated (8).
        if (!member.folder && !member.data.empty()) {
            EXPECT_EQ(entry.method, member.level == 0 ? 0 : 8) << name;
        }
    }
}

// The cases show four rules. Matching ignores case. A bare name matches only top-level entries
// unless recursion is on. Several quoted specs in one string add up, and either separator works.
// For example, "*.txt" without recursion matches readme.txt, empty.txt and Name With Blanks.txt,
// while the nested .txt and .TXT files need recursion.
TEST_F(UnzipCommandTest, NamedListingCountsOnlyMatches) {
    struct Case {
        const char* filespec;
        bool recurse;
        size_t count;
    } cases[] = {
        {"\"readme.txt\"", false, 1},
        {"\"README.TXT\"", false, 1},
        {"\"leaf.txt\"", false, 0},
        {"\"leaf.txt\"", true, 1},
        {"\"*.txt\"", false, 3},
        {"\"secret\\*\" \"upper/*\"", false, 3},
        {"\"missing.dat\"", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<ZIPENTRYINFO> entries;
        EXPECT_EQ(ListNamed(archive_, c.filespec, c.recurse, entries), ZK_OK) << c.filespec;
        EXPECT_EQ(entries.size(), c.count) << c.filespec;
    }
}

TEST_F(UnzipCommandTest, ExtractsEveryMemberWithAnyCaseAndSeparator) {
    for (const MemberToWrite& member : members_) {
        if (member.folder)
            continue;
        // Each name is asked for in upper case with backslashes, so secret/Key Data.bin becomes
        // SECRET\KEY DATA.BIN, showing that lookup ignores both case and separator.
        std::string asked = member.name;
        for (char& c : asked)
            c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string data;
        // Unencrypted members are asked for with a null password.
        const char* password = member.password.empty() ? nullptr : password_.c_str();
        EXPECT_EQ(ExtractToMemory(archive_, asked, password, data), ZK_OK) << asked;
        EXPECT_TRUE(data == member.data) << asked;
    }
}

TEST_F(UnzipCommandTest, RefusesWrongOrMissingPasswords) {
    std::string data;
    std::string wrong = password_;
    // XOR with 0x40 changes a single byte, giving a password that is wrong in one position only.
    wrong[10] = static_cast<char>(wrong[10] ^ 0x40);
    for (const char* name : {"secret/Key Data.bin", "secret/notes.txt"}) {
        EXPECT_EQ(ExtractToMemory(archive_, name, wrong.c_str(), data), ZK_BAD_PASSWORD) << name;
        EXPECT_EQ(ExtractToMemory(archive_, name, "text", data), ZK_BAD_PASSWORD) << name;
        EXPECT_EQ(ExtractToMemory(archive_, name, nullptr, data), ZK_BAD_PASSWORD) << name;
    }
    // A password given for a member without one does no harm.
    EXPECT_EQ(ExtractToMemory(archive_, "readme.txt", password_.c_str(), data), ZK_OK);
    // A password one byte longer than ZK_MAX_PASSWORD is reported as a bad password, like any
    // other mismatch.
    const std::string tooLong(ZK_MAX_PASSWORD + 1, '\x81');
    EXPECT_EQ(ExtractToMemory(archive_, "secret/notes.txt", tooLong.c_str(), data), ZK_BAD_PASSWORD);
}

TEST_F(UnzipCommandTest, NeverWritesPastTheCallersBuffer) {
    std::string data;
    // readme.txt holds 5000 bytes, so both a 4999-byte buffer and a zero-size buffer are reported
    // as too small.
    EXPECT_EQ(ExtractToMemory(archive_, "readme.txt", nullptr, data, 4999), ZK_BUFFER_TOO_SMALL);
    EXPECT_EQ(ExtractToMemory(archive_, "readme.txt", nullptr, data, 0), ZK_BUFFER_TOO_SMALL);
    // A larger buffer takes the member and keeps the rest.
    std::vector<char> buffer(6000, '#');
    // The '#' fill lets the test check that only the member's 5000 bytes were written into the
    // 6000-byte buffer.
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_FILETOMEM, archive_);
    command.lpszFilespec = "\"readme.txt\"";
    command.lpBuffer = buffer.data();
    command.bufferSize = static_cast<uint32_t>(buffer.size());
    command.wUnzipSubOptions = UNZIP_SUB_TO_MEMORY;
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    EXPECT_TRUE(std::string(buffer.data(), 5000) == members_[0].data);
    EXPECT_EQ(std::string(buffer.data() + 5000, 1000), std::string(1000, '#'));
}

TEST_F(UnzipCommandTest, AnEmptyMemberExtractsIntoNoBuffer) {
    std::string data;
    // An empty member needs no room, so a zero-size buffer succeeds and the data stays empty.
    EXPECT_EQ(ExtractToMemory(archive_, "empty.txt", nullptr, data, 0), ZK_OK);
    EXPECT_TRUE(data.empty());
}

TEST_F(UnzipCommandTest, RefusesBadCommands) {
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_COUNTALLZIPMEMBERS, archive_);
    // Struct sizes 0, 141, 143 and 188 are each refused. The size that UnzipCommand fills in is
    // the one every other test relies on.
    for (uint32_t size : {0u, 141u, 143u, 188u}) {
        command.unzipStructSize = size;
        EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND) << size;
    }
    EXPECT_EQ(ZkUnzip(nullptr), ZK_BAD_COMMAND);
    // The kit takes none of the numbers 0, 5 to 7, 11 or -1 as a function.
    for (int32_t function : {0, 5, 6, 7, 11, -1}) {
        command = UnzipCommand(function, archive_);
        EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND) << function;
    }
    command = UnzipCommand(UNZIP_COUNTALLZIPMEMBERS, archive_);
    command.lpszZIPFile = nullptr;
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
    command = UnzipCommand(UNZIP_GETNEXTZIPINFO, archive_); // no record to fill
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
    char buffer[16];
    command = UnzipCommand(UNZIP_FILETOMEM, archive_); // no memory-target option
    command.lpszFilespec = "\"empty.txt\"";
    command.lpBuffer = buffer;
    command.bufferSize = sizeof buffer;
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
}

TEST_F(UnzipCommandTest, ReportsMissingArchivesAndMembers) {
    std::vector<std::string> names;
    EXPECT_EQ(ListAll(folder_ / "missing.zip", names), ZK_ARCHIVE_NOT_FOUND);
    // A path that names a folder instead of a file is also reported as a missing archive.
    EXPECT_EQ(ListAll(folder_.Path(), names), ZK_ARCHIVE_NOT_FOUND);
    std::string data;
    EXPECT_EQ(ExtractToMemory(archive_, "missing.dat", nullptr, data, 10), ZK_MEMBER_NOT_FOUND);
}

// A listing opens its archive once and closes it with its last match, so that nothing holds the
// archive afterwards (Windows refuses to delete a file that is open). A listing that matches
// nothing closes it at the count.
TEST_F(UnzipCommandTest, AListingLeavesItsArchiveClosed) {
    struct Case {
        const char* filespec;
        bool recurse;
        size_t count;
    };
    // Renaming the archive away and back after each listing shows that no open handle remains. The
    // four specs match everything, a top-level subset, one folder's members and nothing.
    for (const Case& c : {Case{"\"*.*\"", true, members_.size()}, Case{"\"*.txt\"", false, 3},
                          Case{"\"secret\\*\"", false, 2}, Case{"\"none.*\"", true, 0}}) {
        std::vector<ZIPENTRYINFO> entries;
        ASSERT_EQ(ListNamed(archive_, c.filespec, c.recurse, entries), ZK_OK) << c.filespec;
        EXPECT_EQ(entries.size(), c.count) << c.filespec;
        const std::string moved = folder_ / "moved.zip";
        ASSERT_EQ(std::rename(archive_.c_str(), moved.c_str()), 0) << c.filespec;
        ASSERT_EQ(std::rename(moved.c_str(), archive_.c_str()), 0) << c.filespec;
    }
    std::vector<std::string> names;
    ASSERT_EQ(ListAll(archive_, names), ZK_OK);
    // Removing the archive after a plain listing shows that ListAll also leaves it closed.
    EXPECT_EQ(std::remove(archive_.c_str()), 0);
}

TEST_F(UnzipCommandTest, FetchingPastTheLastEntryEnds) {
    std::vector<std::string> names;
    ASSERT_EQ(ListAll(archive_, names), ZK_OK);
    // ListAll has already fetched every entry, so one more fetch reports the end of the listing.
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_GETNEXTZIPINFO, archive_);
    ZIPENTRYINFO record;
    command.zInfo = &record;
    EXPECT_EQ(ZkUnzip(&command), ZK_NO_MORE_ENTRIES);
}

// The fetch position is kept per thread. After a count and two fetches the record holds
// STORED.BIN, and after a thread detach the next fetch returns readme.txt again without a new
// count.
TEST_F(UnzipCommandTest, ThreadDetachRestartsTheListing) {
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_COUNTALLZIPMEMBERS, archive_);
    ASSERT_EQ(ZkUnzipProcessAttach(nullptr), 1);
    ASSERT_EQ(ZkUnzipThreadAttach(), 1);
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    ZIPENTRYINFO record;
    command.function = UNZIP_GETNEXTZIPINFO;
    command.zInfo = &record;
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    EXPECT_STREQ(record.szFileName, "STORED.BIN");
    EXPECT_EQ(ZkUnzipThreadDetach(), 1);
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    EXPECT_STREQ(record.szFileName, "readme.txt");
    EXPECT_EQ(ZkUnzipProcessDetach(), 1);
}

// A name longer than the record holds is refused for its entry alone; the listing goes on.
TEST(UnzipCommand, RefusesOverlongNamesAndGoesOn) {
    TempFolder folder;
    const std::string archive = folder / "long.zip";
    const std::string longName(300, 'x');
    // minizip writes the archive directly so that a 300-character name can be stored. Method 0 and
    // level 0 store each three-byte body uncompressed.
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const std::string& name : {std::string("first.txt"), longName, std::string("last.txt")}) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                      0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, "abc", 3), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_COUNTNAMEDZIPMEMBERS, archive);
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    // The count includes the overlong entry; only fetching its record fails.
    ASSERT_EQ(command.returnCount, 3);
    ZIPENTRYINFO record;
    command.function = UNZIP_GETNEXTNAMEDZIPINFO;
    command.zInfo = &record;
    EXPECT_EQ(ZkUnzip(&command), ZK_OK);
    // The second fetch meets the overlong name and reports ZK_BAD_NAME, and the third fetch still
    // returns last.txt.
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_NAME);
    EXPECT_EQ(ZkUnzip(&command), ZK_OK);
    EXPECT_STREQ(record.szFileName, "last.txt");
}

} // namespace
