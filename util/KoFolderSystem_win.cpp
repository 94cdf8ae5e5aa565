// The folder operations on the Win32 file functions.
#include "util/KoFolder.h"

#include <windows.h>

#include "util/FileInfo.h"

namespace {

// Removes the link itself through a handle opened on it; FALSE, touching nothing, when the handle
// turns out to hold what the link leads to (Wine opens a symbolic link's target).
BOOL RemoveLink(const char* pszPath)
{
    const HANDLE hLink = CreateFileA(pszPath, DELETE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (hLink == INVALID_HANDLE_VALUE)
        return FALSE;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_DISPOSITION_INFO disposition{TRUE};
    const BOOL bRemoved = GetFileInformationByHandle(hLink, &info) &&
                          (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                          SetFileInformationByHandle(hLink, FileDispositionInfo, &disposition, sizeof(disposition));
    CloseHandle(hLink);
    return bRemoved;
}

}  // namespace

BOOL RemoveFolder(const char* pszPath)
{
    // Removing a link as a folder would, under Wine, remove the empty folder it leads to.
    return IsLinkPath(pszPath) ? RemoveLink(pszPath) : RemoveDirectoryA(pszPath);
}

BOOL CKoFolder::Delete(const char* pszPath)
{
    return RemoveFolder(pszPath);
}

BOOL CKoFolder::PathExists(const char* pszPath)
{
    return GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL CKoFolder::DoesExist(const char* pszPath)
{
    const DWORD dwAttributes = GetFileAttributesA(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString CKoFolder::GetCurrent()
{
    char szPath[MAX_PATH + 1] = {};
    const DWORD dwLength = GetCurrentDirectoryA(MAX_PATH, szPath);
    return dwLength > 0 && dwLength < MAX_PATH ? CString(szPath) : CString();
}

BOOL CKoFolder::SetCurrent(const char* pszPath)
{
    return SetCurrentDirectoryA(pszPath);
}

BOOL CKoFolder::CreateOne(const char* pszPath)
{
    return CreateDirectoryA(pszPath, nullptr);
}
