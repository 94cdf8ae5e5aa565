// The files beside a target and their replacing it: the zip kit's, which its extraction and
// archive writing use too.
#include "util/ReplaceFile.h"

#include <cerrno>
#include <cstdio>

#include "platform/zip/LocalFiles.h"

// Takes everything up to and including the last separator; without one nSlash stays -1, so Left(0)
// gives empty. On Windows the later of '/' and '\' counts, and with neither a drive such as
// "C:name" keeps "C:" (nSlash 1 gives Left(2)).
CString FolderOf(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('/');
#ifdef _WIN32
    const int nBackslash = strPath.ReverseFind('\\');
    if (nBackslash > nSlash)
        nSlash = nBackslash;
    if (nSlash < 0 && strPath.GetLength() >= 2 && strPath[1] == ':')
        nSlash = 1;
#endif
    return strPath.Left(nSlash + 1);
}

CString CreateFileBeside(const char* pszTarget)
{
    return CString(zipkit::files::CreateFileBeside(pszTarget).c_str());
}

bool ReplaceFileByRename(const char* pszFrom, const char* pszTo)
{
    return zipkit::files::ReplaceByRename(pszFrom, pszTo);
}

bool CanReplaceFile(const char* pszTarget)
{
    return zipkit::files::CanReplace(pszTarget);
}

bool CreateNewFile(const char* pszPath)
{
    return zipkit::files::CreateNewFile(pszPath);
}

CKoFileBeside::CKoFileBeside(const char* pszTarget) : m_strTarget(pszTarget)
{
    // An empty target makes no file; errno is set to ENOENT so that a caller seeing IsMade false
    // can tell why.
    if (!m_strTarget.IsEmpty())
        m_strPath = CreateFileBeside(m_strTarget);
    else
        errno = ENOENT;
}

CKoFileBeside::~CKoFileBeside()
{
    // A path still held means Commit did not succeed, so the unfinished file is removed.
    if (!m_strPath.IsEmpty())
        std::remove(m_strPath);
}

bool CKoFileBeside::Commit()
{
    if (m_strPath.IsEmpty() || !ReplaceFileByRename(m_strPath, m_strTarget))
        return false;
    // Emptied so that the destructor does not remove the file, which now carries the target's
    // name.
    m_strPath.Empty();
    return true;
}
