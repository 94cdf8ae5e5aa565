#include "util/FullPath.h"

bool HasDriveOrServer(const CString& strPath)
{
    return strPath[1] == ':' || strPath.Left(2) == "\\\\";
}

bool IsBareRoot(const CString& strPath)
{
    if (strPath.GetLength() == 2 && strPath[1] == ':')
        return true;
    if (strPath.Left(2) != "\\\\")
        return false;
    const int nShare = strPath.Find('\\', 2);
    return nShare > 2 && nShare + 1 < strPath.GetLength() && strPath.Find('\\', nShare + 1) < 0;
}

int FindNameMask(const CString& strPath)
{
    int nStart = strPath.GetLength();
    while (nStart > 0 && strPath[nStart - 1] != '\\' && strPath[nStart - 1] != '/')
        --nStart;
    if (nStart == 0 && strPath[1] == ':')
        nStart = 2;
    return strPath.Mid(nStart).FindOneOf("*?") >= 0 ? nStart : -1;
}
