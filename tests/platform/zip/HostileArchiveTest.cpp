// Damaged, truncated and lying archives: every outcome is a result code, never a crash or a hang,
// and a success always yields the original bytes. Run under the sanitizers in the host build.

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

using namespace ziptest;

namespace {

class HostileArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        members_ = {
            {"s.txt", TextBytes(200), 0},
            {"dir/d.txt", TextBytes(600, 2), 9},
            {"e.bin", NoiseBytes(300), 5, password_},
            {"z.txt", ""},
        };
        MakeArchive(archive_, members_);
        original_ = ReadFileBytes(archive_);
    }

    // Runs every reading command over the archive as it is now.
    void ReadEverything(bool toFolder) {
        std::vector<std::string> names;
        ListAll(archive_, names);
        std::vector<ZIPENTRYINFO> entries;
        ListNamed(archive_, "\"*.*\"", true, entries);
        for (const MemberToWrite& member : members_) {
            std::string data;
            if (ExtractToMemory(archive_, member.name, password_.c_str(), data) == ZK_OK) {
                EXPECT_TRUE(data == member.data) << member.name;
            }
            // A buffer sized from the genuine member, whatever the damaged archive states.
            if (ExtractToMemory(archive_, member.name, password_.c_str(), data,
                                static_cast<long long>(member.data.size())) == ZK_OK) {
                EXPECT_TRUE(data == member.data) << member.name;
            }
        }
        if (toFolder) {
            std::filesystem::remove_all(destination_);
            std::filesystem::create_directories(destination_);
            UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_EXTRACT, archive_);
            command.lpszDestination = destination_.c_str();
            command.recurseFlag = 1;
            command.overWriteFlag = 1;
            command.decryptFlag = 1;
            command.lpszDecryptCode = password_.c_str();
            ZkUnzip(&command);
            for (const MemberToWrite& member : members_) {
                const std::string path = destination_ + "/" + member.name;
                if (FileExists(path)) {
                    EXPECT_TRUE(ReadFileBytes(path) == member.data) << member.name;
                }
            }
        }
    }

    TempFolder folder_;
    std::string archive_ = folder_ / "hostile.zip";
    std::string destination_ = folder_ / "out";
    std::string password_ = BinaryPassword();
    std::vector<MemberToWrite> members_;
    std::string original_;
};

TEST_F(HostileArchiveTest, TruncationAtEveryLength) {
    for (size_t length = 0; length < original_.size(); ++length) {
        SCOPED_TRACE(length);
        WriteFileBytes(archive_, original_.substr(0, length));
        ReadEverything(length % 16 == 0);
    }
}

TEST_F(HostileArchiveTest, ChangedBytesAtEveryOffset) {
    for (size_t offset = 0; offset < original_.size(); ++offset) {
        for (unsigned char change : {0x01, 0xFF}) {
            SCOPED_TRACE(testing::Message() << offset << " ^ " << int(change));
            std::string bytes = original_;
            bytes[offset] = static_cast<char>(bytes[offset] ^ change);
            WriteFileBytes(archive_, bytes);
            ReadEverything(offset % 16 == 0 && change == 0xFF);
        }
    }
}

TEST_F(HostileArchiveTest, FilesThatAreNoArchive) {
    const std::string cases[] = {
        "",
        std::string(22, '\0'),
        std::string("PK\5\6", 4) + std::string(18, '\xFF'),
        std::string("PK\5\6", 4) + std::string(18, '\0'),
        NoiseBytes(5000, 7),
        TextBytes(5000, 7),
    };
    for (const std::string& bytes : cases) {
        WriteFileBytes(archive_, bytes);
        std::vector<std::string> names;
        ZipKitResult result = ListAll(archive_, names);
        EXPECT_TRUE(result == ZK_BAD_ARCHIVE || (result == ZK_OK && names.empty())) << bytes.size();
        ReadEverything(true);
    }
}

// A stated size smaller than the data must not let the data past the caller's buffer.
TEST_F(HostileArchiveTest, SizesThatUnderstateTheData) {
    for (int level : {0, 9}) {
        SCOPED_TRACE(level);
        MakeArchive(archive_, {{"big.txt", TextBytes(5000, 3), level}});
        std::string bytes = ReadFileBytes(archive_);
        // Uncompressed size: offset 22 of the local header, 24 of the central one.
        const size_t central = bytes.find(std::string("PK\1\2", 4));
        ASSERT_NE(central, std::string::npos);
        const uint32_t stated = 10;
        std::memcpy(&bytes[22], &stated, 4);
        std::memcpy(&bytes[central + 24], &stated, 4);
        WriteFileBytes(archive_, bytes);
        std::string data;
        EXPECT_EQ(ExtractToMemory(archive_, "big.txt", nullptr, data, 10), ZK_BAD_ARCHIVE);
        EXPECT_EQ(ExtractToMemory(archive_, "big.txt", nullptr, data), ZK_BAD_ARCHIVE);
    }
}

// Callers size their buffers from the listed size: a claim that the archive's bytes cannot give is
// refused before anyone allocates for it. A stored size within deflate's ratio but beyond the
// archive's length, and a method the kit cannot inflate claiming more than deflate could give.
TEST_F(HostileArchiveTest, SizesBeyondWhatTheArchiveHoldsAreRefused) {
    struct Claim {
        uint16_t method;
        uint32_t compressed; // 0: as stored
        uint32_t uncompressed;
    };
    for (const Claim& claim : {Claim{8, 5u << 20, 0xFFFFFFF0u}, Claim{12, 0, 0x40000000u}}) {
        SCOPED_TRACE(claim.method);
        MakeArchive(archive_, {{"big.txt", TextBytes(5000, 3), 9}});
        std::string bytes = ReadFileBytes(archive_);
        const size_t central = bytes.find(std::string("PK\1\2", 4));
        ASSERT_NE(central, std::string::npos);
        std::memcpy(&bytes[8], &claim.method, 2);
        std::memcpy(&bytes[central + 10], &claim.method, 2);
        if (claim.compressed != 0) {
            std::memcpy(&bytes[18], &claim.compressed, 4);
            std::memcpy(&bytes[central + 20], &claim.compressed, 4);
        }
        std::memcpy(&bytes[22], &claim.uncompressed, 4);
        std::memcpy(&bytes[central + 24], &claim.uncompressed, 4);
        WriteFileBytes(archive_, bytes);
        std::vector<ZIPENTRYINFO> entries;
        EXPECT_EQ(ListNamed(archive_, "\"big.txt\"", false, entries), ZK_BAD_ARCHIVE);
        std::string data;
        EXPECT_EQ(ExtractToMemory(archive_, "big.txt", nullptr, data, 5000), ZK_BAD_ARCHIVE);
    }
}

TEST_F(HostileArchiveTest, AnEntryCountBeyondTheDirectoryIsAnError) {
    std::string bytes = original_;
    const size_t end = bytes.rfind(std::string("PK\5\6", 4));
    ASSERT_NE(end, std::string::npos);
    for (size_t field : {8u, 10u})
        bytes[end + field] = bytes[end + field + 1] = '\xFF';
    WriteFileBytes(archive_, bytes);
    std::vector<std::string> names;
    EXPECT_EQ(ListAll(archive_, names), ZK_BAD_ARCHIVE);
}

} // namespace
