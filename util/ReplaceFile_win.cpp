// Replacing a file on Windows, where the C library's rename refuses an existing target.
#include <windows.h>

#include <cerrno>

#include "util/ReplaceFile.h"

namespace {

// Sets errno from the system's last error; returns false, the caller's result.
bool FailWithLastError()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
        errno = ENOMEM;
        break;
    default:
        errno = EACCES;
        break;
    }
    return false;
}

}  // namespace

bool ReplaceFileByRename(const char* pszFrom, const char* pszTo)
{
    return MoveFileExA(pszFrom, pszTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) || FailWithLastError();
}

bool CanReplaceFile(const char* pszTarget)
{
    const DWORD dwAttributes = GetFileAttributesA(pszTarget);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD dwError = GetLastError();
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND || FailWithLastError();
    }
    // A rename over a folder or a read-only file is refused.
    if ((dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FailWithLastError();
    }
    // The rename needs the right to delete the target, which one who holds it open may deny.
    const HANDLE hFile = CreateFileA(pszTarget, GENERIC_WRITE | DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FailWithLastError();
    CloseHandle(hFile);
    return true;
}
