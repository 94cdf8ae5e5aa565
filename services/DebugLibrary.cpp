#include "services/DebugLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "core/LuaEngine.h"
#include "core/MainFrame.h"
#include "core/ScriptBinding.h"
#include "platform/classlib/winapp.h"

namespace {

// The application's main window when it is the main frame; null before it exists.
CMainFrame* GetMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

// Debug.Clear (): empties the debug window.
int Clear(lua_State*)
{
    if (CMainFrame* pFrame = GetMainFrame()) pFrame->ClearDebugWindow();
    return 0;
}

// Debug.GetEventContext () -> the location of the running script's event.
int GetEventContext(lua_State* L)
{
    const CLUAEngine* pEngine = CLUAEngine::FromState(L);
    lua_pushstring(L, pEngine != nullptr ? pEngine->GetEventContext().GetString() : "");
    return 1;
}

// Debug.GetTraceMode () -> whether the engine prints every executed line.
int GetTraceMode(lua_State* L)
{
    const CScriptContext* pContext = CScriptContext::FromState(L);
    lua_pushboolean(L, pContext != nullptr && pContext->GetTraceMode());
    return 1;
}

// Debug.Print ([text]): a number prints as its text, any other kind of value as the empty text.
int Print(lua_State* L)
{
    if (lua_gettop(L) < 1) return 0;
    const char* pszText = lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER ? lua_tostring(L, 1) : "";
    if (CMainFrame* pFrame = GetMainFrame()) pFrame->DebugPrint(pszText);
    return 0;
}

// Debug.SetTraceMode ([on]): on without an argument, else the argument's truth.
int SetTraceMode(lua_State* L)
{
    const bool bOn = lua_gettop(L) < 1 || lua_toboolean(L, 1) != 0;
    if (CScriptContext* pContext = CScriptContext::FromState(L)) pContext->SetTraceMode(L, bOn);
    return 0;
}

// Debug.GetSyntaxErrorString ([message]) -> "%s, Line %d: %s" with the current event and line.
int GetSyntaxErrorString(lua_State* L)
{
    const char* pszMessage = lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER
                                 ? lua_tostring(L, 1)
                                 : "Unknown error.";
    lua_pushstring(L, FormatSyntaxErrorString(L, pszMessage));
    return 1;
}

// Debug.ShowWindow ([show]): only the boolean false hides the window.
int ShowWindow(lua_State* L)
{
    const bool bShow = lua_type(L, 1) != LUA_TBOOLEAN || lua_toboolean(L, 1) != 0;
    if (CMainFrame* pFrame = GetMainFrame()) pFrame->ShowDebugWindow(bShow);
    return 0;
}

// Debug.SendToFile (path [, append]) -> the result of opening the log file (0 success, else the
// file error's cause code; 0 without a main frame). An empty path stops the copying. Appending
// is the default, as the library documents it.
int SendToFile(lua_State* L)
{
    CheckArgCount(L, 1);
    const CScriptArgs args(L);
    const char* pszPath = args.Text(1);
    const bool bAppend = args.BooleanIfPresent(2, true);
    int nResult = 0;
    if (CMainFrame* pFrame = GetMainFrame()) nResult = pFrame->SetDebugLogFile(ResolveRelativePath(pszPath), bAppend);
    lua_pushnumber(L, nResult);
    return 1;
}

}  // namespace

const luaL_Reg g_DebugLibrary[] = {
    {"Clear", Clear},
    {"GetEventContext", GetEventContext},
    {"GetTraceMode", GetTraceMode},
    {"Print", Print},
    {"SetTraceMode", SetTraceMode},
    {"GetSyntaxErrorString", GetSyntaxErrorString},
    {"ShowWindow", ShowWindow},
    {"SendToFile", SendToFile},
    {nullptr, nullptr},
};

void AddDebugLibraryFields(lua_State* L)
{
    // The engine reads the trace mode itself while the scripts' field holds this function.
    if (CScriptContext* pContext = CScriptContext::FromState(L))
        pContext->RegisterBuiltIn(L, CScriptContext::BuiltIn::GetTraceMode, GetTraceMode);
}
