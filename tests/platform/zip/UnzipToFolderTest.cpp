// Function 8: extraction into a folder, its overwrite rules and its refusal of unsafe names.

#include "tests/platform/zip/ZipTestSupport.h"

#include "platform/zip/LocalFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace ziptest;

namespace {

// Collects the kit's message callbacks in order, keeping the item each one names and its code, so
// tests can compare them with the members that failed.
struct Notes {
    std::vector<std::string> items;
    std::vector<int32_t> codes;

    // Every message must be a note, and the callback answers 0 to each one.
    static int32_t Record(int32_t type, const char*, const char* item, int32_t code, uint32_t,
                          uint32_t, void* userData) {
        Notes* notes = static_cast<Notes*>(userData);
        EXPECT_EQ(type, ZK_MSG_NOTE);
        notes->items.push_back(item);
        notes->codes.push_back(code);
        return 0;
    }
};

// The fixture builds an extraction command from the fields below, so a test changes a flag and
// calls Extract again. Extract creates the destination first, because function 8 refuses one that
// does not exist.
class UnzipToFolderTest : public ::testing::Test {
protected:
    ZipKitResult Extract(const std::string& filespec = "", const char* password = nullptr) {
        std::filesystem::create_directories(destination_);
        UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_EXTRACT, archive_);
        // An empty filespec is passed as given, and with it every member is extracted.
        command.lpszFilespec = filespec.c_str();
        command.lpszDestination = destination_.c_str();
        command.recurseFlag = recurse_;
        command.freshenFlag = freshen_;
        command.updateFlag = update_;
        command.overWriteFlag = overwrite_;
        command.noDirectoryNamesFlag = noFolders_;
        // Decryption is switched on only when a password is given.
        command.decryptFlag = password ? 1 : 0;
        command.lpszDecryptCode = password;
        command.lpMessageDisplay = &Notes::Record;
        command.lpMessageDisplayData = &notes_;
        if (cancelWithinMember_)
            command.lpMinorStatus = [](const char*, int32_t, void*) -> int32_t { return 1; };
        return static_cast<ZipKitResult>(ZkUnzip(&command));
    }

    std::string Written(const std::string& relative) { return ReadFileBytes(destination_ + "/" + relative); }
    bool Exists(const std::string& relative) { return FileExists(destination_ + "/" + relative); }

    TempFolder folder_;
    std::string archive_ = folder_ / "test.zip";
    std::string destination_ = folder_ / "out";
    // By default recursion and overwrite are on, and freshen, update and dropping folder names are
    // off.
    int32_t recurse_ = 1, freshen_ = 0, update_ = 0, overwrite_ = 1, noFolders_ = 0;
    bool cancelWithinMember_ = false;
    Notes notes_;
};

TEST_F(UnzipToFolderTest, WritesEveryMemberWithItsFolders) {
    const std::string password = BinaryPassword();
    MakeArchive(archive_, {{"a.txt", TextBytes(3000)},
                           {"empty", "", 5, "", true},
                           {"sub/deeper/b.bin", NoiseBytes(1000), 0},
                           {"sub/Secret Name.txt", TextBytes(500, 2), 5, password},
                           {"zero.txt", ""}});
    // One password serves the whole command, and the unencrypted members still extract with it.
    ASSERT_EQ(Extract("", password.c_str()), ZK_OK);
    EXPECT_TRUE(Written("a.txt") == TextBytes(3000));
    EXPECT_TRUE(Written("sub/deeper/b.bin") == NoiseBytes(1000));
    EXPECT_TRUE(Written("sub/Secret Name.txt") == TextBytes(500, 2));
    // The zero-length member still creates an empty file, and the folder entry creates a folder.
    EXPECT_TRUE(Exists("zero.txt") && Written("zero.txt").empty());
    EXPECT_EQ(zipkit::files::KindOf(destination_ + "/empty"), zipkit::files::Kind::Folder);
    // A fully successful extraction sends no notes.
    EXPECT_TRUE(notes_.items.empty());
}

TEST_F(UnzipToFolderTest, AFailedMemberLeavesNoFileAndTheOthersGoOn) {
    const std::string password = BinaryPassword();
    MakeArchive(archive_, {{"locked.txt", TextBytes(500), 5, password}, {"open.txt", "open"}});
    // With no password the locked member fails and its error becomes the command's result.
    // open.txt, which comes after it, is still written.
    EXPECT_EQ(Extract(), ZK_BAD_PASSWORD);
    EXPECT_FALSE(Exists("locked.txt"));
    // An empty TemporariesIn result shows that the failed member left no partial or temporary file
    // behind.
    EXPECT_TRUE(TemporariesIn(destination_).empty());
    EXPECT_EQ(Written("open.txt"), "open");
    // The single note names the member that failed.
    EXPECT_EQ(notes_.items, std::vector<std::string>{"locked.txt"});
}

