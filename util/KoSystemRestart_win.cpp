// The restart's steps on this machine.
#include <windows.h>

#include "util/KoOSVersionInfo.h"
#include "util/KoSystemRestart.h"

bool CKoWindowsRestart::QueryPlatform(int& nPlatform)
{
    KoOSVersionAnswer answer = {};
    // On failure, nPlatform is left unchanged and the caller reports kNoVersion.
    if (!QueryOSVersion(answer))
        return false;
    nPlatform = answer.nPlatform;
    return true;
}

void CKoWindowsRestart::EnableShutdownPrivilege()
{
    HANDLE hToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &hToken))
        return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // The privilege's id is looked up by name; when the lookup fails, the token is closed without
    // being adjusted.
    if (::LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        ::AdjustTokenPrivileges(hToken, FALSE, &privileges, 0, nullptr, nullptr);
    ::CloseHandle(hToken);
}

bool CKoWindowsRestart::RequestRestart()
{
    // Asks for a reboot with no reason code; a refusal returns false so that Restart can offer a
    // retry.
    return ::ExitWindowsEx(EWX_REBOOT, 0) != FALSE;
}

bool CKoWindowsRestart::AskRetry()
{
    return ::MessageBoxA(m_hOwner, m_strText, m_strCaption, MB_RETRYCANCEL) == IDRETRY;
}
