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

// Keys are light userdata made from distinct addresses, so two keepers never collide. lua_rawset
// skips metamethods and pops both the key and the value.
void SetRegistryPointer(lua_State* L, const void* pKey, void* pValue)
{
    lua_pushlightuserdata(L, const_cast<void*>(pKey));
    lua_pushlightuserdata(L, pValue);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void* GetRegistryPointer(lua_State* L, const void* pKey)
{
    // A null state counts as nothing kept, and a value that is not userdata also reads back as
    // null through lua_touserdata.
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
    // Lua's allocator contract: a size of 0 frees the block and returns null. Otherwise realloc
    // serves both growth and fresh blocks, where pBlock is null.
    if (nSize == 0) {
        std::free(pBlock);
        return nullptr;
    }
    return std::realloc(pBlock, nSize);
}

int ReportPanic(lua_State* L)
{
    // Lua aborts once the panic function returns, so this only prints the error first.
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
    return 0;
}

}  // namespace

CScriptContext* CScriptContext::FromState(lua_State* L)
{
    if (L == nullptr)
        return nullptr;
    void* pUserData = nullptr;
    // Matching the allocator function picks out states made by NewAttachedState, whose user data
    // is the context, without a registry lookup. Other states fall back to the registry key.
    if (lua_getallocf(L, &pUserData) == ContextAlloc)
        return static_cast<CScriptContext*>(pUserData);
    return static_cast<CScriptContext*>(GetRegistryPointer(L, &g_contextKey));
}

lua_State* CScriptContext::NewAttachedState()
{
    lua_State* L = lua_newstate(ContextAlloc, this);
    if (L != nullptr) {
        lua_atpanic(L, ReportPanic);
        // Also stores the context in the registry, so the registry lookup works for this state as
        // well.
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
        // Saving the previous owner by move lets nested scopes restore owners in reverse order as
        // they end.
        m_previous = std::move(m_pContext->m_owner);
        m_pContext->m_owner = std::move(owner);
    }
}

CScriptContext::OwnerScope::~OwnerScope()
{
    if (m_pContext != nullptr)
        m_pContext->m_owner = std::move(m_previous);
}

int CScriptContext::GetCurrentLine(lua_State* L) const
{
    lua_Debug ar;
    for (int nLevel = 0; L != nullptr && lua_getstack(L, nLevel, &ar) != 0; ++nLevel) {
        if (lua_getinfo(L, "l", &ar) != 0 && ar.currentline > 0)
            return ar.currentline - 1;
    }
    return m_nCurrentLine;
}

void CScriptContext::SetTraceMode(lua_State* L, bool bTraceMode)
{
    m_bTraceMode = bTraceMode;
    OnTracingMayChange(L);
}

void CScriptContext::RegisterBuiltIn(lua_State* L, BuiltIn which, lua_CFunction pfnFunction)
{
    m_builtIns.Register(L, which, pfnFunction);
    OnTracingMayChange(L);
}

void CScriptContext::CheckTraceFunction(lua_State* L)
{
    // OnTracingMayChange runs only when CanTrace actually flips, so the engine's hook is not
    // reinstalled needlessly.
    const bool bCouldTrace = CanTrace();
    m_builtIns.CheckTraceFunction(L);
    if (CanTrace() != bCouldTrace)
        OnTracingMayChange(L);
}

void CScriptContext::CheckBuiltIns(lua_State* L)
{
    // The status fields are checked first, then the trace field, whose check may call
    // OnTracingMayChange.
    m_builtIns.CheckStatusFunctions(L);
    CheckTraceFunction(L);
}
