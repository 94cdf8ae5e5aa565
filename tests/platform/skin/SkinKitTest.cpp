// The skin kit: the skin file's text read for a settings name, refused files that leave no skin
// active, and the menu colours a skinned window gets only with the options that ask for them.
#include "platform/skin/SkinKit.h"
#include "platform/skin/ThemeImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Two sections to read and a third that must not be read. Default uses LF line ends; Blue.ini uses
// CRLF, stray spaces, mixed-case keys and a # comment. Other.ini holds a line without = that would
// be refused if parsed, so a successful parse shows that only the asked section is checked.
const char kSkin[] =
    "; two settings of one skin\n"
    "[Default]\n"
    "MenuFace=236,233,216\n"
    "MenuText=0,0,0\n"
    "Highlight=49,106,197\n"
    "HighlightText=255,255,255\n"
    "\n"
    "[Blue.ini]\r\n"
    "  menuface = 10 , 20 , 30  \r\n"
    "# comment\r\n"
    "MENUTEXT=1,2,3\r\n"
    "highlight=4,5,6\r\n"
    "HighlightText=7,8,9\r\n"
    "[Other.ini]\n"
    "garbage that only this section holds\n";

// Packs red into the low byte, then green and blue, so Rgb(10, 20, 30) is 0x1E140A.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | g << 8 | b << 16;
}

TEST(SkinKit, ReadsTheSectionOfTheSettingsName)
{
    SkinColours colours;
    ASSERT_TRUE(ParseSkinText(kSkin, "Default", colours));
    EXPECT_EQ(colours.nMenuFace, Rgb(236, 233, 216));
    EXPECT_EQ(colours.nHighlight, Rgb(49, 106, 197));
    EXPECT_EQ(colours.nHighlightText, Rgb(255, 255, 255));
    // Section names match without regard to case, so BLUE.INI reads the [Blue.ini] section; all
    // four colours are overwritten in the reused object.
    ASSERT_TRUE(ParseSkinText(kSkin, "BLUE.INI", colours));
    EXPECT_EQ(colours.nMenuFace, Rgb(10, 20, 30));
    EXPECT_EQ(colours.nMenuText, Rgb(1, 2, 3));
    EXPECT_EQ(colours.nHighlight, Rgb(4, 5, 6));
    EXPECT_EQ(colours.nHighlightText, Rgb(7, 8, 9));
}

TEST(SkinKit, RefusesMalformedSections)
{
    // The three keys besides MenuFace, all valid, so that each case fails only for the flaw it
    // names.
    const std::string keys = "MenuText=0,0,0\nHighlight=1,1,1\nHighlightText=2,2,2\n";
    const struct {
        const char* pszCase;
        std::string text;
    } cases[] = {
        {"no such section", "[Other]\nMenuFace=1,2,3\n" + keys},
        {"a key missing", "[Default]\n" + keys},
        {"a part above 255", "[Default]\nMenuFace=256,0,0\n" + keys},
        {"two parts", "[Default]\nMenuFace=1,2\n" + keys},
        {"four parts", "[Default]\nMenuFace=1,2,3,4\n" + keys},
        {"letters", "[Default]\nMenuFace=a,b,c\n" + keys},
        {"a negative part", "[Default]\nMenuFace=-1,2,3\n" + keys},
        {"an empty part", "[Default]\nMenuFace=1,,3\n" + keys},
        {"a line without =", "[Default]\nMenuFace 1,2,3\nMenuFace=1,2,3\n" + keys},
        {"an unknown key", "[Default]\nMenuFace=1,2,3\nBorder=1,2,3\n" + keys},
        {"an unterminated section name", "[Default\nMenuFace=1,2,3\n" + keys},
        {"empty", ""},
        {"bytes", std::string("\0\xff[\x01=", 5)},
    };
    // In the case of a line without =, a valid MenuFace follows it, so the refusal comes from the
    // bad line itself and not from a missing key.
    for (const auto& c : cases) {
        SkinColours colours;
        // A sentinel that a refused parse must leave in place, showing that no partial result is
        // written.
        colours.nMenuFace = 42;
        EXPECT_FALSE(ParseSkinText(c.text, "Default", colours)) << c.pszCase;
        EXPECT_EQ(colours.nMenuFace, 42u) << c.pszCase;  // untouched
    }
}

