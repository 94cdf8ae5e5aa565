// The progress contract of the script jobs: callback calls, the status dialog by name and the
// three stop statuses.
#include "scriptlib/system/LUAProgress.h"

#include <lua.hpp>

#include <cstring>

#include "core/LuaEngine.h"
#include "core/ScriptContext.h"
#include "core/ScriptTraceback.h"

namespace {

// The registry key of the list of callback errors kept for showing.
const char g_keptErrorsKey = 0;

// Pushes the list of kept callback errors; with bCreate a new one when there is none yet, else
// nil then.
void PushKeptErrors(lua_State* L, bool bCreate)
{
    void* pKey = const_cast<char*>(&g_keptErrorsKey);
    lua_pushlightuserdata(L, pKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1) || !bCreate)
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, pKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Keeps the error at the stack index for ShowKeptCallbackErrors, unless it is the silent stop.
void KeepCallbackError(lua_State* L, int nIndex)
{
    const char* pszError = lua_tostring(L, nIndex);
    if (pszError != nullptr && std::strcmp(pszError, kSilentStopMessage) == 0)
        return;
    PushKeptErrors(L, true);
    lua_pushstring(L, pszError != nullptr ? pszError : "");
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 1);
}

// In protected mode: the global StatusDlg, looked up by name.
int LookUpStatusDlg(lua_State* L)
{
    lua_getglobal(L, "StatusDlg");
    return 1;
}

// In protected mode: 1 the StatusDlg table, 2 a field name, then the arguments. Looks the field
// up by name and calls it with the arguments when it is a function; its results, none otherwise.
int CallStatusDlgField(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_gettable(L, 1);
    if (!lua_isfunction(L, -1))
        return 0;
    lua_replace(L, 2);
    lua_remove(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Calls the field of the StatusDlg table at nTable with the values, lookup and call in protected
// mode; leaves its first result on the stack: nil when the field is no function or anything raised
// (errors of the status dialog are never shown).
void CallStatusDlgFunction(lua_State* L, int nTable, const char* pszName,
                           std::initializer_list<CLUAProgressValue> args)
{
    lua_pushcfunction(L, CallStatusDlgField);
    lua_pushvalue(L, nTable);
    lua_pushstring(L, pszName);
    for (const CLUAProgressValue& value : args)
        value.Push(L);
    if (lua_pcall(L, static_cast<int>(args.size()) + 2, 1, 0) != 0) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}

}  // namespace

uint32_t ProgressPercent(uint64_t nDone, uint64_t nTotal)
{
    if (nTotal == 0)
        return 100;
    // In long double: done x 100 could overflow 64 bits.
    return static_cast<uint32_t>(static_cast<long double>(nDone) * 100 / static_cast<long double>(nTotal));
}

void CLUAProgressValue::Push(lua_State* L) const
{
    if (m_pszText != nullptr)
        lua_pushstring(L, m_pszText);
    else
        lua_pushnumber(L, m_dNumber);
}

bool CLUAProgress::Report(bool bHasCallback, int nCallbackIndex, std::initializer_list<CLUAProgressValue> args,
                          const CLUAStatusDlgReport& report)
{
    if (bHasCallback)
        return CallCallback(nCallbackIndex, args);
    const CScriptContext* pContext = CScriptContext::FromState(m_L);
    if (pContext != nullptr && pContext->IsStatusDlgShowing())
        return DriveStatusDlg(report);
    return true;
}

bool CLUAProgress::CallCallback(int nCallbackIndex, std::initializer_list<CLUAProgressValue> args)
{
    lua_State* L = m_L;
    const int nTop = lua_gettop(L);
    const int nIndex = nCallbackIndex < 0 ? nTop + 1 + nCallbackIndex : nCallbackIndex;
    if (nIndex < 1 || nIndex > nTop || !lua_isfunction(L, nIndex)) {
        m_nStatus = kStatusCallbackNotFunction;
        return false;
    }
    lua_pushvalue(L, nIndex);
    for (const CLUAProgressValue& value : args)
        value.Push(L);
    if (lua_pcall(L, static_cast<int>(args.size()), 1, 0) != 0) {
        KeepCallbackError(L, -1);
        lua_settop(L, nTop);
        m_nStatus = kStatusCallbackError;
        return false;
    }
    const bool bStop = lua_isboolean(L, -1) && !lua_toboolean(L, -1);
    lua_settop(L, nTop);
    if (bStop) {
        m_nStatus = kStatusCallbackCancelled;
        return false;
    }
    return true;
}

bool CLUAProgress::DriveStatusDlg(const CLUAStatusDlgReport& report)
{
    lua_State* L = m_L;
    const int nTop = lua_gettop(L);
    lua_pushcfunction(L, LookUpStatusDlg);
    if (lua_pcall(L, 0, 1, 0) != 0 || !lua_istable(L, -1)) {
        lua_settop(L, nTop);
        return true;
    }
    const int nTable = lua_gettop(L);
    const auto set = [L, nTable](const char* pszName, CLUAProgressValue value) {
        CallStatusDlgFunction(L, nTable, pszName, {value});
        lua_settop(L, nTable);
    };
    set("SetTitle", report.strTitle);
    if (report.bStatusText)
        set("SetStatusText", report.strStatusText);
    if (report.bMessage)
        set("SetMessage", report.strMessage);
    if (report.bMeterPos)
        set("SetMeterPos", report.dMeterPos);
    CallStatusDlgFunction(L, nTable, "IsCancelled", {});
    const bool bCancelled = lua_isboolean(L, -1) && lua_toboolean(L, -1);
    lua_settop(L, nTop);
    if (bCancelled) {
        m_nStatus = kStatusCallbackCancelled;
        return false;
    }
    return true;
}

int CountKeptCallbackErrors(lua_State* L)
{
    PushKeptErrors(L, false);
    const int nCount = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    lua_pop(L, 1);
    return nCount;
}

void ShowKeptCallbackErrors(lua_State* L, int nFirst)
{
    PushKeptErrors(L, false);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int nList = lua_gettop(L);
    CLUAEngine* pEngine = CLUAEngine::FromState(L);
    // The message box lets messages through: a library call that runs meanwhile keeps and shows
    // its own errors after these, and leaves the list as long as it found it.
    for (int i = nFirst + 1; i <= static_cast<int>(lua_objlen(L, nList)); ++i) {
        lua_rawgeti(L, nList, i);
        if (pEngine != nullptr)
            pEngine->ReportError(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    for (int i = static_cast<int>(lua_objlen(L, nList)); i > nFirst; --i) {
        lua_pushnil(L);
        lua_rawseti(L, nList, i);
    }
    lua_pop(L, 1);
}
