// The unzip side's attach calls and command entry, with functions 1 to 4 and 9.

#include "platform/zip/UnzipFunctions.h"
#include "platform/zip/ZipKit.h"
#include "platform/zip/ZipNames.h"
#include "platform/zip/ZipReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace zipkit {
namespace {

// Where a thread's listing (functions 1 and 2, or 3 and 4) has got to. The archive stays open
// from the count while entries that the listing may still fetch remain: a listing opens it once,
// not once per entry. It is closed after the last matching entry is fetched.
struct ListingState {
    // countFunction, archive, filespec and recurse are the keys of a listing; FetchNext starts
    // afresh when any of them differs from its own call.
    int32_t countFunction = 0;
    std::string archive, filespec;
    bool recurse = false;
    bool started = false;
    // last is the position of the entry fetched last; the next fetch goes back to it with At and
    // then steps on with Next.
    ZipPosition last;
    std::unique_ptr<ZipReader> reader;
};

// Each thread has its own listing, so listings run on different threads do not disturb one
// another.
thread_local std::unique_ptr<ListingState> t_listing;

ListingState& Listing() {
    if (!t_listing)
        t_listing = std::make_unique<ListingState>();
    return *t_listing;
}

ZipKitResult CommandPassword(const UNZIPCMDSTRUCT& command, const char*& password) {
    password = nullptr;
    if (!command.decryptFlag)
        return ZK_OK;
    if (!command.lpszDecryptCode || strnlen(command.lpszDecryptCode, ZK_MAX_PASSWORD + 1) >
                                        ZK_MAX_PASSWORD)
        return ZK_BAD_PASSWORD;
    password = command.lpszDecryptCode;
    return ZK_OK;
}

// Functions 1 and 3.
ZipKitResult Count(UNZIPCMDSTRUCT& command, bool named) {
    auto reader = std::make_unique<ZipReader>();
    if (ZipKitResult result = reader->Open(command.lpszZIPFile); result != ZK_OK)
        return result;
    NamePatterns patterns(named ? command.lpszFilespec : nullptr, command.recurseFlag != 0);
    int32_t count = 0;
    ZipMember member;
    ZipKitResult result = reader->First(member);
    for (; result == ZK_OK; result = reader->Next(member))
        count += patterns.Matches(member.name) ? 1 : 0;
    // Any result other than the end of the entries is an error, and it leaves this thread's
    // listing as it was.
    if (result != ZK_NO_MORE_ENTRIES)
        return result;
    command.returnCount = count;
    ListingState& listing = Listing();
    // A count starts the listing over: started is false, so the next fetch begins at the first
    // entry.
    listing = ListingState{command.function, command.lpszZIPFile,
                           named && command.lpszFilespec ? command.lpszFilespec : "",
                           command.recurseFlag != 0, false, {}, nullptr};
    // With no match, the reader is not kept, and the archive closes when `reader` goes out of
    // scope.
    if (count > 0)
        listing.reader = std::move(reader);
    return ZK_OK;
}

void FillRecord(const ZipMember& member, const std::string& name, ZIPENTRYINFO& record) {
    std::memset(&record, 0, sizeof record);
    record.index = static_cast<uint32_t>(member.position.index);
    // The sizes are narrowed to 32 bits; FetchNext refuses larger ones before it calls this.
    record.uncompressedSize = static_cast<uint32_t>(member.uncompressedSize);
    record.compressedSize = static_cast<uint32_t>(member.compressedSize);
    record.crc32 = member.crc32;
    record.method = member.method;
    record.flags = member.flags;
    record.dosDate = static_cast<uint16_t>(member.dosDateTime >> 16);
    record.dosTime = static_cast<uint16_t>(member.dosDateTime & 0xFFFF);
    // Only the low byte of the external attributes is kept, plus the folder flag.
    record.attributes = (member.externalAttributes & 0xFF) | (member.IsFolder() ? ZK_ATTR_FOLDER : 0);
    record.encrypted = member.IsEncrypted() ? 1 : 0;
    // The memset has zeroed the record, so the bytes after the name are zeros; FetchNext has
    // already bounded the name to ZK_MAX_NAME.
    std::memcpy(record.szFileName, name.data(), name.size());
}

// Functions 2 and 4: the entry after the last one this thread fetched.
ZipKitResult FetchNext(UNZIPCMDSTRUCT& command, bool named) {
    if (!command.zInfo)
        return ZK_BAD_COMMAND;
    const int32_t countFunction = named ? UNZIP_COUNTNAMEDZIPMEMBERS : UNZIP_COUNTALLZIPMEMBERS;
    const std::string filespec = named && command.lpszFilespec ? command.lpszFilespec : "";
    ListingState& listing = Listing();
    // A fetch that matches no earlier count, such as one made without any count, starts a new
    // listing under its own keys.
    if (listing.countFunction != countFunction || listing.archive != command.lpszZIPFile ||
        listing.filespec != filespec || listing.recurse != (command.recurseFlag != 0))
        listing = ListingState{countFunction, command.lpszZIPFile, filespec,
                               command.recurseFlag != 0, false, {}, nullptr};

    // The archive is reopened when it has been closed, for example after a count that found
    // nothing.
    if (!listing.reader) {
        auto reader = std::make_unique<ZipReader>();
        if (ZipKitResult result = reader->Open(listing.archive); result != ZK_OK)
            return result;
        listing.reader = std::move(reader);
    }
    ZipReader& reader = *listing.reader;
    NamePatterns patterns(filespec.c_str(), listing.recurse);
    ZipMember member;
    ZipKitResult result = ZK_OK;
    if (!listing.started)
        result = reader.First(member);
    else if ((result = reader.At(listing.last, member)) == ZK_OK)
        result = reader.Next(member);
    while (result == ZK_OK && !patterns.Matches(member.name))
        result = reader.Next(member);
    // At the end of the entries, or on an error, the archive is closed and the result goes back to
    // the caller.
    if (result != ZK_OK) {
        listing.reader.reset();
        return result;
    }
    listing.started = true;
    listing.last = member.position;
    // The archive is closed once no matching entry follows.
    ZipMember following;
    // Looking one matching entry ahead lets the archive close as soon as the last match has been
    // handed out, instead of on the following call.
    ZipKitResult more = reader.Next(following);
    while (more == ZK_OK && !patterns.Matches(following.name))
        more = reader.Next(following);
    if (more != ZK_OK)
        listing.reader.reset();

    // A refused entry still counts as fetched: the next call goes on after it.
    std::string name = named ? WithBackslashes(member.name) : member.name;
    if (name.size() > ZK_MAX_NAME || name.find('\0') != std::string::npos)
        return ZK_BAD_NAME;
    if (member.uncompressedSize > 0xFFFFFFFFu || member.compressedSize > 0xFFFFFFFFu)
        return ZK_UNSUPPORTED;
    if (!member.SizesPossible())
        return ZK_BAD_ARCHIVE;
    FillRecord(member, name, *command.zInfo);
    return ZK_OK;
}

// Function 9.
ZipKitResult ExtractToBuffer(const UNZIPCMDSTRUCT& command, const char* password) {
    // The to-memory sub-option is required, and a null buffer is accepted only when bufferSize is
    // 0.
    if (!(command.wUnzipSubOptions & UNZIP_SUB_TO_MEMORY) ||
        (!command.lpBuffer && command.bufferSize > 0))
        return ZK_BAD_COMMAND;
    ZipReader reader;
    if (ZipKitResult result = reader.Open(command.lpszZIPFile); result != ZK_OK)
        return result;
    NamePatterns patterns(command.lpszFilespec, command.recurseFlag != 0);
    ZipMember member;
    ZipKitResult result = reader.First(member);
    while (result == ZK_OK && !patterns.Matches(member.name))
        result = reader.Next(member);
    if (result != ZK_OK)
        return result == ZK_NO_MORE_ENTRIES ? ZK_MEMBER_NOT_FOUND : result;
    if (!member.SizesPossible())
        return ZK_BAD_ARCHIVE;  // a damaged entry, whatever buffer the caller has
    // The declared size is checked before anything is decompressed.
    if (member.uncompressedSize > command.bufferSize)
        return ZK_BUFFER_TOO_SMALL;

    uint8_t* buffer = static_cast<uint8_t*>(command.lpBuffer);
    uint64_t filled = 0;
    return reader.Extract(member, password, [&](const uint8_t* data, size_t size) {
        // The reader holds the data to the size the archive states; the buffer bound is kept here
        // as well, whatever the archive says.
        if (size > command.bufferSize - filled)
            return ZK_BUFFER_TOO_SMALL;
        std::memcpy(buffer + filled, data, size);
        filled += size;
        // Example: 3000 of 12000 bytes reports 25; the max with 1 keeps an empty entry from
        // dividing by zero. A callback that returns anything other than 0 cancels the extraction.
        if (command.lpMinorStatus &&
            command.lpMinorStatus(member.name.c_str(),
                                  static_cast<int32_t>(filled * 100 / std::max<uint64_t>(1, member.uncompressedSize)),
                                  command.lpMinorUserData) != 0)
            return ZK_CANCELLED;
        return ZK_OK;
    });
}

ZipKitResult Run(UNZIPCMDSTRUCT& command) {
    // The structure size is checked before any other field is read.
    if (command.unzipStructSize != UNZIPCMD_STRUCT_SIZE)
        return ZK_BAD_COMMAND;
    // The memory-to-memory function needs no archive name, so it is dispatched before the name
    // check.
    if (command.function == UNZIP_MEMTOMEM)
        return InflateImage(command.lpMemAccess);
    if (!command.lpszZIPFile || !*command.lpszZIPFile)
        return ZK_BAD_COMMAND;
    // password is set only in the two extract cases, by CommandPassword.
    const char* password;
    switch (command.function) {
    case UNZIP_COUNTALLZIPMEMBERS:
        return Count(command, false);
    case UNZIP_GETNEXTZIPINFO:
        return FetchNext(command, false);
    case UNZIP_COUNTNAMEDZIPMEMBERS:
        return Count(command, true);
    case UNZIP_GETNEXTNAMEDZIPINFO:
        return FetchNext(command, true);
    case UNZIP_EXTRACT:
        if (ZipKitResult result = CommandPassword(command, password); result != ZK_OK)
            return result;
        return ExtractToFolder(command, password);
    case UNZIP_FILETOMEM:
        if (ZipKitResult result = CommandPassword(command, password); result != ZK_OK)
            return result;
        return ExtractToBuffer(command, password);
    default:
        return ZK_BAD_COMMAND;
    }
}

} // namespace
} // namespace zipkit

int32_t ZkUnzipProcessAttach(void*) {
    return 1;
}

int32_t ZkUnzipThreadAttach() {
    // Creates this thread's listing state up front; ZkUnzipThreadDetach frees it, which also
    // closes any archive it holds open.
    zipkit::Listing();
    return 1;
}

int32_t ZkUnzipThreadDetach() {
    zipkit::t_listing.reset();
    return 1;
}

int32_t ZkUnzipProcessDetach() {
    return 1;
}

int32_t ZkUnzip(UNZIPCMDSTRUCT* command) {
    if (!command)
        return ZK_BAD_COMMAND;
    // No exception crosses the C entry point: each one becomes a result code.
    try {
        return zipkit::Run(*command);
    } catch (...) {
        // Only allocations throw below this point.
        return ZK_NO_MEMORY;
    }
}
