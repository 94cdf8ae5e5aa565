// Replacing a file through the POSIX file functions (host build).
#include <cstdio>

#include "util/ReplaceFile.h"

bool ReplaceFileByRename(const char* pszFrom, const char* pszTo)
{
    return std::rename(pszFrom, pszTo) == 0;
}
