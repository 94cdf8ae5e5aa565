// Name lists, pattern matching and the safe-path check of stored names.

#include "platform/zip/ZipNames.h"

#include <gtest/gtest.h>

using zipkit::NamePatterns;
using zipkit::SafeRelativeParts;
using zipkit::SplitNameList;

namespace {

// Joins the parts with "|" so a whole split compares as one string; no parts and only empty parts
// both give "".
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "|") + part;
    return text;
}

// Blanks separate bare names and are kept inside quotes. Two adjacent quoted names split apart,
// empty quoted names are dropped, an unterminated quote runs to the end, and a null list gives no
// parts.
TEST(ZipNames, SplitsQuotedAndBareNames) {
    struct Case {
        const char* list;
        const char* parts;
    } cases[] = {
        {"a.txt", "a.txt"},
        {"\"a b.txt\" c.txt", "a b.txt|c.txt"},
        {"  \"x\"   \"y z\"  ", "x|y z"},
        {"\"a\"\"b\"", "a|b"},
        {"", ""},
        {"\"\" \"\"", ""},
        {"\"unterminated name", "unterminated name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(SplitNameList(c.list)), c.parts) << c.list;
    EXPECT_TRUE(SplitNameList(nullptr).empty());
}

// Matching ignores case and treats "\" and "/" alike. Without recursion a pattern matches only
// top-level names, and "*" and "?" never cross a "/". Recursion lets a bare pattern match at any
// depth, but a pattern with a folder stays anchored at the top, so "images\*.png" misses
// "other/images/a.png". An empty list matches every name, and "dir" matches the folder entry
// "dir/".
TEST(ZipNames, MatchesPatternsLikeTheKitDescribes) {
    struct Case {
        const char* list;
        bool recurse;
        const char* name;
        bool matches;
    } cases[] = {
        {"_proj.dat", false, "_proj.dat", true},
        {"_proj.dat", false, "_PROJ.DAT", true},
        {"\"_proj.dat\"", false, "_proj.dat", true},
        {"_proj.dat", false, "sub/_proj.dat", false},
        {"_proj.dat", true, "sub/_proj.dat", true},
        {"*.*", false, "a.txt", true},
        {"*.*", false, "no-dot", true},
        {"*.*", false, "dir/a.txt", false},
        {"*.*", true, "dir/a.txt", true},
        {"*.png", true, "images/sub/x.PNG", true},
        {"images\\*.png", false, "images/a.png", true},
        {"images/*.png", false, "images\\a.png", true},
        {"images\\*.png", false, "images/sub/a.png", false},
        {"images\\*.png", true, "images/sub/a.png", true},
        {"images\\*.png", true, "other/images/a.png", false},
        {"a?c", false, "abc", true},
        {"a?c", false, "a/c", false},
        {"a*", false, "ab/c", false},
        {"*a*b*c*", false, "xxaxxbxxcxx", true},
        {"*a*b*c*", false, "xxaxxcxxbxx", false},
        {"", false, "anything/at/all", true},
        {"\"x.txt\" \"y.txt\"", false, "y.txt", true},
        {"dir", false, "dir/", true},
        {"*", false, "dir/", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamePatterns(c.list, c.recurse).Matches(c.name), c.matches)
            << c.list << (c.recurse ? " (recursive) " : " ") << c.name;
}

// An accepted name comes back as its parts, with "." and empty parts dropped; 259 characters pass
// and 260 do not. ".." or other dot-only parts, roots, drives, colons, control and reserved
// characters, and device names with or without an extension are refused, while "..evil.txt",
// "console.txt" and "com10" pass.
TEST(ZipNames, AcceptsOnlySafeRelativePaths) {
    struct Case {
        std::string name;
        const char* parts; // nullptr: refused
    } cases[] = {
        {"a.txt", "a.txt"},
        {"dir/sub/a.txt", "dir|sub|a.txt"},
        {"dir\\a.txt", "dir|a.txt"},
        {"./dir//a.txt", "dir|a.txt"},
        {"dir/", "dir"},
        {"..evil.txt", "..evil.txt"},
        {"console.txt", "console.txt"},
        {"com10", "com10"},
        {std::string(259, 'n'), nullptr}, // filled in below
        {std::string(260, 'n'), nullptr},
        {"../evil.txt", nullptr},
        {"dir/../../evil", nullptr},
        {"..\\evil", nullptr},
        {"dir/. ./x", nullptr},
        {"dir/.../x", nullptr},
        {"/etc/passwd", nullptr},
        {"\\\\server\\share\\x", nullptr},
        {"C:/Windows/x.dll", nullptr},
        {"c:evil", nullptr},
        {"file.txt:stream", nullptr},
        {"CON", nullptr},
        {"nul.txt", nullptr},
        {"dir/com1", nullptr},
        {"lpt9.log", nullptr},
        {std::string("a\x01" "b"), nullptr},
        {std::string("a\0b", 3), nullptr},
        {"a<b", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"/", nullptr},
    };
    // The 259-character case needs its expected text in a string that outlives the loop, so its
    // pointer is set here, in the ninth case.
    const std::string longest(259, 'n');
    cases[8].parts = longest.c_str();
    for (const Case& c : cases) {
        auto parts = SafeRelativeParts(c.name);
        if (c.parts) {
            EXPECT_TRUE(parts && Joined(*parts) == c.parts) << c.name;
        } else {
            EXPECT_FALSE(parts) << c.name;
        }
    }
}

} // namespace
