// The HTTP library over the internet transfer object. Each transfer function reads and checks its
// arguments, builds a transfer object with the progress hook for the script, runs one operation,
// and reports the hook's cancel status or the mapped result; the error number and HTTP status stay
// readable through GetHTTPErrorInfo.
//
// Argument errors end the script with a Lua error, so every argument is checked before the first
// C++ object with a destructor is made. The hooks find the callback at the top of the stack, so
// nothing is pushed while a transfer runs.
#include "scriptlib/system/HTTPLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/InternetErrorInfo.h"
#include "core/ScriptBinding.h"
#include "scriptlib/system/LUAKoWinInetFunctions.h"
#include "scriptlib/system/TransferProgressText.h"
#include "util/FullPath.h"
#include "util/KoFolder.h"
#include "util/LoadedLibrary_win.h"

namespace {

constexpr int kStatusNoWinInet = 2401;
constexpr double kDefaultTimeout = 20;

using Options = CKoWinInetFunctions::HTTPRequestOptions;

// Where the optional arguments of a transfer function sit (0: the function has none there).
struct ArgLayout {
    int nTransferMode;
    int nTimeout;
    int nPort;
    int nAuthentication;
    int nProxy;
    int nCallback;
};

// An optional table argument: absent or nil, or else it must be a table (raises otherwise).
void CheckOptTableArg(lua_State* L, int n)
{
    if (IsArgPresent(L, n))
        CheckTableArg(L, n);
}

// The text under the key of the table at index n, empty when the table or the text is missing.
CString TableText(lua_State* L, int n, const char* pszKey)
{
    if (!lua_istable(L, n))
        return CString();
    lua_pushstring(L, pszKey);
    lua_rawget(L, n);
    size_t nLength = 0;
    const char* psz = lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER ? lua_tolstring(L, -1, &nLength)
                                                                                        : nullptr;
    CString strText = psz != nullptr ? CString(psz, static_cast<int>(nLength)) : CString();
    lua_pop(L, 1);
    return strText;
}

// A port from 1 to 65535; anything else gives 0: the port the URL names, or its scheme's.
WORD PortFrom(double dPort)
{
    const int nPort = TruncateToInt(dPort);
    return nPort > 0 && nPort <= 65535 ? static_cast<WORD>(nPort) : 0;
}

DWORD TimeoutFrom(double dSeconds)
{
    const int nSeconds = TruncateToInt(dSeconds);
    return nSeconds > 0 ? static_cast<DWORD>(nSeconds) : 0;
}

// Checks the optional arguments of the layout (tables must be tables); raises on a wrong type.
void CheckOptionArgs(lua_State* L, const ArgLayout& layout)
{
    if (layout.nAuthentication != 0)
        CheckOptTableArg(L, layout.nAuthentication);
    if (layout.nProxy != 0)
        CheckOptTableArg(L, layout.nProxy);
}

// The options of the layout, read after CheckOptionArgs. Absent numbers take their defaults.
Options ReadOptions(lua_State* L, const ArgLayout& layout, BOOL bSecure)
{
    Options options;
    options.bSecure = bSecure;
    if (layout.nTransferMode != 0)
        options.bASCII = TruncateToInt(GetOptNumberArg(L, layout.nTransferMode, 0)) != 0;
    options.dwTimeoutSeconds = TimeoutFrom(GetOptNumberArg(L, layout.nTimeout, kDefaultTimeout));
    options.nPort = PortFrom(GetOptNumberArg(L, layout.nPort, 0));
    options.strUserName = TableText(L, layout.nAuthentication, "UserName");
    options.strPassword = TableText(L, layout.nAuthentication, "Password");
    options.strProxyUserName = TableText(L, layout.nProxy, "PUserName");
    options.strProxyPassword = TableText(L, layout.nProxy, "PPassword");
    options.strProxyServer = TableText(L, layout.nProxy, "PServerAddress");
    return options;
}

bool HasCallback(lua_State* L, int n)
{
    return lua_gettop(L) >= n && lua_isfunction(L, n);
}

// Reports the status and keeps the transfer's error number and HTTP status for GetHTTPErrorInfo.
void Finish(lua_State* L, const CKoWinInetFunctions& transfer, int nStatus)
{
    CallAppSetLastError(L, nStatus);
    SetHTTPErrorInfo(L, static_cast<int32_t>(transfer.m_dwErrorNumber), transfer.m_nHTTPStatus);
}

// The destination's folder (the text before its last backslash) is made when it is missing; a
// drive-relative one ("R:a\b") below drive R:'s current folder.
void MakeDestinationFolder(const CString& strDestination)
{
    CString strFolder = strDestination.Left(strDestination.ReverseFind('\\'));
    if (!strFolder.IsEmpty() && ResolveDrivePath(strFolder))
        CreateFolderPath(strFolder);
}

// The start of every transfer function: the statuses reset, the argument count checked, the URL
// read (raises on a missing or wrong argument).
const char* BeginTransfer(lua_State* L, int nRequired)
{
    CallAppResetLastError(L);
    ClearHTTPErrorInfo(L);
    CheckArgCount(L, nRequired);
    return GetStringArg(L, 1);
}

int Download(lua_State* L, BOOL bSecure)
{
    const char* pszURL = BeginTransfer(L, 2);
    const char* pszDestination = GetStringArg(L, 2);
    const ArgLayout layout{3, 4, 5, 6, 7, 8};
    CheckOptionArgs(L, layout);
    {
        const Options options = ReadOptions(L, layout, bSecure);
        MakeDestinationFolder(pszDestination);
        CLUAKoWinInetFunctionsDownload transfer(L, HasCallback(L, layout.nCallback));
        transfer.m_bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
        const int nResult = transfer.DownloadHTTP(pszURL, pszDestination, options);
        Finish(L, transfer, TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult));
    }
    return 0;
}

