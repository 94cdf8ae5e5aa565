// The interpreter's script context, kept in its registry.
#include "core/ScriptContext.h"

#include <lua.hpp>

namespace {

// The registry key under which the interpreter keeps its context.
char g_contextKey;

}  // namespace

CScriptContext* CScriptContext::FromState(lua_State* L)
{
    if (L == nullptr)
        return nullptr;
    lua_pushlightuserdata(L, &g_contextKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* pContext = static_cast<CScriptContext*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return pContext;
}

void CScriptContext::AttachTo(lua_State* L)
{
    lua_pushlightuserdata(L, &g_contextKey);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
