// The zip archive access classes over the kit: listing, lookup, extraction to memory, the
// memory-to-memory inflate and the prepared listing command.

#include "util/ArchiveKey.h"
#include "util/ArchiveMember.h"
#include "util/KoZip.h"

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <vector>

using namespace ziptest;

namespace {

// Walks the list from head to tail; GetNext returns the current element and advances pos, so the
// names keep the listing's order and tests can compare order as well as contents.
std::vector<std::string> ListedNames(const CKoZipDir& dir) {
    std::vector<std::string> names;
    for (POSITION pos = dir.GetEntries().GetHeadPosition(); pos;)
        names.push_back(static_cast<CKoZipEntryInfo*>(dir.GetEntries().GetNext(pos))->GetFileName());
    return names;
}

// Each test gets its own temporary folder and a freshly built archive, made in SetUp before the
// test body runs.
class KoZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string key = GetArchiveKey();
        // The two project members carry the archive key; the others are a folder entry, an image,
        // a name with blanks, an empty member and two members that the patch below turns into a
        // pair differing only in case.
        MakeArchive(archive_, {{"_proj.dat", TextBytes(3000), 9, key},
                               {"_detect.dat", TextBytes(100, 2), 5, key},
                               {"images", "", 0, "", true},
                               {"images/Up.png", NoiseBytes(700), 0},
                               {"Name With Blanks.txt", "blanks"},
                               {"dup.txt", "first"},
                               {"DQP.TXT", "second"},
                               {"empty.dat", ""}});
        // Two entries whose names differ only in case (our writer refuses to make them).
        ASSERT_EQ(PatchFile(archive_, "DQP.TXT", "DUP.TXT"), 2);
    }

    // Declared before archive_ on purpose: members are initialized in declaration order, so the
    // folder exists when archive_'s initializer uses it.
    TempFolder folder_;
    std::string archive_ = folder_ / "project.cdd";
};

// Lists only _proj.dat, looks it up under an uppercase spelling, then extracts it twice, once with
// each quiet setting, into a buffer sized from the uncompressed size the directory reports.
TEST_F(KoZipTest, ReadsAProjectMemberTheWayThePlayerDoes) {
    CKoZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(archive_.c_str(), "_proj.dat", FALSE), 0);
    EXPECT_EQ(ListedNames(dir), std::vector<std::string>{"_proj.dat"});
    CKoZipEntryInfo* entry = dir.FindEntry("_PROJ.DAT");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetUncompressedSize(), 3000u);
    for (int quiet : {0, 1}) {
        std::vector<BYTE> buffer(entry->GetUncompressedSize());
        CKoUnzipToMemory unzip;
        // A new CKoUnzipToMemory starts with m_bQuiet at 0, so the second pass is the only one
        // that sets it.
        EXPECT_EQ(unzip.m_bQuiet, 0);
        unzip.m_bQuiet = quiet;
        // ExtractMember returns 0 on success; 3000 bytes is exactly the member size, and
        // ExtractionFailuresAreResults shows one byte less is refused.
        ASSERT_EQ(unzip.ExtractMember(archive_.c_str(), "_proj.dat", buffer.data(),
                                      static_cast<DWORD>(buffer.size()), GetArchiveKey()),
                  0);
        EXPECT_TRUE(std::string(buffer.begin(), buffer.end()) == TextBytes(3000));
    }
}

// Wrapping the name in one or two pairs of double quotes still selects exactly the one entry, with
// result 0 each time.
TEST_F(KoZipTest, AQuotedPatternListsTheSameAsTheBareName) {
    for (const char* pattern : {"Name With Blanks.txt", "\"Name With Blanks.txt\"",
                                "\"\"Name With Blanks.txt\"\""}) {
        CKoZipDir dir;
        EXPECT_EQ(dir.ReadDirectory(archive_.c_str(), pattern, FALSE), 0) << pattern;
        EXPECT_EQ(ListedNames(dir), std::vector<std::string>{"Name With Blanks.txt"}) << pattern;
    }
}

