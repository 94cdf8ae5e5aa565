// The script prefixes of the main frame's events carry outside texts (page names, menu texts)
// escaped: run through the interpreter they give back exactly those texts. The size hook's answer,
// and the message when the debug window cannot be made.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "controls/KoMenuManager.h"
#include "core/MainFrame.h"
#include "tests/support/MessageBoxCatcher_win.h"

namespace {

// Runs the prefix followed by the statement and gives the string the statement returns.
std::string Evaluate(const CString& strPrefix, const char* pszReturn)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string chunk = std::string(strPrefix) + "\r\n" + pszReturn;
    std::string result = luaL_dostring(L, chunk.c_str()) == 0 ? lua_tostring(L, -1) : "error";
    lua_close(L);
    return result;
}

TEST(MainFramePrefixTest, KeyPrefixCarriesThePageNameKeyAndModifiers)
{
    const char* names[] = {"Page \"1\"", "back\\slash", "end\"; os.exit(1) --", "line\nbreak"};
    for (const char* pszName : names) {
        SCOPED_TRACE(pszName);
        const CString strPrefix = CMainFrame::MakeKeyPrefix(pszName, 65, true, false, true).GetText();
        EXPECT_EQ(Evaluate(strPrefix, "return this"), pszName);
        EXPECT_EQ(Evaluate(strPrefix, "return e_Key .. tostring(e_Modifiers.ctrl) .. tostring(e_Modifiers.alt) .. "
                                      "tostring(e_Modifiers.shift)"),
                  "65truefalsetrue");
    }
}

TEST(MainFramePrefixTest, MenuItemInfoDescribesTheItem)
{
    CKoMenuItem item;
    item.m_strText = "Save \"all\"\tCtrl+S";
    item.m_nID = 12;
    item.m_nChecked = 1;
    item.m_nEnabled = 0;
    item.m_nIconID = 3;
    const CString strInfo = CMainFrame::MakeMenuItemInfo(item).GetText();
    EXPECT_EQ(Evaluate(strInfo, "return e_ItemInfo.Text"), "Save \"all\"\tCtrl+S");
    EXPECT_EQ(Evaluate(strInfo, "return e_ItemInfo.ID .. tostring(e_ItemInfo.Checked) .. tostring(e_ItemInfo.Enabled) "
                                ".. e_ItemInfo.IconID"),
              "12truefalse3");
}

// The size hook's answer is read with the scripts' errors kept inside: a strict globals table
// or a returned table whose __index raises must leave the window procedure normally.
TEST(MainFrameMinMaxHookTest, ReadsTheAnswerAndKeepsScriptErrorsInside)
{
    const struct {
        const char* pszScript;
        bool bApplied;
        LONG nMinX, nMinY, nMaxX, nMaxY;
    } cases[] = {
        {"function g_OnGetMinMaxInfo() return {MinX = 100, MinY = 50, MaxX = 900, MaxY = 700} end", true, 100, 50,
         900, 700},
        {"setmetatable(_G, {__index = function(_, k) error('undefined ' .. k) end})", false, 1, 2, 3, 4},
        {"function g_OnGetMinMaxInfo() return setmetatable({MinX = 10, MinY = 20}, "
         "{__index = function() error('no field') end}) end",
         true, 10, 20, 3, 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszScript);
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        ASSERT_EQ(luaL_dostring(L, test.pszScript), 0);
        MINMAXINFO info{};
        info.ptMinTrackSize = POINT{1, 2};
        info.ptMaxTrackSize = POINT{3, 4};
        EXPECT_EQ(CMainFrame::ApplyMinMaxHook(L, &info), test.bApplied);
        EXPECT_EQ(lua_gettop(L), 0);
        EXPECT_EQ(info.ptMinTrackSize.x, test.nMinX);
        EXPECT_EQ(info.ptMinTrackSize.y, test.nMinY);
        EXPECT_EQ(info.ptMaxTrackSize.x, test.nMaxX);
        EXPECT_EQ(info.ptMaxTrackSize.y, test.nMaxY);
        lua_close(L);
    }
}

// This program holds no debug window template, so the window cannot be made when it is first
// shown: a message box says so, once, and the player goes on.
TEST(MainFrameDebugWindowTest, AWindowThatCannotBeMadeIsReported)
{
    CDebugWndDlg debugWnd;
    MessageBoxCatcher catcher;
    debugWnd.CreateOnFirstShow(nullptr);
    debugWnd.ShowDebugWindow(true);
    debugWnd.ShowDebugWindow(true);
    EXPECT_EQ(catcher.Texts(), std::vector<std::string>{"Failed to create debug window."});
    EXPECT_EQ(debugWnd.GetSafeHwnd(), nullptr);
    debugWnd.AppendText("nowhere");  // printing without the window loses nothing else
}

}  // namespace
