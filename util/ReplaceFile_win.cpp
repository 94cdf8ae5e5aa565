// Replacing a file on Windows, where the C library's rename refuses an existing target.
#include <windows.h>

#include <cerrno>

#include "util/ReplaceFile.h"

bool ReplaceFileByRename(const char* pszFrom, const char* pszTo)
{
    if (MoveFileExA(pszFrom, pszTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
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
