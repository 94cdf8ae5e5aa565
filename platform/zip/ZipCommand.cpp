// The zip side's attach calls and command entry (function 4, add files).

#include "platform/zip/AddItems.h"
#include "platform/zip/LocalFiles.h"
#include "platform/zip/ZipKit.h"
#include "platform/zip/ZipWriter.h"

#include <algorithm>
#include <cstring>

namespace zipkit {
namespace {

// Validates the command and collects the items, then hands every name to be added to
// writer.Update, adds the items one by one and finishes the archive. Any failure returns at once,
// without calling Finish.
ZipKitResult AddFiles(const ZIPCMDSTRUCT& command) {
    if (!command.lpszZIPFile || !*command.lpszZIPFile)
        return ZK_BAD_COMMAND;
    ZipAddOptions options;
    // Levels outside 0 to 9 are pulled to the nearest end: 12 becomes 9 and -1 becomes 0.
    options.level = std::clamp(command.compFactor, 0, 9);
    if (command.encryptFlag) {
        const char* code = command.lpszEncryptCode;
        // strnlen reads at most ZK_MAX_PASSWORD + 1 bytes, which is enough to see that a 66-byte
        // code is too long without scanning on.
        size_t length = code ? strnlen(code, ZK_MAX_PASSWORD + 1) : 0;
        if (length == 0 || length > ZK_MAX_PASSWORD)
            return ZK_BAD_PASSWORD;
        options.password = code;
    }
    std::vector<AddItem> items;
    if (ZipKitResult result = CollectAddItems(command, items); result != ZK_OK)
        return result;
    std::vector<std::string> names;
    for (const AddItem& item : items)
        names.push_back(item.name);

    ZipWriter writer;
    if (ZipKitResult result = writer.Update(command.lpszZIPFile, names); result != ZK_OK)
        return result;
    for (size_t i = 0; i < items.size(); ++i) {
        const AddItem& item = items[i];
        if (command.lpMajorStatus &&
            command.lpMajorStatus(item.path.c_str(), static_cast<int32_t>(i * 100 / items.size()),
                                  command.lpMajorUserData) != 0)
            return ZK_CANCELLED;
        ZipKitResult result;
        if (item.folder) {
            std::time_t modified = std::time(nullptr);
            files::ModifiedTime(item.path, modified);
            result = writer.AddFolder(item.name, files::DosDateTimeFromTime(modified));
        } else {
            uint64_t size = 0;
            files::FileSize(item.path, size);
            result = writer.AddFile(item.path, item.name, options, [&](uint64_t done) {
                // The divisor of at least 1 covers an empty file. The cap at 100 covers a file
                // that delivers more bytes than size stated.
                int32_t percent = static_cast<int32_t>(done * 100 / std::max<uint64_t>(1, size));
                // The callback answers true to go on and false when lpMinorStatus asks to stop.
                return !command.lpMinorStatus ||
                       command.lpMinorStatus(item.path.c_str(), std::min(percent, 100),
                                             command.lpMinorUserData) == 0;
            });
        }
        if (result != ZK_OK)
            return result;
    }
    return writer.Finish();
}

} // namespace
} // namespace zipkit

int32_t ZkZipProcessAttach(void*) {
    return 1;
}

int32_t ZkZipThreadAttach() {
    return 1;
}

int32_t ZkZipThreadDetach() {
    return 1;
}

int32_t ZkZipProcessDetach() {
    return 1;
}

// Only function 4 with the stated block size is taken. Anything else gets ZK_BAD_COMMAND before
// the block's other fields are read.
int32_t ZkZip(ZIPCMDSTRUCT* command) {
    if (!command || command->zipStructSize != ZIPCMD_STRUCT_SIZE || command->function != ZIP_ADD)
        return ZK_BAD_COMMAND;
    try {
        return zipkit::AddFiles(*command);
    } catch (...) {
        // Only allocations throw below this point.
        return ZK_NO_MEMORY;
    }
}
