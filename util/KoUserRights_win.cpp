// The user's token: membership of the Administrators group and the elevation type.
#include <windows.h>

#include <vector>

#include "util/KoOSVersionInfo.h"
#include "util/KoUserRights.h"

namespace {

// The thread's token, else (the thread has none) the process's; null when neither opens.
HANDLE OpenUserToken()
{
    // With TRUE the token is opened under the process's own security context instead of the
    // impersonated one, so a thread impersonating a user with fewer rights can still read its
    // token.
    HANDLE hToken = nullptr;
    if (::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &hToken))
        return hToken;
    // ERROR_NO_TOKEN only means the thread is not impersonating; any other failure returns null
    // without trying the process token, and the membership then stays false.
    if (::GetLastError() != ERROR_NO_TOKEN)
        return nullptr;
    return ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken) ? hToken : nullptr;
}

// True when the token's groups hold S-1-5-32-544 (attributes not looked at).
bool HoldsAdministrators(HANDLE hToken)
{
    // A first try with 4096 bytes; a longer group list fails with ERROR_INSUFFICIENT_BUFFER, and
    // dwNeeded sizes the second call.
    std::vector<BYTE> buffer(4096);
    DWORD dwNeeded = 0;
    BOOL bRead = ::GetTokenInformation(hToken, TokenGroups, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       &dwNeeded);
    if (!bRead && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(dwNeeded);
        bRead = ::GetTokenInformation(hToken, TokenGroups, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      &dwNeeded);
    }
    if (!bRead)
        return false;
    // The built-in Administrators alias from the NT authority and two sub-authorities (built-in
    // domain, admins alias); the six trailing zeros are unused sub-authority slots.
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID pAdministrators = nullptr;
    if (!::AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                    0, 0, &pAdministrators))
        return false;
    const auto* pGroups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
    bool bFound = false;
    for (DWORD i = 0; i < pGroups->GroupCount && !bFound; ++i)
        bFound = ::EqualSid(pGroups->Groups[i].Sid, pAdministrators) != FALSE;
    ::FreeSid(pAdministrators);
    return bFound;
}

// Always the process token, even when the membership came from a thread token; -1 matches the "not
// read" value of KoUserRightsFacts.
int ProcessElevationType()
{
    HANDLE hToken = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken))
        return -1;
    DWORD dwType = 0, dwSize = 0;
    const BOOL bRead = ::GetTokenInformation(hToken, TokenElevationType, &dwType, sizeof dwType, &dwSize);
    ::CloseHandle(hToken);
    return bRead ? static_cast<int>(dwType) : -1;
}

}  // namespace

KoUserRightsFacts QueryUserRightsFacts()
{
    KoUserRightsFacts facts;
    KoOSVersionAnswer answer = {};
    facts.bVersionKnown = QueryOSVersion(answer);
    // Without a version every other fact keeps its default, and both decisions give false.
    if (!facts.bVersionKnown)
        return facts;
    facts.nPlatform = answer.nPlatform;
    facts.nMajor = answer.nMajor;
    if (HANDLE hToken = OpenUserToken(); hToken != nullptr) {
        facts.bAdministratorsMember = HoldsAdministrators(hToken);
        ::CloseHandle(hToken);
    }
    // Read on every platform; the decisions look at it only on NT from version 6.
    facts.nElevationType = ProcessElevationType();
    return facts;
}

// Each call queries the token again.
bool IsUserAdministrator()
{
    return DecideUserAdministrator(QueryUserRightsFacts());
}

bool IsUserAdministratorLimited()
{
    return DecideUserAdministratorLimited(QueryUserRightsFacts());
}
