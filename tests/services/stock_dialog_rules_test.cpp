// The rules the Dialog library's stock dialogs share: icon codes, the folder chooser's start
// folder, the input box's growth for long prompts and the end of a timed splash.
#include <gtest/gtest.h>

#include <climits>

#include "objects/VideoPlayerRules.h"
#include "services/StockDialogRules.h"

namespace {

TEST(StockDialogRules, IconCodesBecomeOneOfTheFive)
{
    const struct { int nCode, nIcon; } cases[] = {
        {0, 0},   {16, 16}, {32, 32},  {48, 48},  {64, 64},      {1, 64},      {20, 64},
        {63, 64}, {65, 0},  {100, 0},  {-1, 0},   {-16, 0},      {INT_MAX, 0}, {INT_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeDialogIcon(c.nCode), c.nIcon) << c.nCode;
}

TEST(StockDialogRules, BrowseStartFolderEndsInOneBackslash)
{
    const struct { const char* pszFolder; const char* pszStart; } cases[] = {
        {"C:\\Data", "C:\\Data\\"},
        {"C:\\Data\\\\\\", "C:\\Data\\"},
        {"C:\\", "C:\\"},
        {"", "\\"},
        {"\\\\", "\\"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(MakeBrowseStartFolder(c.pszFolder).GetString(), c.pszStart) << c.pszFolder;
}

TEST(StockDialogRules, InputBoxGrowsByThePromptsExtraLines)
{
    const struct { int nPrompt, nLabel, nLineHeight, nLines, nExtra; } cases[] = {
        {100, 300, 13, 1, 0},   // fits on one line: nothing moves
        {300, 300, 13, 1, 0},   // exactly one line
        {301, 300, 13, 2, 13},  // one pixel more wraps
        {900, 300, 13, 3, 26},  // three times as wide: two lines more
        {0, 300, 13, 1, 0},     // an empty prompt
        {500, 0, 13, 1, 0},     // a label without width divides by nothing
        {500, -5, 13, 1, 0},
        {INT_MAX, 1, 1, INT_MAX, INT_MAX - 1},
    };
    for (const auto& c : cases) {
        const InputBoxGrowth growth = MeasureInputBoxGrowth(c.nPrompt, c.nLabel, c.nLineHeight);
        EXPECT_EQ(growth.nLines, c.nLines) << c.nPrompt << " in " << c.nLabel;
        EXPECT_EQ(growth.nExtra, c.nExtra) << c.nPrompt << " in " << c.nLabel;
    }
}

TEST(StockDialogRules, SplashEndsAfterMoreWholeSecondsThanItsLimit)
{
    const struct { std::uint64_t nElapsedMs; int nLimit; bool bUp; } cases[] = {
        {0, 0, false},          {999, 0, false},        {1000, 0, true},
        {0, -1, true},          {90999, 90, false},     {91000, 90, true},
        // Limits of a minute or more end too (the seconds are not taken modulo 60).
        {59999, 59, false},     {60000, 59, true},      {3600999, 3600, false},
        {3601000, 3600, true},  {0, INT_MIN, true},     {~std::uint64_t{0}, INT_MAX, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSplashTimeUp(c.nElapsedMs, c.nLimit), c.bUp) << c.nElapsedMs << " ms, limit " << c.nLimit;
}

}  // namespace
