// Replacing a file through the POSIX file functions (host build).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "util/ReplaceFile.h"

bool ReplaceFileByRename(const char* pszFrom, const char* pszTo)
{
    return std::rename(pszFrom, pszTo) == 0;
}

bool CreateNewFile(const char* pszPath)
{
    const int fd = ::open(pszPath, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    return fd >= 0 && ::close(fd) == 0;
}