TEST_F(KoZipTest, LookupIgnoresCaseAndSeparatorsAndTheFirstListedWins) {
    CKoZipDir dir;
    // The wildcard listing keeps archive order and shows backslash separators, with the folder
    // entry as "images\\" and both case variants of dup.txt present.
    ASSERT_EQ(dir.ReadDirectory(archive_.c_str(), "*.*", TRUE), 0);
    EXPECT_EQ(ListedNames(dir),
              (std::vector<std::string>{"_proj.dat", "_detect.dat", "images\\", "images\\Up.png",
                                        "Name With Blanks.txt", "dup.txt", "DUP.TXT", "empty.dat"}));
    // All three spellings reach the first-listed of the two case-only duplicates, "dup.txt", and
    // never "DUP.TXT".
    for (const char* name : {"dup.txt", "DUP.TXT", "Dup.Txt"}) {
        CKoZipEntryInfo* entry = dir.FindEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_STREQ(entry->GetFileName(), "dup.txt") << name;
    }
    // Lookup accepts either separator and any case, so both spellings reach the 700-byte image.
    for (const char* name : {"images/Up.png", "IMAGES\\UP.PNG"}) {
        CKoZipEntryInfo* entry = dir.FindEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->GetUncompressedSize(), 700u);
    }
    CKoZipEntryInfo* folder = dir.FindEntry("images\\");
    ASSERT_NE(folder, nullptr);
    // The folder entry is marked by the ZK_ATTR_FOLDER bit in m_info.attributes.
    EXPECT_NE(folder->m_info.attributes & ZK_ATTR_FOLDER, 0u);
}

// A name absent from the archive gives result 0 and no entries, so callers must test FindEntry for
// nullptr rather than rely on the return code.
TEST_F(KoZipTest, AMissingMemberIsAnEmptyListingNotAnError) {
    CKoZipDir dir;
    EXPECT_EQ(dir.ReadDirectory(archive_.c_str(), "_fonts.dat", FALSE), 0);
    EXPECT_TRUE(dir.GetEntries().IsEmpty());
    EXPECT_EQ(dir.FindEntry("_fonts.dat"), nullptr);
}

// An archive built from an empty member list lists nothing for either a single name or the
// wildcard, and the result is still 0.
TEST(KoZipDir, AnArchiveWithoutMembersListsNothing) {
    TempFolder folder;
    const std::string empty = folder / "empty.cdd";
    MakeArchive(empty, {});
    for (const char* pattern : {"_proj.dat", "*.*"}) {
        CKoZipDir dir;
        EXPECT_EQ(dir.ReadDirectory(empty.c_str(), pattern, TRUE), 0) << pattern;
        EXPECT_TRUE(dir.GetEntries().IsEmpty());
    }
}

TEST_F(KoZipTest, ASecondListingReplacesTheFirst) {
    CKoZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(archive_.c_str(), "*.*", TRUE), 0);
    // Each ReadDirectory call clears the previous list before filling it, so after this call only
    // _detect.dat remains.
    ASSERT_EQ(dir.ReadDirectory(archive_.c_str(), "_detect.dat", FALSE), 0);
    EXPECT_EQ(ListedNames(dir), std::vector<std::string>{"_detect.dat"});
    EXPECT_EQ(dir.FindEntry("_proj.dat"), nullptr);
    // A failed listing leaves the list empty.
    EXPECT_EQ(dir.ReadDirectory((folder_ / "missing.cdd").c_str(), "_proj.dat", FALSE),
              ZK_ARCHIVE_NOT_FOUND);
    // Even the failed call on a missing archive (ZK_ARCHIVE_NOT_FOUND) empties the list instead of
    // keeping the earlier listing.
    EXPECT_TRUE(dir.GetEntries().IsEmpty());
}

