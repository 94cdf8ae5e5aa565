// Function 10: inflation of an image read through the memory-access callback.

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

using namespace ziptest;

namespace {

// The callback side: an image, an output buffer and how much each read may give.
struct Access {
    std::string image;
    std::vector<uint8_t> output;
    // Caps the byte count of each read. The default leaves the kit's own request size in force,
    // while 1 feeds the image one byte per call.
    uint32_t readLimit = 0xFFFFFFFFu;
    bool stall = false; // answer "more" with nothing, forever

    // Serves MA_READ from image at offset low and copies MA_WRITE into output at offset. Any other
    // operation leaves count and status as they were.
    static void Callback(uint32_t operation, uint8_t* data, uint32_t* count, uint32_t low,
                         uint32_t high, uint32_t offset, void* userData, uint32_t* status) {
        Access* self = static_cast<Access*>(userData);
        if (operation == MA_READ) {
            // Every image here is far below 4 GiB, so the upper half of a read offset must be
            // zero.
            EXPECT_EQ(high, 0u);
            if (self->stall) {
                *count = 0;
                *status = MA_MORE;
                return;
            }
            // A read at or past the end gets zero bytes. For example, with a 100-byte image, low
            // 90 and a request for 64, left is 10 and count becomes 10, and the read ends with
            // MA_END because 90 + 10 reaches the size.
            uint32_t left = low < self->image.size() ? uint32_t(self->image.size() - low) : 0;
            *count = std::min({*count, left, self->readLimit});
            std::memcpy(data, self->image.data() + low, *count);
            *status = low + *count < self->image.size() ? MA_MORE : MA_END;
        } else if (operation == MA_WRITE) {
            // The sum is widened to 64 bits so offset plus count cannot wrap. A write beyond
            // output reports MA_FAILED instead of overrunning, which is how the too-small output
            // cases arise.
            if (offset + uint64_t(*count) > self->output.size()) {
                *status = MA_FAILED;
                return;
            }
            std::memcpy(self->output.data() + offset, data, *count);
            *status = MA_MORE;
        }
    }

    // Runs function 10 with no archive name, so every read and write goes through Callback with
    // this as its user data.
    ZipKitResult Run() {
        MEMACCESSBLOCK block = {MEMACCESS_BLOCK_SIZE, &Callback, this};
        UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_MEMTOMEM, "");
        command.lpszZIPFile = nullptr;
        command.lpMemAccess = &block;
        return static_cast<ZipKitResult>(ZkUnzip(&command));
    }
};

// Builds a 44-byte header with the signature at bytes 0 to 3 and the value 10 at byte 4. The
// method is stored little-endian at bytes 10 and 11, with 8 meaning deflate and 0 meaning stored,
// and every other byte is zero.
std::string Header(uint16_t method = 8) {
    std::string header(44, '\0');
    std::memcpy(&header[0], "PK\1\2", 4);
    header[4] = 10;
    header[10] = static_cast<char>(method & 0xFF);
    header[11] = static_cast<char>(method >> 8);
    return header;
}

// Compresses at level 9. A positive windowBits gives a zlib-wrapped stream with its Adler-32
// trailer, and a negative one gives raw deflate with no wrapper.
std::string Deflated(const std::string& data, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound sizes the buffer so that one Z_FINISH call finishes the stream, and the buffer
    // is then trimmed to total_out.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

const std::string kData = TextBytes(100000, 9);

TEST(MemoryImage, InflatesZlibAndRawStreams) {
    struct Case {
        const char* what;
        std::string image;
        uint32_t readLimit;
    } cases[] = {
        {"zlib", Header() + Deflated(kData, MAX_WBITS), 0xFFFFFFFFu},
        {"raw", Header() + Deflated(kData, -MAX_WBITS), 0xFFFFFFFFu},
        {"trailing byte", Header() + Deflated(kData, MAX_WBITS) + '\0', 0xFFFFFFFFu},
        {"one byte per read", Header() + Deflated(kData, MAX_WBITS), 1},
    };
    for (const Case& c : cases) {
        // The output is exactly kData's size, so a correct inflate fills it completely.
        Access access{c.image, std::vector<uint8_t>(kData.size()), c.readLimit};
        EXPECT_EQ(access.Run(), ZK_OK) << c.what;
        EXPECT_TRUE(std::equal(kData.begin(), kData.end(), access.output.begin())) << c.what;
    }
}

TEST(MemoryImage, FailuresAreResults) {
    std::string stream = Deflated(kData, MAX_WBITS);
    std::string badCheck = stream;
    // Flipping the low bit of the final byte alters only the zlib trailer's check value. The
    // deflate data still decodes, and only the check fails.
    badCheck.back() = static_cast<char>(badCheck.back() ^ 1);
    struct Case {
        const char* what;
        std::string image;
        size_t outputSize;
        ZipKitResult result;
    } cases[] = {
        {"output too small", Header() + stream, kData.size() - 1, ZK_BUFFER_TOO_SMALL},
        {"no output", Header() + stream, 0, ZK_BUFFER_TOO_SMALL},
        {"truncated stream", Header() + stream.substr(0, stream.size() / 2), kData.size(),
         ZK_BAD_ARCHIVE},
        {"header only", Header(), kData.size(), ZK_BAD_ARCHIVE},
        {"short header", Header().substr(0, 30), kData.size(), ZK_BAD_ARCHIVE},
        {"empty", "", kData.size(), ZK_BAD_ARCHIVE},
        {"wrong signature", "PK\3\4" + Header().substr(4) + stream, kData.size(), ZK_BAD_ARCHIVE},
        {"stored", Header(0) + kData, kData.size(), ZK_UNSUPPORTED},
        {"damaged check value", Header() + badCheck, kData.size(), ZK_CRC_ERROR},
        {"noise", Header() + NoiseBytes(5000), kData.size(), ZK_BAD_ARCHIVE},
    };
    for (const Case& c : cases) {
        // No read limit is set here, so only the output size and the image decide each result.
        Access access{c.image, std::vector<uint8_t>(c.outputSize)};
        EXPECT_EQ(access.Run(), c.result) << c.what;
    }
}

TEST(MemoryImage, ACallbackThatGivesNothingCannotStallTheKit) {
    Access access{Header() + Deflated(kData, MAX_WBITS), std::vector<uint8_t>(kData.size())};
    // Every read then returns zero bytes with MA_MORE, and the kit is expected to give up with
    // ZK_BAD_ARCHIVE instead of asking forever.
    access.stall = true;
    EXPECT_EQ(access.Run(), ZK_BAD_ARCHIVE);
}

TEST(MemoryImage, RefusesBadAccessBlocks) {
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_MEMTOMEM, "");
    command.lpszZIPFile = nullptr;
    // Function 10 with neither an archive name nor an access block is refused.
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
    Access access;
    // A block whose size field is one short is refused, and so is a full-size block without a
    // callback.
    MEMACCESSBLOCK block = {MEMACCESS_BLOCK_SIZE - 1, &Access::Callback, &access};
    command.lpMemAccess = &block;
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
    block = {MEMACCESS_BLOCK_SIZE, nullptr, &access};
    EXPECT_EQ(ZkUnzip(&command), ZK_BAD_COMMAND);
}

} // namespace
