// The Table library: table functions for project scripts (joining, counting, sorting, inserting
// and removing). Four functions go through the scripts' own `table` table (StandardLibraryCall.h);
// Count walks the table itself.
#include "scriptlib/system/TableLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "scriptlib/system/StandardLibraryCall.h"

namespace {

int Concat(lua_State* L, CScriptArgs args)
{
    // Arguments are the table, the separator, and an optional start (default 1) and end.
    const int nTable = args.Table(1);
    const char* pszSeparator = args.Text(2);
    const int nStart = args.IntegerIfGiven(3, 1);
    const int nEnd = args.IntegerIfGiven(4, -1);
    if (!PushStandardFunction(L, "table", "concat"))
        return kStatusStandardMissing;
    lua_pushvalue(L, nTable);
    lua_pushstring(L, pszSeparator);
    lua_pushnumber(L, nStart);
    // An end of -1 means omitted, so an explicit -1 is not passed to table.concat either.
    if (nEnd != -1)
        lua_pushnumber(L, nEnd);
    const int nStatus = CallStandardFunction(L, nEnd != -1 ? 4 : 3, 1);
    // A result that is neither a string nor a number is replaced by "".
    if (nStatus == 0 && lua_tostring(L, -1) == nullptr) {
        lua_pop(L, 1);
        lua_pushstring(L, "");
    }
    return nStatus;
}

int Count(lua_State* L, CScriptArgs args)
{
    // Counts every key, not only the array part, so { 1, 2, x = 3 } gives 3.
    const int nTable = args.Table(1);
    lua_Number dCount = 0;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // Popping the value leaves the key on the stack for the next lua_next.
        lua_pop(L, 1);
        ++dCount;
    }
    lua_pushnumber(L, dCount);
    return kStatusSuccess;
}

int Sort(lua_State* L, CScriptArgs args)
{
    const int nTable = args.Table(1);
    // A comparator is passed only when argument 2 is a function; anything else there is ignored.
    const bool bCompare = args.IsFunction(2);
    if (!PushStandardFunction(L, "table", "sort"))
        return kStatusStandardMissing;
    lua_pushvalue(L, nTable);
    if (bCompare)
        lua_pushvalue(L, 2);
    return CallStandardFunction(L, bCompare ? 2 : 1, 0);
}

int Insert(lua_State* L, CScriptArgs args)
{
    const int nTable = args.Table(1);
    const int nPosition = args.Integer(2);
    if (!PushStandardFunction(L, "table", "insert"))
        return kStatusStandardMissing;
    lua_pushvalue(L, nTable);
    lua_pushnumber(L, nPosition);
    lua_pushvalue(L, 3);
    return CallStandardFunction(L, 3, 0);
}

int Remove(lua_State* L, CScriptArgs args)
{
    const int nTable = args.Table(1);
    const int nPosition = args.Integer(2);
    if (!PushStandardFunction(L, "table", "remove"))
        return kStatusStandardMissing;
    lua_pushvalue(L, nTable);
    lua_pushnumber(L, nPosition);
    // The removed value is kept as the single result.
    return CallStandardFunction(L, 2, 1);
}

}  // namespace

// Registered without a fallback push for Sort and Insert, which leave no result.
const luaL_Reg g_TableLibrary[] = {
    {"Concat", LibraryFunction<Concat, 2, PushEmptyText>},
    {"Count", LibraryFunction<Count, 1, PushZero>},
    {"Sort", LibraryFunction<Sort, 1>},
    {"Insert", LibraryFunction<Insert, 3>},
    {"Remove", LibraryFunction<Remove, 2, PushNil>},
    {nullptr, nullptr},
};
