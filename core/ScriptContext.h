// CScriptContext: what the script libraries read of the interpreter that runs them: the location
// of the running script (its event context) and the line being executed. The engine is one; a
// bare interpreter (the library tests, the host build) can carry one of its own.
#pragma once

#include "core/BuiltInFunctions.h"
#include "platform/classlib/text.h"

struct lua_State;
class CKivoraMenuPage;

// Whose script runs: the library calls that address objects by name look in its owner's
// container. The event road records the owner (the container itself, never its name) when a
// script starts and the previous owner comes back when it ends, so a function runs for the event
// that called it, wherever it was defined.
struct CScriptOwner {
    enum class Kind {
        None,       // a script of no event (start-up, globals, the player's hooks): the active container
        Project,    // a project event: the current page
        Container,  // an event of a page or dialog definition or of one of its objects
    };
    Kind kind = Kind::None;
    const CKivoraMenuPage* pContainer = nullptr;
    bool bObjectEvent = false;
    CString strEvent;  // the event's name; empty for a script of no event
};

// A pointer the interpreter keeps in its registry under the key (the address of a variable of the
// keeper's own); null while none is kept. Every thread of the interpreter shares it.
void SetRegistryPointer(lua_State* L, const void* pKey, void* pValue);
void* GetRegistryPointer(lua_State* L, const void* pKey);

class CScriptContext {
public:
    CScriptContext() = default;
    virtual ~CScriptContext() = default;
    CScriptContext(const CScriptContext&) = delete;
    CScriptContext& operator=(const CScriptContext&) = delete;

    // The context attached to the interpreter of the state (or one of its threads); null when
    // none is.
    static CScriptContext* FromState(lua_State* L);
    // Makes this the context of the interpreter.
    void AttachTo(lua_State* L);
    // A new interpreter with this context attached, found from any of its states without a lookup
    // (the context is its allocator's user data); null when there is no memory.
    lua_State* NewAttachedState();

    // The script line being executed by the state (a thread of the interpreter), 1 for the first
    // line after the chunk's header line: the current line of the innermost script function on
    // its stack, less 1. Without one, the last line the line hook saw (0 before any).
    int GetCurrentLine(lua_State* L) const;
    void SetCurrentLine(int nLine) { m_nCurrentLine = nLine; }
    // The location of the last script started and, when that script is an event's, the event's
    // name (empty for other scripts); neither is restored when a nested run ends.
    const CString& GetEventContext() const { return m_strEventContext; }
    const CString& GetEventName() const { return m_strEventName; }
    void SetEventContext(const CString& strLocation, const CString& strEventName = CString())
    {
        m_strEventContext = strLocation;
        m_strEventName = strEventName;
    }

    // The owner of the innermost running script; kind None while none runs.
    const CScriptOwner& GetScriptOwner() const { return m_owner; }

    // Makes the owner current for its lifetime and restores the previous one after.
    class OwnerScope {
    public:
        OwnerScope(CScriptContext* pContext, CScriptOwner owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        CScriptContext* m_pContext;
        CScriptOwner m_previous;
    };

    // The last-error code of the libraries' status reports: 0 at start, written only by the
    // Application library's SetLastError and ResetLastError.
    int GetLastErrorCode() const { return m_nLastErrorCode; }
    void SetLastErrorCode(int nCode) { m_nLastErrorCode = nCode; }

    // Trace mode: the engine prints every executed script line (Debug.SetTraceMode switches it, from
    // the script that runs on the state).
    bool GetTraceMode() const { return m_bTraceMode; }
    void SetTraceMode(lua_State* L, bool bTraceMode);

    // Whether the status dialog shows: progress hooks without a callback drive it then, and page
    // input and the close wait while it does.
    bool IsStatusDlgShowing() const { return m_bStatusDlgShowing; }
    void SetStatusDlgShowing(bool bShowing) { m_bStatusDlgShowing = bShowing; }

    // Whether the event road drops every event: from Application.Exit until the frame takes up
    // the close that it posted. Whatever the player dispatches in between was queued before that
    // close message (the presses, timers and notices of the page), so it runs no more scripts and
    // the close is not held up behind it; what the close scripts open afterwards runs as in play.
    bool DropsQueuedEvents() const { return m_bDropQueuedEvents; }
    void SetDropQueuedEvents(bool bDrop) { m_bDropQueuedEvents = bDrop; }

    // Functions of the scripts' own library tables that the player calls by name at every library
    // call or script line (CBuiltInFunctions). While the scripts' table still holds the library's
    // own function, the player does the same work directly instead of looking the function up and
    // calling it in protected mode; any other value is always called.
    using BuiltIn = CBuiltInFunctions::Which;
    // The library's own function of the field (the Application and Debug libraries give theirs).
    void RegisterBuiltIn(lua_State* L, BuiltIn which, lua_CFunction pfnFunction);
    // True when the scripts' field held the built-in function at the last check.
    bool IsBuiltInInPlace(BuiltIn which) const { return m_builtIns.IsInPlace(which); }
    // What Application.SetLastError prints in trace mode (the Application library's work, given
    // the code); called only while tracing can be on.
    using StatusTrace = void (*)(lua_State* L, int nCode);
    void SetStatusTrace(StatusTrace pfnTrace) { m_pfnStatusTrace = pfnTrace; }
    // The work of Application.ResetLastError and Application.SetLastError, done here while the
    // scripts' fields hold the library's own functions; false when the caller must call the
    // scripts' function instead.
    bool ResetLastErrorDirectly()
    {
        if (!IsBuiltInInPlace(BuiltIn::ResetLastError))
            return false;
        m_nLastErrorCode = 0;
        return true;
    }
    bool SetLastErrorDirectly(lua_State* L, int nCode)
    {
        if (!IsBuiltInInPlace(BuiltIn::SetLastError))
            return false;
        m_nLastErrorCode = nCode;
        if (CanTrace() && m_pfnStatusTrace != nullptr)
            m_pfnStatusTrace(L, nCode);
        return true;
    }
    // Check the scripts' fields by raw lookup: Application.ResetLastError and
    // Application.SetLastError (each library call's reset); Debug.GetTraceMode (each line while
    // tracing can be on); all three (each chunk's start).
    void CheckStatusFunctions(lua_State* L) { m_builtIns.CheckStatusFunctions(L); }
    void CheckTraceFunction(lua_State* L);
    void CheckBuiltIns(lua_State* L);

    // Whether tracing can be on: in trace mode, or while the scripts' Debug.GetTraceMode is not the
    // library's own (it is asked at every line then).
    bool CanTrace() const { return m_bTraceMode || !IsBuiltInInPlace(BuiltIn::GetTraceMode); }

protected:
    // Called whenever CanTrace may have changed, with the state of the running script (a thread of
    // the interpreter). The engine installs or removes its line hook.
    virtual void OnTracingMayChange(lua_State*) {}

private:
    CBuiltInFunctions m_builtIns;
    StatusTrace m_pfnStatusTrace = nullptr;

    int m_nCurrentLine = 0;
    int m_nLastErrorCode = 0;
    bool m_bTraceMode = false;
    bool m_bStatusDlgShowing = false;
    bool m_bDropQueuedEvents = false;
    CString m_strEventContext;
    CString m_strEventName;
    CScriptOwner m_owner;
};
