#pragma once
// Read access to a zip archive: its directory in archive order and the data of one member,
// checked all the way (password check byte, sizes, CRC-32). Every failure is a result code.

#include "platform/zip/ZipKit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zipkit {

// Where a member's entry lies in the archive's directory.
struct ZipPosition {
    uint64_t directoryOffset = 0;
    uint64_t index = 0;
};

struct ZipMember {
    std::string name;           // exactly as stored
    ZipPosition position;
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;
    uint32_t crc32 = 0;
    uint16_t method = 0;
    uint16_t flags = 0;
    uint32_t dosDateTime = 0;   // date in the high half, time in the low half
    uint32_t externalAttributes = 0;
    uint64_t archiveSize = 0;   // the whole archive file's size, which no member's stored data exceeds

    bool IsEncrypted() const { return (flags & 1) != 0; }
    // The stated sizes are possible: the stored data fits in the archive, a stored member's data is
    // exactly its size (after the encryption header), and no other member expands beyond deflate's
    // 1032 to 1.
    // Callers size their buffers from the stated size, so a record that fails this is refused, not
    // listed: the directory is not encrypted, and anyone can write any size into it.
    bool SizesPossible() const;
    // A name ending in a separator or the folder attribute.
    bool IsFolder() const;
};

// Receives data in order; any result but ZK_OK stops the extraction with that result.
using ZipSink = std::function<ZipKitResult(const uint8_t* data, size_t size)>;

class ZipReader {
public:
    ZipReader() = default;
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    ZipKitResult Open(const std::string& path);

    // Walk the directory: First, then Next until ZK_NO_MORE_ENTRIES. At reads the entry at a
    // position an earlier walk reported.
    ZipKitResult First(ZipMember& member);
    ZipKitResult Next(ZipMember& member);
    ZipKitResult At(const ZipPosition& position, ZipMember& member);

    // The member's data, inflated and checked. `password` is NUL-terminated, or null for none.
    // Encrypted data that fails to inflate or to check is reported as ZK_BAD_PASSWORD.
    ZipKitResult Extract(const ZipMember& member, const char* password, const ZipSink& sink);
    // The member's stored bytes as they are (encryption header and compressed data).
    ZipKitResult ReadRaw(const ZipMember& member, const ZipSink& sink);

private:
    ZipKitResult ReadCurrent(ZipMember& member);
    ZipKitResult OpenMember(const ZipMember& member);
    ZipKitResult Inflate(const ZipMember& member, const char* password, const ZipSink& sink);

    void* file_ = nullptr; // the minizip handle
    uint64_t size_ = 0;    // the archive file's size
    bool empty_ = false;   // a valid archive without members, which minizip refuses to open
};

} // namespace zipkit