TEST_F(KoZipTest, ExtractionFailuresAreResults) {
    CKoUnzipToMemory unzip;
    std::vector<BYTE> buffer(3000);
    std::string wrongKey = GetArchiveKey();
    // Sets byte 64 to one of two values, picking the one it does not already hold, so the key is
    // sure to differ from the right one.
    wrongKey[64] = static_cast<char>(wrongKey[64] == '\x01' ? '\x02' : '\x01');
    const DWORD size = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(unzip.ExtractMember(archive_.c_str(), "_proj.dat", buffer.data(), size, wrongKey.c_str()),
              ZK_BAD_PASSWORD);
    // Giving no key at all for the encrypted member reports the same ZK_BAD_PASSWORD.
    EXPECT_EQ(unzip.ExtractMember(archive_.c_str(), "_proj.dat", buffer.data(), size, nullptr),
              ZK_BAD_PASSWORD);
    // 2999 bytes, one short of the 3000 uncompressed bytes, is reported as ZK_BUFFER_TOO_SMALL.
    EXPECT_EQ(unzip.ExtractMember(archive_.c_str(), "_proj.dat", buffer.data(), size - 1,
                                  GetArchiveKey()),
              ZK_BUFFER_TOO_SMALL);
    EXPECT_EQ(unzip.ExtractMember(archive_.c_str(), "_fonts.dat", buffer.data(), size, nullptr),
              ZK_MEMBER_NOT_FOUND);
    // Once the archive file holds plain text, extraction and listing both report ZK_BAD_ARCHIVE.
    WriteFileBytes(archive_, "not a zip archive");
    EXPECT_EQ(unzip.ExtractMember(archive_.c_str(), "_proj.dat", buffer.data(), size, nullptr),
              ZK_BAD_ARCHIVE);
    CKoZipDir dir;
    EXPECT_EQ(dir.ReadDirectory(archive_.c_str(), "_proj.dat", FALSE), ZK_BAD_ARCHIVE);
}

TEST_F(KoZipTest, AnEmptyMemberNeedsNoBuffer) {
    CKoUnzipToMemory unzip;
    // A zero-byte member extracts with a null buffer, size 0 and no key, and still returns 0.
    EXPECT_EQ(unzip.ExtractMember(archive_.c_str(), "empty.dat", nullptr, 0, nullptr), 0);
}

TEST(KoZipDir, LeavesOutEntriesTheKitRefuses) {
    TempFolder folder;
    const std::string archive = folder / "long.zip";
    // Builds the archive with minizip directly: three data-less entries, the middle one named with
    // 300 characters.
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const std::string& name : {std::string("a.txt"), std::string(300, 'x'), std::string("b.txt")}) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    CKoZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(archive.c_str(), "*.*", TRUE), 0);
    // The entries on either side of the long name are listed, the long one is skipped, and the
    // result is still 0.
    EXPECT_EQ(ListedNames(dir), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// The player reads its project data with the size the directory states, which anyone can write.
TEST(ArchiveMember, StatedSizesTheStoredBytesCannotJustifyAreRefused) {
    TempFolder folder;
    const std::string archive = folder / "lying.cdd";
    const std::string noise = NoiseBytes(320 * 1024);
    MakeArchive(archive, {{"_proj.dat", noise, 9}});
    std::vector<BYTE> data;
    // The unaltered archive reads back byte for byte, so the failures below can only come from the
    // patched sizes.
    ASSERT_EQ(ReadArchiveMember(archive.c_str(), "_proj.dat", data), ArchiveMemberResult::kRead);
    EXPECT_TRUE(std::string(data.begin(), data.end()) == noise);

    std::string bytes = ReadFileBytes(archive);
    // Finds the central directory record by its "PK\1\2" signature; in that record the compressed
    // size sits at offset 20 and the uncompressed size at 24.
    const size_t central = bytes.find(std::string("PK\1\2", 4));
    ASSERT_NE(central, std::string::npos);
    uint32_t compressed;
    std::memcpy(&compressed, &bytes[central + 20], 4);
    // Within deflate's ratio of the stored bytes, yet more than any member read into memory.
    const uint32_t claims[] = {300u << 20, 0xFFFFFFF0u};
    // 300u << 20 is 314,572,800 bytes (300 MiB) and is reported as kNotExtracted, while 0xFFFFFFF0
    // is reported as kMissing; in both cases data is left empty.
    const ArchiveMemberResult results[] = {ArchiveMemberResult::kNotExtracted, ArchiveMemberResult::kMissing};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(claims[i]);
        // Each pass patches a fresh copy of the original bytes, so the two claims never mix.
        std::string lying = bytes;
        // Offset 22 is the uncompressed-size field of the local header at the start of the file;
        // patching it and the central record together keeps the two sizes in agreement.
        std::memcpy(&lying[22], &claims[i], 4);
        std::memcpy(&lying[central + 24], &claims[i], 4);
        WriteFileBytes(archive, lying);
        EXPECT_EQ(ReadArchiveMember(archive.c_str(), "_proj.dat", data), results[i]);
        EXPECT_TRUE(data.empty());
    }
}

// Each destruction increments the caller's counter through the reference, so the count outlives
// the objects; the override is what deleting through a CObject pointer reaches.
struct Counted : CObject {
    explicit Counted(int& count) : count_(count) {}
    ~Counted() override { ++count_; }
    int& count_;
};

