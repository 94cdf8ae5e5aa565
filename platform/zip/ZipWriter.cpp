/*
 * Builds a zip archive in a side file through minizip and, on Finish, renames that file over the
 * target path. Create opens the side file; Update does the same after opening the existing
 * archive, then copies each kept member's stored bytes through ZipReader. Each added member passes
 * CheckName against names_, the names already written. Begin then opens a raw minizip entry, this
 * code writes the deflated and encrypted bytes itself, and the entry is closed with the size and
 * CRC computed here. Errors that can leave the side file half-written are kept in failure_ by
 * Fail, so later adds return them and Finish discards the side file.
 */
#include "platform/zip/ZipWriter.h"

#include "platform/zip/LocalFiles.h"
#include "platform/zip/ZipCipher.h"
#include "platform/zip/ZipNames.h"
#include "platform/zip/ZipReader.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

namespace zipkit {
namespace {

constexpr size_t kChunk = 64 * 1024;
// Members stay below 4 GiB; deflate may add a little, so keep a margin.
constexpr uint64_t kLargestInput = 0xFFFF0000u;
constexpr uint32_t kAttrArchive = 0x20;
constexpr uLong kMadeByDos20 = 20;

zipFile Handle(void* zip) {
    return static_cast<zipFile>(zip);
}

// One generator per thread, seeded once from std::random_device; each call keeps the low 8 bits of
// its next output.
uint8_t RandomByte() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return static_cast<uint8_t>(engine() & 0xFF);
}

uint32_t Now() {
    return files::DosDateTimeFromTime(std::time(nullptr));
}

// Ends the deflate stream on every return from AddStream, early failures included, but only once
// deflateInit2 has succeeded.
struct DeflateStream {
    z_stream stream{};
    bool open = false;
    ~DeflateStream() {
        if (open)
            deflateEnd(&stream);
    }
};

struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file)
            std::fclose(file);
    }
};

// Feeds crc32 at most kChunk bytes per call, so each length fits its uInt parameter; zero bytes
// give crc32's initial value, 0.
uint32_t Crc(const uint8_t* data, size_t size) {
    uLong crc = crc32(0, nullptr, 0);
    for (size_t done = 0; done < size;) {
        uInt part = static_cast<uInt>(std::min<size_t>(size - done, kChunk));
        crc = crc32(crc, data + done, part);
        done += part;
    }
    return static_cast<uint32_t>(crc);
}

} // namespace

struct ZipWriter::Entry {
    std::string name; // as stored
    int method;
    int level;        // only marks the deflate level in the flags
    uint16_t flags;
    uint32_t dosDateTime;
    uint32_t externalAttributes;
};

ZipWriter::~ZipWriter() {
    Abandon();
}

void ZipWriter::Abandon() {
    if (!zip_)
        return;
    zipClose(Handle(zip_), nullptr);
    zip_ = nullptr;
    files::RemoveFile(sidePath_);
}

ZipKitResult ZipWriter::Fail(ZipKitResult result) {
    failure_ = result;
    return result;
}

// Creating is refused while an archive is open; resetting names_ and failure_ lets a writer be
// used again after Finish clears zip_.
ZipKitResult ZipWriter::Create(const std::string& path) {
    if (zip_ || path.empty())
        return ZK_BAD_COMMAND;
    path_ = path;
    names_.clear();
    failure_ = ZK_OK;
    // A new file of its own beside the archive, so that no file of another is reused or removed.
    sidePath_ = files::CreateFileBeside(path);
    if (sidePath_.empty())
        return ZK_WRITE_ERROR;
    // If minizip cannot open the new side file, it is removed, so nothing is left beside the
    // target.
    zip_ = zipOpen64(sidePath_.c_str(), APPEND_STATUS_CREATE);
    if (!zip_)
        files::RemoveFile(sidePath_);
    return zip_ ? ZK_OK : ZK_WRITE_ERROR;
}

