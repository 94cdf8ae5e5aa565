// Function 8: extraction of the matching members into a folder.

#include "platform/zip/LocalFiles.h"
#include "platform/zip/UnzipFunctions.h"
#include "platform/zip/ZipNames.h"
#include "platform/zip/ZipReader.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace zipkit {
namespace {

// Carries one extraction run: the command block and password it was started with, the destination
// base without trailing separators, and the index and count that the callbacks report.
class FolderExtraction {
public:
    FolderExtraction(const UNZIPCMDSTRUCT& command, const char* password, std::string base)
        : command_(command), password_(password), base_(std::move(base)) {}

    ZipKitResult Run(ZipReader& reader, const std::vector<ZipMember>& members);

private:
    ZipKitResult ExtractOne(ZipReader& reader, const ZipMember& member);
    // Creates the folders of `parts` below the base (all of them, or all but the last).
    ZipKitResult MakeFolders(const std::vector<std::string>& parts, size_t count, std::string& path);
    ZipKitResult WriteFile(ZipReader& reader, const ZipMember& member, const std::string& target);
    bool MayWrite(const ZipMember& member, const std::string& target, files::Kind kind);
    void Note(const char* text, const ZipMember& member, ZipKitResult code);

    const UNZIPCMDSTRUCT& command_;
    const char* password_;
    std::string base_;
    // index_ counts the members handled so far. count_ is the number of matched members, not of
    // archive entries.
    uint32_t index_ = 0, count_ = 0;
};

// Maps a failed member's result to the note text Run sends. Any result not listed, such as
// ZK_BAD_ARCHIVE, gets the damaged-member text.
const char* FailureText(ZipKitResult code) {
    switch (code) {
    case ZK_BAD_NAME: return "Refused: the name is not a safe relative path.";
    case ZK_BAD_PASSWORD: return "Failed: the password is missing or wrong.";
    case ZK_CRC_ERROR: return "Failed: the data does not match its check value.";
    case ZK_WRITE_ERROR: return "Failed: the file could not be written.";
    case ZK_UNSUPPORTED: return "Failed: the compression method or size is not supported.";
    default: return "Failed: the member is damaged.";
    }
}

// Each member is announced to lpMajorStatus with the share already done: with 4 members the third
// is reported at 2 * 100 / 4 = 50 percent. ExtractToFolder calls Run only with a non-empty list,
// so count_ is not zero.
ZipKitResult FolderExtraction::Run(ZipReader& reader, const std::vector<ZipMember>& members) {
    ZipKitResult first = ZK_OK;
    count_ = static_cast<uint32_t>(members.size());
    for (const ZipMember& member : members) {
        if (command_.lpMajorStatus &&
            command_.lpMajorStatus(member.name.c_str(), static_cast<int32_t>(index_ * 100ull / count_),
                                   command_.lpMajorUserData) != 0)
            return ZK_CANCELLED;
        ZipKitResult result = ExtractOne(reader, member);
        // Cancellation and lack of memory end the whole run. Every other failure is noted and kept
        // if it is the first, and the loop goes on.
        if (result == ZK_CANCELLED || result == ZK_NO_MEMORY)
            return result;
        if (result != ZK_OK) {
            Note(FailureText(result), member, result);
            if (first == ZK_OK)
                first = result;
        }
        ++index_;
    }
    return first;
}

// The note carries the member's directory position and count_. Nothing is sent under quietFlag or
// without a callback.
void FolderExtraction::Note(const char* text, const ZipMember& member, ZipKitResult code) {
    if (command_.lpMessageDisplay && !command_.quietFlag)
        command_.lpMessageDisplay(ZK_MSG_NOTE, text, member.name.c_str(), code,
                                  static_cast<uint32_t>(member.position.index), count_,
                                  command_.lpMessageDisplayData);
}

// path is rebuilt from the base on each call and ends at the deepest folder made. Folders are made
// outermost first, so each parent exists before its child.
ZipKitResult FolderExtraction::MakeFolders(const std::vector<std::string>& parts, size_t count,
                                           std::string& path) {
    path = base_;
    for (size_t i = 0; i < count; ++i) {
        path += files::kSeparator + parts[i];
        if (!files::MakeFolder(path))
            return ZK_WRITE_ERROR;
    }
    return ZK_OK;
}

// For a/b/c.txt, folders base/a and base/a/b are made and the target is base/a/b/c.txt. With
// noDirectoryNamesFlag only c.txt is kept, and the target is base/c.txt. A folder member only
// creates folders, or does nothing without directory names.
ZipKitResult FolderExtraction::ExtractOne(ZipReader& reader, const ZipMember& member) {
    std::optional<std::vector<std::string>> parts = SafeRelativeParts(member.name);
    if (!parts)
        return ZK_BAD_NAME;
    std::string path;
    if (member.IsFolder())
        return command_.noDirectoryNamesFlag ? ZK_OK : MakeFolders(*parts, parts->size(), path);
    if (command_.noDirectoryNamesFlag)
        parts->erase(parts->begin(), parts->end() - 1);
    if (ZipKitResult result = MakeFolders(*parts, parts->size() - 1, path); result != ZK_OK)
        return result;
    std::string target = path + files::kSeparator + parts->back();
    files::Kind kind = files::KindOf(target);
    // A folder or any other non-file object in the way is never replaced.
    if (kind == files::Kind::Folder || kind == files::Kind::Other)
        return ZK_WRITE_ERROR;
    if (!MayWrite(member, target, kind))
        return ZK_OK;
    return WriteFile(reader, member, target);
}

// A missing target is written unless freshening. An existing one is replaced by age under
// freshenFlag or updateFlag, or always under overWriteFlag alone. Each skip is noted with ZK_OK.
bool FolderExtraction::MayWrite(const ZipMember& member, const std::string& target,
                                files::Kind kind) {
    const bool byAge = command_.freshenFlag || command_.updateFlag;
    if (kind == files::Kind::Missing) {
        if (command_.freshenFlag)
            Note("Skipped: there is no file of that name to freshen.", member, ZK_OK);
        return !command_.freshenFlag;
    }
    if (!byAge && !command_.overWriteFlag) {
        Note("Skipped: a file of that name exists.", member, ZK_OK);
        return false;
    }
    // A member stamped 10:00:00 is skipped against a file of 10:00:01, since 10:00:00 <= 10:00:02.
    // Against 09:59:58 it is written. It is also written when the file's time cannot be read.
    std::time_t fileTime;
    // DOS times have a two-second step.
    if (byAge && files::ModifiedTime(target, fileTime) &&
        files::TimeFromDosDateTime(member.dosDateTime) <= fileTime + 1) {
        Note("Skipped: the file is not older than the member.", member, ZK_OK);
        return false;
    }
    return true;
}

ZipKitResult FolderExtraction::WriteFile(ZipReader& reader, const ZipMember& member,
                                         const std::string& target) {
    // The member goes into a new file of its own beside the target, which replaces the target only
    // when whole; a failure removes that file and nothing else.
    const std::string side = files::CreateFileBeside(target);
    if (side.empty())
        return ZK_WRITE_ERROR;
    std::FILE* out = std::fopen(side.c_str(), "wb");
    if (!out) {
        files::RemoveFile(side);
        return ZK_WRITE_ERROR;
    }
    uint64_t written = 0;
    // The percentage is taken against the member's listed size, so 100 of 250 bytes reports 40
    // percent. The max keeps an empty member from dividing by zero.
    ZipKitResult result = reader.Extract(member, password_, [&](const uint8_t* data, size_t size) {
        if (std::fwrite(data, 1, size, out) != size)
            return ZK_WRITE_ERROR;
        written += size;
        if (command_.lpMinorStatus &&
            command_.lpMinorStatus(member.name.c_str(),
                                   static_cast<int32_t>(written * 100 /
                                                        std::max<uint64_t>(1, member.uncompressedSize)),
                                   command_.lpMinorUserData) != 0)
            return ZK_CANCELLED;
        return ZK_OK;
    });
    // A failed close turns an otherwise good result into a write error, so the incomplete file is
    // removed instead of moved into place.
    if (std::fclose(out) != 0 && result == ZK_OK)
        result = ZK_WRITE_ERROR;
    if (result == ZK_OK && !files::ReplaceByRename(side, target))
        result = ZK_WRITE_ERROR;
    if (result != ZK_OK) {
        files::RemoveFile(side);
        return result;
    }
    // The time is set only after the rename, and its result is not checked.
    files::SetModifiedTime(target, files::TimeFromDosDateTime(member.dosDateTime));
    return ZK_OK;
}

} // namespace

