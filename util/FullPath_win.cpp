#include "util/FullPath.h"

#include <windows.h>

namespace {

bool EndsWithSeparator(const CString& strPath)
{
    const char chLast = strPath[strPath.GetLength() - 1];
    return chLast == '\\' || chLast == '/';
}

// The system's full path, with a trailing "\" exactly when asked for or at a root (the system
// leaves one after a current folder at times: "R:" can give "R:\sub\").
CString SystemFullPath(const CString& strPath, bool bTrailingSeparator)
{
    char szFull[MAX_PATH] = {};
    const DWORD dwLength = GetFullPathNameA(strPath, MAX_PATH, szFull, nullptr);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return CString();
    CString strFull(szFull, static_cast<int>(dwLength));
    strFull.TrimRight('\\');
    if (bTrailingSeparator || IsBareRoot(strFull))
        strFull += '\\';
    return strFull;
}

}  // namespace

CString ResolveFullPath(const CString& strPathGiven)
{
    if (strPathGiven.IsEmpty())
        return CString();
    // "\??\" is the system's own spelling of "\\?\", which its full-path function alone does
    // not know (it would read "\??\C:\a" as a folder "??" below the current drive's root).
    const CString strPath = strPathGiven.Left(4) == "\\??\\" ? "\\\\?\\" + strPathGiven.Mid(4) : strPathGiven;
    const int nMask = FindNameMask(strPath);
    if (nMask < 0)
        return SystemFullPath(strPath, EndsWithSeparator(strPath));
    const CString strFolder = SystemFullPath(nMask > 0 ? strPath.Left(nMask) : CString("."), true);
    const CString strFull = strFolder + strPath.Mid(nMask);
    return strFolder.IsEmpty() || strFull.GetLength() >= MAX_PATH ? CString() : strFull;
}

bool ResolveDrivePath(CString& strPath)
{
    if (!HasDriveOrServer(strPath))
        return true;
    const CString strFull = ResolveFullPath(strPath);
    if (strFull.IsEmpty())
        return false;
    strPath = strFull;
    return true;
}
