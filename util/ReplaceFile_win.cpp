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

bool CreateNewFile(const char* pszPath)
{
    const HANDLE hFile =
        CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FailWithLastError();
    return CloseHandle(hFile) || FailWithLastError();
}
