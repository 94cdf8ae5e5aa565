// The scripts' coroutines, remembered in a table with weak keys in the registry.
#include "core/ScriptThreads.h"

#include <lua.hpp>

namespace {

// The registry key of the table of coroutines.
char g_threadsKey;

// coroutine.create (f) and coroutine.wrap (f), with the standard function as upvalue: the
// standard check first (so that its error names the function the script called), then the
// standard function, whose coroutine (wrap's is its result's upvalue) is remembered.
int MakeCoroutine(lua_State* L)
{
    luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 1, 1);
    lua_pushlightuserdata(L, &g_threadsKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isthread(L, 1))
        lua_pushvalue(L, 1);
    else if (lua_getupvalue(L, 1, 1) == nullptr)
        lua_pushnil(L);
    if (lua_istable(L, 2) && lua_isthread(L, 3)) {
        lua_pushboolean(L, 1);
        lua_rawset(L, 2);
    }
    lua_settop(L, 1);
    return 1;
}

// Replaces coroutine.<name> by the wrapper over it.
void WrapField(lua_State* L, const char* pszName)
{
    lua_getfield(L, -1, pszName);
    if (lua_iscfunction(L, -1)) {
        lua_pushcclosure(L, MakeCoroutine, 1);
        lua_setfield(L, -2, pszName);
    } else {
        lua_pop(L, 1);
    }
}

}  // namespace

void TrackScriptThreads(lua_State* L)
{
    lua_pushlightuserdata(L, &g_threadsKey);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "coroutine");
    if (lua_istable(L, -1)) {
        WrapField(L, "create");
        WrapField(L, "wrap");
    }
    lua_pop(L, 1);
}

void ForEachScriptThread(lua_State* L, void (*pfnVisit)(lua_State* pThread, void* pData), void* pData)
{
    lua_pushlightuserdata(L, &g_threadsKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            lua_pop(L, 1);
            if (lua_State* pThread = lua_tothread(L, -1))
                pfnVisit(pThread, pData);
        }
    }
    lua_pop(L, 1);
}
