#pragma once
// Member names and name lists: list parsing, matching without regard to case, and the check that
// turns a stored name into a safe relative file path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zipkit {

// Splits a name list: blank-separated names, each optionally in double quotes (a quoted name may
// hold blanks; an unterminated quote runs to the end).
std::vector<std::string> SplitNameList(const char* list);

// The name with every "/" turned into "\".
std::string WithBackslashes(std::string_view name);

// Equality that ignores the case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

// Member names are equal when they differ only in case, separator kind or a trailing separator.
bool SameMemberName(std::string_view a, std::string_view b);

// Wildcard match of one name part ("*" any run, "?" one character), ignoring case.
bool MatchPart(std::string_view pattern, std::string_view text);

// The patterns of a name list, matched against stored member names (rules in ZipKit.h).
class NamePatterns {
public:
    NamePatterns(const char* list, bool recurse);
    bool Matches(std::string_view storedName) const;

private:
    std::vector<std::vector<std::string>> patterns_; // each split into its parts
    bool recurse_;
};

// The parts of a stored name as a relative path, or nothing when the name is refused: longer than
// 259 characters, absolute (leading separator), with a drive letter or any ':', a control
// character or one of <>"|?*, a part made only of dots and blanks other than "." (such as ".."),
// or a reserved device name (CON, NUL, COM1 ...). Empty and "." parts are dropped; a name left
// without parts is refused.
std::optional<std::vector<std::string>> SafeRelativeParts(std::string_view storedName);

// A stored name ends with a separator when it names a folder.
bool NamesFolder(std::string_view storedName);

} // namespace zipkit
