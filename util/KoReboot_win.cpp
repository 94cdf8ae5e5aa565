// Delayed moves through the system's start-up rename list, and the machine's run-once key.
#include <windows.h>

#include "util/KoReboot.h"

// Delayed moves and deletions go to the system's start-up rename list through MoveFileEx with the
// delay flag, where a null target means delete. Run-once entries become string values under the
// machine's run-once key, which is created when missing and opened with set-value access only.
int CKoReboot::MoveOnReboot(const char* pszSource, const char* pszTarget)
{
    return ::MoveFileExA(pszSource, pszTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT) ? 1 : 0;
}

bool CKoReboot::DeleteOnReboot(const char* pszPath)
{
    return ::MoveFileExA(pszPath, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

int CKoReboot::RunOnReboot(const char* pszProgram, const char* pszArguments)
{
    CString strName, strData;
    MakeRunOnceEntry(pszProgram, pszArguments, strName, strData);
    HKEY hKey;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunOnceKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return 1;
    // The length includes the terminator, so the stored text ends with it; the key is closed
    // before the result is mapped.
    const LONG lResult = ::RegSetValueExA(hKey, strName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strData.GetString()),
                                          static_cast<DWORD>(strData.GetLength() + 1));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS ? 0 : 2;
}
