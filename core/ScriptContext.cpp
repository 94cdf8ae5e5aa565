// The interpreter's script context, kept in its registry.
#include "core/ScriptContext.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <utility>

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

namespace {

// The standard allocator; an interpreter made with it has its context as the user data.
void* ContextAlloc(void*, void* pBlock, size_t, size_t nSize)
{
    if (nSize == 0) {
        std::free(pBlock);
        return nullptr;
    }
    return std::realloc(pBlock, nSize);
}

int ReportPanic(lua_State* L)
{
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
    return 0;
}

}  // namespace

CScriptContext* CScriptContext::FromState(lua_State* L)
{
    if (L == nullptr)
        return nullptr;
    void* pUserData = nullptr;
    if (lua_getallocf(L, &pUserData) == ContextAlloc)
        return static_cast<CScriptContext*>(pUserData);
    return static_cast<CScriptContext*>(GetRegistryPointer(L, &g_contextKey));
}

lua_State* CScriptContext::NewAttachedState()
{
    lua_State* L = lua_newstate(ContextAlloc, this);
    if (L != nullptr) {
        lua_atpanic(L, ReportPanic);
        AttachTo(L);
    }
    return L;
}

void CScriptContext::AttachTo(lua_State* L)
{
    SetRegistryPointer(L, &g_contextKey, this);
}

CScriptContext::OwnerScope::OwnerScope(CScriptContext* pContext, CScriptOwner owner) : m_pContext(pContext)
{
    if (m_pContext != nullptr) {
        m_previous = std::move(m_pContext->m_owner);
        m_pContext->m_owner = std::move(owner);
    }
}

CScriptContext::OwnerScope::~OwnerScope()
{
    if (m_pContext != nullptr)
        m_pContext->m_owner = std::move(m_previous);
}

namespace {

// The scripts' table and field names of each built-in function.
const char* const kBuiltInNames[][2] = {
    {"Application", "ResetLastError"},
    {"Application", "SetLastError"},
    {"Debug", "GetTraceMode"},
};

}  // namespace

void CScriptContext::SetBuiltIn(BuiltIn which, lua_CFunction pfnFunction, void (*pfnDirect)(lua_State* L, int nCode))
{
    BuiltInFunction& builtIn = m_builtIns[static_cast<size_t>(which)];
    builtIn.pfnFunction = pfnFunction;
    builtIn.pfnDirect = pfnDirect;
}

bool CScriptContext::IsBuiltInInPlace(lua_State* L, BuiltIn which)
{
    BuiltInFunction& builtIn = m_builtIns[static_cast<size_t>(which)];
    if (builtIn.pfnFunction == nullptr || L == nullptr)
        return false;
    // The names are interned once and kept in the registry, so that a lookup hashes nothing.
    if (builtIn.nTableNameRef == -2) {
        lua_pushstring(L, kBuiltInNames[static_cast<size_t>(which)][0]);
        builtIn.nTableNameRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushstring(L, kBuiltInNames[static_cast<size_t>(which)][1]);
        builtIn.nFieldNameRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // Raw lookups: a value found raw is what a lookup with metamethods finds too; anything else
    // (no table, no such field, a function of the scripts) takes the caller's full road.
    lua_rawgeti(L, LUA_REGISTRYINDEX, builtIn.nTableNameRef);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, builtIn.nFieldNameRef);
    lua_rawget(L, -2);
    const bool bInPlace = lua_tocfunction(L, -1) == builtIn.pfnFunction;
    lua_pop(L, 2);
    return bInPlace;
}

bool CScriptContext::RunBuiltInDirectly(lua_State* L, BuiltIn which, int nCode)
{
    const BuiltInFunction& builtIn = m_builtIns[static_cast<size_t>(which)];
    if (builtIn.pfnDirect == nullptr || !IsBuiltInInPlace(L, which))
        return false;
    builtIn.pfnDirect(L, nCode);
    return true;
}
