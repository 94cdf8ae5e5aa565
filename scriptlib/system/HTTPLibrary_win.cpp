// The HTTP library: project scripts download files, submit forms, ask a file's size and test a
// connection over HTTP and HTTPS, through the internet transfer object. Each transfer function
// reads and checks its arguments, builds a transfer object with the progress hook for the script,
// runs one operation, and reports the hook's cancel status or the mapped result; the error number
// and HTTP status stay readable through GetHTTPErrorInfo. The hooks find the callback at the top
// of the stack, so nothing is pushed while a transfer runs. The script global
// `_IgnoreInvalidCertificate` is read before any object with a destructor is made: its lookup may
// run a script's metamethod.
#include "scriptlib/system/HTTPLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/InternetErrorInfo.h"
#include "core/LibraryCall.h"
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

// Checks the optional arguments of the layout: each table, when present and not nil, must be a
// table (raises otherwise).
void CheckOptionArgs(CScriptArgs args, const ArgLayout& layout)
{
    for (const int n : {layout.nAuthentication, layout.nProxy}) {
        if (n != 0 && args.IsPresent(n))
            args.Table(n);
    }
}

// The options of the layout, read after CheckOptionArgs. Absent numbers take their defaults.
Options ReadOptions(lua_State* L, CScriptArgs args, const ArgLayout& layout, BOOL bSecure)
{
    Options options;
    options.bSecure = bSecure;
    if (layout.nTransferMode != 0)
        options.bASCII = args.IntegerIfPresent(layout.nTransferMode, 0) != 0;
    options.dwTimeoutSeconds = TimeoutFrom(args.NumberIfPresent(layout.nTimeout, kDefaultTimeout));
    options.nPort = PortFrom(args.NumberIfPresent(layout.nPort, 0));
    options.strUserName = TableText(L, layout.nAuthentication, "UserName");
    options.strPassword = TableText(L, layout.nAuthentication, "Password");
    options.strProxyUserName = TableText(L, layout.nProxy, "PUserName");
    options.strProxyPassword = TableText(L, layout.nProxy, "PPassword");
    options.strProxyServer = TableText(L, layout.nProxy, "PServerAddress");
    return options;
}

// Keeps the transfer's error number and HTTP status for GetHTTPErrorInfo; the status to report.
int Finish(lua_State* L, const CKoWinInetFunctions& transfer, int nStatus)
{
    SetHTTPErrorInfo(L, static_cast<int32_t>(transfer.m_dwErrorNumber), transfer.m_nHTTPStatus);
    return nStatus;
}

// The destination's folder (the text before its last backslash) is made when it is missing; a
// drive-relative one ("R:a\b") below drive R:'s current folder.
void MakeDestinationFolder(const CString& strDestination)
{
    CString strFolder = strDestination.Left(strDestination.ReverseFind('\\'));
    if (!strFolder.IsEmpty() && ResolveDrivePath(strFolder))
        CreateFolderPath(strFolder);
}

// Every function but GetHTTPErrorInfo sets the last HTTP error to 0 on entry, before its arguments
// are checked.
template <lua_CFunction pfnFunction>
int ClearingErrorInfo(lua_State* L)
{
    ClearHTTPErrorInfo(L);
    return pfnFunction(L);
}

template <BOOL bSecure>
int Download(lua_State* L, CScriptArgs args)
{
    const char* pszURL = args.Text(1);
    const char* pszDestination = args.Text(2);
    const ArgLayout layout{3, 4, 5, 6, 7, 8};
    CheckOptionArgs(args, layout);
    const bool bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
    const Options options = ReadOptions(L, args, layout, bSecure);
    MakeDestinationFolder(pszDestination);
    CLUAKoWinInetFunctionsDownload transfer(L, args.IsFunction(layout.nCallback));
    transfer.m_bIgnoreInvalidCertificate = bIgnoreInvalidCertificate;
    const int nResult = transfer.DownloadHTTP(pszURL, pszDestination, options);
    return Finish(L, transfer, TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult));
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

template <BOOL bSecure>
int Submit(lua_State* L, CScriptArgs args)
{
    const char* pszURL = args.Text(1);
    const int nValues = args.Table(2);
    const ArgLayout layout{0, 4, 5, 6, 7, 0};
    CheckOptionArgs(args, layout);
    const BOOL bGet = args.IntegerIfPresent(3, 1) != 0;
    const bool bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
    const Options options = ReadOptions(L, args, layout, bSecure);
    const CKoWinInetFunctions::FormValues values = ReadFormValues(L, nValues);
    CLUAKoWinInetFunctionsDownload transfer(L, false);
    transfer.m_bIgnoreInvalidCertificate = bIgnoreInvalidCertificate;
    const int nResult = transfer.SubmitForm(pszURL, values, options, bGet);
    const int nStatus = TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult);
    if (nStatus == kStatusSuccess)
        PushText(L, transfer.m_strResponseText);
    return Finish(L, transfer, nStatus);
}

