#include "services/ScriptFiles.h"

#include <lua.hpp>

namespace {

// Calls the global function with the text as its one argument, keeping no results; the stack is
// left as it was.
int CallGlobalWithPath(lua_State* L, const char* pszFunction, const char* pszPath)
{
    lua_getglobal(L, pszFunction);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return kStatusScriptFunctionMissing;
    }
    lua_pushstring(L, pszPath);
    const int nResult = lua_pcall(L, 1, 0, 0);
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
