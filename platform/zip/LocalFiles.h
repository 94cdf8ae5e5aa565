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
Kind KindOf(const std::string& path);

bool FileSize(const std::string& path, uint64_t& size);
bool ModifiedTime(const std::string& path, std::time_t& time);
bool SetModifiedTime(const std::string& path, std::time_t time);

// Creates one folder; true when the path is a folder afterwards.
bool MakeFolder(const std::string& path);
// Moves `from` over `to`, replacing a file there.
bool ReplaceFile(const std::string& from, const std::string& to);
// Makes a new empty file in the target's folder under a fresh name ("~kv", six hexadecimal digits,
// ".tmp"), for a writer that fills it and then moves it over the target: names are tried until
// one is created exclusively, so no file that exists is ever reused. In a folder too deep for that
// name the name is shorter ("~" and hexadecimal digits), so that it fits wherever the target does.
// Its path, or empty when none could be made (errno tells why).
std::string CreateFileBeside(const std::string& target);
bool RemoveFile(const std::string& path);
// The names in a folder, without "." and "..".
bool ListFolder(const std::string& path, std::vector<std::string>& names);

// DOS date and time (date in the high half) in local time, and back. Times outside 1980 to 2107
// are clamped to the nearest end.
uint32_t DosDateTimeFromTime(std::time_t time);
std::time_t TimeFromDosDateTime(uint32_t dosDateTime);

} // namespace zipkit::files
