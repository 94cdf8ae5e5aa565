#include "services/ErrorMessages.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

TEST(ErrorMessagesTest, ReadsOnlyTextEntriesOfTheScriptsTable)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    EXPECT_STREQ(GetErrorMessageText(L, 1300), "");  // no table
    ASSERT_EQ(luaL_dostring(L,
                            "_tblErrorMessages = { [1300] = 'Object not shown.', [5] = 7, [6] = {} }\n"
                            "setmetatable(_tblErrorMessages, { __index = function() error('no') end })"),
              0);
    EXPECT_STREQ(GetErrorMessageText(L, 1300), "Object not shown.");
    EXPECT_STREQ(GetErrorMessageText(L, 5), "");
    EXPECT_STREQ(GetErrorMessageText(L, 6), "");
    EXPECT_STREQ(GetErrorMessageText(L, 1000), "");  // missing: the metatable is not asked
    ASSERT_EQ(luaL_dostring(L, "_tblErrorMessages = 'not a table'"), 0);
    EXPECT_STREQ(GetErrorMessageText(L, 1300), "");
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
}

// A guard of the scripts on their globals is never asked either: with no `_tblErrorMessages` the
// text is empty and no error is raised (the reading runs protected here only to see one).
TEST(ErrorMessagesTest, AGuardOnTheGlobalsIsNotAsked)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    ASSERT_EQ(luaL_dostring(L, "setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k, 2) end})"), 0);
    const lua_CFunction read = [](lua_State* L) -> int {
        *static_cast<bool*>(lua_touserdata(L, 1)) = GetErrorMessageText(L, 1300).IsEmpty();
        return 0;
    };
    bool bEmpty = false;
    EXPECT_EQ(lua_cpcall(L, read, &bEmpty), 0) << lua_tostring(L, -1);
    EXPECT_TRUE(bEmpty);
    lua_close(L);
}

TEST(ErrorMessagesTest, FormatsTheTraceLine)
{
    EXPECT_STREQ(FormatLastErrorTrace(1300, "Object not shown."),
                 "TRACE: LastError = 1300 (\"Object not shown.\")\r\n");
    EXPECT_STREQ(FormatLastErrorTrace(-1, ""), "TRACE: LastError = -1 (\"\")\r\n");
}

}  // namespace
