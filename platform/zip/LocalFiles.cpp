/*
 * Wraps the file-system calls the kit needs behind one set of functions, and picks the Windows
 * run-time call or the POSIX call at compile time. The size, time and kind queries all read the
 * same stat buffer through StatPath. A writer replaces a file in three steps. CanReplace checks
 * the target before any long work starts. CreateFileBeside then makes an exclusive temporary file
 * in the target's folder. ReplaceByRename carries the old file's kept attributes or permission
 * bits onto the new file and renames it over the target. Two further functions convert between
 * time_t and the packed DOS date and time, both through local time.
 */
#include "platform/zip/LocalFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <sys/utime.h>
#include <windows.h>
#else
#include <unistd.h>
#include <utime.h>
#endif

namespace zipkit::files {
namespace {

#ifdef _WIN32
using StatBuffer = struct _stat64;
// _stat64 gives a 64-bit size and time, so FileSize and ModifiedTime are not cut to 32 bits.
int StatPath(const std::string& path, StatBuffer& buffer) {
    return _stat64(path.c_str(), &buffer);
}
#else
using StatBuffer = struct stat;
int StatPath(const std::string& path, StatBuffer& buffer) {
    return stat(path.c_str(), &buffer);
}
#endif

// The name of a temporary file: "~kv", six hexadecimal digits, ".tmp". Where the system limits the
// length of a path, a folder too deep for that name gets a shorter one, "~" and as many digits as
// fit (at most eight), so that every target that fits has a temporary file beside it that fits.
std::string TemporaryName(unsigned random, size_t folderLength) {
    // The longest name written here is "~kv", six digits and ".tmp": 13 characters and a
    // terminator, which fit in 16 bytes.
    char name[16];
    // Masking to 24 bits keeps the number at exactly six digits, so %06x never writes a wider
    // name.
    std::snprintf(name, sizeof(name), "~kv%06x.tmp", random & 0xFFFFFFu);
#ifdef _WIN32
    constexpr size_t kLongestPath = 259; // characters of a path that the system's file functions take
    // Example: a folder of 252 characters plus the 13-character name gives 265, which is over 259.
    // So digits = min(259 - 252 - 1, 8) = 6, and the name "~" plus six digits brings the path to
    // exactly 259. The second test keeps the subtraction from wrapping around when the folder
    // alone is already too long.
    if (folderLength + std::strlen(name) > kLongestPath && folderLength < kLongestPath) {
        const int digits = static_cast<int>(std::min<size_t>(kLongestPath - folderLength - 1, 8));
        // Shifting 1u by 32 is undefined, so eight digits use the full 32-bit mask instead.
        const unsigned mask = digits == 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1;
        // This is a folder of 258 characters: only the single "~" still fits.
        if (digits == 0)
            return "~";
        std::snprintf(name, sizeof(name), "~%0*x", digits, random & mask);
    }
#else
    (void)folderLength; // the system limits the length of a name only, which this one keeps within
#endif
    return name;
}

bool LocalTime(std::time_t time, std::tm& parts) {
#ifdef _WIN32
    // Both calls fill the caller's struct instead of a shared static one, so conversions on
    // different threads do not clash.
    return localtime_s(&parts, &time) == 0;
#else
    return localtime_r(&time, &parts) != nullptr;
#endif
}

} // namespace

bool IsSeparator(char c) {
    return c == '/' || c == kSeparator;
}

Kind KindOf(const std::string& path) {
    StatBuffer buffer;
    if (StatPath(path, buffer) != 0)
        return Kind::Missing;
    if (S_ISDIR(buffer.st_mode))
        return Kind::Folder;
    // Anything that is neither a folder nor a regular file, such as a device or a pipe, counts as
    // Other.
    return S_ISREG(buffer.st_mode) ? Kind::File : Kind::Other;
}

bool IsLink(const std::string& path) {
    size_t end = path.size();
    // Trailing separators are dropped because lstat on "link/" would resolve the link and so miss
    // it.
    while (end > 0 && IsSeparator(path[end - 1]))
        --end;
    // After the strip, a bare "X:" counts as a drive root on every platform, not only on Windows.
    if (end == 0 || (end == 2 && path[1] == ':'))
        return false; // a root ("/", "C:\")
    const std::string name = path.substr(0, end);
#ifdef _WIN32
    // GetFileAttributesA reports the reparse point's own attributes and does not follow it.
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    struct stat info;
    return lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

bool FileSize(const std::string& path, uint64_t& size) {
    StatBuffer buffer;
    // A negative size is refused rather than turned into a huge unsigned value.
    if (StatPath(path, buffer) != 0 || buffer.st_size < 0)
        return false;
    size = static_cast<uint64_t>(buffer.st_size);
    return true;
}

bool ModifiedTime(const std::string& path, std::time_t& time) {
    StatBuffer buffer;
    if (StatPath(path, buffer) != 0)
        return false;
    time = buffer.st_mtime;
    return true;
}

bool SetModifiedTime(const std::string& path, std::time_t time) {
#ifdef _WIN32
    // The access time and the modification time are both set to the same time.
    struct _utimbuf times = {time, time};
    return _utime(path.c_str(), &times) == 0;
#else
    struct utimbuf times = {time, time};
    return utime(path.c_str(), &times) == 0;
#endif
}

// The result of mkdir is ignored, so a folder that already exists still counts as success; the
// KindOf check below decides.
bool MakeFolder(const std::string& path) {
#ifdef _WIN32
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0777);
#endif
    return KindOf(path) == Kind::Folder;
}

#ifdef _WIN32
namespace {

// Sets errno from the system's last error; false, the caller's result.
bool FailWithLastError() {
    // Only these few errors get their own errno value; every other system error reads as EACCES.
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
        errno = ENOMEM;
        break;
    default:
        errno = EACCES;
        break;
    }
    return false;
}

// What a file that takes another's place keeps of it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A folder and a read-only file are never replaced: the system refuses both (Wine would rename
// over a read-only file).
bool IsReplaceable(DWORD attributes) {
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0)
        return true;
    // The last error is set before the mapping, so the caller sees ERROR_ACCESS_DENIED and EACCES
    // together.
    SetLastError(ERROR_ACCESS_DENIED);
    return FailWithLastError();
}

} // namespace