TEST_F(UnzipToFolderTest, DamagedDataLeavesTheExistingFileAlone) {
    // Level 0 stores the text as is, so the marker appears exactly once in the archive. Changing
    // the case of its first word keeps every size and header valid, and only the CRC check fails.
    MakeArchive(archive_, {{"a.txt", "unique-marker-text" + std::string(400, 'q'), 0}});
    ASSERT_EQ(PatchFile(archive_, "unique-marker-text", "UNIQUE-marker-text"), 1);
    WriteFileBytes(destination_ + "/a.txt", "existing");
    EXPECT_EQ(Extract(), ZK_CRC_ERROR);
    // The damaged member is rejected, and the file already on disk keeps its earlier content.
    EXPECT_EQ(Written("a.txt"), "existing");
    EXPECT_TRUE(TemporariesIn(destination_).empty());
}

// Each member goes into a new file of its own beside its target: a file that has the name of the
// member with ".kvpart" (or any other name a writer might take) is neither reused nor removed,
// whether the member is written, fails or is cancelled, and no temporary file is left.
TEST_F(UnzipToFolderTest, FilesBesideTheTargetAreLeftAlone) {
    const std::string password = BinaryPassword();
    const std::string text = "unique-marker-text" + std::string(400, 'q');
    enum Fault { kNone, kPassword, kDamage, kCancel };
    const struct {
        const char* name;
        Fault fault;
        ZipKitResult result;
    } cases[] = {{"written", kNone, ZK_OK},
                 {"wrong password", kPassword, ZK_BAD_PASSWORD},
                 {"damaged", kDamage, ZK_CRC_ERROR},
                 {"cancelled", kCancel, ZK_CANCELLED}};
    // These are names a writer might take for a temporary file. Each is seeded with other content
    // and must come through every case unchanged.
    const std::string others[] = {"a.txt.kvpart", "a.txt.tmp", "~a.txt"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The archive is rebuilt on each pass. It is encrypted only in the password case, and
        // patched only in the damage case.
        MakeArchive(archive_, {{"a.txt", text, 0, c.fault == kPassword ? password : ""}});
        if (c.fault == kDamage) {
            ASSERT_EQ(PatchFile(archive_, "unique-marker-text", "UNIQUE-marker-text"), 1);
        }
        WriteFileBytes(destination_ + "/a.txt", "existing");
        for (const std::string& other : others)
            WriteFileBytes(destination_ + "/" + other, "someone else's");
        // The cancel case answers 1 from the minor status callback while a.txt is being written.
        cancelWithinMember_ = c.fault == kCancel;
        EXPECT_EQ(Extract(), c.result);
        // Only a member written in full replaces a.txt; every failed case leaves "existing" in
        // place.
        EXPECT_EQ(Written("a.txt"), c.result == ZK_OK ? text : "existing");
        for (const std::string& other : others)
            EXPECT_EQ(Written(other), "someone else's") << other;
        EXPECT_TRUE(TemporariesIn(destination_).empty());
    }
}

// A target a few characters short of the longest path or name the system takes is written, with
// a long name and (where paths are limited) with a short name deep in folders, where the usual
// temporary name would not fit; nothing else is left in its folder.
TEST_F(UnzipToFolderTest, ATargetNearTheLengthLimitIsWritten) {
#ifdef _WIN32
    // A path of the system's file functions holds at most 259 characters.
    const size_t room = 256 - (destination_.size() + 1);
    // Each name brings the full path to the limit. A folder of room - 7 characters plus "/a.txt"
    // adds room characters, the same as room - 4 characters plus ".txt", and "ab" comes out one
    // shorter.
    const std::string deep = std::string(room - 7, 'd') + "/";
    const std::string names[] = {std::string(room - 4, 'n') + ".txt", deep + "a.txt", deep + "ab"};
#else
    // A name in a folder holds at most 255 bytes.
    const std::string names[] = {std::string(248, 'n') + ".txt"};
#endif
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each name starts from an empty destination, so the folder listing below sees only this
        // run's output.
        std::filesystem::remove_all(destination_);
        MakeArchive(archive_, {{name, "near the limit"}});
        ASSERT_EQ(Extract(), ZK_OK);
        EXPECT_EQ(Written(name), "near the limit");
        const std::filesystem::path target = std::filesystem::path(destination_) / name;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
            left.push_back(entry.path().filename().string());
        // The target must be the only entry in its folder, so any leftover temporary file would
        // show up here.
        EXPECT_EQ(left, std::vector<std::string>{target.filename().string()});
    }
}