TEST(KoZip, DeleteListObjectsDeletesEveryObject) {
    int deleted = 0;
    CPtrList list;
    for (int i = 0; i < 3; ++i)
        list.AddTail(static_cast<CObject*>(new Counted(deleted)));
    // All three objects are deleted and the list is left empty.
    DeleteListObjects(list);
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(list.IsEmpty());
}

// The image the Flash reader hands over: a 44-byte header, then a zlib stream.
std::vector<BYTE> FlashStyleImage(const std::string& data) {
    std::vector<BYTE> image(44, 0);
    image[0] = 'P', image[1] = 'K', image[2] = 1, image[3] = 2, image[4] = 10, image[10] = 8;
    // compressBound gives a size compress2 cannot outgrow; compress2 then lowers size to the
    // actual stream length, which the insert below uses to copy only the bytes written.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<BYTE> stream(size);
    EXPECT_EQ(compress2(stream.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                        static_cast<uLong>(data.size()), 9),
              Z_OK);
    image.insert(image.end(), stream.begin(), stream.begin() + static_cast<ptrdiff_t>(size));
    // A single zero byte follows the zlib stream.
    image.push_back(0);
    return image;
}

TEST(KoUnzipMemToMem, InflatesIntoTheOutputBuffer) {
    const std::string data = TextBytes(50000, 3);
    std::vector<BYTE> image = FlashStyleImage(data);
    // The output holds exactly the 50000 original bytes; UnzipToBuffer returns 0 and fills all of
    // it.
    std::vector<BYTE> output(data.size());
    CKoUnzipMemToMem unzip;
    ASSERT_EQ(unzip.UnzipToBuffer(image.data(), static_cast<DWORD>(image.size()), output.data(),
                                  static_cast<DWORD>(output.size())),
              0);
    EXPECT_TRUE(std::string(output.begin(), output.end()) == data);
}

TEST(KoUnzipMemToMem, OutputPastTheBufferIsRefused) {
    const std::string data = TextBytes(50000, 3);
    std::vector<BYTE> image = FlashStyleImage(data);
    // Sizes 0, 16 and 49999 each report ZK_BUFFER_TOO_SMALL; the empty case passes nullptr instead
    // of a pointer to no storage.
    for (size_t size : {size_t{0}, size_t{16}, data.size() - 1}) {
        std::vector<BYTE> output(size); // exactly sized: the sanitizer sees any write past it
        CKoUnzipMemToMem unzip;
        EXPECT_EQ(unzip.UnzipToBuffer(image.data(), static_cast<DWORD>(image.size()),
                                      output.empty() ? nullptr : output.data(),
                                      static_cast<DWORD>(output.size())),
                  ZK_BUFFER_TOO_SMALL)
            << size;
    }
    CKoUnzipMemToMem unzip;
    std::vector<BYTE> output(data.size());
    // At 60 bytes the image keeps only 16 stream bytes after the 44-byte header, so the stream
    // ends early and ZK_BAD_ARCHIVE results.
    EXPECT_EQ(unzip.UnzipToBuffer(image.data(), 60, output.data(), static_cast<DWORD>(output.size())),
              ZK_BAD_ARCHIVE);
}

