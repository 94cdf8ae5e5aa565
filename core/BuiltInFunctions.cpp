// The built-in functions of the scripts' Application and Debug tables, compared by raw lookup.
#include "core/BuiltInFunctions.h"

#include <lua.hpp>

namespace {

const char* const kNames[] = {"Application", "ResetLastError", "SetLastError", "Debug", "GetTraceMode"};

}  // namespace

void CBuiltInFunctions::Register(lua_State* L, Which which, lua_CFunction pfnFunction)
{
    if (!m_bNamesKept) {
        for (size_t i = 0; i < m_nNameRefs.size(); ++i) {
            lua_pushstring(L, kNames[i]);
            m_nNameRefs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
        }
        m_bNamesKept = true;
    }
    Entry(which).pfnFunction = pfnFunction;
    if (which == Which::GetTraceMode)
        CheckTraceFunction(L);
    else
        CheckStatusFunctions(L);
}

bool CBuiltInFunctions::PushTable(lua_State* L, Name table) const
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_nNameRefs[table]);
    lua_rawget(L, LUA_GLOBALSINDEX);
    return lua_type(L, -1) == LUA_TTABLE;
}

bool CBuiltInFunctions::PushFieldHolding(lua_State* L, int nTable, Name field, lua_CFunction pfnFunction) const
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_nNameRefs[field]);
    lua_rawget(L, nTable);
    return pfnFunction != nullptr && lua_tocfunction(L, -1) == pfnFunction;
}

// Each check pushes what it looks at and takes it off in one step at its end (the table's index
// counts the field's name, pushed above it for the lookup).
void CBuiltInFunctions::CheckStatusFunctions(lua_State* L)
{
    Function& reset = Entry(Which::ResetLastError);
    Function& set = Entry(Which::SetLastError);
    reset.bInPlace = set.bInPlace = false;
    if (!m_bNamesKept)
        return;
    if (PushTable(L, kApplication)) {
        reset.bInPlace = PushFieldHolding(L, -2, kResetLastError, reset.pfnFunction);
        set.bInPlace = PushFieldHolding(L, -3, kSetLastError, set.pfnFunction);
        lua_settop(L, -4);
    } else {
        lua_settop(L, -2);
    }
}

void CBuiltInFunctions::CheckTraceFunction(lua_State* L)
{
    Function& trace = Entry(Which::GetTraceMode);
    trace.bInPlace = false;
    if (!m_bNamesKept)
        return;
    if (PushTable(L, kDebug)) {
        trace.bInPlace = PushFieldHolding(L, -2, kGetTraceMode, trace.pfnFunction);
        lua_settop(L, -3);
    } else {
        lua_settop(L, -2);
    }
}
