// The System library's user functions: the computer and user on the network, the registered
// owner and the user's rights, and an account's security identifier.
#include <winsock2.h>  // the socket types only: the library is loaded at run time
#include <windows.h>
#include <sddl.h>

#include <new>
#include <vector>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "scriptlib/system/SystemLibrary.h"
#include "scriptlib/system/SystemStatusCodes.h"
#include "util/KoLanAdapters.h"
#include "util/LoadedLibrary_win.h"
#include "util/KoOSVersionInfo.h"
#include "util/KoUserRights.h"

namespace {

// The text every LAN field falls back to on its own failure.
constexpr const char kUnknown[] = "Unknown";

CString ComputerName()
{
    char szName[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // The size is in characters for the ANSI call and includes the terminator.
    DWORD dwSize = sizeof szName;
    return ::GetComputerNameA(szName, &dwSize) ? CString(szName) : CString(kUnknown);
}

CString UserName()
{
    char szName[257] = {};
    DWORD dwSize = sizeof szName;
    return ::GetUserNameA(szName, &dwSize) ? CString(szName) : CString(kUnknown);
}

// The domain of the token's user: the thread's token, else the process's.
CString UserDomain()
{
    // TRUE checks access against the process, and a thread without an impersonation token fails
    // the first call, so the process token is used.
    HANDLE hToken = nullptr;
    if (!::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &hToken) &&
        !::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken))
        return kUnknown;
    // A 256-byte first try, then a single retry at the size the system reports.
    std::vector<BYTE> buffer(256);
    DWORD dwNeeded = 0;
    BOOL bRead = ::GetTokenInformation(hToken, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &dwNeeded);
    if (!bRead && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(dwNeeded);
        bRead = ::GetTokenInformation(hToken, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &dwNeeded);
    }
    ::CloseHandle(hToken);
    if (!bRead)
        return kUnknown;
    char szAccount[256] = {}, szDomain[256] = {};
    DWORD dwAccount = sizeof szAccount, dwDomain = sizeof szDomain;
    SID_NAME_USE use;
    // The account name is read but dropped; only the domain is returned.
    if (!::LookupAccountSidA(nullptr, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, szAccount, &dwAccount,
                             szDomain, &dwDomain, &use))
        return kUnknown;
    return szDomain;
}

// The first address of the local host name through the socket library, loaded for the call.
CString HostAddress()
{
    const CLoadedLibrary sockets("ws2_32.dll");
    using StartupFn = int(WINAPI*)(WORD, WSADATA*);
    using CleanupFn = int(WINAPI*)();
    using HostNameFn = int(WINAPI*)(char*, int);
    using HostByNameFn = hostent*(WINAPI*)(const char*);
    using AddressTextFn = char*(WINAPI*)(in_addr);
    // Every socket function is looked up by name, and any one missing leaves the address as
    // "Unknown".
    const auto pfnStartup = sockets.Find<StartupFn>("WSAStartup");
    const auto pfnCleanup = sockets.Find<CleanupFn>("WSACleanup");
    const auto pfnHostName = sockets.Find<HostNameFn>("gethostname");
    const auto pfnHostByName = sockets.Find<HostByNameFn>("gethostbyname");
    const auto pfnAddressText = sockets.Find<AddressTextFn>("inet_ntoa");
    CString strAddress = kUnknown;
    WSADATA data;
    // Startup asks for version 1.1; cleanup runs only after a successful startup, matching it one
    // to one.
    if (pfnStartup != nullptr && pfnCleanup != nullptr && pfnHostName != nullptr && pfnHostByName != nullptr &&
        pfnAddressText != nullptr && pfnStartup(MAKEWORD(1, 1), &data) == 0) {
        char szHost[256] = {};
        // Passing one byte less than the buffer keeps the zeroed last byte as a terminator.
        const hostent* pEntry = pfnHostName(szHost, sizeof szHost - 1) == 0 ? pfnHostByName(szHost) : nullptr;
        if (pEntry != nullptr && pEntry->h_addr_list != nullptr && pEntry->h_addr_list[0] != nullptr) {
            in_addr address;
            // Only the first entry of the address list is used, copied byte for byte into an
            // in_addr.
            CopyMemory(&address, pEntry->h_addr_list[0], sizeof address);
            if (const char* pszText = pfnAddressText(address); pszText != nullptr)
                strAddress = pszText;
        }
        pfnCleanup();
    }
    return strAddress;
}

CString AdapterAddress()
{
    unsigned char first[6] = {}, second[6] = {};
    // Both buffers are filled, but only the first is shown.
    if (GetLanAdapterAddresses(first, second) <= 0)
        return kUnknown;
    CString strText;
    // Twelve lowercase hex digits with no separators, e.g. bytes 00 1A 2B 3C 4D 5E give
    // "001a2b3c4d5e".
    strText.Format("%02x%02x%02x%02x%02x%02x", first[0], first[1], first[2], first[3], first[4], first[5]);
    return strText;
}

int GetLANInfo(lua_State* L, CScriptArgs)
{
    // Each part falls back to "Unknown" independently, and all are gathered before the table is
    // pushed.
    const CString strHost = ComputerName(), strDomain = UserDomain(), strUser = UserName();
    const CString strAddress = HostAddress(), strAdapter = AdapterAddress();
    lua_createtable(L, 0, 5);
    SetStringField(L, "Host", strHost);
    SetStringField(L, "Domain", strDomain);
    SetStringField(L, "User", strUser);
    SetStringField(L, "IP", strAddress);
    SetStringField(L, "NIC", strAdapter);
    return kStatusSuccess;
}

