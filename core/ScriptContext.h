// CScriptContext: what the script libraries read of the interpreter that runs them: the location
// of the running script (its event context) and the line being executed. The engine is one; a
// bare interpreter (the library tests, the host build) can carry one of its own.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;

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

    // The script line being executed, 1 for the first line after the chunk's header line.
    int GetCurrentLine() const { return m_nCurrentLine; }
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

    // Whether the status dialog shows: progress hooks without a callback drive it then, and page
    // input and the close wait while it does.
    bool IsStatusDlgShowing() const { return m_bStatusDlgShowing; }
    void SetStatusDlgShowing(bool bShowing) { m_bStatusDlgShowing = bShowing; }

private:
    int m_nCurrentLine = 0;
    bool m_bStatusDlgShowing = false;
    CString m_strEventContext;
    CString m_strEventName;
};
