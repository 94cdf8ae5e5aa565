// The remote path arithmetic of the FTP transfers.
#include "util/KoWinInetFunctions.h"

#include "util/KoStringSearch.h"

void CKoWinInetFunctions::SplitFTPPath(const CString& strPath, CString& strFolder, CString& strName)
{
    const int nSlash = strPath.ReverseFind('/');
    if (nSlash < 0) {
        strFolder = strPath;
        strName = strPath;
        return;
    }
    strFolder = strPath.Left(nSlash);
    strName = strPath.Mid(nSlash + 1);
}

CString CKoWinInetFunctions::FTPFolderToEnter(const CString& strCurrent, const CString& strFolder)
{
    CKoStringSearchReplace replace;
    CString strPath = replace.Replace("%5C", strFolder, "/", FALSE);
    strPath.Replace('\\', '/');
    CString strBase = strCurrent;
    strBase.Replace('\\', '/');
    strBase.TrimRight('/');
    // Only a whole folder of the current path is cut off: "/home/user2" is not below "/home/u".
    if (strPath == strBase || strPath.Left(strBase.GetLength() + 1) == strBase + "/")
        strPath = strPath.Mid(strBase.GetLength());
    strPath.Trim('/');
    if (strPath.IsEmpty())
        return CString();
    return strBase + "/" + strPath + "/";
}
