// The folder operations on the Win32 file functions.
#include "util/KoFolder.h"

#include <windows.h>

BOOL CKoFolder::Delete(const char* pszPath)
{
    return RemoveDirectoryA(pszPath);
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
