/*
 * Renames a path only after checking that the old one exists and the new one does not, and turns a
 * failed rename's errno into the small result codes the header lists.
 */
#include "util/RenameFileOrFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/classlib/text.h"

namespace {

bool PathExists(const char* pszPath)
{
    struct stat status {};
    return stat(pszPath, &status) == 0;
}

}  // namespace

int RenameFileOrFolder(const char* pszOldPath, const char* pszNewPath)
{
    // A case-only change such as "A.txt" to "a.txt" counts as equal, so it returns 0 and nothing
    // is renamed.
    if (CString(pszOldPath).CompareNoCase(pszNewPath) == 0)
        return 0;
    if (!PathExists(pszOldPath))
        return 2;
    // Checked first: the system's rename would replace an existing file on some systems.
    if (PathExists(pszNewPath))
        return 4;
    if (std::rename(pszOldPath, pszNewPath) == 0)
        return 0;
    switch (errno) {
    case EACCES: return 1;
    case ENOENT: return 2;
    case EINVAL: return 3;
    default: return 99;
    }
}
