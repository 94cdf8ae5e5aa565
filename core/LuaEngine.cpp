// CLUAEngine: the interpreter of the run, its chunk runner, error box and line tracer.
#include "core/LuaEngine.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>

#include "core/ScriptGlobals.h"
#include "core/ScriptLibraries.h"
#include "core/ScriptThreads.h"
#include "core/ScriptTraceback.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "util/FloatPrecision.h"
#include "util/ScriptText.h"

namespace {

// Debug.GetTraceMode () and Debug.Print (text), run through lua_cpcall so that nothing they do,
// not even looking them up in a replaced Debug table, can raise outside a protected call.
struct DebugCall {
    const char* pszText;
    bool bResult;
};

int GetTraceModeProtected(lua_State* L)
{
    auto* pCall = static_cast<DebugCall*>(lua_touserdata(L, 1));
    lua_getglobal(L, "Debug");
    if (!lua_istable(L, -1))
        return 0;
    lua_getfield(L, -1, "GetTraceMode");
    if (!lua_isfunction(L, -1))
        return 0;
    lua_call(L, 0, 1);
    pCall->bResult = lua_toboolean(L, -1) != 0;
    return 0;
}

int PrintProtected(lua_State* L)
{
    auto* pCall = static_cast<DebugCall*>(lua_touserdata(L, 1));
    lua_getglobal(L, "Debug");
    if (!lua_istable(L, -1))
        return 0;
    lua_getfield(L, -1, "Print");
    if (!lua_isfunction(L, -1))
        return 0;
    lua_pushstring(L, pCall->pszText);
    lua_call(L, 1, 0);
    return 0;
}

// The message of a failed load or call, as text.
CString ErrorMessage(lua_State* L)
{
    const char* pszMessage = lua_tostring(L, -1);
    return pszMessage != nullptr ? CString(pszMessage) : CString("(error object is not a string)");
}

// True when the error value on top of the stack is exactly the silent-stop text.
bool IsSilentStop(lua_State* L)
{
    size_t nLength = 0;
    const char* pszMessage = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &nLength) : nullptr;
    return pszMessage != nullptr && nLength == sizeof(kSilentStopMessage) - 1 &&
           std::memcmp(pszMessage, kSilentStopMessage, nLength) == 0;
}

// Sets an environment variable through the C run time; true when it was set.
bool PutEnvironment(const char* pszName, const CString& strValue)
{
    CString strSetting;
    strSetting.Format("%s=%s", pszName, strValue.GetString());
    return _putenv(strSetting) == 0;
}

// LUA_PATH or LUA_CPATH: the project's "Scripts" folder, the old value (or the default list), the
// LUA_DEV folder and the program folder.
bool SetPathVariable(const char* pszName, const char* pszDefault, const char* pszDevEntry,
                     const char* pszFormat, const CString& strProjectFolder)
{
    CString strDev;
    if (const char* pszDev = std::getenv("LUA_DEV"))
        strDev = CString(pszDev) + pszDevEntry;
    CString strOld;
    if (const char* pszOld = std::getenv(pszName)) {
        if (*pszOld == '\0')
            return false;
        strOld = pszOld;
    } else {
        strOld = pszDefault;
    }
    CString strValue;
    strValue.Format(pszFormat, strProjectFolder.GetString(), strProjectFolder.GetString(),
                    strOld.GetString(), strDev.GetString());
    return PutEnvironment(pszName, strValue);
}

// A double-quoted Lua literal of the text.
CString QuotedLiteral(const CString& strText)
{
    return "\"" + EscapeLuaString(strText) + "\"";
}

}  // namespace

bool CallDebugGetTraceMode(lua_State* L)
{
    // While the scripts keep the Debug library's own GetTraceMode, its answer is the context's flag.
    if (CScriptContext* pContext = CScriptContext::FromState(L);
        pContext != nullptr && pContext->IsBuiltInInPlace(CScriptContext::BuiltIn::GetTraceMode))
        return pContext->GetTraceMode();
    DebugCall call{nullptr, false};
    if (lua_cpcall(L, GetTraceModeProtected, &call) != 0) {
        lua_pop(L, 1);
        return false;
    }
    return call.bResult;
}

void CallDebugPrint(lua_State* L, const char* pszText)
{
    DebugCall call{pszText, false};
    if (lua_cpcall(L, PrintProtected, &call) != 0)
        lua_pop(L, 1);
}

CLUAEngine::CLUAEngine() : m_pState(NewAttachedState()), m_actionPlugins(m_pState)
{
    if (m_pState == nullptr)
        return;
    lua_State* L = m_pState;
    luaL_openlibs(L);
    lua_settop(L, 0);
    lua_pushcfunction(L, TracebackHandler);
    m_nTracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
    TrackScriptThreads(L);
    RegisterScriptLibraries(L);
    OnTracingMayChange(L);
}

