// Starting a program under another account, and access entries for files and folders (Windows
// only).
#pragma once

#include <windows.h>
#include <aclapi.h>

#include "platform/classlib/text.h"

// What the caller fills for one start under another account.
struct KoRunAsRequest {
    CString strUserName;
    CString strDomain;
    CString strPassword;
    DWORD dwLogonFlags = 0;
    CString strApplication;
    CString strCommandLine;  // the arguments; the application is put in front in quotes
    DWORD dwCreationFlags = 0;
    void* pEnvironment = nullptr;
    CString strCurrentFolder;
    STARTUPINFOW startup = {};  // its size is set by the constructor
    PROCESS_INFORMATION process = {};

    KoRunAsRequest() { startup.cb = sizeof startup; }
};

class CKoRunAs {
public:
    virtual ~CKoRunAs() = default;

    // Nonzero when the process started. With the wait flag, waits for its end while window
    // messages are handled and stores its exit code when pExitCode is given. A system without
    // the start-with-logon call gives 0 and records no error.
    int RunWithLogon(KoRunAsRequest* pRequest, bool bWait, DWORD* pExitCode);
    // The last error and its system text ("Unknown error." when the system has none); nothing
    // when either pointer is null.
    void GetLastErrorInfo(int* pCode, CString* pText);

private:
    void FormatErrorText();

    int m_nLastError = 0;
    CString m_strLastError;
};

// The access modes 0 to 6 (not used, grant, set, deny, revoke, audit success, audit failure);
// false for any other number.
bool ToAccessMode(int nMode, ACCESS_MODE& mode);

// Rights given when a caller names none: read and execute, never full control.
inline constexpr DWORD kDefaultFileAccessRights = GENERIC_READ | GENERIC_EXECUTE;

// Merges one access entry for the SID (as text) into the object's access list and writes the
// list back; 0 or the system error. An empty SID text is refused.
DWORD SetFileAccessForSid(const char* pszPath, const char* pszSid, DWORD dwPermissions, DWORD dwInheritance,
                          ACCESS_MODE mode, TRUSTEE_TYPE trusteeType);
