// The built-in variables that are plain interpreter values, checked through a real interpreter:
// the command-line table, the notification texts (also when a script replaced their table) and
// the project's answer to the close question.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "core/ScriptGlobals.h"

namespace {

class ScriptGlobalsTest : public ::testing::Test {
protected:
    ScriptGlobalsTest() : L(luaL_newstate()) { luaL_openlibs(L); }
    ~ScriptGlobalsTest() override { lua_close(L); }

    // Runs a chunk that must succeed.
    void Run(const char* pszChunk)
    {
        ASSERT_EQ(luaL_dostring(L, pszChunk), 0) << lua_tostring(L, -1);
    }
    // The value of a Lua expression as text ("nil", "true" ... for other kinds).
    std::string Eval(const std::string& expression)
    {
        Run(("__r = tostring(" + expression + ")").c_str());
        lua_getglobal(L, "__r");
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }

    lua_State* L;
};

TEST_F(ScriptGlobalsTest, CommandLineArgsLeaveOutTheProgramPath)
{
    const char* const argv[] = {"C:\\app\\player.exe", "a", "b c"};
    SetCommandLineArgsGlobal(L, 3, argv);
    EXPECT_EQ(Eval("#_CommandLineArgs"), "2");
    EXPECT_EQ(Eval("_CommandLineArgs[1]"), "a");
    EXPECT_EQ(Eval("_CommandLineArgs[2]"), "b c");

    SetCommandLineArgsGlobal(L, 1, argv);
    EXPECT_EQ(Eval("type(_CommandLineArgs)"), "table");
    EXPECT_EQ(Eval("next(_CommandLineArgs)"), "nil");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptGlobalsTest, NotificationMessagesReadTextsAndNumbers)
{
    CreateNotificationMessages(L);
    SetNotificationMessage(L, "MissingAXTitle", "Missing \"parts\"\r\n");
    Run("_tblNotificationMessages.MSG_COPYING = 'Copying'; _tblNotificationMessages.N = 12;"
        "_tblNotificationMessages.B = true");
    EXPECT_STREQ(GetNotificationMessage(L, "MissingAXTitle"), "Missing \"parts\"\r\n");
    EXPECT_STREQ(GetNotificationMessage(L, "MSG_COPYING"), "Copying");
    EXPECT_STREQ(GetNotificationMessage(L, "N"), "12");
    EXPECT_STREQ(GetNotificationMessage(L, "B"), "");
    EXPECT_STREQ(GetNotificationMessage(L, "absent"), "");
    EXPECT_EQ(lua_gettop(L), 0);
}

// A script that replaces the table, or guards it with a metatable that raises errors, must not
// make the player's lookups raise a script error outside any protected call.
TEST_F(ScriptGlobalsTest, ReplacedNotificationTableGivesEmptyTexts)
{
    for (const char* pszReplacement :
         {"_tblNotificationMessages = 5", "_tblNotificationMessages = nil",
          "_tblNotificationMessages = setmetatable({}, {__index = function() error('no') end,"
          " __newindex = function() error('no') end})"}) {
        SCOPED_TRACE(pszReplacement);
        CreateNotificationMessages(L);
        Run(pszReplacement);
        SetNotificationMessage(L, "MissingAXTitle", "Title");
        EXPECT_STREQ(GetNotificationMessage(L, "Other"), "");
        EXPECT_EQ(lua_gettop(L), 0);
    }
    EXPECT_STREQ(GetNotificationMessage(L, "MissingAXTitle"), "Title");  // the raw store went in
}

// The file jobs and transfers read their captions while they hold files open: a guard on the
// globals that raises for every undeclared name must not reach the lookups. They run in protected
// mode here, so that a raise shows as a failure.
TEST_F(ScriptGlobalsTest, GuardedGlobalsGiveEmptyTexts)
{
    CreateNotificationMessages(L);
    Run("_tblNotificationMessages = nil "
        "setmetatable(_G, {__index = function(_, key) error('undeclared ' .. key, 2) end})");
    lua_pushcfunction(L, [](lua_State* pState) -> int {
        SetNotificationMessage(pState, "MSG_COPYING", "Copying");
        lua_pushboolean(pState, GetNotificationMessage(pState, "MSG_COPYING").IsEmpty());
        return 1;
    });
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

// The tables the player publishes at start go in whatever guard a detection script put on the
// globals: a __newindex that raises for new names must not reach the stores.
TEST_F(ScriptGlobalsTest, PublishedTablesPassAGuardOnNewGlobals)
{
    Run("setmetatable(_G, {__newindex = function(_, key) error('undeclared ' .. key, 2) end})");
    const lua_CFunction publish = [](lua_State* pState) -> int {
        const char* const argv[] = {"player.exe", "a"};
        SetCommandLineArgsGlobal(pState, 2, argv);
        CreateNotificationMessages(pState);
        return 0;
    };
    lua_pushcfunction(L, publish);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
    Run("setmetatable(_G, nil)");
    EXPECT_EQ(Eval("_CommandLineArgs[1]"), "a");
    EXPECT_EQ(Eval("type(_tblNotificationMessages)"), "table");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptGlobalsTest, OnlyBooleanFalseRefusesTheClose)
{
    const struct {
        const char* pszScript;
        bool bAllow;
    } kCases[] = {
        {"QueryAllowProjectClose = nil", true},
        {"QueryAllowProjectClose = false", true},  // not a function
        {"function QueryAllowProjectClose() return false end", false},
        {"function QueryAllowProjectClose() return true end", true},
        {"function QueryAllowProjectClose() end", true},
        {"function QueryAllowProjectClose() return 0 end", true},
        {"function QueryAllowProjectClose() error('refused?') end", true},
        {"function QueryAllowProjectClose() return false, false end", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszScript);
        Run(c.pszScript);
        lua_pushinteger(L, 7);  // the caller's stack stays as it was
        EXPECT_EQ(CallQueryAllowProjectClose(L), c.bAllow);
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);
    }
}

// Both close questions under a guard of the scripts on their globals: the hook is looked up as a
// script would (the guard runs), inside the protected call, so a guard that raises for an
// undeclared name allows the close like an error in the hook, and one that supplies the hook has
// it asked. The questions run protected here only to see an error that would leave them.
TEST(ScriptGlobalsHooks, AGuardOnTheGlobalsAllowsTheCloseOrSuppliesTheHook)
{
    struct Question {
        bool bDialog;
        bool bAllow;
    };
    const lua_CFunction ask = [](lua_State* L) -> int {
        auto* pQuestion = static_cast<Question*>(lua_touserdata(L, 1));
        lua_pushinteger(L, 7);  // the caller's stack stays as it was
        pQuestion->bAllow = pQuestion->bDialog ? CallQueryAllowDialogClose(L, "Settings") : CallQueryAllowProjectClose(L);
        if (lua_gettop(L) != 2 || lua_tointeger(L, 2) != 7)
            pQuestion->bAllow = !pQuestion->bAllow;  // shows as a wrong answer
        return 0;
    };
    const struct {
        const char* pszScript;
        bool bAllow;
    } kCases[] = {
        {"setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k, 2) end})", true},
        {"setmetatable(_G, {__index = function(_, k) error({}) end})", true},
        {"function QueryAllowProjectClose() return false end\n"
         "function QueryAllowDialogClose(name) return name ~= 'Settings' end\n"
         "setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k, 2) end})",
         false},
        {"setmetatable(_G, {__index = function() return function() return false end end})", false},
    };
    for (const auto& c : kCases) {
        for (const bool bDialog : {false, true}) {
            SCOPED_TRACE(std::string(c.pszScript) + (bDialog ? " (dialog)" : " (project)"));
            lua_State* L = luaL_newstate();
            luaL_openlibs(L);
            ASSERT_EQ(luaL_dostring(L, c.pszScript), 0) << lua_tostring(L, -1);
            Question question{bDialog, !c.bAllow};
            EXPECT_EQ(lua_cpcall(L, ask, &question), 0) << lua_tostring(L, -1);
            EXPECT_EQ(question.bAllow, c.bAllow);
            EXPECT_EQ(lua_gettop(L), 0);
            lua_close(L);
        }
    }
}

TEST(ScriptGlobalsText, SourceDrive)
{
    const struct {
        const char* pszFolder;
        const char* pszDrive;
    } kCases[] = {
        {"C:\\Program Files\\App", "C:"}, {"D:", "D:"}, {"\\\\srv\\share\\app", "\\\\srv"},
        {"\\\\srv", "\\\\srv"}, {"", ""}, {"x", "x"},
    };
    for (const auto& c : kCases)
        EXPECT_STREQ(SourceDriveOf(c.pszFolder), c.pszDrive) << c.pszFolder;
}

TEST(ScriptGlobalsText, FileNameAndPath)
{
    EXPECT_STREQ(FileNameOf("C:\\a\\Setup.exe"), "Setup.exe");
    EXPECT_STREQ(FileNameOf("/SFXSOURCE:C:/a/b.exe"), "b.exe");
    EXPECT_STREQ(FileNameOf("plain.exe"), "plain.exe");
    EXPECT_STREQ(FileNameOf("C:\\a\\"), "");
    EXPECT_STREQ(AppendToPathVariable("C:\\Windows;C:\\bin\\\\", "C:\\App\\Proj\\Scripts"),
                 "C:\\Windows;C:\\bin;C:\\App\\Proj\\Scripts");
    EXPECT_STREQ(AppendToPathVariable("", "C:\\S"), ";C:\\S");
}

}  // namespace
