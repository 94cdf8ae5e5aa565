#include "util/KoFolder.h"

namespace {

BOOL WalkFrom(const CString& strPath, int nFirst, CKoFolder& folder)
{
    for (int i = nFirst; i < strPath.GetLength(); ++i) {
        if (strPath[i] != '\\')
            continue;
        const CString strLevel = strPath.Left(i);
        if (!folder.SetCurrent(strLevel) && !folder.CreateOne(strLevel))
            return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL WalkFolderLevels(const CString& strPath, CKoFolder& folder)
{
    if (strPath.GetLength() < 3)
        return FALSE;
    if (strPath[1] == ':')  // the drive's root needs no test
        return (strPath[2] == '\\' || strPath[2] == '/') && WalkFrom(strPath, 3, folder);
    if (strPath[0] == '\\' && strPath[1] == '\\') {
        const int nServerEnd = strPath.Find('\\', 2);
        return nServerEnd < 0 || WalkFrom(strPath, nServerEnd + 1, folder);
    }
    return FALSE;
}

BOOL CreateFolderPath(const char* pszPath)
{
    CString strPath(pszPath);
    strPath.Trim();
    strPath.TrimRight('\\');
    strPath.TrimRight();
    strPath += '\\';
    CKoFolder folder;
    const CString strCurrent = folder.GetCurrent();
    const BOOL bResult = WalkFolderLevels(strPath, folder);
    if (!strCurrent.IsEmpty())
        folder.SetCurrent(strCurrent);
    return bResult;
}

BOOL CKoFolder::Create(const char* pszPath)
{
    CString strPath(pszPath);
    strPath.TrimRight();
    strPath.TrimRight('\\');
    strPath.TrimRight();
    strPath.TrimLeft(' ');
    strPath += '\\';
    return WalkFolderLevels(strPath, *this);
}
