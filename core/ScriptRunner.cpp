// The script runner: header line, event context, engine.
#include "core/ScriptRunner.h"

#include "core/LuaEngine.h"
#include "util/ScriptHold.h"

#include <utility>

namespace {

// Scripts run on the user-interface thread only. Read at every mouse move, the count is no
// thread-local: those cost a lock each under this compiler.
unsigned g_nScriptRuns = 0;

}  // namespace

unsigned GetScriptRunCount()
{
    return g_nScriptRuns;
}

int RunScript(CLUAEngine& engine, const CString& strScript, const CString& strLocation,
              const CString& strPrefix, CScriptOwner owner)
{
    // Inside work that holds scripts off (a media graph's release or build) nothing runs.
    if (strScript.IsEmpty() || CScriptHold::IsHeld())
        return 0;
    ++g_nScriptRuns;
    const CString strChunk = strPrefix + "--@@" + strLocation + "\r\n" + strScript;
    engine.SetEventContext(strLocation, owner.strEvent);
    const CScriptContext::OwnerScope scope(&engine, std::move(owner));
    return engine.DoString(strChunk);
}
