#pragma once
// Writes a zip archive: members from memory or from files, stored or deflated, with or without
// a password. The archive is built in a side file and put in place by Finish, so a failed or
// abandoned run leaves any earlier archive as it was.

#include "platform/zip/ZipKit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zipkit {

struct ZipAddOptions {
    int level = 5;                // 0 stores, 1 to 9 deflate (clamped to 0..9)
    const char* password = nullptr; // NUL-terminated, 1 to ZK_MAX_PASSWORD bytes, or null
    uint32_t dosDateTime = 0;     // 0: now
};

// Bytes of the current member written so far; false cancels.
using ZipProgress = std::function<bool(uint64_t done)>;

class ZipWriter {
public:
    ZipWriter() = default;
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;
    ~ZipWriter(); // abandons an unfinished archive

    // A new archive at `path`.
    ZipKitResult Create(const std::string& path);
    // The archive at `path` (new when missing) keeping its members except those named in
    // `replaced`, which the caller is about to add again.
    ZipKitResult Update(const std::string& path, const std::vector<std::string>& replaced);

    // Names use "\" or "/" and must be safe relative paths of at most 259 characters
    // (SafeRelativeParts); a name already added is refused.
    ZipKitResult AddMemory(std::string_view name, const void* data, size_t size,
                           const ZipAddOptions& options);
    ZipKitResult AddFile(const std::string& path, std::string_view name,
                         const ZipAddOptions& options, const ZipProgress& progress);
    ZipKitResult AddFolder(std::string_view name, uint32_t dosDateTime);

    ZipKitResult Finish();

private:
    // Fills `buffer`; `got` 0 at the end.
    using Source = std::function<ZipKitResult(uint8_t* buffer, size_t capacity, size_t& got)>;
    struct Entry;

    ZipKitResult CheckName(std::string_view name, bool folder, std::string& stored) const;
    ZipKitResult Begin(const Entry& entry);
    ZipKitResult AddStream(std::string_view name, const Source& source, const uint32_t* knownCrc,
                           const ZipAddOptions& options, const ZipProgress& progress);
    ZipKitResult Fail(ZipKitResult result);
    void Abandon();

    void* zip_ = nullptr; // the minizip handle
    std::string path_, sidePath_;
    std::vector<std::string> names_;
    ZipKitResult failure_ = ZK_OK;
};

} // namespace zipkit