ZipKitResult ZipWriter::Update(const std::string& path, const std::vector<std::string>& replaced) {
    files::Kind kind = files::KindOf(path);
    if (kind == files::Kind::Missing)
        return Create(path);
    if (kind != files::Kind::File)
        return ZK_WRITE_ERROR;
    // The existing archive is opened before Create, so an unreadable archive fails before any side
    // file exists; the reader stays open while members are copied.
    ZipReader reader;
    if (ZipKitResult result = reader.Open(path); result != ZK_OK)
        return result;
    if (ZipKitResult result = Create(path); result != ZK_OK)
        return result;
    ZipMember member;
    ZipKitResult result = reader.First(member);
    // Copies each member not matched by SameMemberName against an entry of replaced; those names
    // stay out of names_, so the caller can add them again.
    for (; result == ZK_OK; result = reader.Next(member)) {
        bool isReplaced = std::any_of(replaced.begin(), replaced.end(), [&](const std::string& name) {
            return SameMemberName(name, member.name);
        });
        if (isReplaced)
            continue;
        // Begin hands minizip the name as a C string, which would end at the first NUL and store a
        // name other than the one recorded in names_.
        if (member.name.find('\0') != std::string::npos)
            return Fail(ZK_BAD_NAME);
        // The copy keeps the stored bytes; flag bit 3 only matters for an encrypted member's
        // check byte, as no data descriptor is written.
        uint16_t flags = member.IsEncrypted() ? member.flags : (member.flags & ~uint16_t{8});
        Entry entry{member.name, member.method, 0, flags, member.dosDateTime,
                    member.externalAttributes};
        if ((result = Begin(entry)) != ZK_OK)
            return result;
        result = reader.ReadRaw(member, [this](const uint8_t* data, size_t size) {
            return zipWriteInFileInZip(Handle(zip_), data, static_cast<unsigned>(size)) == ZIP_OK
                       ? ZK_OK
                       : ZK_WRITE_ERROR;
        });
        if (result != ZK_OK)
            return Fail(result);
        // Nothing is inflated here, so the entry is closed with the uncompressed size and CRC the
        // source directory stated.
        if (zipCloseFileInZipRaw64(Handle(zip_), member.uncompressedSize, member.crc32) != ZIP_OK)
            return Fail(ZK_WRITE_ERROR);
        names_.push_back(member.name);
    }
    return result == ZK_NO_MORE_ENTRIES ? ZK_OK : Fail(result);
}

// Joins the parts from SafeRelativeParts with '/', so {"docs", "img"} becomes "docs/img", or
// "docs/img/" for a folder. The length limit applies to this stored form, trailing slash included,
// and duplicates are checked by SameMemberName against every name already written.
ZipKitResult ZipWriter::CheckName(std::string_view name, bool folder, std::string& stored) const {
    std::optional<std::vector<std::string>> parts = SafeRelativeParts(name);
    if (!parts)
        return ZK_BAD_NAME;
    stored.clear();
    for (const std::string& part : *parts)
        stored += (stored.empty() ? "" : "/") + part;
    if (folder)
        stored += '/';
    if (stored.size() > ZK_MAX_NAME)
        return ZK_BAD_NAME;
    for (const std::string& added : names_)
        if (SameMemberName(added, stored))
            return ZK_BAD_NAME;
    return ZK_OK;
}

ZipKitResult ZipWriter::Begin(const Entry& entry) {
    zip_fileinfo info{};
    info.dosDate = entry.dosDateTime;
    info.external_fa = entry.externalAttributes;
    // The argument 1 opens the entry in raw mode, so minizip writes the bytes it is given without
    // compressing or encrypting them. No password is passed, so encryption shows only through
    // entry.flags and the bytes AddStream writes. The final 0 asks for no zip64 fields.
    int code = zipOpenNewFileInZip4_64(Handle(zip_), entry.name.c_str(), &info, nullptr, 0, nullptr,
                                       0, nullptr, entry.method, entry.level, 1, -MAX_WBITS,
                                       8, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByDos20,
                                       entry.flags, 0);
    return code == ZIP_OK ? ZK_OK : Fail(ZK_WRITE_ERROR);
}

