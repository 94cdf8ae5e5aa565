// Function 4 of the zip side: adding files named by an item list.

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ziptest;

namespace {

// The fixture builds a small source tree before each test. Add rebuilds a ZIPCMDSTRUCT from the
// fixture's fields on every call, so a test sets recurse_, level_, password_ and the rest first
// and then calls Add.
class ZipCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(source_ + "/a.txt", TextBytes(2000));
        WriteFileBytes(source_ + "/b.log", "log");
        WriteFileBytes(source_ + "/with blank.txt", "blank");
        WriteFileBytes(source_ + "/sub/c.txt", TextBytes(100, 2));
        WriteFileBytes(source_ + "/sub/deeper/d.txt", "d");
        // The empty folder is in none of the expected name lists below, not even for a recursive
        // "*", so an add is expected to store no entry for it.
        std::filesystem::create_directories(source_ + "/empty");
    }

    // The encryption code points into password_, which lives as long as the fixture, so the
    // pointer stays valid through the whole ZkZip call. An empty password_ leaves encryption off.
    ZipKitResult Add(const std::string& items) {
        ZIPCMDSTRUCT command = ZipCommand(archive_, items);
        command.recurseFlag = recurse_;
        command.noDirectoryNamesFlag = noFolderNames_;
        command.noDirectoryEntriesFlag = noFolderEntries_;
        command.wZipSubOptions = relative_ ? ZIP_SUB_RELATIVE_FOLDERS : 0;
        command.compFactor = level_;
        if (!password_.empty()) {
            command.encryptFlag = 1;
            command.lpszEncryptCode = password_.c_str();
        }
        return static_cast<ZipKitResult>(ZkZip(&command));
    }

    // Each item is wrapped in quotes so that a name with a blank, such as "with blank.txt", stays
    // one item in the blank-separated list.
    std::string Quoted(const std::string& relative) { return "\"" + source_ + "/" + relative + "\""; }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        EXPECT_EQ(ListAll(archive_, names), ZK_OK);
        return names;
    }

    TempFolder folder_;
    std::string source_ = folder_ / "src";
    std::string archive_ = folder_ / "out.zip";
    int32_t recurse_ = 0, noFolderNames_ = 0, noFolderEntries_ = 0, level_ = 5;
    bool relative_ = true;
    std::string password_;
};

using NameList = std::vector<std::string>;

