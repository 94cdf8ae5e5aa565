// The File library's copying functions: project scripts copy, move, delete, install and rename
// files; each hands the work to its engine through the job class that reports progress to the
// script.
//
// Optional arguments count as given when the script passed anything at their position: a given
// boolean must be a boolean (nil raises the argument error). A callback is taken only when it is
// a function. The job classes find their callback at the top of the stack, so nothing is pushed
// before a job runs.
#include "scriptlib/system/FileCopyFunctions_win.h"

#include "core/LibraryCall.h"
#include "core/ScriptGlobals.h"
#include "scriptlib/system/LUACopy.h"
#include "scriptlib/system/LUADelete.h"
#include "scriptlib/system/LUAInstall.h"
#include "util/RenameFileOrFolder.h"

namespace {

// The length to which paths in the progress reports are shortened.
constexpr int kReportPathLength = 47;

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
template <bool bMove>
int CopyOrMove(lua_State* L, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const char* pszDestination = args.Text(2);
    const bool bRecurse = args.BooleanIfGiven(3, true);
    const bool bOverwrite = args.BooleanIfGiven(4, true);
    const bool bFifth = args.BooleanIfGiven(5, false);
    const bool bHidden = args.BooleanIfGiven(6, true);
    const bool bHasCallback = args.IsFunction(7);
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
    if (nResult == CKoLUACopyFiles::kCopyOk)
        return kStatusSuccess;
    return job.GetCallbackStatus() != 0 ? job.GetCallbackStatus() : MapCopyResult(nResult);
}

int File_Delete(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const bool bRecurse = args.BooleanIfGiven(2, false);
    const bool bStopAtFirst = args.BooleanIfGiven(3, false);
    const bool bHidden = args.BooleanIfGiven(4, false);
    const bool bHasCallback = args.IsFunction(5);
    CLUADelete job(L, bHasCallback);
    job.m_strSource = ResolveRelativePath(pszPath);
    job.m_bRecurse = bRecurse;
    job.m_bContinueOnError = !bStopAtFirst;
    job.m_bIncludeHiddenSystem = bHidden;
    job.m_nAbbreviateLength = kReportPathLength;
    const int nResult = job.Run();
    return DeleteJobStatus(job.GetCallbackStatus(), nResult);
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

int File_Install(lua_State* L, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const char* pszDestination = args.Text(2);
    int nMode = args.IntegerIfGiven(3, 0);
    const bool bBackup = args.BooleanIfGiven(4, false);
    const bool bSharedDll = args.BooleanIfGiven(5, false);
    const bool bHasProgress = args.IsFunction(6);
    const bool bHasOverwrite = args.IsFunction(7);
    // The progress callback is the one before the last when a seventh argument was passed.
    const int nProgressIndex = args.IsGiven(7) ? -2 : -1;
    if (nMode == 6 && !bHasOverwrite)
        nMode = 0;
    CLUAInstall job(L, bHasProgress, bHasOverwrite, nProgressIndex);
    job.SetFiles(ResolveRelativePath(pszSource), ResolveRelativePath(pszDestination), nMode, bBackup, bSharedDll);
    job.SetPromptTexts(GetNotificationMessage(L, "MSG_NOTICE"),
                       GetNotificationMessage(L, "MSG_INSTALL_DO_YOU_WANT_OVERWRITE"),
                       GetNotificationMessage(L, "MSG_INSTALL_ALWAYS_ASK_OVERWRITE_MSG"),
                       GetNotificationMessage(L, "MSG_INSTALL_FILE_OLDER_MSG"));
    const int nResult = job.Install();
    lua_pushboolean(L, nResult == CKoInstallFile::kInstallOk);
    return MapInstallResult(nResult);
}

int File_Rename(lua_State*, CScriptArgs args)
{
    const char* pszOld = args.Text(1);
    const char* pszNew = args.Text(2);
    const int nResult = RenameFileOrFolder(ResolveRelativePath(pszOld), ResolveRelativePath(pszNew));
    switch (nResult) {
    case 1: return kStatusInvalidDestination;
    case 2: return kStatusNoSourceFile;
    case 3: return kStatusRenameInvalidName;
    case 4: return kStatusRenameTargetExists;
    case 99: return kStatusRenameFailed;
    default: return nResult;
    }
}

}  // namespace

const luaL_Reg g_FileCopyFunctions[] = {
    {"Copy", LibraryFunction<ShowingCallbackErrors<CopyOrMove<false>>, 2>},
    {"Delete", LibraryFunction<ShowingCallbackErrors<File_Delete>, 1>},
    {"Install", LibraryFunction<ShowingCallbackErrors<File_Install>, 2, PushFalse>},
    {"Move", LibraryFunction<ShowingCallbackErrors<CopyOrMove<true>>, 2>},
    {"Rename", LibraryFunction<File_Rename, 2>},
    {nullptr, nullptr},
};