// The values table's pairs in its traversal order, keys and values as text (other types empty).
CKoWinInetFunctions::FormValues ReadFormValues(lua_State* L, int n)
{
    CKoWinInetFunctions::FormValues values;
    const auto text = [L](int nIndex) {
        // A copy is converted, so that a number key stays a number for the traversal.
        lua_pushvalue(L, nIndex);
        size_t nLength = 0;
        const int nType = lua_type(L, -1);
        const char* psz = nType == LUA_TSTRING || nType == LUA_TNUMBER ? lua_tolstring(L, -1, &nLength) : nullptr;
        CString strText = psz != nullptr ? CString(psz, static_cast<int>(nLength)) : CString();
        lua_pop(L, 1);
        return strText;
    };
    lua_pushnil(L);
    while (lua_next(L, n) != 0) {
        values.emplace_back(text(-2), text(-1));
        lua_pop(L, 1);
    }
    return values;
}

int Submit(lua_State* L, BOOL bSecure)
{
    const char* pszURL = BeginTransfer(L, 2);
    CheckTableArg(L, 2);
    const ArgLayout layout{0, 4, 5, 6, 7, 0};
    CheckOptionArgs(L, layout);
    {
        const BOOL bGet = TruncateToInt(GetOptNumberArg(L, 3, 1)) != 0;
        const Options options = ReadOptions(L, layout, bSecure);
        const CKoWinInetFunctions::FormValues values = ReadFormValues(L, 2);
        CLUAKoWinInetFunctionsDownload transfer(L, false);
        transfer.m_bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
        const int nResult = transfer.SubmitForm(pszURL, values, options, bGet);
        const int nStatus = TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult);
        Finish(L, transfer, nStatus);
        PushText(L, nStatus == kStatusSuccess ? transfer.m_strResponseText : CString());
    }
    return 1;
}

int GetFileSize(lua_State* L, BOOL bSecure)
{
    const char* pszURL = BeginTransfer(L, 1);
    const ArgLayout layout{2, 3, 4, 5, 6, 7};
    CheckOptionArgs(L, layout);
    int64_t nSize = -1;
    {
        const Options options = ReadOptions(L, layout, bSecure);
        CLUAKoWinInetFunctionsGetSize transfer(L, HasCallback(L, layout.nCallback));
        transfer.m_bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
        const int nResult = transfer.GetHTTPFileSize(pszURL, &nSize, options);
        const int nStatus = TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult);
        if (nStatus != kStatusSuccess)
            nSize = -1;
        Finish(L, transfer, nStatus);
    }
    lua_pushnumber(L, static_cast<lua_Number>(nSize));
    return 1;
}