CString ReadMachineString(const char* pszKey, const char* pszName)
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CString();
    char szValue[1024] = {};
    // One byte is held back so the zeroed last byte terminates a value stored without a
    // terminator.
    DWORD dwSize = sizeof szValue - 1, dwType = 0;
    const LONG lResult = ::RegQueryValueExA(hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(szValue), &dwSize);
    ::RegCloseKey(hKey);
    // A failed open or query or a non-string type gives ""; REG_EXPAND_SZ text is returned
    // unexpanded.
    return lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ) ? CString(szValue) : CString();
}

int GetUserInfo(lua_State* L, CScriptArgs)
{
    KoOSVersionAnswer answer = {};
    if (!QueryOSVersion(answer))
        return SystemStatus::kUserInfoVersionFailed;
    // Platform 1 reads the first key; any other platform reads the second.
    const char* pszKey = answer.nPlatform == 1 ? "Software\\Microsoft\\Windows\\CurrentVersion"
                                               : "Software\\Microsoft\\Windows NT\\CurrentVersion";
    const CString strOwner = ReadMachineString(pszKey, "RegisteredOwner");
    const CString strOrganization = ReadMachineString(pszKey, "RegisteredOrganization");
    lua_createtable(L, 0, 4);
    SetStringField(L, "RegOwner", strOwner);
    SetStringField(L, "RegOrganization", strOrganization);
    // On platform 1 the user is always reported as an administrator, and IsUserAdministrator is
    // not called.
    SetBooleanField(L, "IsAdmin", answer.nPlatform == 1 || IsUserAdministrator());
    SetBooleanField(L, "IsVistaAdminLimitedToken", IsUserAdministratorLimited());
    return kStatusSuccess;
}

// The account's SID in its string form; the Windows error of the lookup (0 on success).
CString LookUpAccountSid(const char* pszAccount, DWORD& dwError)
{
    std::vector<BYTE> sid(32);
    std::vector<char> domain(32);  // both grown to the sizes the system asks for
    SID_NAME_USE use;
    for (;;) {
        // Both sizes are reset from the vectors on each pass, since a failed call writes back the
        // sizes it wants.
        DWORD dwSid = static_cast<DWORD>(sid.size()), dwDomain = static_cast<DWORD>(domain.size());
        if (::LookupAccountNameA(nullptr, pszAccount, sid.data(), &dwSid, domain.data(), &dwDomain, &use))
            break;
        dwError = ::GetLastError();
        // Any error other than a short buffer ends the lookup with that error.
        if (dwError != ERROR_INSUFFICIENT_BUFFER)
            return CString();
        try {
            // Vectors only grow, and only when the system asked for more.
            if (dwSid > sid.size())
                sid.resize(dwSid);
            if (dwDomain > domain.size())
                domain.resize(dwDomain);
        } catch (const std::bad_alloc&) {
            dwError = ERROR_OUTOFMEMORY;
            return CString();
        }
    }
    if (!::IsValidSid(sid.data())) {
        dwError = ERROR_INVALID_DATA;
        return CString();
    }
    char* pszText = nullptr;
    // The string is allocated by the system and released with LocalFree once copied into strSid.
    if (!::ConvertSidToStringSidA(sid.data(), &pszText)) {
        dwError = ::GetLastError();
        return CString();
    }
    CString strSid = pszText;
    ::LocalFree(pszText);
    // Set last so that the short-buffer error of an earlier pass is not left behind.
    dwError = ERROR_SUCCESS;
    return strSid;
}

// Pushes the account's SID in its string form ("" when the lookup fails); the Windows error of the
// lookup. Its text is gone when it returns, before System.UserSIDError is written.
DWORD PushAccountSid(lua_State* L, const char* pszAccount)
{
    DWORD dwError = 0;
    const CString strSid = LookUpAccountSid(pszAccount, dwError);
    lua_pushstring(L, strSid);
    return dwError;
}

// Writes System.UserSIDError while the global System is a table; the stack stays as it was.
void SetUserSIDError(lua_State* L, DWORD dwError)
{
    lua_getglobal(L, "System");
    if (lua_istable(L, -1)) {
        lua_pushnumber(L, dwError);
        lua_setfield(L, -2, "UserSIDError");
    }
    lua_pop(L, 1);
}

int GetUserSID(lua_State* L, CScriptArgs args)
{
    const char* pszAccount = args.Text(1);
    // The field is reset to 0 first, then set to the lookup's error; SetUserSIDError leaves the
    // stack as it was, so the pushed SID stays on top as the result.
    SetUserSIDError(L, 0);
    SetUserSIDError(L, PushAccountSid(L, pszAccount));
    return kStatusSuccess;
}

}  // namespace

// Merged into the System table by AddSystemLibraryFields.
const luaL_Reg g_SystemUserFunctions[] = {
    {"GetLANInfo", LibraryFunction<GetLANInfo, 0, PushNil>},
    {"GetUserInfo", LibraryFunction<GetUserInfo, 0, PushNil>},
    {"GetUserSID", LibraryFunction<GetUserSID, 1, PushEmptyText>},
    {nullptr, nullptr},
};
