/*
 * Reads PKZIP archives through minizip for listing and extraction. ZipReader opens an archive,
 * also taking a file that is only an empty end record, and walks the directory with First and Next
 * or jumps with At, each call filling a ZipMember. Extract and ReadRaw reopen a listed member,
 * check that its entry is unchanged and its sizes plausible, and read its stored bytes raw.
 * Inflate decrypts and inflates them itself, checks length and CRC, and hands the output to a sink
 * in chunks.
 */
#include "platform/zip/ZipReader.h"

#include "platform/zip/LocalFiles.h"
#include "platform/zip/ZipCipher.h"
#include "platform/zip/ZipNames.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

namespace zipkit {
namespace {

constexpr size_t kChunk = 64 * 1024;
// OpenMember refuses sizes above this, 4 GiB and beyond, as unsupported.
constexpr uint64_t kLargestMember = 0xFFFFFFFFu;
constexpr uint64_t kLargestRatio = 1032; // deflate's most compact form

unzFile Handle(void* file) {
    return static_cast<unzFile>(file);
}

// The end of the list becomes ZK_NO_MORE_ENTRIES, and every other minizip code is treated as a
// damaged archive.
ZipKitResult FromMinizip(int code) {
    return code == UNZ_END_OF_LIST_OF_FILE ? ZK_NO_MORE_ENTRIES : ZK_BAD_ARCHIVE;
}

// Ends the open member on every way out.
struct MemberCloser {
    unzFile file;
    ~MemberCloser() { unzCloseCurrentFile(file); }
};

// inflateEnd runs only when open was set after a successful inflateInit2, so a stored member never
// ends an unopened stream.
struct InflateStream {
    z_stream stream{};
    bool open = false;
    ~InflateStream() {
        if (open)
            inflateEnd(&stream);
    }
};

// Reads up to `want` stored bytes of the open member; fewer only at its end.
ZipKitResult ReadStored(unzFile file, uint8_t* data, size_t want, size_t& got) {
    // unzReadCurrentFile may return fewer bytes than asked, so reads repeat until want is met or a
    // read returns 0 at the member's end.
    got = 0;
    while (got < want) {
        int n = unzReadCurrentFile(file, data + got, static_cast<unsigned>(want - got));
        if (n < 0)
            return ZK_BAD_ARCHIVE;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return ZK_OK;
}

// An archive of no members is only its end record (22 bytes and a comment) at offset 0.
bool IsEmptyArchive(const std::string& path) {
    // Up to 22 + 65535 + 1 bytes are read: the largest end record with its comment, plus one byte
    // so that anything after the comment makes size differ. With a 10-byte comment the file must
    // be exactly 32 bytes.
    constexpr size_t kEndRecord = 22;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    bytes.resize(kEndRecord + 0xFFFF + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const size_t size = static_cast<size_t>(in.gcount());
    if (size < kEndRecord || bytes[0] != 'P' || bytes[1] != 'K' || bytes[2] != 5 || bytes[3] != 6)
        return false;
    // Disk numbers and both entry counts zero, then directory size and offset zero.
    if (std::any_of(bytes.begin() + 4, bytes.begin() + 20, [](uint8_t b) { return b != 0; }))
        return false;
    const size_t commentSize = bytes[20] | (bytes[21] << 8);
    return size == kEndRecord + commentSize;
}

} // namespace

// An encrypted member's stored size includes the 12-byte header, so a stored encrypted member of
// 112 bytes must list 100. A deflated member with 1000 data bytes may list at most 1,033,031
// bytes, since 1,033,032 / 1032 is 1001.
bool ZipMember::SizesPossible() const {
    const uint64_t header = IsEncrypted() ? kCipherHeaderSize : 0;
    if (compressedSize < header || compressedSize > archiveSize)
        return false;
    const uint64_t data = compressedSize - header;
    if (method == 0)
        return uncompressedSize == data;
    // Methods the kit cannot inflate get deflate's bound too: callers size their buffers from the
    // listed size before an extraction can tell them it fails.
    return uncompressedSize / kLargestRatio <= data;
}

bool ZipMember::IsFolder() const {
    return NamesFolder(name) || (externalAttributes & ZK_ATTR_FOLDER) != 0;
}

ZipReader::~ZipReader() {
    if (file_)
        unzClose(Handle(file_));
}

// Reopening closes the previous archive first, and the file size is kept for SizesPossible.
// IsEmptyArchive is tried only when minizip refuses the file, so an archive of no members still
// opens with empty_ set.
ZipKitResult ZipReader::Open(const std::string& path) {
    if (file_) {
        unzClose(Handle(file_));
        file_ = nullptr;
    }
    if (files::KindOf(path) != files::Kind::File || !files::FileSize(path, size_))
        return ZK_ARCHIVE_NOT_FOUND;
    empty_ = false;
    file_ = unzOpen64(path.c_str());
    if (!file_ && IsEmptyArchive(path))
        empty_ = true;
    return file_ || empty_ ? ZK_OK : ZK_BAD_ARCHIVE;
}

ZipKitResult ZipReader::ReadCurrent(ZipMember& member) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(Handle(file_), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return ZK_BAD_ARCHIVE;
    // The first call only learns the name's length, and the second fills a buffer one byte larger.
    // The name is then taken by its length, not up to a NUL.
    std::vector<char> name(info.size_filename + 1);
    unz64_file_pos position;
    if (unzGetCurrentFileInfo64(Handle(file_), &info, name.data(), name.size(), nullptr, 0,
                                nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(Handle(file_), &position) != UNZ_OK)
        return ZK_BAD_ARCHIVE;
    member.name.assign(name.data(), info.size_filename);
    // The directory offset and index let At return to this entry later, and Next uses the index to
    // stop after the last one.
    member.position = {position.pos_in_zip_directory, position.num_of_file};
    member.uncompressedSize = info.uncompressed_size;
    member.compressedSize = info.compressed_size;
    member.crc32 = static_cast<uint32_t>(info.crc);
    member.method = static_cast<uint16_t>(info.compression_method);
    member.flags = static_cast<uint16_t>(info.flag);
    member.dosDateTime = static_cast<uint32_t>(info.dosDate);
    member.externalAttributes = static_cast<uint32_t>(info.external_fa);
    member.archiveSize = size_;
    return ZK_OK;
}

ZipKitResult ZipReader::First(ZipMember& member) {
    // For an archive of no members, the end is reported without touching minizip.
    if (empty_)
        return ZK_NO_MORE_ENTRIES;
    unz_global_info64 global;
    if (!file_ || unzGetGlobalInfo64(Handle(file_), &global) != UNZ_OK)
        return ZK_BAD_ARCHIVE;
    if (global.number_entry == 0)
        return ZK_NO_MORE_ENTRIES;
    int code = unzGoToFirstFile(Handle(file_));
    return code == UNZ_OK ? ReadCurrent(member) : FromMinizip(code);
}

// member must be the one the previous First or Next filled, because its index decides whether an
// entry follows. With 3 entries, index 2 gives 2 + 1 >= 3 and ends the list.
ZipKitResult ZipReader::Next(ZipMember& member) {
    if (empty_)
        return ZK_NO_MORE_ENTRIES;
    unz_global_info64 global;
    if (!file_ || unzGetGlobalInfo64(Handle(file_), &global) != UNZ_OK)
        return ZK_BAD_ARCHIVE;
    // Stop at the stated count ourselves: minizip reads on past 65535 entries until it fails.
    if (member.position.index + 1 >= global.number_entry)
        return ZK_NO_MORE_ENTRIES;
    int code = unzGoToNextFile(Handle(file_));
    return code == UNZ_OK ? ReadCurrent(member) : FromMinizip(code);
}

ZipKitResult ZipReader::At(const ZipPosition& position, ZipMember& member) {
    unz_global_info64 global;
    if (!file_ || unzGetGlobalInfo64(Handle(file_), &global) != UNZ_OK)
        return ZK_BAD_ARCHIVE;
    if (position.index >= global.number_entry)
        return ZK_NO_MORE_ENTRIES;
    unz64_file_pos target{position.directoryOffset, position.index};
    if (unzGoToFilePos64(Handle(file_), &target) != UNZ_OK)
        return ZK_BAD_ARCHIVE;
    return ReadCurrent(member);
}

// Seeks back to the member's stored position, so a listed member can be opened after other reads
// have moved on.
ZipKitResult ZipReader::OpenMember(const ZipMember& member) {
    ZipMember current;
    if (ZipKitResult result = At(member.position, current); result != ZK_OK)
        return result == ZK_NO_MORE_ENTRIES ? ZK_BAD_ARCHIVE : result;
    // The entry there must still be the one the caller listed.
    if (current.name != member.name || current.compressedSize != member.compressedSize ||
        current.uncompressedSize != member.uncompressedSize || current.crc32 != member.crc32 ||
        current.method != member.method || current.flags != member.flags)
        return ZK_BAD_ARCHIVE;
    if (member.uncompressedSize > kLargestMember || member.compressedSize > kLargestMember ||
        (member.method != 0 && member.method != Z_DEFLATED))
        return ZK_UNSUPPORTED;
    if (!member.SizesPossible())
        return ZK_BAD_ARCHIVE;
    int method = 0, level = 0;
    // The final 1 opens the member raw: minizip hands over the stored bytes, encryption header
    // included, and Inflate does the decrypting and inflating.
    return unzOpenCurrentFile2(Handle(file_), &method, &level, 1) == UNZ_OK ? ZK_OK
                                                                              : ZK_BAD_ARCHIVE;
}

// Copies the member's stored bytes, with any encryption header, to the sink unchanged. A read that
// yields nothing before compressedSize bytes have arrived counts as a damaged archive.
ZipKitResult ZipReader::ReadRaw(const ZipMember& member, const ZipSink& sink) {
    if (ZipKitResult result = OpenMember(member); result != ZK_OK)
        return result;
    MemberCloser closer{Handle(file_)};
    std::vector<uint8_t> buffer(kChunk);
    for (uint64_t left = member.compressedSize; left > 0;) {
        size_t got;
        ZipKitResult result = ReadStored(Handle(file_), buffer.data(),
                                         static_cast<size_t>(std::min<uint64_t>(kChunk, left)), got);
        if (result == ZK_OK && got == 0)
            result = ZK_BAD_ARCHIVE;
        if (result == ZK_OK)
            result = sink(buffer.data(), got);
        if (result != ZK_OK)
            return result;
        left -= got;
    }
    return ZK_OK;
}

ZipKitResult ZipReader::Extract(const ZipMember& member, const char* password,
                                const ZipSink& sink) {
    // An encrypted member without a password fails before the archive is touched.
    if (member.IsEncrypted() && !password)
        return ZK_BAD_PASSWORD;
    if (ZipKitResult result = OpenMember(member); result != ZK_OK)
        return result;
    MemberCloser closer{Handle(file_)};
    return Inflate(member, password, sink);
}

ZipKitResult ZipReader::Inflate(const ZipMember& member, const char* password,
                                const ZipSink& sink) {
    unzFile file = Handle(file_);
    uint64_t storedLeft = member.compressedSize;
    std::optional<ZipCipher> cipher;
    if (member.IsEncrypted()) {
        uint8_t header[kCipherHeaderSize];
        size_t got;
        if (storedLeft < kCipherHeaderSize ||
            ReadStored(file, header, kCipherHeaderSize, got) != ZK_OK || got < kCipherHeaderSize)
            return ZK_BAD_ARCHIVE;
        storedLeft -= kCipherHeaderSize;
        cipher.emplace(password);
        // A mismatch of the decrypted header's last byte is reported as a wrong password before
        // any data is read.
        cipher->Decrypt(header, kCipherHeaderSize);
        // With sizes after the data (flag bit 3) the check byte is the time's high byte.
        uint8_t check = (member.flags & 8) ? static_cast<uint8_t>(member.dosDateTime >> 8)
                                           : static_cast<uint8_t>(member.crc32 >> 24);
        if (header[kCipherHeaderSize - 1] != check)
            return ZK_BAD_PASSWORD;
    }
    // Damaged encrypted data can hardly be told from a wrong password that passed the check byte.
    auto dataError = [&](ZipKitResult result) { return cipher ? ZK_BAD_PASSWORD : result; };

    const bool deflated = member.method == Z_DEFLATED;
    InflateStream inflater;
    if (deflated) {
        // -MAX_WBITS selects raw deflate data, without a zlib header or check value.
        if (inflateInit2(&inflater.stream, -MAX_WBITS) != Z_OK)
            return ZK_NO_MEMORY;
        inflater.open = true;
    }
    uint64_t produced = 0;
    uLong crc = crc32(0, nullptr, 0);
    // Output beyond the listed size is refused before it reaches the sink: with 100 bytes listed
    // and 90 produced, a further chunk of 20 fails since 20 > 10. produced never passes the listed
    // size, so the subtraction cannot wrap.
    auto deliver = [&](const uint8_t* data, size_t size) {
        if (size > member.uncompressedSize - produced)
            return dataError(ZK_BAD_ARCHIVE);
        crc = crc32(crc, data, static_cast<uInt>(size));
        produced += size;
        return sink(data, size);
    };

    std::vector<uint8_t> in(kChunk), out(kChunk);
    // A stored member has no stream end to wait for, so streamEnd starts true. A deflated one
    // stops reading as soon as its stream ends, leaving any remaining stored bytes unread.
    bool streamEnd = !deflated;
    while (storedLeft > 0 && !(deflated && streamEnd)) {
        size_t got;
        ZipKitResult result =
            ReadStored(file, in.data(), static_cast<size_t>(std::min<uint64_t>(kChunk, storedLeft)), got);
        if (result == ZK_OK && got == 0)
            result = ZK_BAD_ARCHIVE;
        if (result != ZK_OK)
            return result;
        storedLeft -= got;
        if (cipher)
            cipher->Decrypt(in.data(), got);
        if (!deflated) {
            if ((result = deliver(in.data(), got)) != ZK_OK)
                return result;
            continue;
        }
        z_stream& stream = inflater.stream;
        stream.next_in = in.data();
        stream.avail_in = static_cast<uInt>(got);
        while (!streamEnd) {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            int code = inflate(&stream, Z_NO_FLUSH);
            if (code == Z_MEM_ERROR)
                return ZK_NO_MEMORY;
            // Z_BUF_ERROR only means no progress was possible. It is not a failure here, and the
            // break below then fetches more input.
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
                return dataError(ZK_BAD_ARCHIVE);
            streamEnd = code == Z_STREAM_END;
            size_t made = out.size() - stream.avail_out;
            if (made > 0 && (result = deliver(out.data(), made)) != ZK_OK)
                return result;
            // More output can follow only when the output was full; else more input is needed.
            if (stream.avail_out != 0 && (stream.avail_in == 0 || code == Z_BUF_ERROR))
                break;
        }
    }
    // A deflated stream that never ended, or output shorter than listed, counts as damage, or as a
    // wrong password for an encrypted member.
    if (!streamEnd || produced != member.uncompressedSize)
        return dataError(ZK_BAD_ARCHIVE);
    if (static_cast<uint32_t>(crc) != member.crc32)
        return cipher ? ZK_BAD_PASSWORD : ZK_CRC_ERROR;
    return ZK_OK;
}

} // namespace zipkit