int HTTPDownload(lua_State* L) { return Download(L, FALSE); }
int HTTPDownloadSecure(lua_State* L) { return Download(L, TRUE); }
int HTTPSubmit(lua_State* L) { return Submit(L, FALSE); }
int HTTPSubmitSecure(lua_State* L) { return Submit(L, TRUE); }
int HTTPGetFileSize(lua_State* L) { return GetFileSize(L, FALSE); }
int HTTPGetFileSizeSecure(lua_State* L) { return GetFileSize(L, TRUE); }

int HTTPTestConnection(lua_State* L)
{
    const char* pszURL = BeginTransfer(L, 1);
    const ArgLayout layout{0, 2, 3, 4, 5, 0};
    CheckOptionArgs(L, layout);
    // An argument that exists counts, nil included (0: the system's time-outs, the scheme's port).
    const double dTimeout = lua_gettop(L) >= layout.nTimeout ? GetNumberArg(L, layout.nTimeout) : kDefaultTimeout;
    const double dPort = lua_gettop(L) >= layout.nPort ? GetNumberArg(L, layout.nPort) : 0;
    bool bConnected = false;
    {
        Options options = ReadOptions(L, layout, FALSE);
        options.dwTimeoutSeconds = TimeoutFrom(dTimeout);
        options.nPort = PortFrom(dPort);
        CLUAKoWinInetFunctionsDownload transfer(nullptr, false);
        transfer.m_bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
        bConnected = transfer.TestConnection(ResolveRelativePath(pszURL), options) != FALSE;
        Finish(L, transfer, transfer.GetCallbackStatus());
    }
    lua_pushboolean(L, bConnected ? 1 : 0);
    return 1;
}

// Whether the system's internet library offers its connection-state query.
bool HasConnectionStateQuery()
{
    return CLoadedLibrary("WININET.DLL", true).Find<FARPROC>("InternetGetConnectedState") != nullptr;
}

int HTTPGetConnectionState(lua_State* L)
{
    CallAppResetLastError(L);
    ClearHTTPErrorInfo(L);
    if (!HasConnectionStateQuery()) {
        CallAppSetLastError(L, kStatusNoWinInet);
        lua_pushnil(L);
        return 1;
    }
    {
        CKoWinInetFunctions transfer;
        const bool bConnected = transfer.GetConnectionState() != FALSE;
        Finish(L, transfer, kStatusSuccess);
        lua_createtable(L, 0, 7);
        SetBooleanField(L, "Connected", bConnected);
        SetBooleanField(L, "Modem", transfer.m_dwModem != 0);
        SetBooleanField(L, "LAN", transfer.m_dwLAN != 0);
        SetBooleanField(L, "Proxy", transfer.m_dwProxy != 0);
        SetBooleanField(L, "RASInstalled", transfer.m_dwRasInstalled != 0);
        SetBooleanField(L, "ConnectionOffline", transfer.m_dwOffline != 0);
        SetBooleanField(L, "ConnectionConfigured", transfer.m_dwConfigured != 0);
    }
    return 1;
}

int HTTPGetHTTPErrorInfo(lua_State* L)
{
    CallAppResetLastError(L);
    const int32_t nNumber = GetHTTPErrorNumber(L);
    const int32_t nStatus = GetHTTPErrorStatus(L);
    {
        const CString strMessage = CKoWinInetFunctions::GetErrorText(static_cast<DWORD>(nNumber));
        lua_createtable(L, 0, 3);
        SetNumberField(L, "Number", nNumber);
        SetTextField(L, "Message", strMessage);
        SetNumberField(L, "Status", nStatus);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

}  // namespace

const luaL_Reg g_HTTPLibrary[] = {
    {"Download", HTTPDownload},
    {"DownloadSecure", HTTPDownloadSecure},
    {"Submit", HTTPSubmit},
    {"SubmitSecure", HTTPSubmitSecure},
    {"GetFileSize", HTTPGetFileSize},
    {"GetFileSizeSecure", HTTPGetFileSizeSecure},
    {"TestConnection", HTTPTestConnection},
    {"GetConnectionState", HTTPGetConnectionState},
    {"GetHTTPErrorInfo", HTTPGetHTTPErrorInfo},
    {nullptr, nullptr},
};
