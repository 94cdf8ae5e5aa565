// File.Run, File.RunAs, File.Open, File.Print, File.ExploreFolder, File.OpenURL, File.OpenEmail,
// File.GetDefaultViewer, File.DeleteOnReboot, File.MoveOnReboot and File.RunOnReboot.
//
// Optional arguments count as given when the script passed anything at their position (a nil
// there raises the argument error of its type), except in File.RunAs, where nil means absent.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <exception>

#include "core/ScriptBinding.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/system/FileRunFunctions_win.h"
#include "util/KoReadFileAssociation.h"
#include "util/KoReboot.h"
#include "util/KoRunAs.h"
#include "util/RunProgram.h"

namespace {

// The system's answer for a program that needs elevation.
constexpr int kErrorElevationRequired = 740;

HWND OwnerWindow()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
}

// Shell-executes the target; 0 or the status of the failure. With bRetryDefaultVerb a failed
// verb is tried once more with the target's default verb.
int ShellExecuteStatus(const char* pszVerb, const CString& strTarget, const char* pszFolder, int nShow,
                       bool bRetryDefaultVerb)
{
    const char* pszDirectory = pszFolder != nullptr && *pszFolder != '\0' ? pszFolder : nullptr;
    auto nResult = reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(OwnerWindow(), pszVerb, strTarget, nullptr, pszDirectory, nShow));
    if (nResult <= 32 && bRetryDefaultVerb)
        nResult = reinterpret_cast<INT_PTR>(
            ::ShellExecuteA(OwnerWindow(), nullptr, strTarget, nullptr, pszDirectory, nShow));
    return nResult <= 32 ? MapShellErrorCode(static_cast<int>(nResult)) : kStatusSuccess;
}

// Shell-executes a path relative to the application, after a prefix such as "mailto:"; the status.
int ShellExecutePath(const char* pszVerb, const char* pszPrefix, const char* pszPath, const char* pszFolder, int nShow,
                     bool bRetryDefaultVerb)
{
    const CString strTarget = CString(pszPrefix) + ResolveRelativePath(pszPath);
    return ShellExecuteStatus(pszVerb, strTarget, pszFolder, nShow, bRetryDefaultVerb);
}

// The script's window mode as the process starter's mode code.
int WindowModeForScript(int nValue)
{
    switch (nValue) {
    case 0: return 3;  // hidden
    case 1: return 0;  // normal
    case 3: return 2;  // maximised
    case 6: return 1;  // minimised
    default: return nValue;
    }
}

int File_Run(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszProgram = GetStringArg(L, 1);
    const char* pszArguments = GetGivenStringArg(L, 2, "");
    const char* pszFolder = GetGivenStringArg(L, 3, "");
    const int nWindowMode = GetGivenIntArg(L, 4, 1);
    const bool bWait = GetGivenBooleanArg(L, 5, false);
    uint32_t nExitCode = 0;
    int nStatus = kStatusSuccess;
    {
        const CString strProgram = ResolveRelativePath(pszProgram);
        const CString strFolder = *pszFolder != '\0' ? ResolveRelativePath(pszFolder) : CString();
        uint32_t nProcessId = 0;
        const int nError = RunProgram(nProcessId, strProgram, pszArguments, strFolder, bWait,
                                      WindowModeForScript(nWindowMode), &nExitCode);
        if (nError != 0) {
            nExitCode = 0;
            nStatus = nError == kErrorElevationRequired ? kStatusElevationRequired : kStatusProgramNotStarted;
        }
    }
    CallAppSetLastError(L, nStatus);
    lua_pushnumber(L, nExitCode);
    return 1;
}

// The creation flags of the options table's keys whose values are true.
DWORD ReadCreationFlags(lua_State* L, int nTable)
{
    static const struct {
        const char* pszKey;
        DWORD dwFlag;
    } kFlags[] = {
        {"DefaultErrorMode", CREATE_DEFAULT_ERROR_MODE}, {"NewConsole", CREATE_NEW_CONSOLE},
        {"NewProcessGroup", CREATE_NEW_PROCESS_GROUP},   {"SeparateWOWVDM", CREATE_SEPARATE_WOW_VDM},
        {"Suspended", CREATE_SUSPENDED},                 {"UnicodeEnvironment", CREATE_UNICODE_ENVIRONMENT},
    };
    DWORD dwFlags = 0;
    if (!lua_istable(L, nTable))
        return 0;
    for (const auto& flag : kFlags) {
        lua_getfield(L, nTable, flag.pszKey);
        if (lua_isboolean(L, -1) && lua_toboolean(L, -1))
            dwFlags |= flag.dwFlag;
        lua_pop(L, 1);
    }
    return dwFlags;
}

