/*
 * Looks up a function by table and field name and calls it protected. Both helpers take the table
 * back off the stack, and a failed call also pops its error value, so a failure leaves nothing
 * behind.
 */
#include "scriptlib/system/StandardLibraryCall.h"

#include <lua.hpp>


bool PushStandardFunction(lua_State* L, const char* pszTable, const char* pszField)
{
    lua_getglobal(L, pszTable);
    lua_getfield(L, -1, pszField);
    lua_remove(L, -2);
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

int CallStandardFunction(lua_State* L, int nArgs, int nResults)
{
    const int nResult = lua_pcall(L, nArgs, nResults, 0);
    if (nResult == 0)
        return 0;
    lua_pop(L, 1);
    if (nResult == LUA_ERRRUN)
        return kStatusStandardError;
    if (nResult == LUA_ERRMEM)
        return kStatusStandardMemory;
    return nResult;
}
