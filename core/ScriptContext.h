// CScriptContext: what the script libraries read of the interpreter that runs them: the location
// of the running script (its event context) and the line being executed. The engine is one; a
// bare interpreter (the library tests, the host build) can carry one of its own.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;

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
    // The location of the last script started; not restored when a nested run ends.
    const CString& GetEventContext() const { return m_strEventContext; }
    void SetEventContext(const CString& strLocation) { m_strEventContext = strLocation; }

private:
    int m_nCurrentLine = 0;
    CString m_strEventContext;
};