ZipKitResult ZipWriter::AddStream(std::string_view name, const Source& source,
                                  const uint32_t* knownCrc, const ZipAddOptions& options,
                                  const ZipProgress& progress) {
    // After a recorded failure nothing more is written; the same result returns until Finish
    // discards the archive.
    if (failure_ != ZK_OK)
        return failure_;
    if (!zip_)
        return ZK_BAD_COMMAND;
    std::string stored;
    if (ZipKitResult result = CheckName(name, false, stored); result != ZK_OK)
        return result;
    const char* password = options.password;
    if (password) {
        size_t length = strnlen(password, ZK_MAX_PASSWORD + 1);
        // The check byte is the CRC's high byte, so an encrypted member needs its CRC first.
        if (length == 0 || length > ZK_MAX_PASSWORD || !knownCrc)
            return ZK_BAD_PASSWORD;
    }
    int level = std::clamp(options.level, 0, 9);
    Entry entry{stored,
                level == 0 ? 0 : Z_DEFLATED,
                level,
                static_cast<uint16_t>(password ? 1 : 0),
                options.dosDateTime ? options.dosDateTime : Now(),
                kAttrArchive};
    if (ZipKitResult result = Begin(entry); result != ZK_OK)
        return result;

    std::optional<ZipCipher> cipher;
    // Encrypts the caller's buffer in place before writing it; the header and all data pass
    // through here.
    auto write = [&](uint8_t* data, size_t size) {
        if (cipher)
            cipher->Encrypt(data, size);
        return zipWriteInFileInZip(Handle(zip_), data, static_cast<unsigned>(size)) == ZIP_OK;
    };
    if (password) {
        uint8_t header[kCipherHeaderSize];
        for (size_t i = 0; i + 1 < kCipherHeaderSize; ++i)
            header[i] = RandomByte();
        // The header ends with the CRC's high byte: a CRC of 0x1A2B3C4D gives 0x1A. The cipher is
        // created after the header is filled and before it is written, so the header is the first
        // data encrypted.
        header[kCipherHeaderSize - 1] = static_cast<uint8_t>(*knownCrc >> 24);
        cipher.emplace(password);
        if (!write(header, kCipherHeaderSize))
            return Fail(ZK_WRITE_ERROR);
    }

    DeflateStream deflater;
    if (entry.method == Z_DEFLATED) {
        if (deflateInit2(&deflater.stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return Fail(ZK_NO_MEMORY);
        deflater.open = true;
    }
    std::vector<uint8_t> in(kChunk), out(kChunk);
    uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    // Reads until the source reports 0 bytes; that last pass carries no input and only finishes
    // the deflate stream.
    for (bool last = false; !last;) {
        size_t got = 0;
        if (ZipKitResult result = source(in.data(), in.size(), got); result != ZK_OK)
            return Fail(result);
        last = got == 0;
        total += got;
        // The total is checked after each read, so a 0xFFFF0001-byte source fails on the read that
        // crosses the limit, after earlier chunks were written.
        if (total > kLargestInput)
            return Fail(ZK_UNSUPPORTED);
        // The CRC is taken before write encrypts `in` in place on the stored path, so it covers
        // the plain data.
        crc = crc32(crc, in.data(), static_cast<uInt>(got));
        if (!last && progress && !progress(total))
            return Fail(ZK_CANCELLED);
        if (!deflater.open) {
            if (got > 0 && !write(in.data(), got))
                return Fail(ZK_WRITE_ERROR);
            continue;
        }
        z_stream& stream = deflater.stream;
        stream.next_in = in.data();
        stream.avail_in = static_cast<uInt>(got);
        int code;
        // deflate runs again while it fills the whole output buffer, since more output may be
        // pending, and on the last pass until it reports Z_STREAM_END.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            code = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (code == Z_STREAM_ERROR)
                return Fail(ZK_NO_MEMORY);
            size_t made = out.size() - stream.avail_out;
            if (made > 0 && !write(out.data(), made))
                return Fail(ZK_WRITE_ERROR);
        } while (stream.avail_out == 0 || (last && code != Z_STREAM_END));
    }
    // The header's check byte came from knownCrc, so data with a different CRC cannot be kept.
    if (knownCrc && *knownCrc != static_cast<uint32_t>(crc))
        return Fail(ZK_READ_ERROR); // the file changed between the two reads
    if (zipCloseFileInZipRaw64(Handle(zip_), total, crc) != ZIP_OK)
        return Fail(ZK_WRITE_ERROR);
    names_.push_back(std::move(stored));
    return ZK_OK;
}

ZipKitResult ZipWriter::AddMemory(std::string_view name, const void* data, size_t size,
                                  const ZipAddOptions& options) {
    if (size > 0 && !data)
        return ZK_BAD_COMMAND;
    if (size > kLargestInput)
        return ZK_UNSUPPORTED;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t offset = 0;
    // Hands out the block in pieces of up to capacity bytes; once offset reaches size it yields 0,
    // which ends AddStream's loop.
    Source source = [&](uint8_t* buffer, size_t capacity, size_t& got) {
        got = std::min(capacity, size - offset);
        if (got > 0)
            std::memcpy(buffer, bytes + offset, got);
        offset += got;
        return ZK_OK;
    };
    // The CRC is known beforehand, so a memory member can always take a password.
    uint32_t crc = Crc(bytes, size);
    return AddStream(name, source, &crc, options, nullptr);
}

ZipKitResult ZipWriter::AddFile(const std::string& path, std::string_view name,
                                const ZipAddOptions& options, const ZipProgress& progress) {
    if (files::KindOf(path) != files::Kind::File)
        return ZK_FILE_NOT_FOUND;
    FileCloser input{std::fopen(path.c_str(), "rb")};
    if (!input.file)
        return ZK_READ_ERROR;
    Source source = [&](uint8_t* buffer, size_t capacity, size_t& got) {
        got = std::fread(buffer, 1, capacity, input.file);
        return std::ferror(input.file) ? ZK_READ_ERROR : ZK_OK;
    };
    ZipAddOptions fileOptions = options;
    std::time_t modified;
    if (!fileOptions.dosDateTime && files::ModifiedTime(path, modified))
        fileOptions.dosDateTime = files::DosDateTimeFromTime(modified);
    if (!options.password)
        return AddStream(name, source, nullptr, fileOptions, progress);
    // A first read for the CRC, which the encryption header needs before the data.
    std::vector<uint8_t> buffer(kChunk);
    uLong crc = crc32(0, nullptr, 0);
    // Stops at the first empty read, at end of file or on an error; ferror then tells the two
    // apart.
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), input.file)) > 0;)
        crc = crc32(crc, buffer.data(), static_cast<uInt>(got));
    // A successful fseek also clears the end-of-file indicator, so the second pass reads the whole
    // file again.
    if (std::ferror(input.file) || std::fseek(input.file, 0, SEEK_SET) != 0)
        return ZK_READ_ERROR;
    uint32_t knownCrc = static_cast<uint32_t>(crc);
    return AddStream(name, source, &knownCrc, fileOptions, progress);
}

