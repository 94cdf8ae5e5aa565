// The folder operations on the POSIX file functions (host build).
#include "util/KoFolder.h"

#include <sys/stat.h>
#include <unistd.h>

BOOL RemoveFolder(const char* pszPath)
{
    struct stat st;
    // lstat looks at the link itself; the link is unlinked only when stat, following it, finds a
    // folder, so its target is never removed and a link to a file fails.
    if (lstat(pszPath, &st) == 0 && S_ISLNK(st.st_mode))
        return stat(pszPath, &st) == 0 && S_ISDIR(st.st_mode) && unlink(pszPath) == 0;
    return rmdir(pszPath) == 0;
}

BOOL CKoFolder::Delete(const char* pszPath)
{
    return RemoveFolder(pszPath);
}

BOOL CKoFolder::PathExists(const char* pszPath)
{
    struct stat st;
    return stat(pszPath, &st) == 0;
}

BOOL CKoFolder::DoesExist(const char* pszPath)
{
    struct stat st;
    return stat(pszPath, &st) == 0 && S_ISDIR(st.st_mode);
}

CString CKoFolder::GetCurrent()
{
    char szPath[261] = {};
    // 260 characters plus the terminator fit the 261-byte buffer; a longer path makes getcwd fail
    // and gives an empty string.
    return getcwd(szPath, 260) ? CString(szPath) : CString();
}

BOOL CKoFolder::SetCurrent(const char* pszPath)
{
    return chdir(pszPath) == 0;
}

BOOL CKoFolder::CreateOne(const char* pszPath)
{
    return mkdir(pszPath, 0777) == 0;
}
