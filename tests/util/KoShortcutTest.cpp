// The rules of shortcut paths, hot keys and the start-pin option.
#include "util/KoShortcut.h"

#include <gtest/gtest.h>

#include "util/KoOSVersionInfo.h"

namespace {

TEST(ShortcutRules, FilePathDropsTheFolderTrailingBackslashes)
{
    const struct {
        const char* pszFolder;
        const char* pszName;
        const char* pszExtension;
        const char* pszPath;
    } kCases[] = {
        {"C:\\Links", "Player", ".lnk", "C:\\Links\\Player.lnk"},
        {"C:\\Links\\\\", "Player", ".url", "C:\\Links\\Player.url"},
        {"C:\\", "a b.c", ".pif", "C:\\a b.c.pif"},
        {"", "x", ".lnk", "\\x.lnk"},
    };
    // Trailing backslashes are dropped from the folder and then exactly one is inserted. An empty
    // folder therefore gives a leading backslash, and a dot inside the name stays before the
    // appended extension.
    for (const auto& c : kCases)
        EXPECT_STREQ(ShortcutFilePath(c.pszFolder, c.pszName, c.pszExtension), c.pszPath) << c.pszFolder;
}

TEST(ShortcutRules, StartPinOptionKeepsOnlyOneAndTwo)
{
    // Each pair is an input and its expected result: only 1 and 2 pass through, and every other
    // number becomes 0.
    const int kCases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(StartPinOptionOf(c[0]), c[1]) << c[0];
}

TEST(ShortcutRules, StartPinPropertyOnlyOnTheStartScreenVersions)
{
    const struct {
        KoOSVersionAnswer answer;
        bool bSupported;
    } kCases[] = {
        {{2, 6, 2, 9200}, true},  {{2, 6, 3, 9600}, true},   {{2, 6, 1, 7601}, false},
        {{2, 6, 0, 6000}, false}, {{2, 10, 0, 19045}, false}, {{1, 6, 2, 0}, false},
    };
    for (const auto& c : kCases) {
        // Answers give platform, major, minor and build. Only platform 2 with version 6.2 or 6.3
        // is supported; 6.1, 6.0, 10.0 and platform 1 are not, and a null answer gives false.
        EXPECT_EQ(IsStartPinOptionSupported(CKoOSVersionInfo(&c.answer)), c.bSupported)
            << c.answer.nPlatform << " " << c.answer.nMajor << "." << c.answer.nMinor;
    }
    EXPECT_FALSE(IsStartPinOptionSupported(CKoOSVersionInfo(nullptr)));
}

TEST(ShortcutRules, HotKeyHoldsModifiersAboveTheKeyCodeLowByte)
{
    // The flags add 0x100, 0x200 and 0x400 in argument order above the key's low byte: second flag
    // plus key 65 gives 0x200 | 0x41 = 0x241.
    EXPECT_EQ(MakeShortcutHotKey(false, true, false, 65), 0x241);
    EXPECT_EQ(MakeShortcutHotKey(true, true, true, 0x70), 0x770);
    // Key 0x1FF keeps only its low byte 0xFF, and the first flag adds 0x100, which again gives
    // 0x1FF. Likewise -1 becomes 0xFF in the next case.
    EXPECT_EQ(MakeShortcutHotKey(true, false, false, 0x1FF), 0x1FF);
    EXPECT_EQ(MakeShortcutHotKey(false, false, true, -1), 0x4FF);
    EXPECT_EQ(MakeShortcutHotKey(false, false, false, 0), 0);
}

}  // namespace
