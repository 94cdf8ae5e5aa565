// The two ends of every library call and the rows' failure values.
#include "core/LibraryCall.h"

// Each pushes exactly one value; LibraryFunction calls the row's one only when the body left the
// stack no higher than its arguments.
void PushNil(lua_State* L) { lua_pushnil(L); }
void PushFalse(lua_State* L) { lua_pushboolean(L, 0); }
void PushTrue(lua_State* L) { lua_pushboolean(L, 1); }
void PushEmptyText(lua_State* L) { lua_pushlstring(L, "", 0); }
void PushZero(lua_State* L) { lua_pushnumber(L, 0); }
void PushMinusOne(lua_State* L) { lua_pushnumber(L, -1); }

LibraryCallStart BeginLibraryCall(lua_State* L, int nRequired)
{
    // The reset comes first, so a call that fails the count check has already cleared the last
    // error.
    CScriptContext* pContext = CallAppResetLastError(L);
    return {pContext, CheckArgCount(L, nRequired)};
}

void EndLibraryCall(lua_State* L, CScriptContext* pContext, int nStatus)
{
    if (nStatus != kStatusNotReported)
        CallAppSetLastError(L, pContext, nStatus);
}