TEST_F(UnzipToFolderTest, WithoutFolderNamesEverythingLandsInTheDestination) {
    // With folder names dropped, x/y/one.txt lands as one.txt directly in the destination, and the
    // folder entry x creates nothing.
    noFolders_ = 1;
    MakeArchive(archive_, {{"x/y/one.txt", "1"}, {"x", "", 0, "", true}, {"two.txt", "2"}});
    ASSERT_EQ(Extract(), ZK_OK);
    EXPECT_EQ(Written("one.txt"), "1");
    EXPECT_EQ(Written("two.txt"), "2");
    EXPECT_FALSE(Exists("x"));
}

TEST_F(UnzipToFolderTest, ExtractsOnlyTheNamedMembers) {
    MakeArchive(archive_, {{"a.txt", "a"}, {"b.log", "b"}, {"d/c.txt", "c"}});
    // Without recursion, "*.txt" matches only the top-level a.txt, and "b.LOG" matches b.log
    // regardless of case.
    recurse_ = 0;
    ASSERT_EQ(Extract("\"*.txt\" \"b.LOG\""), ZK_OK);
    EXPECT_TRUE(Exists("a.txt") && Exists("b.log"));
    EXPECT_FALSE(Exists("d/c.txt"));
    // A filespec that matches nothing reports ZK_MEMBER_NOT_FOUND.
    EXPECT_EQ(Extract("\"nothing.txt\""), ZK_MEMBER_NOT_FOUND);
}

// Member names that point outside the destination are refused; nothing is written for them.
TEST_F(UnzipToFolderTest, RefusesNamesThatLeaveTheDestination) {
    const std::string marker = "QQQQQQ";
    // Each replacement is six characters, like the marker, so the patched name keeps its length.
    // Examples are "../../evil.txt" climbing two folders, "/etc//evil.txt" being absolute, and
    // drive, share and CON device forms.
    const std::string hostile[] = {"../../", "..\\..\\", "/etc//", "C:\\x\\x",
                                   "\\\\srv\\", "a/../.", "x/.../", "x/CON/"};
    for (const std::string& replacement : hostile) {
        SCOPED_TRACE(replacement);
        MakeArchive(archive_, {{marker + "evil.txt", "evil"}, {"good.txt", "good"}});
        ASSERT_EQ(PatchFile(archive_, marker, replacement), 2); // local and central header
        // Notes are cleared on each pass, so exactly one ZK_BAD_NAME note is expected per archive.
        notes_ = Notes{};
        EXPECT_EQ(Extract(), ZK_BAD_NAME);
        EXPECT_EQ(Written("good.txt"), "good");
        EXPECT_EQ(notes_.codes, std::vector<int32_t>{ZK_BAD_NAME});
        EXPECT_FALSE(FileExists(folder_ / "evil.txt"));
        EXPECT_FALSE(FileExists(folder_ / "../evil.txt"));
        std::vector<std::string> written;
        // The whole temporary folder is searched, so an evil.txt written anywhere inside it fails
        // the test.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path()))
            if (entry.is_regular_file())
                written.push_back(entry.path().filename().string());
        EXPECT_EQ(std::count(written.begin(), written.end(), "evil.txt"), 0);
    }
}