// Every matching member is collected before any is extracted. A listing failure is therefore
// returned before anything is written.
ZipKitResult ExtractToFolder(const UNZIPCMDSTRUCT& command, const char* password) {
    if (!command.lpszDestination || !*command.lpszDestination)
        return ZK_BAD_COMMAND;
    std::string base = command.lpszDestination;
    // Keep the separator of a root ("/", "C:\").
    while (base.size() > 1 && files::IsSeparator(base.back()) && base[base.size() - 2] != ':')
        base.pop_back();
    if (files::KindOf(base) != files::Kind::Folder)
        return ZK_WRITE_ERROR;

    ZipReader reader;
    if (ZipKitResult result = reader.Open(command.lpszZIPFile); result != ZK_OK)
        return result;
    NamePatterns patterns(command.lpszFilespec, command.recurseFlag != 0);
    std::vector<ZipMember> members;
    ZipMember member;
    ZipKitResult result = reader.First(member);
    for (; result == ZK_OK; result = reader.Next(member))
        if (patterns.Matches(member.name))
            members.push_back(member);
    if (result != ZK_NO_MORE_ENTRIES)
        return result;
    if (members.empty())
        return ZK_MEMBER_NOT_FOUND;
    return FolderExtraction(command, password, std::move(base)).Run(reader, members);
}

} // namespace zipkit