CLUAEngine::~CLUAEngine()
{
    if (m_pState != nullptr)
        lua_close(m_pState);
}

CLUAEngine* CLUAEngine::FromState(lua_State* L)
{
    return dynamic_cast<CLUAEngine*>(CScriptContext::FromState(L));
}

void CLUAEngine::ReportError(const char* pszMessage)
{
    const CString strShown = FormatErrorReport(pszMessage);
    CWnd* pMainWnd = AfxGetMainWnd();
    ::MessageBoxA(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, strShown, "Error",
                  MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// The start of every chunk, run in protected mode: the scripts' built-in fields are looked at
// (what scripts changed since the last library call counts from here) and, in trace mode, a blank
// line is printed. An error here (a finalizer that a garbage collection step runs, a lack of
// memory) ends the run like the chunk's own.
int StartChunk(lua_State* L)
{
    static_cast<CLUAEngine*>(lua_touserdata(L, 1))->CheckBuiltIns(L);
    if (CallDebugGetTraceMode(L))
        CallDebugPrint(L, "\r\n");
    return 0;
}

}  // namespace

int CLUAEngine::DoString(const CString& strChunk)
{
    lua_State* L = m_pState;
    if (L == nullptr)
        return LUA_ERRMEM;
    // Between here and the restore below nothing runs outside a protected call: the load and the
    // call protect themselves, and the traceback handler is pushed from the registry, which
    // allocates nothing and so cannot step the garbage collector.
    ++m_nNestingDepth;
    m_strLastTracedLocation.Empty();
    // What ran since the last chunk (a video renderer made a device) may have lowered it.
    KeepDoublePrecision();
    const int nTop = lua_gettop(L);
    int nResult = lua_cpcall(L, StartChunk, this);
    if (nResult == 0) {
        nResult = luaL_loadbuffer(L, strChunk.GetString(), static_cast<size_t>(strChunk.GetLength()),
                                  strChunk.GetString());
    }
    if (nResult == 0) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_nTracebackRef);
        lua_insert(L, -2);
        nResult = lua_pcall(L, 0, 0, -2);
    }
    if (nResult != 0 && IsSilentStop(L)) {
        nResult = 0;
    } else if (nResult != 0) {
        const CString strMessage = ErrorMessage(L);
        lua_settop(L, nTop);
        ReportError(strMessage);
    }
    lua_settop(L, nTop);
    --m_nNestingDepth;
    return nResult;
}

void CLUAEngine::SetGlobalString(const char* pszName, const char* pszValue)
{
    if (m_pState == nullptr)
        return;
    lua_pushstring(m_pState, pszValue);
    SetRawGlobal(m_pState, pszName);
}

void CLUAEngine::SetGlobalBoolean(const char* pszName, bool bValue)
{
    if (m_pState == nullptr)
        return;
    lua_pushboolean(m_pState, bValue ? 1 : 0);
    SetRawGlobal(m_pState, pszName);
}

void CLUAEngine::SetGlobalNil(const char* pszName)
{
    if (m_pState == nullptr)
        return;
    lua_pushnil(m_pState);
    SetRawGlobal(m_pState, pszName);
}

bool CLUAEngine::GetGlobalBoolean(const char* pszName)
{
    if (m_pState == nullptr)
        return false;
    PushRawGlobal(m_pState, pszName);
    const bool bValue = lua_isboolean(m_pState, -1) && lua_toboolean(m_pState, -1) != 0;
    lua_pop(m_pState, 1);
    return bValue;
}

bool CLUAEngine::SetLuaPathVariable(const CString& strProjectFolder)
{
    return SetPathVariable("LUA_PATH",
                           ".\\?.lua;!\\lua\\?.lua;!\\lua\\?\\init.lua;!\\?.lua;!\\?\\init.lua;"
                           "\\Kivora\\Scripts\\?.lua;",
                           "\\lua\\?.lua;",
                           "!\\%s\\Scripts\\?;!\\%s\\Scripts\\?.lua;%s;%s!\\?.lua;!\\?;?;?.lua;",
                           strProjectFolder);
}

bool CLUAEngine::SetLuaCPathVariable(const CString& strProjectFolder)
{
    return SetPathVariable("LUA_CPATH",
                           ".\\?.dll;.\\?51.dll;!\\?.dll;!\\?51.dll;!\\clibs\\?.dll;!\\clibs\\?51.dll;"
                           "!\\loadall.dll;!\\clibs\\loadall.dll;\\Kivora\\Scripts\\?.dll;",
                           "\\clibs\\?.dll;",
                           "!\\%s\\Scripts\\?;!\\%s\\Scripts\\?.dll;%s;%s!\\?.dll;!\\?;",
                           strProjectFolder);
}

