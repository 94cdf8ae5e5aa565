// The progress contract of the script jobs: callback calls, the status dialog by name and the
// three stop statuses.
#include "scriptlib/system/LUAProgress.h"

#include <lua.hpp>

#include <cstring>

#include "core/LuaEngine.h"
#include "core/ScriptContext.h"
#include "core/ScriptTraceback.h"

namespace {

// Calls StatusDlg[pszName] (on top of the stack: the StatusDlg table) in protected mode with the
// values; nothing when the field is no function. True when the call ran without error; the result,
// when nResults is 1, is left on the stack then.
bool CallStatusDlgFunction(lua_State* L, const char* pszName, std::initializer_list<CLUAProgressValue> args,
                           int nResults)
{
    lua_getfield(L, -1, pszName);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    for (const CLUAProgressValue& value : args)
        value.Push(L);
    if (lua_pcall(L, static_cast<int>(args.size()), nResults, 0) != 0) {
        lua_pop(L, 1);  // errors of the status dialog are never shown
        return false;
    }
    return true;
}

void ShowCallbackError(lua_State* L, const char* pszMessage)
{
    if (std::strcmp(pszMessage, kSilentStopMessage) == 0)
        return;
    if (CLUAEngine* pEngine = CLUAEngine::FromState(L))
        pEngine->ReportError(pszMessage);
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
        const char* pszError = lua_tostring(L, -1);
        const CString strError = pszError != nullptr ? pszError : "";
        lua_settop(L, nTop);
        ShowCallbackError(L, strError);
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
    lua_getglobal(L, "StatusDlg");
    if (!lua_istable(L, -1)) {
        lua_settop(L, nTop);
        return true;
    }
    CallStatusDlgFunction(L, "SetTitle", {report.strTitle}, 0);
    if (report.bStatusText)
        CallStatusDlgFunction(L, "SetStatusText", {report.strStatusText}, 0);
    if (report.bMessage)
        CallStatusDlgFunction(L, "SetMessage", {report.strMessage}, 0);
    if (report.bMeterPos)
        CallStatusDlgFunction(L, "SetMeterPos", {report.dMeterPos}, 0);
    bool bCancelled = false;
    if (CallStatusDlgFunction(L, "IsCancelled", {}, 1))
        bCancelled = lua_isboolean(L, -1) && lua_toboolean(L, -1);
    lua_settop(L, nTop);
    if (bCancelled) {
        m_nStatus = kStatusCallbackCancelled;
        return false;
    }
    return true;
}