// A skin file of the test's own, removed at the end.
class SkinFile {
public:
    // Writes in binary mode so that kSkin's CRLF line ends reach the file unchanged; the stream is
    // a temporary closed at the end of the statement, so the file is complete before any test
    // reads it.
    explicit SkinFile(const std::string& text, const char* pszName = "kv_skin_test.skn")
        : m_path(std::filesystem::temp_directory_path() / pszName)
    {
        std::ofstream(m_path, std::ios::binary) << text;
    }
    // Removes the file when the object goes out of scope, also after a failed ASSERT returns from
    // the test.
    ~SkinFile() { std::filesystem::remove(m_path); }
    // Copies are deleted, so two objects never remove the same file.
    SkinFile(const SkinFile&) = delete;
    SkinFile& operator=(const SkinFile&) = delete;
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

TEST(SkinKit, RefusedFilesLeaveNoSkinActive)
{
    const SkinFile good(kSkin);
    // The same skin followed by one comment line of 70 KiB; its Default section is unchanged, so
    // only its size sets it apart from the good file.
    const SkinFile large(kSkin + std::string(70 * 1024, ';'), "kv_skin_large.skn");
    int window = 0;
    CSkinManager manager;
    // An empty settings name reads the Default section, as the later colour checks on Default's
    // values show.
    ASSERT_TRUE(manager.LoadSkin(good.Path(), ""));
    EXPECT_TRUE(manager.ApplyWindow(&window));
    // A missing file and the oversized one are each refused, and a refusal drops the skin loaded
    // before, so the window applied earlier is no longer skinned and cannot be applied again.
    for (const std::string& path : {good.Path() + ".absent", large.Path()}) {
        EXPECT_FALSE(manager.LoadSkin(path, "")) << path;
        EXPECT_FALSE(manager.IsSkinActive()) << path;
        EXPECT_FALSE(manager.IsWindowSkinned(&window)) << path;
        EXPECT_FALSE(manager.ApplyWindow(&window)) << path;
    }
    // A good file that lacks the asked section is refused too; loading the good file afterwards
    // works again and gives Blue.ini's colours.
    EXPECT_FALSE(manager.LoadSkin(good.Path(), "Absent.ini"));
    EXPECT_TRUE(manager.LoadSkin(good.Path(), "Blue.ini"));
    EXPECT_EQ(manager.GetColours().nMenuText, Rgb(1, 2, 3));
}

TEST(SkinKit, MenusTakeTheSkinOnlyWhenAsked)
{
    const SkinFile file(kSkin);
    int window = 0, other = 0;
    CSkinManager manager;
    ASSERT_TRUE(manager.LoadSkin(file.Path(), ""));
    ASSERT_TRUE(manager.ApplyWindow(&window));
    // Menu colours need three things: the window applied, the menus option, and a menu flag among
    // the apply options.
    EXPECT_EQ(manager.GetMenuColours(&window), nullptr);  // no options yet
    manager.SetOption(kSkinOptionMenus, true);
    EXPECT_EQ(manager.GetMenuColours(&window), nullptr);  // no menus among the apply options
    manager.SetApplyOptions(kSkinApplyFrame | kSkinApplyMenuBar);
    ASSERT_NE(manager.GetMenuColours(&window), nullptr);
    EXPECT_EQ(manager.GetMenuColours(&window)->nMenuFace, Rgb(236, 233, 216));
    // other was never applied, and a null window can neither be skinned nor applied.
    EXPECT_EQ(manager.GetMenuColours(&other), nullptr);
    EXPECT_EQ(manager.GetMenuColours(nullptr), nullptr);
    EXPECT_FALSE(manager.ApplyWindow(nullptr));

    // Module names compare without regard to case.
    manager.ExcludeModule("mshtml.dll");
    EXPECT_TRUE(manager.IsModuleExcluded("MSHTML.DLL"));
    EXPECT_FALSE(manager.IsModuleExcluded("msctf.dll"));
}

// The greyed-text colour is optional: given, it is read; left out, it lies halfway between the
// face and the text.
TEST(SkinKit, GreyedTextIsReadOrHalfwayBetweenFaceAndText)
{
    SkinColours colours;
    ASSERT_TRUE(ParseSkinText(kSkin, "Default", colours));
    // GrayText is absent from Default, so each channel is half the sum of face and text, rounded
    // down: face 236,233,216 and text 0,0,0 give 118,116,108.
    EXPECT_EQ(colours.nGrayText, Rgb(118, 116, 108));
    // A lower-case graytext key is read as given.
    ASSERT_TRUE(ParseSkinText(std::string(kSkin) + "[Grey]\nMenuFace=0,0,0\nMenuText=0,0,0\nHighlight=0,0,0\n"
                                                   "HighlightText=0,0,0\ngraytext=9,8,7\n",
                              "Grey", colours));
    EXPECT_EQ(colours.nGrayText, Rgb(9, 8, 7));
    // A GrayText part above 255 refuses the whole section, just as it would for a required key.
    EXPECT_FALSE(ParseSkinText("[Default]\nMenuFace=0,0,0\nMenuText=0,0,0\nHighlight=0,0,0\nHighlightText=0,0,0\n"
                               "GrayText=300,0,0\n",
                               "Default", colours));
}

// Control windows take the skin's colours only with the colour option and the controls among the
// apply options; a window that is gone is forgotten (its handle may come back for another).
TEST(SkinKit, ControlWindowsTakeTheSkinOnlyWhenAsked)
{
    const SkinFile file(kSkin);
    int window = 0;
    CSkinManager manager;
    ASSERT_TRUE(manager.LoadSkin(file.Path(), ""));
    ASSERT_TRUE(manager.ApplyWindow(&window));
    EXPECT_EQ(manager.GetControlColours(&window), nullptr);
    manager.SetOption(kSkinOptionColours, true);
    manager.SetApplyOptions(kSkinApplyMenuBar);
    // The colour option alone is not enough: with only the menu-bar apply flag no control colours
    // are given, and adding the controls flag is what turns them on.
    EXPECT_EQ(manager.GetControlColours(&window), nullptr);
    manager.SetApplyOptions(kSkinApplyControls);
    ASSERT_NE(manager.GetControlColours(&window), nullptr);
    EXPECT_EQ(manager.GetControlColours(&window)->nHighlight, Rgb(49, 106, 197));
    // Forgetting drops the window from the skinned set, so its colours are no longer given.
    manager.ForgetWindow(&window);
    EXPECT_FALSE(manager.IsWindowSkinned(&window));
    EXPECT_EQ(manager.GetControlColours(&window), nullptr);
}

}  // namespace

