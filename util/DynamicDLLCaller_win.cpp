// The DLL caller's call: the library loaded for the one call and released after it.
#include <windows.h>

#include "util/CallDllFunction_win.h"
#include "util/DynamicDLLCaller.h"
#include "util/LoadedLibrary_win.h"

int CDynamicDLLCaller::CallFunction()
{
    CArguments arguments;
    if (!arguments.Parse(m_strArguments))
        return kTooManyArguments;
    const CLoadedLibrary library(m_strLibraryPath);
    if (!library.IsLoaded())
        return kLibraryNotLoaded;
    const FARPROC pfnFunction = library.Find<FARPROC>(m_strFunctionName);
    if (pfnFunction == nullptr)
        return kFunctionNotFound;
    // The result is taken while the argument texts still live: a function may return one of them.
    TakeResult(CallDllFunction(pfnFunction, arguments));
    return kCalled;
}
