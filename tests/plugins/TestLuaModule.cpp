// A Lua C module as an author outside the player makes one: a DLL linked against the player's Lua
// DLL whose luaopen_kvmodule makes the table kvmodule. A script loads it with require "kvmodule",
// which finds it through package.cpath (the project's Scripts folder comes first). kvmodule.Sum(a,
// b) adds two numbers; kvmodule.Pointer() gives the size of a pointer in bytes, so that a script
// sees which build it runs in.
#include <lua.hpp>

namespace {

int Sum(lua_State* L)
{
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

int Pointer(lua_State* L)
{
    lua_pushnumber(L, static_cast<lua_Number>(sizeof(void*)));
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"Sum", Sum},
    {"Pointer", Pointer},
    {nullptr, nullptr},
};

}  // namespace

extern "C" __declspec(dllexport) int luaopen_kvmodule(lua_State* L)
{
    luaL_register(L, "kvmodule", kFunctions);
    return 1;
}
