// The watched built-in functions of the scripts' Application and Debug tables.
#include "core/BuiltInFunctions.h"

#include <lua.hpp>

#include "core/ScriptContext.h"

namespace {

// The scripts' table and field names of each function.
const char* const kNames[][2] = {
    {"Application", "ResetLastError"},
    {"Application", "SetLastError"},
    {"Debug", "GetTraceMode"},
};

// A watched table's __newindex (table, name, value), reached only for names the table does not
// hold itself. Upvalues: the store and the set of watched names. A watched name goes into the store
// and the answers are found again; any other name goes into the table, as without a metatable.
int WatchedAssignment(lua_State* L)
{
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    const bool bWatched = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (!bWatched) {
        lua_rawset(L, 1);
        return 0;
    }
    lua_rawset(L, lua_upvalueindex(1));
    if (CScriptContext* pContext = CScriptContext::FromState(L))
        pContext->RefreshBuiltIns(L);
    return 0;
}

// Pushes the metatable's store (its __index).
void PushStore(lua_State* L, int nMetatableRef)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, nMetatableRef);
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

// True when the value at the index has the metatable of the reference.
bool HasMetatable(lua_State* L, int nIndex, int nMetatableRef)
{
    if (!lua_getmetatable(L, nIndex))
        return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, nMetatableRef);
    const bool bSame = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return bSame;
}

}  // namespace

int CBuiltInFunctions::WatchingMetatable(lua_State* L)
{
    for (const Function& function : m_functions) {
        if (function.nMetatableRef != -2 && HasMetatable(L, -1, function.nMetatableRef))
            return function.nMetatableRef;
    }
    lua_newtable(L);                      // the metatable
    lua_newtable(L);                      // the store
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_pushliteral(L, "__newindex");
    lua_pushvalue(L, -2);                 // the store
    lua_newtable(L);                      // the watched names
    lua_pushcclosure(L, WatchedAssignment, 2);
    lua_rawset(L, -4);
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_setmetatable(L, -3);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void CBuiltInFunctions::Watch(lua_State* L, Which which, lua_CFunction pfnFunction, DirectWork pfnDirect)
{
    Function& function = m_functions[static_cast<size_t>(which)];
    function.pfnFunction = pfnFunction;
    function.pfnDirect = pfnDirect;
    function.nMetatableRef = WatchingMetatable(L);

    // The name joins the watched names (the second upvalue of __newindex), and the function moves
    // from the table into the store.
    const char* pszField = kNames[static_cast<size_t>(which)][1];
    lua_rawgeti(L, LUA_REGISTRYINDEX, function.nMetatableRef);
    lua_pushliteral(L, "__newindex");
    lua_rawget(L, -2);
    lua_getupvalue(L, -1, 2);
    lua_pushstring(L, pszField);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 3);
    PushStore(L, function.nMetatableRef);
    lua_pushstring(L, pszField);
    lua_pushvalue(L, -1);
    lua_rawget(L, -4);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    lua_pushstring(L, pszField);
    lua_pushnil(L);
    lua_rawset(L, -3);
    RefreshOne(L, which);
}

void CBuiltInFunctions::Refresh(lua_State* L)
{
    for (size_t i = 0; i < m_functions.size(); ++i)
        RefreshOne(L, static_cast<Which>(i));
}

void CBuiltInFunctions::RefreshOne(lua_State* L, Which which)
{
    Function& function = m_functions[static_cast<size_t>(which)];
    function.bInPlace = false;
    if (function.pfnFunction == nullptr)
        return;
    const int nTop = lua_gettop(L);
    lua_pushstring(L, kNames[static_cast<size_t>(which)][0]);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1)) {
        const int nTable = lua_gettop(L);
        const bool bWatched = HasMetatable(L, nTable, function.nMetatableRef);
        lua_pushstring(L, kNames[static_cast<size_t>(which)][1]);  // the field's name
        lua_pushvalue(L, -1);
        lua_rawget(L, nTable);
        if (bWatched && !lua_isnil(L, -1)) {
            // Written raw: what the scripts see. Into the store it goes, under watch again.
            PushStore(L, function.nMetatableRef);
            lua_pushvalue(L, -3);
            lua_pushvalue(L, -3);
            lua_rawset(L, -3);
            lua_pop(L, 1);
            lua_pushvalue(L, -2);
            lua_pushnil(L);
            lua_rawset(L, nTable);
        } else if (bWatched) {
            lua_pop(L, 1);
            PushStore(L, function.nMetatableRef);
            lua_pushvalue(L, -2);
            lua_rawget(L, -2);
        }
        // A table without the watch (another one, or its metatable replaced) could change unseen:
        // its function is always called.
        function.bInPlace = bWatched && lua_tocfunction(L, -1) == function.pfnFunction;
    }
    lua_settop(L, nTop);
}
