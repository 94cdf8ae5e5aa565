// Function 10: inflation of an image that the caller's memory-access callback hands over.

#include "platform/zip/UnzipFunctions.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace zipkit {
namespace {

constexpr uint32_t kHeaderSize = 44;
constexpr uint32_t kChunk = 32 * 1024;

// Reads from the callback move forward from a 64-bit position that is passed as low and high
// 32-bit halves; writes go to an explicit offset instead.
class ImageAccess {
public:
    explicit ImageAccess(const MEMACCESSBLOCK& block) : block_(block) {}

    // Up to `want` bytes at the current position; `got` 0 once the image has ended.
    ZipKitResult Read(uint8_t* data, uint32_t want, uint32_t& got) {
        got = 0;
        if (ended_)
            return ZK_OK;
        // status starts at MA_END, so a callback that never sets it ends the image after this
        // read.
        uint32_t count = want, status = MA_END;
        block_.lpAccess(MA_READ, data, &count, static_cast<uint32_t>(position_),
                        static_cast<uint32_t>(position_ >> 32), 0, block_.lpUserData, &status);
        // A count above what was asked is refused before it moves the position.
        if (count > want)
            return ZK_BAD_COMMAND;
        position_ += count;
        got = count;
        // A read that gives nothing ends the image too, so a callback cannot keep the kit waiting.
        ended_ = status != MA_MORE || count == 0;
        return ZK_OK;
    }

    // Fills `data` with `want` bytes unless the image ends first.
    ZipKitResult ReadFull(uint8_t* data, uint32_t want, uint32_t& got) {
        got = 0;
        while (got < want) {
            uint32_t part;
            if (ZipKitResult result = Read(data + got, want - got, part); result != ZK_OK)
                return result;
            if (part == 0)
                break;
            got += part;
        }
        return ZK_OK;
    }

    ZipKitResult Write(uint8_t* data, uint32_t count, uint64_t offset) {
        // The output offset is passed as a single 32-bit argument, so output past 4 GiB is
        // refused.
        if (offset + count > 0xFFFFFFFFu)
            return ZK_UNSUPPORTED;
        // The callback has to answer MA_MORE to accept the write; the preset MA_FAILED, or any
        // other answer, is reported as ZK_BUFFER_TOO_SMALL.
        uint32_t status = MA_FAILED;
        block_.lpAccess(MA_WRITE, data, &count, 0, 0, static_cast<uint32_t>(offset),
                        block_.lpUserData, &status);
        return status == MA_MORE ? ZK_OK : ZK_BUFFER_TOO_SMALL;
    }

private:
    const MEMACCESSBLOCK& block_;
    uint64_t position_ = 0;
    bool ended_ = false;
};

bool IsZlibHeader(const uint8_t* data) {
    // The low nibble must be the deflate method, the window nibble at most 7, and the
    // preset-dictionary bit clear. The 16-bit value must also divide by 31; for example, 0x78 0x9C
    // gives 30876 = 31 × 996.
    return (data[0] & 0x0F) == Z_DEFLATED && (data[0] >> 4) <= 7 && (data[1] & 0x20) == 0 &&
           ((data[0] << 8) | data[1]) % 31 == 0;
}

struct InflateStream {
    z_stream stream{};
    bool open = false;
    // Ends the zlib stream on every return path once inflateInit2 has succeeded.
    ~InflateStream() {
        if (open)
            inflateEnd(&stream);
    }
};

} // namespace

ZipKitResult InflateImage(const MEMACCESSBLOCK* block) {
    if (!block || block->blockSize != MEMACCESS_BLOCK_SIZE || !block->lpAccess)
        return ZK_BAD_COMMAND;
    ImageAccess image(*block);
    uint8_t header[kHeaderSize];
    uint32_t got;
    if (ZipKitResult result = image.ReadFull(header, kHeaderSize, got); result != ZK_OK)
        return result;
    if (got < kHeaderSize || std::memcmp(header, "PK\1\2", 4) != 0)
        return ZK_BAD_ARCHIVE;
    // The method is read little-endian from the header's bytes 10 and 11.
    if ((header[10] | (header[11] << 8)) != Z_DEFLATED)
        return ZK_UNSUPPORTED;

    std::vector<uint8_t> in(kChunk), out(kChunk);
    // Two bytes tell a zlib stream from raw deflate data.
    if (ZipKitResult result = image.ReadFull(in.data(), 2, got); result != ZK_OK)
        return result;
    InflateStream inflater;
    z_stream& stream = inflater.stream;
    // Fewer than two bytes, or two bytes that are not a zlib header, select raw deflate through
    // the negative window bits.
    if (inflateInit2(&stream, got == 2 && IsZlibHeader(in.data()) ? MAX_WBITS : -MAX_WBITS) != Z_OK)
        return ZK_NO_MEMORY;
    inflater.open = true;
    // The two bytes already read are fed first, so the stream starts at its first byte either way.
    uint32_t pending = got;
    // delivered is the output offset for the next write.
    uint64_t delivered = 0;
    while (true) {
        if (pending == 0) {
            if (ZipKitResult result = image.Read(in.data(), kChunk, pending); result != ZK_OK)
                return result;
            if (pending == 0)
                return ZK_BAD_ARCHIVE; // the image ended inside the stream
        }
        stream.next_in = in.data();
        stream.avail_in = pending;
        pending = 0;
        do {
            stream.next_out = out.data();
            stream.avail_out = kChunk;
            int code = inflate(&stream, Z_NO_FLUSH);
            if (code == Z_MEM_ERROR)
                return ZK_NO_MEMORY;
            if (code == Z_DATA_ERROR)
                return stream.msg && std::strcmp(stream.msg, "incorrect data check") == 0
                           ? ZK_CRC_ERROR
                           : ZK_BAD_ARCHIVE;
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
                return ZK_BAD_ARCHIVE;
            uint32_t made = kChunk - stream.avail_out;
            if (made > 0) {
                if (ZipKitResult result = image.Write(out.data(), made, delivered); result != ZK_OK)
                    return result;
                delivered += made;
            }
            if (code == Z_STREAM_END)
                return ZK_OK;
            // Z_BUF_ERROR means no progress is possible with the input given, so another chunk is
            // read.
            if (code == Z_BUF_ERROR)
                break;
        } while (stream.avail_in > 0 || stream.avail_out == 0);
    }
}

} // namespace zipkit
