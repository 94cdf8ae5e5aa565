// Replacing a file through the POSIX file functions (host build).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "util/ReplaceFile.h"

bool ReplaceFileByRename(const char* pszFrom, const char* pszTo)
{
    return std::rename(pszFrom, pszTo) == 0;
}

bool CanReplaceFile(const char* pszTarget)
{
    struct stat info;
    if (::stat(pszTarget, &info) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::access(pszTarget, W_OK) == 0;
}
