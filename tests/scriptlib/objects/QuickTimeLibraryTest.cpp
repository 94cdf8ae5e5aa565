// QuickTime.LoadFile reads every argument before it makes anything that needs freeing: an argument
// error raised by the interpreter's long jump then leaves nothing behind. Every C++ allocation of
// this program is counted (AllocationCount.h), so one that an argument error skipped shows as a
// live allocation.
#include "scriptlib/objects/QuickTimeLibrary.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "core/ScriptContext.h"
#include "tests/support/AllocationCount.h"

namespace {

TEST(QuickTimeLibrary, LoadFileArgumentErrorsLeaveNothingAllocated)
{
    lua_State* L = luaL_newstate();
    ASSERT_NE(L, nullptr);
    CScriptContext context;
    context.AttachTo(L);
    luaL_openlibs(L);
    luaL_register(L, "QuickTime", g_QuickTimeLibrary);
    lua_settop(L, 0);
    // A path too long to be kept inside its text object, so that making it allocates.
    ASSERT_EQ(luaL_dostring(L, "PATH = 'C:\\\\movies\\\\' .. string.rep('m', 300) .. '.mov'"), 0);
    const struct {
        const char* pszArgs;
        const char* pszError;
    } cases[] = {
        {"'Movie', PATH, 5", "Argument 3 must be of type boolean."},
        {"'Movie', PATH, true, 'yes'", "Argument 4 must be of type boolean."},
        {"'Movie', PATH, nil, {}", "Argument 4 must be of type boolean."},
    };
    for (int nRound = 0; nRound < 2; ++nRound) {  // the first round warms up what a call keeps
        for (const auto& c : cases) {
            const std::string strChunk = std::string("ok, err = pcall(QuickTime.LoadFile, ") + c.pszArgs + ")";
            const long nLeft = AllocationsLeftBy(L, strChunk.c_str());
            if (nRound == 0)
                continue;
            EXPECT_EQ(nLeft, 0) << c.pszArgs;
            lua_getglobal(L, "ok");
            EXPECT_FALSE(lua_toboolean(L, -1)) << c.pszArgs;
            lua_getglobal(L, "err");
            const char* pszError = lua_tostring(L, -1);
            EXPECT_NE(std::string(pszError != nullptr ? pszError : "").find(c.pszError), std::string::npos)
                << c.pszArgs << ": " << (pszError != nullptr ? pszError : "(none)");
            lua_settop(L, 0);
        }
    }
    lua_close(L);
}

}  // namespace