TEST_F(UnzipToFolderTest, OverwriteFlagsDecideAboutExistingFiles) {
    // The member dates from 2020-06-01 12:00; the existing file is older or newer.
    const uint32_t memberTime = ((2020u - 1980) << 25) | (6u << 21) | (1u << 16) | (12u << 11);
    // The existing file is set 365 days older or newer than the member's time.
    const std::time_t older = zipkit::files::TimeFromDosDateTime(memberTime) - 86400 * 365;
    const std::time_t newer = zipkit::files::TimeFromDosDateTime(memberTime) + 86400 * 365;
    enum Existing { kMissing, kOlder, kNewer };
    // Each row gives freshen, update, overwrite, the state of the existing file and whether the
    // member lands. Without any flag only a missing file is written, and overwrite replaces any
    // file. Adding update skips a newer file, and freshen writes only over an older existing one.
    struct Case {
        int32_t freshen, update, overwrite;
        Existing existing;
        bool written;
    } cases[] = {
        {0, 0, 0, kMissing, true}, {0, 0, 0, kOlder, false}, {0, 0, 0, kNewer, false},
        {0, 0, 1, kMissing, true}, {0, 0, 1, kOlder, true},  {0, 0, 1, kNewer, true},
        {0, 1, 1, kMissing, true}, {0, 1, 1, kOlder, true},  {0, 1, 1, kNewer, false},
        {1, 0, 0, kMissing, false}, {1, 0, 0, kOlder, true}, {1, 0, 0, kNewer, false},
    };
    MemberToWrite member{"a.txt", "from the archive"};
    member.dosDateTime = memberTime;
    MakeArchive(archive_, {member});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freshen << c.update << c.overwrite << " existing "
                                        << c.existing);
        // Each case starts from an empty destination.
        std::filesystem::remove_all(destination_);
        std::filesystem::create_directories(destination_);
        const std::string target = destination_ + "/a.txt";
        if (c.existing != kMissing) {
            WriteFileBytes(target, "on disk");
            zipkit::files::SetModifiedTime(target, c.existing == kOlder ? older : newer);
        }
        freshen_ = c.freshen, update_ = c.update, overwrite_ = c.overwrite;
        EXPECT_EQ(Extract(), ZK_OK);
        // For a skipped member with no file on disk, the read-back is expected to be an empty
        // string.
        const std::string expected = c.written ? "from the archive"
                                     : c.existing == kMissing ? ""
                                                              : "on disk";
        EXPECT_EQ(Written("a.txt"), expected);
        if (c.written) {
            std::time_t modified = 0;
            ASSERT_TRUE(zipkit::files::ModifiedTime(target, modified));
            // A written member takes the archive's date-time as its modification time.
            EXPECT_EQ(modified, zipkit::files::TimeFromDosDateTime(memberTime));
        }
    }
}

#ifdef _WIN32
// The member replaces the file in one step or not at all: a file that another holds open (a
// reader, a virus scanner), letting it be deleted, stays whole, and what it was stays with it.
TEST_F(UnzipToFolderTest, AFileThatCannotBeReplacedStaysWhole) {
    MakeArchive(archive_, {{"held.txt", "from the archive"}, {"hidden.txt", "new hidden"}});
    std::filesystem::create_directories(destination_);
    const std::string held = destination_ + "\\held.txt";
    const std::string hidden = destination_ + "\\hidden.txt";
    WriteFileBytes(held, "on disk");
    WriteFileBytes(hidden, "old hidden");
    ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // Read and delete sharing let others open or delete held.txt while this handle is open, yet
    // the extraction is expected to report ZK_WRITE_ERROR for it.
    const HANDLE reader = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Extract(), ZK_WRITE_ERROR);
    CloseHandle(reader);
    EXPECT_EQ(Written("held.txt"), "on disk");
    // hidden.txt is replaced even though it is hidden, and it keeps its hidden attribute
    // afterwards.
    EXPECT_EQ(Written("hidden.txt"), "new hidden");
    EXPECT_NE(GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_TRUE(TemporariesIn(destination_).empty());
}
#endif

TEST_F(UnzipToFolderTest, AStatusAnswerCancels) {
    MakeArchive(archive_, {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}});
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_EXTRACT, archive_);
    std::filesystem::create_directories(destination_);
    command.lpszDestination = destination_.c_str();
    command.overWriteFlag = 1;
    int calls = 0;
    command.lpMajorUserData = &calls;
    // The major status callback answers 1 on its second call. a.txt is already written by then,
    // and neither b.txt nor c.txt is written.
    command.lpMajorStatus = [](const char*, int32_t, void* data) -> int32_t {
        return ++*static_cast<int*>(data) == 2 ? 1 : 0;
    };
    EXPECT_EQ(ZkUnzip(&command), ZK_CANCELLED);
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_FALSE(Exists("b.txt"));
    EXPECT_FALSE(Exists("c.txt"));
}

TEST_F(UnzipToFolderTest, NeedsAnExistingDestination) {
    MakeArchive(archive_, {{"a.txt", "a"}});
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_EXTRACT, archive_);
    // Giving no destination is a command error; naming a destination that does not exist is a
    // write error.
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
    const std::string missing = folder_ / "missing";
    command.lpszDestination = missing.c_str();
    EXPECT_EQ(ZkUnzip(&command), ZK_WRITE_ERROR);
}

} // namespace
