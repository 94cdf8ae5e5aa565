#pragma once
// The few file-system operations the kit needs, on narrow (ANSI) paths, with the C run time only.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace zipkit::files {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsSeparator(char c); // "/" everywhere, "\" on Windows too

enum class Kind { Missing, File, Folder, Other };
// What the path is, through any link it names.
Kind KindOf(const std::string& path);
// Whether the path names a link itself: a junction, a symbolic link or any other reparse point on
// Windows, a symbolic link elsewhere. A separator at its end is not part of the name; a root is
// never a link.
bool IsLink(const std::string& path);

bool FileSize(const std::string& path, uint64_t& size);
bool ModifiedTime(const std::string& path, std::time_t& time);
bool SetModifiedTime(const std::string& path, std::time_t time);

// Creates one folder; true when the path is a folder afterwards.
bool MakeFolder(const std::string& path);
// Puts the finished file `from` in place of the file `to` in one step: a rename over it, never a
// removal first, so that `to` is either replaced whole or left as it was (when another holds it
// open, the rename fails and nothing is lost). The file taking its place keeps what it was:
// hidden, system and not-indexed on Windows, the permission bits elsewhere. A folder and a
// read-only file are not replaced. The one way the whole program replaces a file: every writer
// fills a file made by CreateFileBeside and puts it in place through this. False when it failed
// (errno tells why; on Windows the system's last error too).
bool ReplaceByRename(const std::string& from, const std::string& to);
// Whether a finished file could be put in place of the target (ReplaceByRename): true when
// nothing is there, false for a folder, a read-only file or one that another holds open against
// it (errno, and on Windows the system's last error, tell why). Lets a long writer fail before it
// starts.
bool CanReplace(const std::string& target);
// Makes a new empty file in the target's folder under a fresh name ("~kv", six hexadecimal digits,
// ".tmp"), for a writer that fills it and then moves it over the target: names are tried until
// one is created exclusively, so no file that exists is ever reused. In a folder too deep for that
// name the name is shorter ("~" and hexadecimal digits), so that it fits wherever the target does.
// Its path, or empty when none could be made (errno tells why).
std::string CreateFileBeside(const std::string& target);
// A new empty file at the path, unless anything of that name exists (errno EEXIST): true when
// this call made it.
bool CreateNewFile(const std::string& path);
bool RemoveFile(const std::string& path);
// The names in a folder, without "." and "..".
bool ListFolder(const std::string& path, std::vector<std::string>& names);

// DOS date and time (date in the high half) in local time, and back. Times outside 1980 to 2107
// are clamped to the nearest end.
uint32_t DosDateTimeFromTime(std::time_t time);
std::time_t TimeFromDosDateTime(uint32_t dosDateTime);

} // namespace zipkit::files