ZipKitResult ZipWriter::AddFolder(std::string_view name, uint32_t dosDateTime) {
    if (failure_ != ZK_OK)
        return failure_;
    if (!zip_)
        return ZK_BAD_COMMAND;
    std::string stored;
    if (ZipKitResult result = CheckName(name, true, stored); result != ZK_OK)
        return result;
    // Closed at once with size 0 and CRC 0, which is crc32's value for no data.
    Entry entry{stored, 0, 0, 0, dosDateTime ? dosDateTime : Now(), ZK_ATTR_FOLDER};
    if (ZipKitResult result = Begin(entry); result != ZK_OK)
        return result;
    if (zipCloseFileInZipRaw64(Handle(zip_), 0, 0) != ZIP_OK)
        return Fail(ZK_WRITE_ERROR);
    names_.push_back(std::move(stored));
    return ZK_OK;
}

ZipKitResult ZipWriter::Finish() {
    if (!zip_)
        return ZK_BAD_COMMAND;
    if (failure_ != ZK_OK) {
        Abandon();
        return failure_;
    }
    // zip_ is cleared whatever zipClose returns, so the destructor does not close it again.
    int code = zipClose(Handle(zip_), nullptr);
    zip_ = nullptr;
    // The side file replaces the target only after a successful close; otherwise it is removed and
    // the target is left as it was.
    if (code != ZIP_OK || !files::ReplaceByRename(sidePath_, path_)) {
        files::RemoveFile(sidePath_);
        return ZK_WRITE_ERROR;
    }
    return ZK_OK;
}

} // namespace zipkit