bool ReplaceByRename(const std::string& from, const std::string& to) {
    const DWORD old = GetFileAttributesA(to.c_str());
    // When the attributes of `to` cannot be read, nothing is checked or copied and the move is
    // tried as is.
    if (old != INVALID_FILE_ATTRIBUTES) {
        if (!IsReplaceable(old))
            return false;
        const DWORD fresh = GetFileAttributesA(from.c_str());
        // Only the kept bits are added to the new file's own attributes, and SetFileAttributesA is
        // skipped when the old file has none of them.
        if (fresh == INVALID_FILE_ATTRIBUTES ||
            ((old & kKeptAttributes) != 0 && !SetFileAttributesA(from.c_str(), fresh | (old & kKeptAttributes))))
            return FailWithLastError();
    }
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move reaches the disk; the `||`
    // turns a failed move into errno and false.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           FailWithLastError();
}

bool CanReplace(const std::string& target) {
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A target that does not exist, or whose folder is missing, can be created, so the result
        // is true; any other lookup error gives false.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || FailWithLastError();
    }
    if (!IsReplaceable(attributes))
        return false;
    // The rename needs the right to delete the target, which one who holds it open may deny.
    const HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FailWithLastError();
    // The handle is only a probe and is closed at once; what matters is that the open succeeded.
    CloseHandle(file);
    return true;
}
#else
namespace {

// A folder and a file without its owner's write permission are never replaced.
bool IsReplaceable(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if ((info.st_mode & S_IWUSR) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

bool ReplaceByRename(const std::string& from, const std::string& to) {
    struct stat old;
    // The old mode, including the setuid, setgid and sticky bits, goes onto the new file before
    // the rename. A refused target or a failed chmod returns before the target is touched.
    if (stat(to.c_str(), &old) == 0 && (!IsReplaceable(old) || chmod(from.c_str(), old.st_mode & 07777) != 0))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CanReplace(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    // The owner-write bit is not enough on its own: access also asks whether this process may
    // write the file.
    return IsReplaceable(info) && access(target.c_str(), W_OK) == 0;
}
#endif

std::string CreateFileBeside(const std::string& target) {
    size_t end = target.size();
    // The folder part keeps its trailing separator, so the new name is simply appended to it; a
    // bare name gives an empty folder, which means the current folder.
    while (end > 0 && !IsSeparator(target[end - 1]))
        --end;
#ifdef _WIN32
    if (end == 0 && target.size() >= 2 && target[1] == ':')
        end = 2; // "C:name" lies in drive C:'s current folder
#endif
    const std::string folder = target.substr(0, end);
    std::random_device random;
    // Only a name that is already taken (EEXIST) leads to another try, up to 16 in all; any other
    // error stops at once with errno left as the open set it.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = folder + TemporaryName(static_cast<unsigned>(random()), folder.size());
        if (CreateNewFile(path))
            return path;
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool CreateNewFile(const std::string& path) {
#ifdef _WIN32
    // With the exclusive flag, the open fails with EEXIST when anything at all already has that
    // name, so no existing file is ever reused; the file is closed right away, empty.
    int fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd >= 0 && _close(fd) == 0;
#else
    // O_CLOEXEC keeps child processes from inheriting the short-lived descriptor.
    int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    return fd >= 0 && close(fd) == 0;
#endif
}

bool RemoveFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

// Names are appended to the vector without clearing it first, in the order readdir returns them.
bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    DIR* folder = opendir(path.c_str());
    if (!folder)
        return false;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(std::move(name));
    }
    closedir(folder);
    return true;
}

uint32_t DosDateTimeFromTime(std::time_t time) {
    std::tm parts{};
    // tm_year counts from 1900, so 80 is 1980. A failed conversion and any earlier year both give
    // the first DOS day.
    if (!LocalTime(time, parts) || parts.tm_year < 80)
        return (1u << 16) | (1u << 21); // 1980-01-01 00:00:00
    // A year past 2107 gives the last moment the DOS form can hold.
    if (parts.tm_year > 207)
        return 0xFF9FBF7Du; // 2107-12-31 23:59:58
    // Example: 2024-03-15 14:30:45 gives the date (44 << 9) | (3 << 5) | 15 = 0x586F and the clock
    // (14 << 11) | (30 << 5) | 22 = 0x73D6. Seconds are halved, so an odd second rounds down.
    uint32_t date = static_cast<uint32_t>(((parts.tm_year - 80) << 9) | ((parts.tm_mon + 1) << 5) |
                                          parts.tm_mday);
    uint32_t clock = static_cast<uint32_t>((parts.tm_hour << 11) | (parts.tm_min << 5) |
                                           (parts.tm_sec / 2));
    return (date << 16) | clock;
}

std::time_t TimeFromDosDateTime(uint32_t dosDateTime) {
    std::tm parts{};
    uint32_t date = dosDateTime >> 16, clock = dosDateTime & 0xFFFF;
    parts.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    parts.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    parts.tm_mday = static_cast<int>(date & 0x1F);
    parts.tm_hour = static_cast<int>((clock >> 11) & 0x1F);
    parts.tm_min = static_cast<int>((clock >> 5) & 0x3F);
    // Only even seconds come back, because the form stores seconds / 2.
    parts.tm_sec = static_cast<int>((clock & 0x1F) * 2);
    // A tm_isdst of -1 lets mktime decide whether daylight saving applied at that local time.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

} // namespace zipkit::files
