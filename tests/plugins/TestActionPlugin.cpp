// A small action plug-in for the tests: registers TestAction.Add(a, b) through the shared Lua DLL.
// The build makes variants of it: without the version export, with an old version, and one whose
// registration raises a script error.
#include <lua.hpp>

#ifndef TEST_PLUGIN_SDK_VERSION
#define TEST_PLUGIN_SDK_VERSION 2
#endif

namespace {

int Add(lua_State* L)
{
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"Add", Add},
    {nullptr, nullptr},
};

}  // namespace

extern "C" __declspec(dllexport) int koPlg_Action_RegisterActions(lua_State* L)
{
#ifdef TEST_PLUGIN_FAIL_REGISTER
    luaL_error(L, "TestAction cannot register");
#endif
    luaL_register(L, "TestAction", kFunctions);
    return 0;
}

#ifndef TEST_PLUGIN_NO_VERSION
extern "C" __declspec(dllexport) int koPlg_GetSDKVersion()
{
    return TEST_PLUGIN_SDK_VERSION;
}
#endif