TEST_F(ZipCommandTest, ItemListsChooseTheFilesAndTheirNames) {
    struct Case {
        const char* items;
        int32_t recurse, noFolderNames, noFolderEntries;
        NameList names;
    } cases[] = {
        {"*.txt", 0, 0, 0, {"a.txt", "with blank.txt"}},
        {"*.txt", 1, 0, 0,
         {"a.txt", "with blank.txt", "sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"}},
        {"*.txt", 1, 0, 1, {"a.txt", "with blank.txt", "sub/c.txt", "sub/deeper/d.txt"}},
        {"*.txt", 1, 1, 0, {"a.txt", "with blank.txt", "c.txt", "d.txt"}},
        {"sub", 0, 0, 0, {"sub/", "sub/c.txt"}},
        {"sub", 1, 0, 0, {"sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"}},
        {"sub/*.TXT", 0, 0, 0, {"c.txt"}},
        {"b.log", 0, 0, 0, {"b.log"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // Removing the archive makes each case start from nothing; otherwise the add would update
        // the previous case's archive and its names would remain.
        std::filesystem::remove(archive_);
        recurse_ = c.recurse, noFolderNames_ = c.noFolderNames, noFolderEntries_ = c.noFolderEntries;
        ASSERT_EQ(Add(Quoted(c.items)), ZK_OK);
        EXPECT_EQ(Names(), c.names);
    }
}

TEST_F(ZipCommandTest, SeveralItemsAndBlanksInNames) {
    // The names come back in the order the items were listed, not sorted.
    ASSERT_EQ(Add(Quoted("with blank.txt") + " " + Quoted("b.log") + " " + Quoted("a.txt")), ZK_OK);
    EXPECT_EQ(Names(), (NameList{"with blank.txt", "b.log", "a.txt"}));
    std::string data;
    ASSERT_EQ(ExtractToMemory(archive_, "a.txt", nullptr, data), ZK_OK);
    EXPECT_TRUE(data == TextBytes(2000));
}

TEST_F(ZipCommandTest, WithoutRelativeFoldersTheWholePathIsStoredWithoutItsRoot) {
    // With relative_ cleared, the item's whole path goes into the name, yet the checks below
    // expect no leading "/", no drive colon and only "/" separators.
    relative_ = false;
    ASSERT_EQ(Add(Quoted("a.txt")), ZK_OK);
    NameList names = Names();
    ASSERT_EQ(names.size(), 1u);
    const std::string& name = names.front();
    // The size test keeps compare's start inside the string and requires something before
    // "src/a.txt".
    EXPECT_TRUE(name.size() > 9 && name.compare(name.size() - 9, 9, "src/a.txt") == 0) << name;
    EXPECT_NE(name.front(), '/');
    EXPECT_EQ(name.find(':'), std::string::npos);
    EXPECT_EQ(name.find('\\'), std::string::npos);
}

TEST_F(ZipCommandTest, AddingToAnArchiveReplacesMembersOfTheSameName) {
    // The existing "A.TXT" counts as the same name as "a.txt", so it is replaced rather than kept
    // beside it, and the new member follows the kept one.
    MakeArchive(archive_, {{"A.TXT", "old"}, {"kept.txt", "kept"}});
    ASSERT_EQ(Add(Quoted("a.txt")), ZK_OK);
    EXPECT_EQ(Names(), (NameList{"kept.txt", "a.txt"}));
    std::string data;
    ASSERT_EQ(ExtractToMemory(archive_, "a.txt", nullptr, data), ZK_OK);
    EXPECT_TRUE(data == TextBytes(2000));
}

TEST_F(ZipCommandTest, MissingFilesChangeNothing) {
    MakeArchive(archive_, {{"kept.txt", "kept"}});
    const std::string before = ReadFileBytes(archive_);
    // Each add must fail without touching the archive: one missing name among found ones, a
    // pattern that matches nothing, and an empty list all give ZK_FILE_NOT_FOUND.
    EXPECT_EQ(Add(Quoted("a.txt") + " " + Quoted("missing.txt")), ZK_FILE_NOT_FOUND);
    EXPECT_EQ(Add(Quoted("*.none")), ZK_FILE_NOT_FOUND);
    EXPECT_EQ(Add(""), ZK_FILE_NOT_FOUND);
    EXPECT_EQ(ReadFileBytes(archive_), before);
}

TEST_F(ZipCommandTest, TheArchiveIsNeverAddedToItself) {
    // The archive sits inside the source folder, where "*" would match it, yet self.zip is not
    // among the names; without recursion sub is not entered, and the old member stays first.
    archive_ = source_ + "/self.zip";
    MakeArchive(archive_, {{"old.txt", "old"}});
    ASSERT_EQ(Add(Quoted("*")), ZK_OK);
    EXPECT_EQ(Names(), (NameList{"old.txt", "a.txt", "b.log", "with blank.txt"}));
}

TEST_F(ZipCommandTest, CompressionLevelsAndPasswords) {
    password_ = BinaryPassword();
    // Levels outside the usual range are accepted: a level of 0 or less stores (method 0) and any
    // higher level deflates (method 8), so -3 is stored and 12 is deflated.
    for (int32_t level : {0, 9, -3, 12}) {
        SCOPED_TRACE(level);
        std::filesystem::remove(archive_);
        level_ = level;
        ASSERT_EQ(Add(Quoted("a.txt")), ZK_OK);
        std::vector<ZIPENTRYINFO> entries;
        ASSERT_EQ(ListNamed(archive_, "", false, entries), ZK_OK);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].method, level <= 0 ? 0 : 8);
        EXPECT_EQ(entries[0].encrypted, 1);
        std::string data;
        EXPECT_EQ(ExtractToMemory(archive_, "a.txt", password_.c_str(), data), ZK_OK);
        EXPECT_TRUE(data == TextBytes(2000));
        EXPECT_EQ(ExtractToMemory(archive_, "a.txt", "wrong", data), ZK_BAD_PASSWORD);
    }
    const std::string items = Quoted("a.txt");
    // The command is built by hand here because Add turns encryption off for an empty password; an
    // empty code and one byte over ZK_MAX_PASSWORD are both refused.
    for (std::string bad : {std::string(), std::string(ZK_MAX_PASSWORD + 1, '\x85')}) {
        password_ = bad;
        ZIPCMDSTRUCT command = ZipCommand(archive_, items);
        command.encryptFlag = 1;
        command.lpszEncryptCode = password_.c_str();
        EXPECT_EQ(ZkZip(&command), ZK_BAD_PASSWORD);
    }
}

