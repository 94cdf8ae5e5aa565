// The File library's running functions: project scripts run programs (as another user too),
// open, print and explore documents, folders, web and e-mail addresses through the shell, find a
// file type's viewer, and have files deleted, moved or programs run at the next start.
//
// Optional arguments count as given when the script passed anything at their position (a nil
// there raises the argument error of its type), except in File.RunAs, where nil means absent.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <exception>

#include "core/LibraryCall.h"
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

int File_Run(lua_State* L, CScriptArgs args)
{
    const char* pszProgram = args.Text(1);
    const char* pszArguments = args.TextIfGiven(2, "");
    const char* pszFolder = args.TextIfGiven(3, "");
    const int nWindowMode = args.IntegerIfGiven(4, 1);
    const bool bWait = args.BooleanIfGiven(5, false);
    const CString strProgram = ResolveRelativePath(pszProgram);
    const CString strFolder = *pszFolder != '\0' ? ResolveRelativePath(pszFolder) : CString();
    uint32_t nProcessId = 0;
    uint32_t nExitCode = 0;
    const int nError = RunProgram(nProcessId, strProgram, pszArguments, strFolder, bWait,
                                  WindowModeForScript(nWindowMode), &nExitCode);
    if (nError != 0)
        return nError == kErrorElevationRequired ? kStatusElevationRequired : kStatusProgramNotStarted;
    lua_pushnumber(L, nExitCode);
    return kStatusSuccess;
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

// The arguments of File.RunAs, texts pointing into the stack.
struct RunAsArgs {
    const char* pszProgram;
    const char* pszArguments;
    const char* pszFolder;
    int nShow;
    bool bWait;
    const char* pszUser;
    const char* pszPassword;
    const char* pszDomain;
    int nLogonFlags;
    DWORD dwCreationFlags;
};

struct RunAsOutcome {
    int nStatus;
    DWORD dwExitCode;
    int nError;
};

// Runs the program as the user; with bErrorText pushes the system's message of the last error.
// The request and its texts are gone when it returns.
RunAsOutcome RunAsUser(lua_State* L, const RunAsArgs& run, bool bErrorText)
{
    KoRunAsRequest request;
    request.strUserName = run.pszUser;
    request.strDomain = run.pszDomain;
    request.strPassword = run.pszPassword;
    request.dwLogonFlags = static_cast<DWORD>(run.nLogonFlags);
    request.strApplication = run.pszProgram;
    request.strCommandLine = run.pszArguments;
    request.dwCreationFlags = run.dwCreationFlags;
    request.strCurrentFolder = run.pszFolder;
    request.startup.dwFlags = STARTF_USESHOWWINDOW;
    request.startup.wShowWindow = static_cast<WORD>(run.nShow);
    RunAsOutcome outcome = {kStatusSuccess, 0, 0};
    CKoRunAs runAs;
    if (!runAs.RunWithLogon(&request, run.bWait, &outcome.dwExitCode)) {
        outcome.nStatus = kStatusProgramNotStarted;
        outcome.dwExitCode = 0;
    }
    if (bErrorText) {
        CString strError;
        runAs.GetLastErrorInfo(&outcome.nError, &strError);
        lua_pushlstring(L, strError, static_cast<size_t>(strError.GetLength()));
    }
    return outcome;
}

int File_RunAs(lua_State* L, CScriptArgs args)
{
    RunAsArgs run;
    run.pszProgram = args.Text(1);
    // Optional texts: nil counts as absent, and a value of another type reads as empty.
    run.pszArguments = args.TextIfText(2, "");
    run.pszFolder = args.TextIfText(3, "");
    run.nShow = args.IntegerIfPresent(4, 1);
    run.bWait = args.BooleanIfPresent(5, false);
    run.pszUser = args.TextIfText(6, "");
    run.pszPassword = args.TextIfText(7, "");
    run.pszDomain = args.TextIfText(8, "");
    run.nLogonFlags = args.IntegerIfPresent(9, 0);
    run.dwCreationFlags = ReadCreationFlags(L, 10);
    const bool bErrorTable = lua_istable(L, 11);
    const RunAsOutcome outcome = RunAsUser(L, run, bErrorTable);
    // The fields are set once the request and its texts are gone: the table's own metamethods
    // may raise an error.
    if (bErrorTable) {
        lua_pushnumber(L, outcome.nError);
        lua_setfield(L, 11, "ErrorCode");
        lua_setfield(L, 11, "ErrorMsg");
    }
    lua_pushnumber(L, run.bWait ? outcome.dwExitCode : 0);
    return outcome.nStatus;
}

int File_Open(lua_State*, CScriptArgs args)
{
    const char* pszDocument = args.Text(1);
    const char* pszFolder = args.TextIfGiven(2, "");
    const int nShow = args.IntegerIfGiven(3, SW_SHOWNORMAL);
    return ShellExecutePath("open", "", pszDocument, pszFolder, nShow, true);
}

int File_Print(lua_State*, CScriptArgs args)
{
    const char* pszDocument = args.Text(1);
    try {
        return ShellExecutePath("print", "", pszDocument, nullptr, SW_SHOWNORMAL, false);
    } catch (const std::exception&) {
        return kStatusFailure;
    }
}

int File_ExploreFolder(lua_State*, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const int nShow = args.IntegerIfGiven(2, SW_SHOWNORMAL);
    return ShellExecutePath("explore", "", pszFolder, nullptr, nShow, false);
}

int File_OpenURL(lua_State*, CScriptArgs args)
{
    const char* pszAddress = args.Text(1);
    const int nShow = args.IntegerIfGiven(2, SW_SHOWNORMAL);
    return ShellExecutePath(nullptr, "", pszAddress, nullptr, nShow, false);
}

int File_OpenEmail(lua_State*, CScriptArgs args)
{
    const char* pszAddress = args.Text(1);
    const int nShow = args.IntegerIfGiven(2, SW_SHOWNORMAL);
    return ShellExecutePath("open", "mailto:", pszAddress, nullptr, nShow, true);
}

int File_GetDefaultViewer(lua_State* L, CScriptArgs args)
{
    static const int kStatusOfResult[] = {kStatusSuccess, kStatusNoViewerClass, kStatusNoViewerCommand,
                                          kStatusNoViewerProgram, kStatusViewerMissing};
    const char* pszExtension = args.Text(1);
    CKoReadFileAssociation association;
    CString strPath;
    const int nResult = association.GetDefaultViewer(pszExtension, strPath);
    lua_pushlstring(L, strPath, static_cast<size_t>(strPath.GetLength()));
    return nResult >= 0 && nResult <= 4 ? kStatusOfResult[nResult] : kStatusFailure;
}

int File_DeleteOnReboot(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const CString strPath = ResolveRelativePath(pszPath);
    CKoReboot reboot;
    return reboot.DeleteOnReboot(strPath) ? kStatusSuccess : kStatusDeleteOnRebootFailed;
}

int File_MoveOnReboot(lua_State*, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const char* pszTarget = args.Text(2);
    const CString strSource = ResolveRelativePath(pszSource);
    CKoReboot reboot;
    return reboot.MoveOnReboot(strSource, pszTarget) != 0 ? kStatusSuccess : kStatusMoveOnRebootFailed;
}

int File_RunOnReboot(lua_State*, CScriptArgs args)
{
    const char* pszProgram = args.Text(1);
    const char* pszArguments = args.TextIfGiven(2, "");
    const CString strProgram = ResolveRelativePath(pszProgram);
    CKoReboot reboot;
    const int nResult = reboot.RunOnReboot(strProgram, pszArguments);
    return nResult == 0   ? kStatusSuccess
           : nResult == 1 ? kStatusRunOnceKeyNotOpened
                          : kStatusRunOnceValueNotWritten;
}

} // namespace

const luaL_Reg g_FileRunFunctions[] = {
    {"Run", LibraryFunction<File_Run, 1, PushZero>},
    {"RunAs", LibraryFunction<File_RunAs, 1, PushZero>},
    {"Open", LibraryFunction<File_Open, 1>},
    {"Print", LibraryFunction<File_Print, 1>},
    {"ExploreFolder", LibraryFunction<File_ExploreFolder, 1>},
    {"OpenURL", LibraryFunction<File_OpenURL, 1>},
    {"OpenEmail", LibraryFunction<File_OpenEmail, 1>},
    {"GetDefaultViewer", LibraryFunction<File_GetDefaultViewer, 1, PushEmptyText>},
    {"DeleteOnReboot", LibraryFunction<File_DeleteOnReboot, 1>},
    {"MoveOnReboot", LibraryFunction<File_MoveOnReboot, 2>},
    {"RunOnReboot", LibraryFunction<File_RunOnReboot, 1>},
    {nullptr, nullptr},
};
