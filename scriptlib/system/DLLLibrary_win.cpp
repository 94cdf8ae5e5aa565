// The DLL library over CDynamicDLLCaller: a fresh caller per call, the DLL loaded for that call.
#include "scriptlib/system/DLLLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "util/DynamicDLLCaller.h"

namespace {

constexpr int kStatusLibraryNotLoaded = 2400;
constexpr int kStatusFunctionNotFound = 2401;
constexpr int kStatusTooManyArguments = 2402;

int StatusOf(int nCallResult)
{
    switch (nCallResult) {
    case CDynamicDLLCaller::kCalled:
        return kStatusSuccess;
    case CDynamicDLLCaller::kLibraryNotLoaded:
        return kStatusLibraryNotLoaded;
    case CDynamicDLLCaller::kFunctionNotFound:
        return kStatusFunctionNotFound;
    default:
        return kStatusTooManyArguments;
    }
}

// DLL path, function name, then optional: argument text (a nil is a type error), return type and
// calling convention (a nil reads as 0). The convention is checked as an argument but changes
// nothing: the call serves both (CallDllFunction). The result text; "" on failure.
int CallFunction(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszFunction = GetStringArg(L, 2);
    const char* pszArguments = nArgs >= 3 ? GetStringArg(L, 3) : "";
    const int nReturnType = TruncateToInt(GetOptNumberArg(L, 4, 0));
    (void)GetOptNumberArg(L, 5, 0);
    int nStatus = kStatusSuccess;
    {
        CDynamicDLLCaller caller;
        caller.m_strLibraryPath = ResolveRelativePath(pszPath);
        caller.m_strFunctionName = pszFunction;
        caller.m_strArguments = pszArguments;
        caller.m_nReturnType = nReturnType;
        nStatus = StatusOf(caller.CallFunction());
        lua_pushstring(L, caller.GetResult());
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

const luaL_Reg g_DLLLibrary[] = {
    {"CallFunction", CallFunction},
    {nullptr, nullptr},
};
