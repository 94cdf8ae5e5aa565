// The copy engine's hooks, path checks and bookkeeping; the file work is in KoLUACopyFiles_win.cpp.
#include "util/KoLUACopyFiles.h"

#include "util/FullPath.h"

// The default ignores every status text.
void CKoLUACopyFiles::OnStatusText(const char*) {}

int CKoLUACopyFiles::OnProgress(const char*, const char*, std::uint64_t, std::uint64_t,
                                std::uint64_t, std::uint64_t)
{
    // The default never cancels.
    return 1;
}

CString CKoLUACopyFiles::AbbreviatePath(const char* pszPath, int nMaxLength)
{
    return CFileInfoArray::AbbreviatePath(pszPath, nMaxLength);
}

const char* CKoLUACopyFiles::CheckSource(const CString& strSource)
{
    if (strSource.IsEmpty())
        return "Source was empty";
    // Example: "C:\" has 3 characters and is refused; "C:\a" passes this check.
    if (strSource.GetLength() <= 3)
        return "Source was less than 4 characters";
    if (!HasDriveOrServer(strSource))
        return "Source did not have drive specifier";
    // A trailing backslash names a folder, not a file or a mask.
    if (strSource[strSource.GetLength() - 1] == '\\')
        return "Source ends with a slash";
    // "*" and "?" pass here because the source's last part may be a name mask.
    if (strSource.FindOneOf("/\"<>|") >= 0)
        return "Source contains invalid character";
    return nullptr;
}

const char* CKoLUACopyFiles::CheckDestination(const CString& strDestination,
                                              const CString& strSource, bool bDestinationIsFile)
{
    if (strDestination.IsEmpty())
        return "Destination was empty";
    // "C:" has two characters and passes; whether it has a drive or server is checked next.
    if (strDestination.GetLength() < 2)
        return "Destination was less than 2 characters";
    if (!HasDriveOrServer(strDestination))
        return "Destination did not have drive specifier";
    // The "?" of a namespace prefix ("\\?\C:\") belongs to the root: it is no wildcard.
    if (strDestination.FindOneOf("/<>|") >= 0 ||
        strDestination.Mid(GetPathRoot(strDestination).nLength).FindOneOf("*?") >= 0)
        return "Destination contains invalid character";
    // A mask may match many files, which cannot all go onto one file name.
    if (FindNameMask(strSource) >= 0 && bDestinationIsFile)
        return "Source includes wildcards but destination has a file name at the end";
    return nullptr;
}

void CKoLUACopyFiles::AddErrorPath(const CString& strPath)
{
    // Example: adding "a" and then "b" gives "a,b".
    if (!m_strErrorPaths.IsEmpty())
        m_strErrorPaths += ',';
    m_strErrorPaths += strPath;
}

void CKoLUACopyFiles::DropFromTotal(std::uint64_t nBytes)
{
    // Subtracts without wrapping below zero: a total of 100 less 150 gives 0.
    m_nTotalBytes = nBytes < m_nTotalBytes ? m_nTotalBytes - nBytes : 0;
}
