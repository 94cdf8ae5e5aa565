// The Folder library's functions over CKoFolder, the rename operation, the delete engine and the
// folder search.
#include "scriptlib/system/FolderLibrary.h"

#include <windows.h>

#include "core/ScriptBinding.h"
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
constexpr int kStatusNotAllDeleted = 1024;
constexpr int kStatusRenameFailed = 1034;

// Folder.Create keeps the process's current folder: the level walk enters the levels it tests,
// and a script's relative paths must not change meaning behind its back. For the same reason a
// path with a drive is made absolute before the walk ("R:a\b" below drive R:'s current folder).
int FolderCreate(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFolder = GetStringArg(L, 1);
    int nStatus = 0;
    {
        CKoFolder folder;
        const CString strCurrent = folder.GetCurrent();
        CString strFolder = ResolveRelativePath(pszFolder);
        if (!ResolveDrivePath(strFolder) || !folder.Create(strFolder))
            nStatus = kStatusFolderNotCreated;
        if (!strCurrent.IsEmpty())
            folder.SetCurrent(strCurrent);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int FolderDelete(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFolder = GetStringArg(L, 1);
    int nStatus = 0;
    {
        const CString strPath = ResolveRelativePath(pszFolder);
        CKoFolder folder;
        if (!folder.PathExists(strPath))
            nStatus = kStatusNothingAtPath;
        else if (!folder.DoesExist(strPath))
            nStatus = kStatusNotAFolder;
        else if (!folder.Delete(strPath))
            nStatus = kStatusFolderNotRemoved;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int FolderDeleteTree(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFolder = GetStringArg(L, 1);
    const bool bHasCallback = lua_type(L, 2) == LUA_TFUNCTION;
    int nStatus = 0;
    {
        // The folder checked is the folder deleted: its full path, used for the check, the
        // delete engine's source and the final removal ("R:" is drive R:'s current folder, and
        // "R:" + "\*.*" would be its root).
        const CString strGiven = ResolveRelativePath(pszFolder);
        CString strFolder = ResolveFullPath(strGiven);
        const DWORD dwAttributes = strFolder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(strFolder);
        strFolder.TrimRight('\\');
        if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            nStatus = kStatusNotAFolder;
        } else if (!HasDriveOrServer(strGiven) || IsBareRoot(strFolder)) {
            // As the delete engine refuses a source without drive or server; a root is no tree
            // to delete (it can never be removed itself), whatever its spelling.
            nStatus = kStatusInvalidSource;
        } else {
            CLUAFolderDelete job(L, bHasCallback);
            job.m_strSource = strFolder + "\\*.*";
            job.m_bRecurse = TRUE;
            job.m_bContinueOnError = TRUE;
            job.m_bIncludeHiddenSystem = TRUE;
            job.m_nAbbreviateLength = 47;
            const int nResult = job.Run();
            if (job.GetCallbackStatus() != 0)
                nStatus = job.GetCallbackStatus();
            else if (nResult == CKoLUADeleteFiles::kDeleteInvalidSource)
                nStatus = kStatusInvalidSource;
            else if (nResult == CKoLUADeleteFiles::kDeleteFailed)
                nStatus = kStatusNotAllDeleted;
            if (nStatus == 0 && !RemoveFolder(strFolder))
                nStatus = kStatusTreeFolderNotRemoved;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int FolderDoesExist(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFolder = GetStringArg(L, 1);
    bool bExists = false;
    int nStatus = 0;
    {
        const CString strPath = ResolveRelativePath(pszFolder);
        CKoFolder folder;
        bExists = folder.DoesExist(strPath) != FALSE;
        if (!bExists && folder.PathExists(strPath))
            nStatus = kStatusNotAFolder;
    }
    lua_pushboolean(L, bExists);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int FolderGetCurrent(lua_State* L)
{
    CallAppResetLastError(L);
    {
        CKoFolder folder;
        lua_pushstring(L, folder.GetCurrent());
    }
    CallAppSetLastError(L, 0);
    return 1;
}

int FolderSetCurrent(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFolder = GetStringArg(L, 1);
    int nStatus = 0;
    {
        CKoFolder folder;
        if (!folder.SetCurrent(ResolveRelativePath(pszFolder)))
            nStatus = kStatusCurrentNotSet;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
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

int FolderRename(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszOld = GetStringArg(L, 1);
    const char* pszNew = GetStringArg(L, 2);
    int nStatus = 0;
    {
        nStatus = MapRenameResult(RenameFileOrFolder(ResolveRelativePath(pszOld), ResolveRelativePath(pszNew)));
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int FolderFind(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszFolder = GetStringArg(L, 1);
    const char* pszMask = GetStringArg(L, 2);
    const bool bRecurse = GetGivenBooleanArg(L, 3, false);
    const bool bHasCallback = lua_type(L, 4) == LUA_TFUNCTION;
    {
        // The search walks the folder's full path ("R:" is drive R:'s current folder).
        CLUAFolderSearch search(L, bHasCallback);
        search.FindFolders(pszFolder, pszMask, bRecurse, kFileSortNone, nullptr, nullptr);
        if (search.GetSize() == 0) {
            lua_pushnil(L);
        } else {
            lua_createtable(L, static_cast<int>(search.GetSize()), 0);
            for (INT_PTR i = 0; i < search.GetSize(); ++i) {
                lua_pushstring(L, search[i].GetFilePath());
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
        }
    }
    CallAppSetLastError(L, 0);
    return 1;
}

} // namespace

const luaL_Reg g_FolderLibrary[] = {
    {"Create", FolderCreate},
    {"Delete", FolderDelete},
    {"DeleteTree", FolderDeleteTree},
    {"DoesExist", FolderDoesExist},
    {"GetCurrent", FolderGetCurrent},
    {"SetCurrent", FolderSetCurrent},
    {"Rename", FolderRename},
    {"Find", FolderFind},
    {nullptr, nullptr},
};
