// The interpreter's script context, kept in its registry.
#include "core/ScriptContext.h"

#include <lua.hpp>

namespace {

// The registry key under which the interpreter keeps its context.
char g_contextKey;

}  // namespace

void SetRegistryPointer(lua_State* L, const void* pKey, void* pValue)
{
    lua_pushlightuserdata(L, const_cast<void*>(pKey));
    lua_pushlightuserdata(L, pValue);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void* GetRegistryPointer(lua_State* L, const void* pKey)
{
    if (L == nullptr)
        return nullptr;
    lua_pushlightuserdata(L, const_cast<void*>(pKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    void* pValue = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return pValue;
}

CScriptContext* CScriptContext::FromState(lua_State* L)
{
    return static_cast<CScriptContext*>(GetRegistryPointer(L, &g_contextKey));
}

void CScriptContext::AttachTo(lua_State* L)
{
    SetRegistryPointer(L, &g_contextKey, this);
}