// Two files give two major calls. The minor callback is called several times and ends at 100.
// Returning 1 from it once a file reaches 50 percent cancels the add, which the first run avoids
// by leaving cancel false.
TEST_F(ZipCommandTest, StatusCallbacksReportAndCancel) {
    WriteFileBytes(source_ + "/big.bin", NoiseBytes(400000));
    struct Calls {
        int major = 0, minor = 0, lastPercent = -1;
        bool cancel = false;
    } calls;
    const std::string items = Quoted("big.bin") + " " + Quoted("a.txt");
    ZIPCMDSTRUCT command = ZipCommand(archive_, items);
    command.lpMajorStatus = [](const char*, int32_t, void* data) -> int32_t {
        ++static_cast<Calls*>(data)->major;
        return 0;
    };
    command.lpMinorStatus = [](const char*, int32_t percent, void* data) -> int32_t {
        Calls* calls = static_cast<Calls*>(data);
        ++calls->minor;
        calls->lastPercent = percent;
        return calls->cancel && percent >= 50 ? 1 : 0;
    };
    command.lpMajorUserData = command.lpMinorUserData = &calls;
    ASSERT_EQ(ZkZip(&command), ZK_OK);
    EXPECT_EQ(calls.major, 2);
    EXPECT_GT(calls.minor, 2);
    EXPECT_EQ(calls.lastPercent, 100);

    // The second run reuses the same command against an existing archive: the cancelled add must
    // leave its bytes as they were and no "~kv*.tmp" file behind.
    MakeArchive(archive_, {{"kept.txt", "kept"}});
    const std::string before = ReadFileBytes(archive_);
    calls = Calls{};
    calls.cancel = true;
    EXPECT_EQ(ZkZip(&command), ZK_CANCELLED);
    EXPECT_EQ(ReadFileBytes(archive_), before);
    EXPECT_TRUE(TemporariesIn(folder_.Path()).empty());
}

// A link to a folder outside the tree and one to the tree itself add nothing, whether met in a
// walk or named.
TEST_F(ZipCommandTest, LinksToFoldersAreNotGoneInto) {
    // victim.txt lies outside src, so any name for it in an archive would show that a link was
    // followed.
    WriteFileBytes(folder_ / "outside/victim.txt", "victim");
    if (!folder_.Link("src/away", "outside") || !folder_.Link("src/sub/again", "src"))
        GTEST_SKIP() << "no link to a folder can be made here";
    // "src/sub/again" leads back to src, so following it in a recursive walk would never end; tree
    // is what a walk gives when neither link is entered.
    const NameList tree = {"a.txt", "b.log", "with blank.txt", "sub/", "sub/c.txt", "sub/deeper/",
                           "sub/deeper/d.txt"};
    struct Case {
        std::string items;
        int32_t recurse;
        ZipKitResult result;
        NameList names;
    } cases[] = {
        {Quoted("*"), 1, ZK_OK, tree},
        {Quoted("*.txt"), 0, ZK_OK, {"a.txt", "with blank.txt"}},
        {Quoted("sub"), 1, ZK_OK, {"sub/", "sub/c.txt", "sub/deeper/", "sub/deeper/d.txt"}},
        {"\"" + source_ + "\"", 1, ZK_OK, {"src/", "src/a.txt", "src/b.log", "src/with blank.txt", "src/sub/",
                                         "src/sub/c.txt", "src/sub/deeper/", "src/sub/deeper/d.txt"}},
        {Quoted("away"), 1, ZK_FILE_NOT_FOUND, {}},
        {Quoted("away/"), 1, ZK_FILE_NOT_FOUND, {}},
        {Quoted("away/*.txt"), 1, ZK_FILE_NOT_FOUND, {}},
        {Quoted("sub/again/*"), 1, ZK_FILE_NOT_FOUND, {}},
        {Quoted("away") + " " + Quoted("b.log"), 1, ZK_OK, {"b.log"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::filesystem::remove(archive_);
        recurse_ = c.recurse;
        // Names are compared only on success. A named link alone gives ZK_FILE_NOT_FOUND, while
        // next to a real file it simply adds nothing.
        ASSERT_EQ(Add(c.items), c.result);
        if (c.result == ZK_OK) {
            EXPECT_EQ(Names(), c.names);
        }
    }
}

// Each command differs from a valid one in a single field: a struct size other than
// ZIPCMD_STRUCT_SIZE, function 3 instead of ZIP_ADD, or an empty archive name. A null command is
// also refused, and the attach and detach calls are only checked for returning 1.
TEST_F(ZipCommandTest, RefusesBadCommands) {
    const std::string items = Quoted("a.txt"), noArchive;
    ZIPCMDSTRUCT command = ZipCommand(archive_, items);
    for (uint32_t size : {0u, 142u, 187u, 189u}) {
        command.zipStructSize = size;
        EXPECT_EQ(ZkZip(&command), ZK_BAD_COMMAND) << size;
    }
    // Rebuilding the command restores the size that the loop changed, so only the function is
    // wrong.
    command = ZipCommand(archive_, items);
    command.function = 3;
    EXPECT_EQ(ZkZip(&command), ZK_BAD_COMMAND);
    command = ZipCommand(noArchive, items);
    EXPECT_EQ(ZkZip(&command), ZK_BAD_COMMAND);
    EXPECT_EQ(ZkZip(nullptr), ZK_BAD_COMMAND);
    EXPECT_EQ(ZkZipProcessAttach(nullptr), 1);
    EXPECT_EQ(ZkZipThreadAttach(), 1);
    EXPECT_EQ(ZkZipThreadDetach(), 1);
    EXPECT_EQ(ZkZipProcessDetach(), 1);
}

} // namespace
