// The System library tests' own DLL: self-registration entry points whose results the tests
// switch, and a restore client stand-in that keeps the request it was given. Results come from
// environment variables of the loading process, as hexadecimal numbers:
//   KV_PROBE_REGISTER, KV_PROBE_UNREGISTER     the entry points' results (default 0)
//   KV_PROBE_RESTORE_STATUS                    the status record's error number (default 0)
//   KV_PROBE_RESTORE_SET                       the set entry's answer (default 1)
//   KV_PROBE_REMOVE                            the remove entry's answer (default 0)
// The stand-in hands back the sequence number it was given plus 1 and keeps the description.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "util/KoSystemRestore.h"

namespace {

DWORD Setting(const char* pszName, DWORD dwDefault)
{
    char szValue[32] = {};
    const DWORD dwLength = ::GetEnvironmentVariableA(pszName, szValue, sizeof szValue);
    if (dwLength == 0 || dwLength >= sizeof szValue)
        return dwDefault;
    return static_cast<DWORD>(std::strtoul(szValue, nullptr, 16));
}

KoRestorePointRecord g_lastRequest;

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI DllRegisterServer()
{
    return static_cast<HRESULT>(Setting("KV_PROBE_REGISTER", 0));
}

__declspec(dllexport) HRESULT WINAPI DllUnregisterServer()
{
    return static_cast<HRESULT>(Setting("KV_PROBE_UNREGISTER", 0));
}

__declspec(dllexport) BOOL WINAPI SRSetRestorePointA(KoRestorePointRecord* pRequest, KoRestoreStatusRecord* pStatus)
{
    g_lastRequest = *pRequest;
    pStatus->nStatus = Setting("KV_PROBE_RESTORE_STATUS", 0);
    pStatus->nSequenceNumber = pRequest->nSequenceNumber + 1;
    return Setting("KV_PROBE_RESTORE_SET", 1) != 0;
}

__declspec(dllexport) DWORD WINAPI SRRemoveRestorePointA(DWORD)
{
    return Setting("KV_PROBE_REMOVE", 0);
}

// The last request the set entry was given.
__declspec(dllexport) void ProbeLastRestoreRequest(DWORD* pEventType, DWORD* pPointType, INT64* pSequence,
                                                   char* pszDescription)
{
    *pEventType = g_lastRequest.nEventType;
    *pPointType = g_lastRequest.nRestorePointType;
    *pSequence = g_lastRequest.nSequenceNumber;
    std::memcpy(pszDescription, g_lastRequest.szDescription, sizeof g_lastRequest.szDescription);
}

}  // extern "C"
