// A Lua function for tests: the location of the chunk that calls it (the text after "--@@" of its
// first line), or "" when the caller is no chunk with a header.
#pragma once

#include <lua.hpp>

#include "core/ScriptLocation.h"

inline int PushCallerLocation(lua_State* L)
{
    lua_Debug ar;
    size_t nLength = 0;
    const char* pszLocation = nullptr;
    if (lua_getstack(L, 1, &ar) != 0 && lua_getinfo(L, "S", &ar) != 0)
        pszLocation = FindChunkLocation(ar.source, nLength);
    lua_pushlstring(L, pszLocation != nullptr ? pszLocation : "", pszLocation != nullptr ? nLength : 0);
    return 1;
}