template <BOOL bSecure>
int GetFileSize(lua_State* L, CScriptArgs args)
{
    const char* pszURL = args.Text(1);
    const ArgLayout layout{2, 3, 4, 5, 6, 7};
    CheckOptionArgs(args, layout);
    const bool bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
    const Options options = ReadOptions(L, args, layout, bSecure);
    CLUAKoWinInetFunctionsGetSize transfer(L, args.IsFunction(layout.nCallback));
    transfer.m_bIgnoreInvalidCertificate = bIgnoreInvalidCertificate;
    int64_t nSize = -1;
    const int nResult = transfer.GetHTTPFileSize(pszURL, &nSize, options);
    const int nStatus = TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult);
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, static_cast<lua_Number>(nSize));
    return Finish(L, transfer, nStatus);
}

int TestConnection(lua_State* L, CScriptArgs args)
{
    const char* pszURL = args.Text(1);
    const ArgLayout layout{0, 2, 3, 4, 5, 0};
    CheckOptionArgs(args, layout);
    // An argument that exists counts, nil included (0: the system's time-outs, the scheme's port).
    const double dTimeout = args.NumberIfGiven(layout.nTimeout, kDefaultTimeout);
    const double dPort = args.NumberIfGiven(layout.nPort, 0);
    const bool bIgnoreInvalidCertificate = GetIgnoreInvalidCertificate(L);
    Options options = ReadOptions(L, args, layout, FALSE);
    options.dwTimeoutSeconds = TimeoutFrom(dTimeout);
    options.nPort = PortFrom(dPort);
    CLUAKoWinInetFunctionsDownload transfer(nullptr, false);
    transfer.m_bIgnoreInvalidCertificate = bIgnoreInvalidCertificate;
    const bool bConnected = transfer.TestConnection(ResolveRelativePath(pszURL), options) != FALSE;
    lua_pushboolean(L, bConnected ? 1 : 0);
    return Finish(L, transfer, transfer.GetCallbackStatus());
}

// Whether the system's internet library offers its connection-state query.
bool HasConnectionStateQuery()
{
    return CLoadedLibrary("WININET.DLL", true).Find<FARPROC>("InternetGetConnectedState") != nullptr;
}

int GetConnectionState(lua_State* L, CScriptArgs)
{
    if (!HasConnectionStateQuery())
        return kStatusNoWinInet;
    CKoWinInetFunctions transfer;
    const bool bConnected = transfer.GetConnectionState() != FALSE;
    lua_createtable(L, 0, 7);
    SetBooleanField(L, "Connected", bConnected);
    SetBooleanField(L, "Modem", transfer.m_dwModem != 0);
    SetBooleanField(L, "LAN", transfer.m_dwLAN != 0);
    SetBooleanField(L, "Proxy", transfer.m_dwProxy != 0);
    SetBooleanField(L, "RASInstalled", transfer.m_dwRasInstalled != 0);
    SetBooleanField(L, "ConnectionOffline", transfer.m_dwOffline != 0);
    SetBooleanField(L, "ConnectionConfigured", transfer.m_dwConfigured != 0);
    return Finish(L, transfer, kStatusSuccess);
}

int GetHTTPErrorInfo(lua_State* L, CScriptArgs)
{
    const int32_t nNumber = GetHTTPErrorNumber(L);
    const int32_t nStatus = GetHTTPErrorStatus(L);
    const CString strMessage = CKoWinInetFunctions::GetErrorText(static_cast<DWORD>(nNumber));
    lua_createtable(L, 0, 3);
    SetNumberField(L, "Number", nNumber);
    SetTextField(L, "Message", strMessage);
    SetNumberField(L, "Status", nStatus);
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_HTTPLibrary[] = {
    {"Download", ClearingErrorInfo<LibraryFunction<ShowingCallbackErrors<Download<FALSE>>, 2>>},
    {"DownloadSecure", ClearingErrorInfo<LibraryFunction<ShowingCallbackErrors<Download<TRUE>>, 2>>},
    {"Submit", ClearingErrorInfo<LibraryFunction<Submit<FALSE>, 2, PushEmptyText>>},
    {"SubmitSecure", ClearingErrorInfo<LibraryFunction<Submit<TRUE>, 2, PushEmptyText>>},
    {"GetFileSize", ClearingErrorInfo<LibraryFunction<ShowingCallbackErrors<GetFileSize<FALSE>>, 1, PushMinusOne>>},
    {"GetFileSizeSecure", ClearingErrorInfo<LibraryFunction<ShowingCallbackErrors<GetFileSize<TRUE>>, 1, PushMinusOne>>},
    {"TestConnection", ClearingErrorInfo<LibraryFunction<TestConnection, 1, PushFalse>>},
    {"GetConnectionState", ClearingErrorInfo<LibraryFunction<GetConnectionState, 0, PushNil>>},
    {"GetHTTPErrorInfo", LibraryFunction<GetHTTPErrorInfo, 0, PushNil>},
    {nullptr, nullptr},
};
