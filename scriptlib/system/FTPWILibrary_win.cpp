// The FTPWI library: project scripts download a file and ask a file's size over FTP, through the
// transfer object, with progress reported to the script's callback (the last argument) or to the
// status dialog; the last error stays readable through GetErrorInfo.
#include "scriptlib/system/FTPWILibrary.h"

#include <lua.hpp>

#include "core/InternetErrorInfo.h"
#include "core/LibraryCall.h"
#include "scriptlib/system/LUAKoWinInetFunctions.h"
#include "scriptlib/system/TransferProgressText.h"
#include "util/FullPath.h"
#include "util/KoFolder.h"

namespace {

constexpr const char* kDefaultUserName = "anonymous";
constexpr const char* kDefaultPassword = "mirlo@";
constexpr int kDefaultTimeoutSeconds = 20;
constexpr int kDefaultPort = 21;

// What both transfers take after their own arguments: time-out, port and passive mode.
struct CFTPConnectArgs {
    DWORD dwTimeoutSeconds;
    WORD nPort;
    bool bPassive;
};

CFTPConnectArgs ReadConnectArgs(CScriptArgs args, int nTimeoutArg)
{
    // A negative time-out keeps the system's, as 0 does.
    const int nTimeout = args.IntegerIfPresent(nTimeoutArg, kDefaultTimeoutSeconds);
    CFTPConnectArgs connect;
    connect.dwTimeoutSeconds = nTimeout > 0 ? static_cast<DWORD>(nTimeout) : 0;
    connect.nPort = static_cast<WORD>(args.IntegerIfPresent(nTimeoutArg + 1, kDefaultPort));
    connect.bPassive = args.BooleanIfPresent(nTimeoutArg + 2, true);
    return connect;
}

// The folder of a destination path (the text before its last backslash), created with every
// missing level (a drive-relative one, "R:a\b", below drive R:'s current folder); a failure shows
// when the destination cannot be written.
void CreateDestinationFolder(const char* pszDestination)
{
    const CString strDestination(pszDestination);
    CString strFolder = strDestination.Left(strDestination.ReverseFind('\\'));
    if (!strFolder.IsEmpty() && ResolveDrivePath(strFolder))
        CreateFolderPath(strFolder);
}

// Keeps the transfer's error number for GetErrorInfo; the status to report.
int FinishTransfer(lua_State* L, const CKoWinInetFunctions& transfer, int nResult)
{
    SetFTPErrorNumber(L, static_cast<int32_t>(transfer.m_dwErrorNumber));
    return nResult;
}

// The transfers set the last FTP error to 0 on entry, before their arguments are checked.
template <lua_CFunction pfnFunction>
int ClearingErrorNumber(lua_State* L)
{
    ClearFTPErrorNumber(L);
    return pfnFunction(L);
}

int Download(lua_State* L, CScriptArgs args)
{
    const char* pszURL = args.Text(1);
    const char* pszDestination = args.Text(2);
    const char* pszUserName = args.TextIfPresent(3, kDefaultUserName);
    const char* pszPassword = args.TextIfPresent(4, kDefaultPassword);
    const int nTransferMode = args.IntegerIfPresent(5, 0);
    const CFTPConnectArgs connect = ReadConnectArgs(args, 6);
    const bool bHasCallback = args.IsFunction(9);
    CreateDestinationFolder(pszDestination);
    CLUAKoWinInetFunctionsDownload transfer(L, bHasCallback);
    const int nResult = transfer.DownloadFTP(pszURL, pszDestination, pszUserName, pszPassword, nullptr, connect.nPort,
                                             connect.dwTimeoutSeconds, nTransferMode, connect.bPassive);
    return FinishTransfer(L, transfer,
                          TransferStatus(TransferLibrary::FTPWI, transfer.GetCallbackStatus(), nResult));
}

int GetFileSize(lua_State* L, CScriptArgs args)
{
    const char* pszURL = args.Text(1);
    const char* pszUserName = args.TextIfPresent(2, kDefaultUserName);
    const char* pszPassword = args.TextIfPresent(3, kDefaultPassword);
    // The fourth argument is taken by position and not used.
    const CFTPConnectArgs connect = ReadConnectArgs(args, 5);
    const bool bHasCallback = args.IsFunction(8);
    int64_t nSize = -1;
    CLUAKoWinInetFunctionsGetSize transfer(L, bHasCallback);
    const int nResult = transfer.GetFTPFileSize(pszURL, &nSize, pszUserName, pszPassword, nullptr, connect.nPort,
                                                connect.dwTimeoutSeconds, connect.bPassive);
    const int nStatus = TransferStatus(TransferLibrary::FTPWI, transfer.GetCallbackStatus(), nResult);
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, static_cast<lua_Number>(nSize));
    return FinishTransfer(L, transfer, nStatus);
}

int GetErrorInfo(lua_State* L, CScriptArgs)
{
    const int32_t nNumber = GetFTPErrorNumber(L);
    const CString strMessage = CKoWinInetFunctions::GetErrorText(static_cast<DWORD>(nNumber));
    lua_createtable(L, 0, 2);
    SetNumberField(L, "Number", nNumber);
    SetTextField(L, "Message", strMessage);
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_FTPWILibrary[] = {
    {"Download", ClearingErrorNumber<LibraryFunction<ShowingCallbackErrors<Download>, 2>>},
    {"GetFileSize", ClearingErrorNumber<LibraryFunction<ShowingCallbackErrors<GetFileSize>, 1, PushMinusOne>>},
    {"GetErrorInfo", LibraryFunction<GetErrorInfo, 0, PushNil>},
    {nullptr, nullptr},
};
