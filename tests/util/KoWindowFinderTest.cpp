// The window lister's rules: which windows are listed, the handle texts scripts get and give back,
// the tables the enumeration functions make, and the show states a window is in.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/KoWindowFinder.h"
#include "util/WindowShowState.h"

namespace {

TEST(WindowFinder, ListedWindows)
{
    const struct {
        bool bVisibleOnly, bOwned, bVisibleStyle;
        const char* pszTitle;
        bool bListed;
    } kCases[] = {
        {true, false, true, "Editor", true},
        {true, false, true, "", false},    // never without a title
        {false, false, true, "", false},
        {true, true, true, "Owned", false},  // owned windows only with the switch off
        {false, true, true, "Owned", true},
        {true, false, false, "Hidden", false},  // hidden windows only with the switch off
        {false, false, false, "Hidden", true},
        {false, true, false, "Both", true},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsListedWindow(c.bVisibleOnly, c.bOwned, c.bVisibleStyle, c.pszTitle), c.bListed)
            << c.pszTitle << " visible only " << c.bVisibleOnly << " owned " << c.bOwned;
}

TEST(WindowFinder, HandleTextsAreSignedDecimal)
{
    EXPECT_STREQ(FormatWindowHandle(0x10A2C), "68140");
    EXPECT_STREQ(FormatWindowHandle(-2), "-2");
    EXPECT_STREQ(FormatWindowHandle(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(WindowFinder, ScriptNumbersNameHandles)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double dValue;
        std::int32_t nHandle;
    } kCases[] = {
        {68140, 68140},
        {68140.9, 68140},          // truncated
        {-1, -1},                  // topmost in the stacking order
        {-2.7, -2},
        {4294967295.0, -1},        // the unsigned text of a handle names the same one
        {2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {4294967296.0 + 5, 5},     // only the low 32 bits count
        {kNaN, 0},
        {1e300, 0},
        {-1e300, 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(WindowHandleFromNumber(c.dValue), c.nHandle) << c.dValue;
    EXPECT_EQ(WindowHandleFromNumber(std::stod(std::string(FormatWindowHandle(-12345)))), -12345);
}

std::string Text(const WindowTableEntries& entries)
{
    std::string text;
    for (const auto& entry : entries)
        text += std::string(entry.first) + "=" + std::string(entry.second) + ";";
    return text;
}

TEST(WindowFinder, TablesKeepOneEntryPerHandle)
{
    CWindowInfoList list;
    list.AddTail(new CWindowInfo("First", "C:\\a.exe", "100"));
    list.AddTail(new CWindowInfo("Second", "C:\\b.exe", "-7"));
    list.AddTail(new CWindowInfo("First again", "C:\\c.exe", "100"));
    list.AddTail(new CWindowInfo("Gone", "", "3"));
    // Titles: a later record of a handle replaces its title; process files: the first is kept.
    EXPECT_EQ(Text(MakeWindowTable(list, WindowTableColumn::Title)), "100=First again;-7=Second;3=Gone;");
    EXPECT_EQ(Text(MakeWindowTable(list, WindowTableColumn::ProcessFile)), "100=C:\\a.exe;-7=C:\\b.exe;3=;");
    EXPECT_TRUE(MakeWindowTable(CWindowInfoList(), WindowTableColumn::Title).empty());
}

TEST(WindowShowState, StateAfterTheChange)
{
    enum { Visible = 1, Min = 2, Max = 4 };
    const struct {
        WindowShowState state;
        int nFacts;
        bool bReached;
    } kCases[] = {
        {WindowShowState::Hide, 0, true},
        {WindowShowState::Hide, Visible, false},
        {WindowShowState::Hide, Min, true},  // a hidden minimised window is hidden
        {WindowShowState::Maximize, Visible | Max, true},
        {WindowShowState::Maximize, Max, false},
        {WindowShowState::Maximize, Visible, false},
        {WindowShowState::Minimize, Visible | Min, true},
        {WindowShowState::Minimize, Min, false},
        {WindowShowState::Minimize, Visible | Max, false},
        {WindowShowState::Restore, Visible, true},
        {WindowShowState::Restore, Visible | Min, false},
        {WindowShowState::Restore, Visible | Max, false},
        {WindowShowState::Restore, 0, false},
        {WindowShowState::Show, Visible | Min, true},
        {WindowShowState::Show, 0, false},
    };
    for (const auto& c : kCases) {
        WindowShowFacts facts;
        facts.bVisible = (c.nFacts & Visible) != 0;
        facts.bMinimized = (c.nFacts & Min) != 0;
        facts.bMaximized = (c.nFacts & Max) != 0;
        EXPECT_EQ(IsInShowState(c.state, facts), c.bReached)
            << "state " << static_cast<int>(c.state) << " facts " << c.nFacts;
    }
}

}  // namespace
