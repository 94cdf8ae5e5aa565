// The script runner: header line, event context, engine.
#include "core/ScriptRunner.h"

#include "core/LuaEngine.h"

#include <utility>

namespace {

thread_local unsigned t_nScriptRuns = 0;

}  // namespace

unsigned GetScriptRunCount()
{
    return t_nScriptRuns;
}

int RunScript(CLUAEngine& engine, const CString& strScript, const CString& strLocation,
              const CString& strPrefix, CScriptOwner owner)
{
    if (strScript.IsEmpty())
        return 0;
    ++t_nScriptRuns;
    const CString strChunk = strPrefix + "--@@" + strLocation + "\r\n" + strScript;
    engine.SetEventContext(strLocation, owner.strEvent);
    const CScriptContext::OwnerScope scope(&engine, std::move(owner));
    return engine.DoString(strChunk);
}
