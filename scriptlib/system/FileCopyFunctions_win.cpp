// File.Copy, File.Move, File.Delete, File.Install and File.Rename: each hands the work to its
// engine through the job class that reports progress to the script.
//
// Optional arguments count as given when the script passed anything at their position: a given
// boolean must be a boolean (nil raises the argument error). A callback is taken only when it is
// a function. The job classes find their callback at the top of the stack, so nothing is pushed
// before a job runs.
#include "scriptlib/system/FileCopyFunctions_win.h"

#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "scriptlib/system/LUACopy.h"
#include "scriptlib/system/LUADelete.h"
#include "scriptlib/system/LUAInstall.h"
#include "util/RenameFileOrFolder.h"

namespace {

// The length to which paths in the progress reports are shortened.
constexpr int kReportPathLength = 47;

bool IsFunctionArg(lua_State* L, int n)
{
    return IsArgGiven(L, n) && lua_isfunction(L, n);
}

int MapCopyResult(int nResult)
{
    switch (nResult) {
    case CKoLUACopyFiles::kCopyInvalidSource: return kStatusInvalidSource;
    case CKoLUACopyFiles::kCopyInvalidDestination: return kStatusInvalidDestination;
    case CKoLUACopyFiles::kCopyNoSourceFile: return kStatusNoSourceFile;
    case CKoLUACopyFiles::kCopyNoDestinationFolder: return kStatusNoDestinationFolder;
    case CKoLUACopyFiles::kCopyFailed: return kStatusCopyFailed;
    default: return nResult;
    }
}

// File.Copy and File.Move: the fifth argument stops a copy at its first failure but lets a move
// go on after one.
int CopyOrMove(lua_State* L, bool bMove)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszSource = GetStringArg(L, 1);
    const char* pszDestination = GetStringArg(L, 2);
    const bool bRecurse = GetGivenBooleanArg(L, 3, true);
    const bool bOverwrite = GetGivenBooleanArg(L, 4, true);
    const bool bFifth = GetGivenBooleanArg(L, 5, false);
    const bool bHidden = GetGivenBooleanArg(L, 6, true);
    const bool bHasCallback = IsFunctionArg(L, 7);
    int nStatus = kStatusSuccess;
    {
        CLUACopy job(L, bHasCallback);
        job.m_strSource = ResolveRelativePath(pszSource);
        job.m_strDestination = pszDestination;
        job.m_bMove = bMove;
        job.m_bRecurse = bRecurse;
        job.m_bOverwrite = bOverwrite;
        job.m_bContinueOnError = bMove ? bFifth : !bFifth;
        job.m_bIncludeHiddenSystem = bHidden;
        job.m_nAbbreviateLength = kReportPathLength;
        const int nResult = job.Run();
        if (nResult != CKoLUACopyFiles::kCopyOk)
            nStatus = job.GetCallbackStatus() != 0 ? job.GetCallbackStatus() : MapCopyResult(nResult);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int File_Copy(lua_State* L)
{
    return CopyOrMove(L, false);
}

int File_Move(lua_State* L)
{
    return CopyOrMove(L, true);
}

int File_Delete(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    const bool bRecurse = GetGivenBooleanArg(L, 2, false);
    const bool bStopAtFirst = GetGivenBooleanArg(L, 3, false);
    const bool bHidden = GetGivenBooleanArg(L, 4, false);
    const bool bHasCallback = IsFunctionArg(L, 5);
    int nStatus = kStatusSuccess;
    {
        CLUADelete job(L, bHasCallback);
        job.m_strSource = ResolveRelativePath(pszPath);
        job.m_bRecurse = bRecurse;
        job.m_bContinueOnError = !bStopAtFirst;
        job.m_bIncludeHiddenSystem = bHidden;
        job.m_nAbbreviateLength = kReportPathLength;
        const int nResult = job.Run();
        if (job.GetCallbackStatus() != 0)
            nStatus = job.GetCallbackStatus();
        else if (nResult == CKoLUADeleteFiles::kDeleteInvalidSource)
            nStatus = kStatusInvalidSource;
        else if (nResult == CKoLUADeleteFiles::kDeleteFailed)
            nStatus = kStatusDeleteFailed;
        else
            nStatus = nResult;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int MapInstallResult(int nResult)
{
    switch (nResult) {
    case CKoInstallFile::kInstallKept:
    case CKoInstallFile::kInstallOk: return kStatusSuccess;
    case CKoInstallFile::kInstallNoSource: return kStatusFileNotFound;
    case CKoInstallFile::kInstallNoFolder: return kStatusInstallNoFolder;
    case CKoInstallFile::kInstallNoSourceFolder: return kStatusInvalidSource;
    case CKoInstallFile::kInstallCannotReplace: return kStatusDeleteFailed;
    case CKoInstallFile::kInstallCopyFailed: return kStatusCopyFailed;
    case CKoInstallFile::kInstallBackupFailed: return kStatusInstallBackupFailed;
    default: return nResult;
    }
}

int File_Install(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszSource = GetStringArg(L, 1);
    const char* pszDestination = GetStringArg(L, 2);
    int nMode = IsArgGiven(L, 3) ? TruncateToInt(GetNumberArg(L, 3)) : 0;
    const bool bBackup = GetGivenBooleanArg(L, 4, false);
    const bool bSharedDll = GetGivenBooleanArg(L, 5, false);
    const bool bHasProgress = IsFunctionArg(L, 6);
    const bool bHasOverwrite = IsFunctionArg(L, 7);
    // The progress callback is the one before the last when a seventh argument was passed.
    const int nProgressIndex = IsArgGiven(L, 7) ? -2 : -1;
    if (nMode == 6 && !bHasOverwrite)
        nMode = 0;
    int nResult = 0;
    {
        CLUAInstall job(L, bHasProgress, bHasOverwrite, nProgressIndex);
        job.SetFiles(ResolveRelativePath(pszSource), ResolveRelativePath(pszDestination), nMode, bBackup,
                     bSharedDll);
        job.SetPromptTexts(GetNotificationMessage(L, "MSG_NOTICE"),
                           GetNotificationMessage(L, "MSG_INSTALL_DO_YOU_WANT_OVERWRITE"),
                           GetNotificationMessage(L, "MSG_INSTALL_ALWAYS_ASK_OVERWRITE_MSG"),
                           GetNotificationMessage(L, "MSG_INSTALL_FILE_OLDER_MSG"));
        nResult = job.Install();
    }
    CallAppSetLastError(L, MapInstallResult(nResult));
    lua_pushboolean(L, nResult == CKoInstallFile::kInstallOk);
    return 1;
}

int File_Rename(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszOld = GetStringArg(L, 1);
    const char* pszNew = GetStringArg(L, 2);
    int nStatus = kStatusSuccess;
    {
        const int nResult = RenameFileOrFolder(ResolveRelativePath(pszOld), ResolveRelativePath(pszNew));
        switch (nResult) {
        case 1: nStatus = kStatusInvalidDestination; break;
        case 2: nStatus = kStatusNoSourceFile; break;
        case 3: nStatus = kStatusRenameInvalidName; break;
        case 4: nStatus = kStatusRenameTargetExists; break;
        case 99: nStatus = kStatusRenameFailed; break;
        default: nStatus = nResult; break;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_FileCopyFunctions[] = {
    {"Copy", File_Copy},
    {"Delete", File_Delete},
    {"Install", File_Install},
    {"Move", File_Move},
    {"Rename", File_Rename},
    {nullptr, nullptr},
};
