// The script runner: header line, event context, engine.
#include "core/ScriptRunner.h"

#include "core/LuaEngine.h"

int RunScript(CLUAEngine& engine, const CString& strScript, const CString& strLocation,
              const CString& strPrefix, const CString& strEventName)
{
    if (strScript.IsEmpty())
        return 0;
    const CString strChunk = strPrefix + "--@@" + strLocation + "\r\n" + strScript;
    engine.SetEventContext(strLocation, strEventName);
    return engine.DoString(strChunk);
}
