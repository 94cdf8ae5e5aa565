// The FTPWI library over the transfer object's FTP operations, with progress reported to the
// script's callback (the last argument) or to the status dialog.
#include "scriptlib/system/FTPWILibrary.h"

#include <lua.hpp>

#include "core/InternetErrorInfo.h"
#include "core/ScriptBinding.h"
#include "scriptlib/system/LUAKoWinInetFunctions.h"
#include "scriptlib/system/TransferProgressText.h"
#include "util/FullPath.h"
#include "util/KoFolder.h"

namespace {

constexpr const char* kDefaultUserName = "anonymous";
constexpr const char* kDefaultPassword = "mirlo@";
constexpr double kDefaultTimeoutSeconds = 20;
constexpr double kDefaultPort = 21;

// What both transfers take after their own arguments: time-out, port and passive mode.
struct CFTPConnectArgs {
    DWORD dwTimeoutSeconds;
    WORD nPort;
    bool bPassive;
};

CFTPConnectArgs ReadConnectArgs(lua_State* L, int nTimeoutArg)
{
    // A negative time-out keeps the system's, as 0 does.
    const int nTimeout = TruncateToInt(GetOptNumberArg(L, nTimeoutArg, kDefaultTimeoutSeconds));
    CFTPConnectArgs args;
    args.dwTimeoutSeconds = nTimeout > 0 ? static_cast<DWORD>(nTimeout) : 0;
    args.nPort = static_cast<WORD>(TruncateToInt(GetOptNumberArg(L, nTimeoutArg + 1, kDefaultPort)));
    args.bPassive = GetOptBooleanArg(L, nTimeoutArg + 2, true);
    return args;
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

// Reports the status and keeps the transfer's error number for GetErrorInfo.
void ReportTransfer(lua_State* L, int nStatus, DWORD dwErrorNumber)
{
    CallAppSetLastError(L, nStatus);
    SetFTPErrorNumber(L, static_cast<int32_t>(dwErrorNumber));
}

int Download(lua_State* L)
{
    CallAppResetLastError(L);
    ClearFTPErrorNumber(L);
    CheckArgCount(L, 2);
    const char* pszURL = GetStringArg(L, 1);
    const char* pszDestination = GetStringArg(L, 2);
    const char* pszUserName = GetCheckedOptStringArg(L, 3, kDefaultUserName);
    const char* pszPassword = GetCheckedOptStringArg(L, 4, kDefaultPassword);
    const int nTransferMode = TruncateToInt(GetOptNumberArg(L, 5, 0));
    const CFTPConnectArgs args = ReadConnectArgs(L, 6);
    const bool bHasCallback = lua_isfunction(L, 9);
    int nStatus = kStatusSuccess;
    DWORD dwErrorNumber = 0;
    {
        CreateDestinationFolder(pszDestination);
        CLUAKoWinInetFunctionsDownload transfer(L, bHasCallback);
        const int nResult = transfer.DownloadFTP(pszURL, pszDestination, pszUserName, pszPassword, nullptr, args.nPort,
                                                 args.dwTimeoutSeconds, nTransferMode, args.bPassive);
        nStatus = TransferStatus(TransferLibrary::FTPWI, transfer.GetCallbackStatus(), nResult);
        dwErrorNumber = transfer.m_dwErrorNumber;
    }
    ReportTransfer(L, nStatus, dwErrorNumber);
    return 0;
}

int GetFileSize(lua_State* L)
{
    CallAppResetLastError(L);
    ClearFTPErrorNumber(L);
    CheckArgCount(L, 1);
    const char* pszURL = GetStringArg(L, 1);
    const char* pszUserName = GetCheckedOptStringArg(L, 2, kDefaultUserName);
    const char* pszPassword = GetCheckedOptStringArg(L, 3, kDefaultPassword);
    // The fourth argument is taken by position and not used.
    const CFTPConnectArgs args = ReadConnectArgs(L, 5);
    const bool bHasCallback = lua_isfunction(L, 8);
    int nStatus = kStatusSuccess;
    DWORD dwErrorNumber = 0;
    int64_t nSize = -1;
    {
        CLUAKoWinInetFunctionsGetSize transfer(L, bHasCallback);
        const int nResult = transfer.GetFTPFileSize(pszURL, &nSize, pszUserName, pszPassword, nullptr, args.nPort,
                                                    args.dwTimeoutSeconds, args.bPassive);
        nStatus = TransferStatus(TransferLibrary::FTPWI, transfer.GetCallbackStatus(), nResult);
        dwErrorNumber = transfer.m_dwErrorNumber;
    }
    ReportTransfer(L, nStatus, dwErrorNumber);
    lua_pushnumber(L, nStatus == kStatusSuccess ? static_cast<lua_Number>(nSize) : -1);
    return 1;
}

int GetErrorInfo(lua_State* L)
{
    CallAppResetLastError(L);
    const int32_t nNumber = GetFTPErrorNumber(L);
    {
        const CString strMessage = CKoWinInetFunctions::GetErrorText(static_cast<DWORD>(nNumber));
        lua_createtable(L, 0, 2);
        SetNumberField(L, "Number", nNumber);
        SetTextField(L, "Message", strMessage);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

}  // namespace

const luaL_Reg g_FTPWILibrary[] = {
    {"Download", Download},
    {"GetFileSize", GetFileSize},
    {"GetErrorInfo", GetErrorInfo},
    {nullptr, nullptr},
};
