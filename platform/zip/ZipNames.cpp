/*
 * Parses name lists, compares and wildcard-matches member names ignoring ASCII case and separator
 * kind, and vets stored names before they become file paths. SplitNameList feeds NamePatterns,
 * whose Matches splits each stored name into parts and compares them part by part with MatchPart.
 * SafeRelativeParts uses the same splitting to turn a stored name into path parts for extraction.
 */
#include "platform/zip/ZipNames.h"

#include "platform/zip/ZipKit.h"

#include <array>

namespace zipkit {
namespace {

// Only A to Z are folded, so bytes above 127 compare exactly.
char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Splits at separators, keeping empty parts.
std::vector<std::string> SplitParts(std::string_view name) {
    // Starting with one empty part means a name without separators gives one part, and a//b gives
    // a, an empty part and b.
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (IsSeparator(c))
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string_view WithoutTrailingSeparators(std::string_view name) {
    while (!name.empty() && IsSeparator(name.back()))
        name.remove_suffix(1);
    return name;
}

bool OnlyDotsAndBlanks(std::string_view part) {
    return part.find_first_not_of(". ") == std::string_view::npos;
}

// Only the text before the first dot counts, with trailing blanks dropped. So con.txt and COM1
// .log are device names, while com0 and console are not.
bool IsDeviceName(std::string_view part) {
    std::string_view base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> kPlain = {"con", "prn", "aux", "nul",
                                                                "conin$", "conout$"};
    for (std::string_view name : kPlain)
        if (EqualNoCase(base, name))
            return true;
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9')
        return EqualNoCase(base.substr(0, 3), "com") || EqualNoCase(base.substr(0, 3), "lpt");
    return false;
}

} // namespace

// For "a b" c the result is a b and c. Blanks or tabs separate unquoted names, and an empty pair
// of quotes yields an empty name that is dropped.
std::vector<std::string> SplitNameList(const char* list) {
    std::vector<std::string> names;
    if (!list)
        return names;
    std::string_view rest(list);
    while (true) {
        size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        size_t end;
        if (rest.front() == '"') {
            rest.remove_prefix(1);
            end = rest.find('"');
            names.emplace_back(rest.substr(0, end));
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        } else {
            end = rest.find_first_of(" \t");
            names.emplace_back(rest.substr(0, end));
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end);
        }
        if (names.back().empty())
            names.pop_back();
    }
    return names;
}

std::string WithBackslashes(std::string_view name) {
    std::string result(name);
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

// Trailing separators are cut first and any two separators count as equal, so A\b/ and a/B are the
// same name.
bool SameMemberName(std::string_view a, std::string_view b) {
    a = WithoutTrailingSeparators(a);
    b = WithoutTrailingSeparators(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        bool separators = IsSeparator(a[i]) && IsSeparator(b[i]);
        if (!separators && Fold(a[i]) != Fold(b[i]))
            return false;
    }
    return true;
}

// On a mismatch after a star, the star takes one more text character and matching resumes after
// it. For example, *.txt against a.b.txt succeeds once the star covers a.b. Trailing stars match
// an empty rest, and an empty pattern matches only empty text.
bool MatchPart(std::string_view pattern, std::string_view text) {
    // Greedy match with one back-tracking point: linear in practice, never exponential.
    size_t p = 0, t = 0;
    size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(text[t]))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Leading and trailing separators are stripped, and a part of *.* becomes *, so it also matches
// names without a dot.
NamePatterns::NamePatterns(const char* list, bool recurse) : recurse_(recurse) {
    for (const std::string& name : SplitNameList(list)) {
        std::string_view pattern = WithoutTrailingSeparators(name);
        while (!pattern.empty() && IsSeparator(pattern.front()))
            pattern.remove_prefix(1);
        std::vector<std::string> parts = SplitParts(pattern);
        for (std::string& part : parts)
            if (part == "*.*")
                part = "*";
        patterns_.push_back(std::move(parts));
    }
}

bool NamePatterns::Matches(std::string_view storedName) const {
    if (patterns_.empty())
        return true;
    std::vector<std::string> name = SplitParts(WithoutTrailingSeparators(storedName));
    for (const auto& pattern : patterns_) {
        size_t folders = pattern.size() - 1;
        bool sizeFits = recurse_ ? name.size() > folders : name.size() == pattern.size();
        if (!sizeFits || !MatchPart(pattern.back(), name.back()))
            continue;
        bool foldersMatch = true;
        for (size_t i = 0; i < folders && foldersMatch; ++i)
            foldersMatch = MatchPart(pattern[i], name[i]);
        if (foldersMatch)
            return true;
    }
    return false;
}

// The ':' test refuses drive letters. Empty and . parts are skipped, so a//./b gives a and b, and
// dir/ gives dir. A part such as .., ... or only blanks refuses the whole name.
std::optional<std::vector<std::string>> SafeRelativeParts(std::string_view storedName) {
    if (storedName.size() > ZK_MAX_NAME || storedName.empty() || IsSeparator(storedName.front()))
        return std::nullopt;
    for (char c : storedName) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) !=
                                                        std::string_view::npos)
            return std::nullopt;
    }
    std::vector<std::string> parts;
    for (std::string& part : SplitParts(storedName)) {
        if (part.empty() || part == ".")
            continue;
        if (OnlyDotsAndBlanks(part) || IsDeviceName(part))
            return std::nullopt;
        parts.push_back(std::move(part));
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

bool NamesFolder(std::string_view storedName) {
    return !storedName.empty() && IsSeparator(storedName.back());
}

} // namespace zipkit
