// CLUAEngine: the one Lua interpreter of the run. It opens the standard libraries and the 49
// script libraries, runs chunks in protected mode with a traceback, reports errors in a message
// box and, in trace mode, prints every executed script line through Debug.Print (its line hook is
// installed only while tracing can be on).
//
// The document owns the engine by value for the whole run. The engine keeps the run state the
// document shows to the rest of the player: the script nesting depth, the current event context
// (the location of the last script started) and the last traced location.
#pragma once

#include "core/KoLUALoadModule.h"
#include "core/ScriptContext.h"
#include "platform/classlib/text.h"

struct lua_State;

class CLUAEngine : public CScriptContext {
public:
    CLUAEngine();
    ~CLUAEngine() override;
    CLUAEngine(const CLUAEngine&) = delete;
    CLUAEngine& operator=(const CLUAEngine&) = delete;

    // Shows the error box: FormatErrorReport's text, caption "Error", exclamation icon, OK.
    // Tests override it to record the messages.
    virtual void ReportError(const char* pszMessage);

    lua_State* GetState() const { return m_pState; }
    // The engine whose interpreter the state (or one of its threads) belongs to; null for a state
    // that no engine made.
    static CLUAEngine* FromState(lua_State* L);
    // The action plug-ins, loaded for this interpreter; freed after the interpreter is closed.
    CKoLUALoadModule& GetActionPluginLoader() { return m_actionPlugins; }

    // Runs one chunk, named by its own text. 0 on success and on the silent stop
    // ("__NOREPORT__"); otherwise the error is reported and the Lua error code returned.
    int DoString(const CString& strChunk);

    // The player's own globals (built-in variables and switches) are written and read raw: a
    // metatable the scripts gave the globals table runs none of its code for them, so nothing of
    // the scripts can raise here or run in the middle of the player's work.
    void SetGlobalString(const char* pszName, const char* pszValue);
    void SetGlobalBoolean(const char* pszName, bool bValue);
    void SetGlobalNil(const char* pszName);
    // The global's value when it is a boolean, else false.
    bool GetGlobalBoolean(const char* pszName);

    // Set the process's LUA_PATH and LUA_CPATH for interpreters started later, with the project's
    // "Scripts" folder first. False when the variable is set but empty or could not be set.
    bool SetLuaPathVariable(const CString& strProjectFolder);
    bool SetLuaCPathVariable(const CString& strProjectFolder);
    // Puts the project's "Scripts" folder and the working folder before package.path and
    // package.cpath of this interpreter.
    void SetPackagePaths(const CString& strProjectFolder);

    // 0 when no script runs; chunks nest through message loops and events fired by scripts.
    int GetNestingDepth() const { return m_nNestingDepth; }

protected:
    void OnTracingMayChange(lua_State* L) override;

private:
    // Installs the line hook on the thread, or removes it, as *pWanted (a bool) says.
    static void SetTraceHook(lua_State* pThread, void* pWanted);
    static void TraceLineHook(lua_State* L, struct lua_Debug* ar);
    void TraceLine(lua_State* L, struct lua_Debug* ar);

    lua_State* m_pState;
    CKoLUALoadModule m_actionPlugins;
    int m_nTracebackRef = 0;  // registry reference of the traceback handler
    int m_nNestingDepth = 0;
    bool m_bHookWanted = false;
    CString m_strLastTracedLocation = "Unknown";
};

// The engine's tracing goes through the scripts' own Debug.GetTraceMode and Debug.Print, so a
// project that replaces them changes the tracing. Errors in either are dropped.
bool CallDebugGetTraceMode(lua_State* L);
void CallDebugPrint(lua_State* L, const char* pszText);
