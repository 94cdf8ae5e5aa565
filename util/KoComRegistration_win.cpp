// Registration through the COM server's own entry points and the automation library.
#include <windows.h>
#include <oleauto.h>

#include "util/KoComRegistration.h"

SelfRegistrationCall CallSelfRegistration(const char* pszPath, bool bRegister, long& nResult)
{
    HMODULE hModule = ::LoadLibraryA(pszPath);
    if (hModule == nullptr)
        hModule = ::LoadLibraryExA(pszPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (hModule == nullptr)
        return SelfRegistrationCall::kNotLoaded;
    using EntryFn = HRESULT(STDAPICALLTYPE*)();
    const auto pfnEntry = reinterpret_cast<EntryFn>(reinterpret_cast<void*>(
        ::GetProcAddress(hModule, bRegister ? "DllRegisterServer" : "DllUnregisterServer")));
    SelfRegistrationCall call = SelfRegistrationCall::kNoEntry;
    if (pfnEntry != nullptr) {
        nResult = pfnEntry();
        call = SelfRegistrationCall::kCalled;
    }
    ::FreeLibrary(hModule);
    return call;
}

TypeLibRegistration RegisterTypeLibrary(const char* pszPath)
{
    WCHAR szWidePath[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, pszPath, -1, szWidePath, MAX_PATH - 1);
    ITypeLib* pTypeLib = nullptr;
    if (FAILED(::LoadTypeLib(szWidePath, &pTypeLib)) || pTypeLib == nullptr)
        return TypeLibRegistration::kNotLoaded;
    const HRESULT hr = ::RegisterTypeLib(pTypeLib, szWidePath, nullptr);
    pTypeLib->Release();
    return SUCCEEDED(hr) ? TypeLibRegistration::kRegistered : TypeLibRegistration::kNotRegistered;
}
