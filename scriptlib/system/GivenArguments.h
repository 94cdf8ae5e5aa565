// Optional arguments that count as given whenever the script passed anything at their position:
// a nil there is read as given and raises the argument error of its type.
#pragma once

#include <lua.hpp>

#include "core/ScriptBinding.h"

inline bool IsGiven(lua_State* L, int n)
{
    return lua_gettop(L) >= n;
}

inline const char* GivenStringArg(lua_State* L, int n, const char* pszDefault)
{
    return IsGiven(L, n) ? GetStringArg(L, n) : pszDefault;
}

// A nil reads as 0.
inline int GivenIntArg(lua_State* L, int n, int nDefault)
{
    return IsGiven(L, n) ? TruncateToInt(GetNumberArg(L, n)) : nDefault;
}

inline bool GivenBooleanArg(lua_State* L, int n, bool bDefault)
{
    return IsGiven(L, n) ? GetBooleanArg(L, n) : bDefault;
}
