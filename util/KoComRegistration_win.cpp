// Registration through the COM server's own entry points and the automation library.
#include <windows.h>
#include <oleauto.h>

#include "util/KoComRegistration.h"
#include "util/LoadedLibrary_win.h"

SelfRegistrationCall CallSelfRegistration(const char* pszPath, bool bRegister, long& nResult)
{
    // The library stays loaded until this object goes at return, so the entry point is called
    // while it is loaded.
    const CLoadedLibrary library(pszPath, true);
    if (!library.IsLoaded())
        return SelfRegistrationCall::kNotLoaded;
    using EntryFn = HRESULT(STDAPICALLTYPE*)();
    const auto pfnEntry = library.Find<EntryFn>(bRegister ? "DllRegisterServer" : "DllUnregisterServer");
    if (pfnEntry == nullptr)
        return SelfRegistrationCall::kNoEntry;
    // nResult is written only here; on the other two outcomes the caller's value is left as it
    // was.
    nResult = pfnEntry();
    return SelfRegistrationCall::kCalled;
}

TypeLibRegistration RegisterTypeLibrary(const char* pszPath)
{
    // The conversion writes at most MAX_PATH - 1 characters, so the last element of this zeroed
    // buffer stays a terminator.
    WCHAR szWidePath[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, szWidePath, MAX_PATH - 1);
    ITypeLib* pTypeLib = nullptr;
    if (FAILED(::LoadTypeLib(szWidePath, &pTypeLib)) || pTypeLib == nullptr)
        return TypeLibRegistration::kNotLoaded;
    const HRESULT hr = ::RegisterTypeLib(pTypeLib, szWidePath, nullptr);
    // The reference is dropped whether or not registration succeeded.
    pTypeLib->Release();
    return SUCCEEDED(hr) ? TypeLibRegistration::kRegistered : TypeLibRegistration::kNotRegistered;
}
