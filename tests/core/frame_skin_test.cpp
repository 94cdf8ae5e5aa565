// The main frame's skin: when the frame applies one (flag, file beside the program, settings name
// + ".ini"), and a skin file that is missing or malformed, which leaves the frame unskinned.
#include "core/FrameSkin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/skin/SkinKit.h"

namespace {

// The paths the fake existence check reports as present; each test sets its own list.
std::set<std::string> g_existing;

// Passed to ChooseFrameSkin in place of a look at the disk, so the cases need no real files.
bool Exists(const char* pszPath)
{
    return g_existing.count(pszPath) != 0;
}

// Both spellings of the folder, with and without a trailing backslash, must join to the same path.
// The settings file is the settings name plus ".ini", and it is empty when there is no name. A
// skin is chosen only with the flag on, a file named, and that file present.
TEST(FrameSkin, AppliesOnlyWithTheFlagAndAnExistingFile)
{
    g_existing = {"C:\\Player\\Blue.skn"};
    const struct {
        const char* pszCase;
        bool bSkinOn;
        const char* pszFolder;
        const char* pszFile;
        const char* pszSettings;
        bool bChosen;
        const char* pszSettingsFile;
    } cases[] = {
        {"settings name", true, "C:\\Player", "Blue.skn", "Normal", true, "Normal.ini"},
        {"folder ending in a backslash", true, "C:\\Player\\", "Blue.skn", "Normal", true, "Normal.ini"},
        {"no settings name", true, "C:\\Player", "Blue.skn", "", true, ""},
        {"flag off", false, "C:\\Player", "Blue.skn", "Normal", false, ""},
        {"no such file", true, "C:\\Player", "Red.skn", "Normal", false, ""},
        {"no file named", true, "C:\\Player", "", "Normal", false, ""},
    };
    for (const auto& c : cases) {
        const auto choice = ChooseFrameSkin(c.bSkinOn, c.pszFolder, c.pszFile, c.pszSettings, Exists);
        // ASSERT stops at the first case whose choice differs, before the value is read.
        ASSERT_EQ(choice.has_value(), c.bChosen) << c.pszCase;
        if (choice) {
            EXPECT_EQ(choice->strPath, "C:\\Player\\Blue.skn") << c.pszCase;
            EXPECT_EQ(choice->strSettingsFile, c.pszSettingsFile) << c.pszCase;
        }
    }
}

TEST(FrameSkin, AMissingOrMalformedSkinLeavesTheFrameUnskinned)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path good = folder / "kv_frame_skin_good.skn";
    const std::filesystem::path bad = folder / "kv_frame_skin_bad.skn";
    // The good file gives all four colours three numbers each; the bad one spoils MenuText and
    // lacks the rest. The third case's file is never written.
    std::ofstream(good, std::ios::binary)
        << "[Normal.ini]\nMenuFace=1,2,3\nMenuText=4,5,6\nHighlight=7,8,9\nHighlightText=10,11,12\n";
    std::ofstream(bad, std::ios::binary) << "[Normal.ini]\nMenuFace=1,2,3\nMenuText=oops\n";
    // Only this variable's address is given as the window to skin and then looked up again.
    int window = 0;
    const struct {
        std::filesystem::path path;
        bool bApplied;
    } cases[] = {{good, true}, {bad, false}, {folder / "kv_frame_skin_absent.skn", false}};
    for (const auto& c : cases) {
        CSkinManager manager;
        // Applying keeps the preset 0x10 and adds the low four bits: 0x10 | 0x0F gives the 0x1F
        // checked below.
        manager.SetApplyOptions(0x10);
        EXPECT_EQ(ApplyFrameSkin(manager, FrameSkinChoice{c.path.string(), "Normal.ini"}, &window), c.bApplied)
            << c.path;
        EXPECT_EQ(manager.IsWindowSkinned(&window), c.bApplied) << c.path;
        // The module is excluded in every case, even when the skin could not be applied.
        EXPECT_TRUE(manager.IsModuleExcluded("flash10d.ocx")) << c.path;
        if (c.bApplied) {
            EXPECT_EQ(manager.GetApplyOptions(), 0x1Fu);
            EXPECT_TRUE(manager.GetOption(kSkinOptionMenus));
            EXPECT_TRUE(manager.GetOption(kSkinOptionColours));
            // Red goes in the low byte: 10 | 11 << 8 | 12 << 16 gives 789258.
            EXPECT_EQ(manager.GetColours().nHighlightText, 10u | 11u << 8 | 12u << 16);
        }
    }
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

}  // namespace