TEST(KoUnzipMemToMem, TheReadThatReachesTheEndOfTheImageSaysSo) {
    // Each image byte equals its index, so a read from position p must return p, p+1, and so on.
    std::vector<BYTE> image(100);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<BYTE>(i);
    BYTE output[8] = {};
    CKoUnzipMemToMem unzip;
    // Store the buffers (the image itself is no archive).
    unzip.UnzipToBuffer(image.data(), static_cast<DWORD>(image.size()), output, sizeof output);
    // A read ending before byte 100 gives MA_MORE and one ending exactly there (60+40) gives
    // MA_END; 90+40 is cut to the 10 remaining bytes, and a read at or past the end grants 0 with
    // MA_END.
    struct Case {
        uint32_t position, count;
        uint32_t granted, status;
    } cases[] = {
        {0, 40, 40, MA_MORE},   {60, 39, 39, MA_MORE}, {60, 40, 40, MA_END},
        {90, 40, 10, MA_END},   {100, 8, 0, MA_END},   {150, 8, 0, MA_END},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(c.count, 0xEE);
        uint32_t count = c.count, status = 99;
        // MemAccess is static and reaches the object through its pointer argument; count goes in
        // as the request and comes back as the number of bytes granted, and status starts at 99 so
        // an unset status would show.
        CKoUnzipMemToMem::MemAccess(MA_READ, data.data(), &count, c.position, 0, 0, &unzip, &status);
        EXPECT_EQ(count, c.granted) << c.position << "+" << c.count;
        EXPECT_EQ(status, c.status) << c.position << "+" << c.count;
        // Only the granted bytes are compared; the rest keep the 0xEE fill.
        for (uint32_t i = 0; i < count; ++i)
            EXPECT_EQ(data[i], c.position + i);
    }
    uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint32_t count = 4, status = 99;
    // Writing 4 bytes at offset 4 fills output[4] through output[7], the end of the 8-byte buffer,
    // and gives MA_MORE.
    CKoUnzipMemToMem::MemAccess(MA_WRITE, bytes, &count, 0, 0, 4, &unzip, &status);
    EXPECT_EQ(status, MA_MORE);
    EXPECT_EQ(output[4], 1);
    count = 5;
    // Five bytes at offset 4 would need 9 bytes, one more than the buffer holds, and fail.
    CKoUnzipMemToMem::MemAccess(MA_WRITE, bytes, &count, 0, 0, 4, &unzip, &status);
    EXPECT_EQ(status, MA_FAILED);
    count = 1;
    // 0xFFFFFFFF plus one byte would wrap a 32-bit sum to 0, yet the write is still refused.
    CKoUnzipMemToMem::MemAccess(MA_WRITE, bytes, &count, 0, 0, 0xFFFFFFFFu, &unzip, &status);
    EXPECT_EQ(status, MA_FAILED);
}

TEST(KoUnzipFiles, PreparesTheListingCommand) {
    TempFolder folder;
    const std::string archive = folder / "contents.zip";
    MakeArchive(archive, {{"folder", "", 0, "", true}, {"folder/inner.txt", "i"}, {"top.txt", "t"}});
    CKoUnzipFiles files;
    // A newly built CKoUnzipFiles already holds its struct size, with quiet on and decrypt and
    // recurse off.
    EXPECT_EQ(files.m_cmd.unzipStructSize, UNZIPCMD_STRUCT_SIZE);
    EXPECT_EQ(files.m_cmd.quietFlag, 1);
    EXPECT_EQ(files.m_cmd.decryptFlag, 0);
    EXPECT_EQ(files.m_cmd.recurseFlag, 0);
    ASSERT_TRUE(files.SetZipFileName(archive.c_str()));
    files.m_cmd.function = UNZIP_COUNTALLZIPMEMBERS;
    ASSERT_EQ(ZkUnzip(&files.m_cmd), 0);
    ASSERT_EQ(files.m_cmd.returnCount, 3);
    std::vector<std::string> names;
    std::vector<bool> folders;
    ZIPENTRYINFO record;
    // The same command struct is reused: after counting, each UNZIP_GETNEXTZIPINFO call fills the
    // record pointed to by zInfo with the next member.
    files.m_cmd.function = UNZIP_GETNEXTZIPINFO;
    files.m_cmd.zInfo = &record;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ZkUnzip(&files.m_cmd), 0);
        names.push_back(record.szFileName);
        folders.push_back((record.attributes & ZK_ATTR_FOLDER) != 0);
    }
    // These names come back as stored, with forward slashes and a trailing slash on the folder,
    // unlike CKoZipDir's backslashed listing.
    EXPECT_EQ(names, (std::vector<std::string>{"folder/", "folder/inner.txt", "top.txt"}));
    EXPECT_EQ(folders, (std::vector<bool>{true, false, false}));
}

TEST(KoUnzipFiles, RefusesAPathLongerThanItsBuffer) {
    CKoUnzipFiles files;
    // The limit falls between 259 characters, which are accepted, and 260, which are refused.
    const std::string longest(259, 'p'), tooLong(260, 'p');
    EXPECT_TRUE(files.SetZipFileName(longest.c_str()));
    EXPECT_FALSE(files.SetZipFileName(tooLong.c_str()));
    files.m_cmd.function = UNZIP_COUNTALLZIPMEMBERS;
    // Counting with the command after the refused name reports ZK_BAD_COMMAND.
    EXPECT_EQ(ZkUnzip(&files.m_cmd), ZK_BAD_COMMAND);
}

} // namespace
