// The property table of a dialog definition: every key read with its type rule, values of the
// wrong type skipped, what counts as a change, and the table written back.
#include "services/DialogProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <lua.hpp>

#include "objects/MenuDialog.h"

namespace {

class DialogPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Reads the table the Lua expression makes into the definition.
    DialogPropertyChanges Read(const char* pszTable)
    {
        const std::string chunk = std::string("return ") + pszTable;
        EXPECT_EQ(luaL_loadstring(L, chunk.c_str()), 0);
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
        const DialogPropertyChanges changes = ReadDialogProperties(L, -1, *dialog);
        lua_pop(L, 1);
        EXPECT_EQ(lua_gettop(L), 0);
        return changes;
    }

    lua_State* L = nullptr;
    std::unique_ptr<CKivoraMenuDialog> dialog = std::make_unique<CKivoraMenuDialog>();
};

TEST_F(DialogPropertiesTest, ReadsEachKeyByItsTypeRule)
{
    const struct {
        const char* pszTable;
        int nWidth;
        int nStyle;
        const char* pszTitle;
        int nMovable;
        unsigned long nColor;
    } cases[] = {
        {"{Width = 320.9, DialogStyle = 2, DialogTitle = 'Tools', Movable = false, BackgroundColor = 255}", 320, 2, "Tools", 0, 255},
        {"{Width = '200', DialogStyle = 7, DialogTitle = 12}", 200, 0, "12", 1, 0xFFFFFF},  // texts that are numbers count
        {"{Width = 'wide', DialogStyle = true, DialogTitle = false, Movable = 0}", 480, 0, "MyDialog", 1, 0xFFFFFF},
        {"{BackgroundColor = -1}", 480, 0, "MyDialog", 1, 0xFFFFFFFF},  // colours cut to 32 bits
        {"{BackgroundColor = 0x1FF0000FF}", 480, 0, "MyDialog", 1, 0xFF0000FF},
        {"{width = 100, [1] = 5, [2.5] = 'x', [true] = 1}", 480, 0, "MyDialog", 1, 0xFFFFFF},  // keys compare with case
    };
    for (const auto& c : cases) {
        dialog = std::make_unique<CKivoraMenuDialog>();
        Read(c.pszTable);
        EXPECT_EQ(dialog->m_nWidth, c.nWidth) << c.pszTable;
        EXPECT_EQ(dialog->m_nDialogStyle, c.nStyle) << c.pszTable;
        EXPECT_STREQ(dialog->m_strDialogTitle, c.pszTitle) << c.pszTable;
        EXPECT_EQ(dialog->m_nMovable, c.nMovable) << c.pszTable;
        EXPECT_EQ(static_cast<unsigned long>(dialog->m_BackgroundColor), c.nColor) << c.pszTable;
    }
}

TEST_F(DialogPropertiesTest, ReportsWhatChanged)
{
    const struct {
        const char* pszTable;
        bool bRedraw, bTitle, bIcon, bFrame;
    } cases[] = {
        {"{}", false, false, false, false},
        {"{DialogTitle = 'MyDialog'}", false, false, false, false},  // the same title is no change
        {"{DialogTitle = 'Other'}", false, true, false, false},
        {"{MinWidth = 480}", true, false, false, false},  // a given minimum always counts
        {"{UseCustomSettings = false}", false, false, false, false},
        {"{UseCustomSettings = true}", true, false, false, false},
        {"{ImageStretchMode = 1}", true, false, false, false},
        {"{CustomIcon = 'a.ico'}", false, false, true, false},
        {"{UseCustomIcon = true}", false, false, true, false},
        {"{DialogStyle = 3}", false, false, false, true},
        {"{Resizable = true}", false, false, false, true},
        {"{CustomMask = 'm.bmp'}", false, false, false, true},
        {"{FitCustomMaskToWindow = false}", false, false, false, true},
        {"{Width = 100, Height = 50}", false, false, false, false},  // the size is compared by the caller
    };
    for (const auto& c : cases) {
        dialog = std::make_unique<CKivoraMenuDialog>();
        const DialogPropertyChanges changes = Read(c.pszTable);
        EXPECT_EQ(changes.bRedraw, c.bRedraw) << c.pszTable;
        EXPECT_EQ(changes.bTitle, c.bTitle) << c.pszTable;
        EXPECT_EQ(changes.bIcon, c.bIcon) << c.pszTable;
        EXPECT_EQ(changes.bFrame, c.bFrame) << c.pszTable;
        EXPECT_EQ(changes.nOldWidth, 480) << c.pszTable;
    }
    // Without a window the minimum does not hold the size: it is stored as given.
    EXPECT_EQ(dialog->m_nWidth, 100);
}

// The table is read raw: its metatable is never asked, so it can neither raise an error in the
// middle of the reading (the reading runs protected here only to see one) nor supply values.
TEST_F(DialogPropertiesTest, TheTablesMetatableIsNeverAsked)
{
    struct Reading {
        const char* pszTable;
        CKivoraMenuDialog* pDialog;
    };
    const lua_CFunction read = [](lua_State* L) -> int {
        const auto* pReading = static_cast<const Reading*>(lua_touserdata(L, 1));
        luaL_loadstring(L, (std::string("return ") + pReading->pszTable).c_str());
        lua_call(L, 0, 1);
        ReadDialogProperties(L, -1, *pReading->pDialog);
        return 0;
    };
    const struct {
        const char* pszTable;
        int nWidth;
        const char* pszTitle;
    } cases[] = {
        {"setmetatable({DialogTitle = 'Own'}, {__index = function(_, k) error('undeclared ' .. k) end})", 480, "Own"},
        {"setmetatable({Height = 90}, {__index = {Width = 99, DialogTitle = 'Inherited'}})", 480, "MyDialog"},
    };
    for (const auto& c : cases) {
        dialog = std::make_unique<CKivoraMenuDialog>();
        Reading reading{c.pszTable, dialog.get()};
        EXPECT_EQ(lua_cpcall(L, read, &reading), 0) << c.pszTable << ": " << lua_tostring(L, -1);
        lua_settop(L, 0);
        EXPECT_EQ(dialog->m_nWidth, c.nWidth) << c.pszTable;
        EXPECT_STREQ(dialog->m_strDialogTitle, c.pszTitle) << c.pszTable;
    }
    EXPECT_EQ(dialog->m_nHeight, 90);
}

TEST_F(DialogPropertiesTest, TableReadsBackWhatWasSet)
{
    Read("{Width = 320, Height = 200, DialogTitle = 'T', DialogStyle = 1, Resizable = true, MinWidth = 10,"
         " GradientColorTop = 0xFFFFFFFF, ImageStretchMode = 2}");
    PushDialogProperties(L, *dialog, "C:\\Images\\back.png");
    ASSERT_TRUE(lua_istable(L, -1));
    lua_setglobal(L, "t");
    ASSERT_EQ(luaL_dostring(L, "return string.format('%d %d %s %d %s %s %d %.0f %d %s %s', t.Width, t.Height, t.DialogTitle, "
                               "t.DialogStyle, tostring(t.Resizable), tostring(t.Movable), t.MinWidth, t.GradientColorTop, "
                               "t.ImageStretchMode, t.ImageFilename, tostring(t.UseCustomSettings))"),
              0)
        << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "320 200 T 1 true true 10 4294967295 2 C:\\Images\\back.png false");
}

}  // namespace