int File_RunAs(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszProgram = GetStringArg(L, 1);
    // Optional texts: nil counts as absent, and a value of another type reads as empty.
    const char* pszArguments = GetOptStringArg(L, 2, "");
    const char* pszFolder = GetOptStringArg(L, 3, "");
    const int nShow = TruncateToInt(GetOptNumberArg(L, 4, 1));
    const bool bWait = GetOptBooleanArg(L, 5, false);
    const char* pszUser = GetOptStringArg(L, 6, "");
    const char* pszPassword = GetOptStringArg(L, 7, "");
    const char* pszDomain = GetOptStringArg(L, 8, "");
    const int nLogonFlags = TruncateToInt(GetOptNumberArg(L, 9, 0));
    const DWORD dwCreationFlags = ReadCreationFlags(L, 10);
    const bool bErrorTable = lua_istable(L, 11);
    DWORD dwExitCode = 0;
    int nStatus = kStatusSuccess;
    int nError = 0;
    {
        KoRunAsRequest request;
        request.strUserName = pszUser;
        request.strDomain = pszDomain;
        request.strPassword = pszPassword;
        request.dwLogonFlags = static_cast<DWORD>(nLogonFlags);
        request.strApplication = pszProgram;
        request.strCommandLine = pszArguments;
        request.dwCreationFlags = dwCreationFlags;
        request.strCurrentFolder = pszFolder;
        request.startup.dwFlags = STARTF_USESHOWWINDOW;
        request.startup.wShowWindow = static_cast<WORD>(nShow);
        CKoRunAs runAs;
        if (!runAs.RunWithLogon(&request, bWait, &dwExitCode)) {
            nStatus = kStatusProgramNotStarted;
            dwExitCode = 0;
        }
        if (bErrorTable) {
            CString strError;
            runAs.GetLastErrorInfo(&nError, &strError);
            lua_pushlstring(L, strError, static_cast<size_t>(strError.GetLength()));
        }
    }
    // The fields are set once the request and its texts are gone: the table's own metamethods
    // may raise an error.
    if (bErrorTable) {
        lua_pushnumber(L, nError);
        lua_setfield(L, 11, "ErrorCode");
        lua_setfield(L, 11, "ErrorMsg");
    }
    CallAppSetLastError(L, nStatus);
    lua_pushnumber(L, bWait ? dwExitCode : 0);
    return 1;
}

int File_Open(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDocument = GetStringArg(L, 1);
    const char* pszFolder = GetGivenStringArg(L, 2, "");
    const int nShow = GetGivenIntArg(L, 3, SW_SHOWNORMAL);
    CallAppSetLastError(L, ShellExecutePath("open", "", pszDocument, pszFolder, nShow, true));
    return 0;
}

int File_Print(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDocument = GetStringArg(L, 1);
    int nStatus;
    try {
        nStatus = ShellExecutePath("print", "", pszDocument, nullptr, SW_SHOWNORMAL, false);
    } catch (const std::exception&) {
        nStatus = kStatusFailure;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int File_ExploreFolder(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFolder = GetStringArg(L, 1);
    const int nShow = GetGivenIntArg(L, 2, SW_SHOWNORMAL);
    CallAppSetLastError(L, ShellExecutePath("explore", "", pszFolder, nullptr, nShow, false));
    return 0;
}

int File_OpenURL(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszAddress = GetStringArg(L, 1);
    const int nShow = GetGivenIntArg(L, 2, SW_SHOWNORMAL);
    CallAppSetLastError(L, ShellExecutePath(nullptr, "", pszAddress, nullptr, nShow, false));
    return 0;
}

int File_OpenEmail(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszAddress = GetStringArg(L, 1);
    const int nShow = GetGivenIntArg(L, 2, SW_SHOWNORMAL);
    CallAppSetLastError(L, ShellExecutePath("open", "mailto:", pszAddress, nullptr, nShow, true));
    return 0;
}

int File_GetDefaultViewer(lua_State* L)
{
    static const int kStatusOfResult[] = {kStatusSuccess, kStatusNoViewerClass, kStatusNoViewerCommand,
                                          kStatusNoViewerProgram, kStatusViewerMissing};
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszExtension = GetStringArg(L, 1);
    int nStatus;
    {
        CKoReadFileAssociation association;
        CString strPath;
        const int nResult = association.GetDefaultViewer(pszExtension, strPath);
        nStatus = nResult >= 0 && nResult <= 4 ? kStatusOfResult[nResult] : kStatusFailure;
        lua_pushlstring(L, strPath, static_cast<size_t>(strPath.GetLength()));
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int File_DeleteOnReboot(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    bool bScheduled;
    {
        const CString strPath = ResolveRelativePath(pszPath);
        CKoReboot reboot;
        bScheduled = reboot.DeleteOnReboot(strPath);
    }
    CallAppSetLastError(L, bScheduled ? kStatusSuccess : kStatusDeleteOnRebootFailed);
    return 0;
}

int File_MoveOnReboot(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszSource = GetStringArg(L, 1);
    const char* pszTarget = GetStringArg(L, 2);
    int nScheduled;
    {
        const CString strSource = ResolveRelativePath(pszSource);
        CKoReboot reboot;
        nScheduled = reboot.MoveOnReboot(strSource, pszTarget);
    }
    CallAppSetLastError(L, nScheduled != 0 ? kStatusSuccess : kStatusMoveOnRebootFailed);
    return 0;
}

int File_RunOnReboot(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszProgram = GetStringArg(L, 1);
    const char* pszArguments = GetGivenStringArg(L, 2, "");
    int nResult;
    {
        const CString strProgram = ResolveRelativePath(pszProgram);
        CKoReboot reboot;
        nResult = reboot.RunOnReboot(strProgram, pszArguments);
    }
    CallAppSetLastError(L, nResult == 0   ? kStatusSuccess
                           : nResult == 1 ? kStatusRunOnceKeyNotOpened
                                          : kStatusRunOnceValueNotWritten);
    return 0;
}

} // namespace

const luaL_Reg g_FileRunFunctions[] = {
    {"Run", File_Run},
    {"RunAs", File_RunAs},
    {"Open", File_Open},
    {"Print", File_Print},
    {"ExploreFolder", File_ExploreFolder},
    {"OpenURL", File_OpenURL},
    {"OpenEmail", File_OpenEmail},
    {"GetDefaultViewer", File_GetDefaultViewer},
    {"DeleteOnReboot", File_DeleteOnReboot},
    {"MoveOnReboot", File_MoveOnReboot},
    {"RunOnReboot", File_RunOnReboot},
    {nullptr, nullptr},
};
