#include "services/ScriptFiles.h"

#include <lua.hpp>

#include "core/ScriptGlobals.h"

namespace {

// Calls the global function with the text as its one argument, keeping no results; the stack is
// left as it was. The function is looked up as a script would, inside the protected call: a
// lookup that raises an error (a guard of the scripts on their globals) counts as no function.
int CallGlobalWithPath(lua_State* L, const char* pszFunction, const char* pszPath)
{
    lua_pushstring(L, pszPath);
    const int nResult = CallGlobalFunction(L, pszFunction, 1, 0);
    if (nResult == kNoGlobalFunction) return kStatusScriptFunctionMissing;
    if (nResult == 0) return 0;
    lua_pop(L, 1);  // the error value
    return nResult == LUA_ERRMEM ? kStatusScriptOutOfMemory : kStatusScriptFailed;
}

}  // namespace

int RunScriptFileInState(lua_State* L, const char* pszPath)
{
    return CallGlobalWithPath(L, "dofile", pszPath);
}

int LoadScriptInState(lua_State* L, const char* pszPath)
{
    const int nStatus = CallGlobalWithPath(L, "require", pszPath);
    if (nStatus != kStatusScriptFailed) return nStatus;
    return CallGlobalWithPath(L, "require", ModuleNameOf(pszPath));
}

CString ModuleNameOf(const CString& strPath)
{
    const int nBack = strPath.ReverseFind('\\');
    const int nForward = strPath.ReverseFind('/');
    const int nSeparator = nBack > nForward ? nBack : nForward;
    const int nDot = strPath.ReverseFind('.');
    return nDot > nSeparator ? strPath.Left(nDot) : strPath;
}
