// The delete engine's hooks and path check; the file work is in KoLUADeleteFiles_win.cpp.
#include "util/KoLUADeleteFiles.h"

#include "util/FullPath.h"

// Ignores the status text; a derived class overrides it to show each step of the run.
void CKoLUADeleteFiles::OnStatusText(const char*) {}

// Answers 1, so the run goes on; ReportItem treats any nonzero answer as go on.
int CKoLUADeleteFiles::OnProgress(const char*, std::int64_t, std::int64_t)
{
    return 1;
}

CString CKoLUADeleteFiles::AbbreviatePath(const char* pszPath, int nMaxLength)
{
    return CFileInfoArray::AbbreviatePath(pszPath, nMaxLength);
}

const char* CKoLUADeleteFiles::CheckSource(const CString& strSource)
{
    if (strSource.IsEmpty())
        return "Source was empty";
    // Refuses three characters or fewer, so a bare drive such as "C:*" never passes.
    if (strSource.GetLength() <= 3)
        return "Source was less than 4 characters";
    if (strSource[strSource.GetLength() - 1] == '\\')
        return "Source ends with a slash";
    if (!HasDriveOrServer(strSource))
        return "Source did not have drive specifier";
    if (strSource.FindOneOf("/\"<>|") >= 0)
        return "Source contains invalid character";
    return nullptr;
}

void CKoLUADeleteFiles::AddErrorPath(const CString& strPath)
{
    // The comma goes only between entries: adding "a" and then "b" gives "a,b", with no leading
    // comma.
    if (!m_strErrorPaths.IsEmpty())
        m_strErrorPaths += ',';
    m_strErrorPaths += strPath;
}