// The theme image set takes the colours of a resource's text; a text that is refused leaves it
// without colours, so that the menus fall back to the system's.
TEST(ThemeImagesTest, LoadsTheColoursOfAResourceText)
{
    COffice2007Images images;
    // A new image set has no colours until a text loads.
    EXPECT_EQ(images.GetColours(), nullptr);
    // The text has a [Default] section for the menus and a [button] section, with keys in mixed
    // case, for the button colours.
    ASSERT_TRUE(images.LoadText("OFFICE2007BLUE_INI",
                                "; a set\n[Default]\nMenuFace=1,2,3\nMenuText=4,5,6\nHighlight=7,8,9\nHighlightText=10,11,12\n"
                                "[button]\nface=13,14,15\nBorder=16,17,18\nHot=19,20,21\nPressed=22,23,24\n"));
    ASSERT_NE(images.GetColours(), nullptr);
    // 0x030201 is Rgb(1, 2, 3), with red in the low byte.
    EXPECT_EQ(images.GetColours()->nMenuFace, 0x030201u);
    EXPECT_EQ(images.GetColours()->nHighlightText, 0x0C0B0Au);
    ASSERT_NE(images.GetButtonColours(), nullptr);
    EXPECT_EQ(images.GetButtonColours()->nFace, 0x0F0E0Du);
    EXPECT_EQ(images.GetButtonColours()->nPressed, 0x181716u);
    EXPECT_EQ(images.GetResourceName(), "OFFICE2007BLUE_INI");
    // A text that lacks required keys is refused and clears both colour sets, yet the resource
    // name is still taken from the call.
    EXPECT_FALSE(images.LoadText("OFFICE2007BLACK_INI", "[Default]\nMenuFace=1,2,3\n"));
    EXPECT_EQ(images.GetColours(), nullptr);
    EXPECT_EQ(images.GetButtonColours(), nullptr);
    EXPECT_EQ(images.GetResourceName(), "OFFICE2007BLACK_INI");
}
