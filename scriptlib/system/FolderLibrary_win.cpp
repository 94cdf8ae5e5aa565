// The Folder library: project scripts create, delete, rename and find folders, delete folder
// trees, and read or set the current folder, through CKoFolder, the rename operation, the delete
// engine and the folder search.
#include "scriptlib/system/FolderLibrary.h"

#include <windows.h>

#include "core/LibraryCall.h"
#include "scriptlib/system/LUADelete.h"
#include "scriptlib/system/LUAFileSearch.h"
#include "util/FullPath.h"
#include "util/KoFolder.h"
#include "util/RenameFileOrFolder.h"

namespace {

constexpr int kStatusFolderNotCreated = 2200;
constexpr int kStatusNothingAtPath = 2201;
constexpr int kStatusNotAFolder = 2202;
constexpr int kStatusFolderNotRemoved = 2203;
constexpr int kStatusCurrentNotSet = 2204;
constexpr int kStatusRenameTargetExists = 2205;
constexpr int kStatusRenameInvalidName = 2206;
constexpr int kStatusTreeFolderNotRemoved = 2207;
constexpr int kStatusInvalidSource = 1019;
constexpr int kStatusAccessDenied = 1020;
constexpr int kStatusRenameFailed = 1034;

// Folder.Create keeps the process's current folder: the level walk enters the levels it tests,
// and a script's relative paths must not change meaning behind its back. For the same reason a
// path with a drive is made absolute before the walk ("R:a\b" below drive R:'s current folder).
int FolderCreate(lua_State*, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    CKoFolder folder;
    const CString strCurrent = folder.GetCurrent();
    CString strFolder = ResolveRelativePath(pszFolder);
    const bool bCreated = ResolveDrivePath(strFolder) && folder.Create(strFolder);
    if (!strCurrent.IsEmpty())
        folder.SetCurrent(strCurrent);
    return bCreated ? kStatusSuccess : kStatusFolderNotCreated;
}

int FolderDelete(lua_State*, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const CString strPath = ResolveRelativePath(pszFolder);
    CKoFolder folder;
    if (!folder.PathExists(strPath))
        return kStatusNothingAtPath;
    if (!folder.DoesExist(strPath))
        return kStatusNotAFolder;
    if (!folder.Delete(strPath))
        return kStatusFolderNotRemoved;
    return kStatusSuccess;
}

int FolderDeleteTree(lua_State* L, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const bool bHasCallback = args.IsFunction(2);
    // The folder checked is the folder deleted: its full path, used for the check, the delete
    // engine's source and the final removal ("R:" is drive R:'s current folder, and "R:" + "\*.*"
    // would be its root).
    const CString strGiven = ResolveRelativePath(pszFolder);
    CString strFolder = ResolveFullPath(strGiven);
    const DWORD dwAttributes = strFolder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(strFolder);
    strFolder.TrimRight('\\');
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return kStatusNotAFolder;
    // As the delete engine refuses a source without drive or server; a root is no tree to delete
    // (it can never be removed itself), whatever its spelling.
    if (!HasDriveOrServer(strGiven) || IsBareRoot(strFolder))
        return kStatusInvalidSource;
    CLUAFolderDelete job(L, bHasCallback);
    job.m_strSource = strFolder + "\\*.*";
    job.m_bRecurse = TRUE;
    job.m_bContinueOnError = TRUE;
    job.m_bIncludeHiddenSystem = TRUE;
    job.m_nAbbreviateLength = 47;
    const int nResult = job.Run();
    const int nStatus = DeleteJobStatus(job.GetCallbackStatus(), nResult);
    if (nStatus != kStatusSuccess)
        return nStatus;
    return RemoveFolder(strFolder) ? kStatusSuccess : kStatusTreeFolderNotRemoved;
}

int FolderDoesExist(lua_State* L, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const CString strPath = ResolveRelativePath(pszFolder);
    CKoFolder folder;
    const bool bExists = folder.DoesExist(strPath) != FALSE;
    const int nStatus = !bExists && folder.PathExists(strPath) ? kStatusNotAFolder : kStatusSuccess;
    lua_pushboolean(L, bExists);
    return nStatus;
}

int FolderGetCurrent(lua_State* L, CScriptArgs)
{
    CKoFolder folder;
    lua_pushstring(L, folder.GetCurrent());
    return kStatusSuccess;
}

int FolderSetCurrent(lua_State*, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    CKoFolder folder;
    return folder.SetCurrent(ResolveRelativePath(pszFolder)) ? kStatusSuccess : kStatusCurrentNotSet;
}

int MapRenameResult(int nResult)
{
    switch (nResult) {
    case 1: return kStatusAccessDenied;
    case 2: return kStatusNothingAtPath;
    case 3: return kStatusRenameInvalidName;
    case 4: return kStatusRenameTargetExists;
    case 99: return kStatusRenameFailed;
    default: return nResult;
    }
}

int FolderRename(lua_State*, CScriptArgs args)
{
    const char* pszOld = args.Text(1);
    const char* pszNew = args.Text(2);
    return MapRenameResult(RenameFileOrFolder(ResolveRelativePath(pszOld), ResolveRelativePath(pszNew)));
}

int FolderFind(lua_State* L, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const char* pszMask = args.Text(2);
    const bool bRecurse = args.BooleanIfGiven(3, false);
    const bool bHasCallback = args.IsFunction(4);
    // The search walks the folder's full path ("R:" is drive R:'s current folder).
    CLUAFolderSearch search(L, bHasCallback);
    search.FindFolders(pszFolder, pszMask, bRecurse, kFileSortNone, nullptr, nullptr);
    if (search.GetSize() == 0)
        return kStatusSuccess;
    lua_createtable(L, static_cast<int>(search.GetSize()), 0);
    for (INT_PTR i = 0; i < search.GetSize(); ++i) {
        lua_pushstring(L, search[i].GetFilePath());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return kStatusSuccess;
}

} // namespace

const luaL_Reg g_FolderLibrary[] = {
    {"Create", LibraryFunction<FolderCreate, 1>},
    {"Delete", LibraryFunction<FolderDelete, 1>},
    {"DeleteTree", LibraryFunction<ShowingCallbackErrors<FolderDeleteTree>, 1>},
    {"DoesExist", LibraryFunction<FolderDoesExist, 1, PushFalse>},
    {"GetCurrent", LibraryFunction<FolderGetCurrent, 0, PushEmptyText>},
    {"SetCurrent", LibraryFunction<FolderSetCurrent, 1>},
    {"Rename", LibraryFunction<FolderRename, 2>},
    {"Find", LibraryFunction<ShowingCallbackErrors<FolderFind>, 2, PushNil>},
    {nullptr, nullptr},
};
