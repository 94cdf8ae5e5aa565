// The Table library: four functions go through the scripts' own `table` table
// (StandardLibraryCall.h); Count walks the table itself.
#include "scriptlib/system/TableLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "scriptlib/system/StandardLibraryCall.h"

namespace {

int Concat(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    CheckTableArg(L, 1);
    const char* pszSeparator = GetStringArg(L, 2);
    const int nStart = nArgs >= 3 ? TruncateToInt(GetNumberArg(L, 3)) : 1;
    const int nEnd = nArgs >= 4 ? TruncateToInt(GetNumberArg(L, 4)) : -1;
    int nStatus = kStatusStandardMissing;
    if (PushStandardFunction(L, "table", "concat")) {
        lua_pushvalue(L, 1);
        lua_pushstring(L, pszSeparator);
        lua_pushnumber(L, nStart);
        if (nEnd != -1)
            lua_pushnumber(L, nEnd);
        nStatus = CallStandardFunction(L, nEnd != -1 ? 4 : 3, 1);
    }
    if (nStatus != 0 || lua_tostring(L, -1) == nullptr) {
        if (nStatus == 0)
            lua_pop(L, 1);
        lua_pushstring(L, "");
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int Count(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CheckTableArg(L, 1);
    lua_Number dCount = 0;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        lua_pop(L, 1);
        ++dCount;
    }
    lua_pushnumber(L, dCount);
    CallAppSetLastError(L, 0);
    return 1;
}

int Sort(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CheckTableArg(L, 1);
    const bool bCompare = lua_isfunction(L, 2);
    int nStatus = kStatusStandardMissing;
    if (PushStandardFunction(L, "table", "sort")) {
        lua_pushvalue(L, 1);
        if (bCompare)
            lua_pushvalue(L, 2);
        nStatus = CallStandardFunction(L, bCompare ? 2 : 1, 0);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int Insert(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    CheckTableArg(L, 1);
    const int nPosition = TruncateToInt(GetNumberArg(L, 2));
    int nStatus = kStatusStandardMissing;
    if (PushStandardFunction(L, "table", "insert")) {
        lua_pushvalue(L, 1);
        lua_pushnumber(L, nPosition);
        lua_pushvalue(L, 3);
        nStatus = CallStandardFunction(L, 3, 0);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// The removed value; nil when the call fails.
int Remove(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    CheckTableArg(L, 1);
    const int nPosition = TruncateToInt(GetNumberArg(L, 2));
    int nStatus = kStatusStandardMissing;
    if (PushStandardFunction(L, "table", "remove")) {
        lua_pushvalue(L, 1);
        lua_pushnumber(L, nPosition);
        nStatus = CallStandardFunction(L, 2, 1);
    }
    if (nStatus != 0)
        lua_pushnil(L);
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

const luaL_Reg g_TableLibrary[] = {
    {"Concat", Concat},
    {"Count", Count},
    {"Sort", Sort},
    {"Insert", Insert},
    {"Remove", Remove},
    {nullptr, nullptr},
};
