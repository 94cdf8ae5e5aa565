// Fields of the result tables of the System library, set in the table on top of the stack.
#pragma once

#include <lua.hpp>

inline void SetNumberField(lua_State* L, const char* pszKey, double dValue)
{
    lua_pushnumber(L, dValue);
    lua_setfield(L, -2, pszKey);
}

inline void SetStringField(lua_State* L, const char* pszKey, const char* pszValue)
{
    lua_pushstring(L, pszValue);
    lua_setfield(L, -2, pszKey);
}

inline void SetBooleanField(lua_State* L, const char* pszKey, bool bValue)
{
    lua_pushboolean(L, bValue ? 1 : 0);
    lua_setfield(L, -2, pszKey);
}