void CLUAEngine::SetPackagePaths(const CString& strProjectFolder)
{
    const CString strScripts = ".\\" + strProjectFolder + "\\Scripts\\";
    const CString strPlain = QuotedLiteral(strScripts + "?;?;");
    const CString strLua = QuotedLiteral(strScripts + "?.lua;?.lua;");
    const CString strDll = QuotedLiteral(strScripts + "?.dll;?.dll;");
    CString strChunk;
    strChunk.Format("package.path = %s..%s..package.path;\r\npackage.cpath = %s..%s..package.cpath;",
                    strPlain.GetString(), strLua.GetString(), strDll.GetString(), strPlain.GetString());
    DoString(strChunk);
}

void CLUAEngine::SetTraceHook(lua_State* pThread, void* pWanted)
{
    // A hook that a script set through the debug library is left alone.
    const bool bWanted = *static_cast<const bool*>(pWanted);
    const lua_Hook pfnHook = lua_gethook(pThread);
    if (bWanted && pfnHook == nullptr)
        lua_sethook(pThread, TraceLineHook, LUA_MASKLINE, 0);
    else if (!bWanted && pfnHook == TraceLineHook)
        lua_sethook(pThread, nullptr, 0, 0);
}

void CLUAEngine::OnTracingMayChange(lua_State* L)
{
    // The line hook runs only while tracing can be on: a line costs nothing else. The main thread,
    // the running one and every coroutine of the scripts carry it then (a coroutine made later
    // takes its creator's).
    if (m_pState == nullptr)
        return;
    bool bWanted = CanTrace();
    if (bWanted == m_bHookWanted && lua_gethook(L) == (bWanted ? TraceLineHook : nullptr))
        return;
    m_bHookWanted = bWanted;
    SetTraceHook(m_pState, &bWanted);
    SetTraceHook(L, &bWanted);
    ForEachScriptThread(L, SetTraceHook, &bWanted);
}

void CLUAEngine::TraceLineHook(lua_State* L, lua_Debug* ar)
{
    if (ar->event != LUA_HOOKLINE)
        return;
    // Only the engine's own interpreter carries this hook, and its context is the engine.
    static_cast<CLUAEngine*>(CScriptContext::FromState(L))->TraceLine(L, ar);
}

void CLUAEngine::TraceLine(lua_State* L, lua_Debug* ar)
{
    const int nLine = ar->currentline - 1;
    SetCurrentLine(nLine);
    // While the hook runs, every line reads the scripts' Debug.GetTraceMode as it is now.
    CheckTraceFunction(L);
    if (!CallDebugGetTraceMode(L))
        return;
    if (lua_getinfo(L, "lnuS", ar) == 0 || ar->source == nullptr)
        return;

    // The executed line: the current line of the chunk text, its lines ended by "\r\n".
    const char* pszLine = ar->source;
    for (int i = 0; i < nLine && pszLine != nullptr; ++i) {
        pszLine = std::strstr(pszLine, "\r\n");
        if (pszLine != nullptr)
            pszLine += 2;
    }
    CString strExecuted;
    if (pszLine != nullptr) {
        const char* pszEnd = std::strstr(pszLine, "\r\n");
        strExecuted = pszEnd != nullptr ? CString(pszLine, static_cast<int>(pszEnd - pszLine))
                                        : CString(pszLine);
    }

    CString strLocation;
    const char* pszFirstEnd = std::strstr(ar->source, "\r\n");
    const CString strFirstLine = pszFirstEnd != nullptr
        ? CString(ar->source, static_cast<int>(pszFirstEnd - ar->source)) : CString(ar->source);
    const int nMarker = strFirstLine.Find("--@@");
    if (strFirstLine.GetLength() > 4 && nMarker >= 0) {
        strLocation = strFirstLine.Mid(nMarker + 4);
        if (nLine == 0)
            strExecuted = strExecuted.Left(nMarker);
    }
    strExecuted.Trim();
    if (strLocation.IsEmpty())
        strLocation = "Unknown";

    if (strLocation != m_strLastTracedLocation) {
        m_strLastTracedLocation = strLocation;
        CString strText;
        strText.Format("*** LOCATION: %s\r\n", strLocation.GetString());
        CallDebugPrint(L, strText);
    }
    if (nLine != 0) {
        CString strText;
        strText.Format("[%d]: %s\r\n", nLine, strExecuted.GetString());
        CallDebugPrint(L, strText);
    }
}
