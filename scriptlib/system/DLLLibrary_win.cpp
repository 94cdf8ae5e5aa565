// The DLL library: project scripts call a function of a DLL through CDynamicDLLCaller, a fresh
// caller per call, the DLL loaded for that call.
#include "scriptlib/system/DLLLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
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
// calling convention (a nil reads as 0). The convention changes nothing: the call serves both
// (CallDllFunction). The result text; "" on failure.
int CallFunction(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszFunction = args.Text(2);
    const char* pszArguments = args.TextIfGiven(3, "");
    const int nReturnType = args.IntegerIfPresent(4, 0);
    CDynamicDLLCaller caller;
    caller.m_strLibraryPath = ResolveRelativePath(pszPath);
    caller.m_strFunctionName = pszFunction;
    caller.m_strArguments = pszArguments;
    caller.m_nReturnType = nReturnType;
    const int nStatus = StatusOf(caller.CallFunction());
    lua_pushstring(L, caller.GetResult());
    return nStatus;
}

}  // namespace

const luaL_Reg g_DLLLibrary[] = {
    {"CallFunction", LibraryFunction<CallFunction, 2, PushEmptyText>},
    {nullptr, nullptr},
};
