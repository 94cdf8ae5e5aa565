// The temporary files beside a target, made through the platform's exclusive creation.
#include "util/ReplaceFile.h"

#include <cerrno>
#include <random>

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
    const CString strFolder = FolderOf(pszTarget);
    std::random_device random;
    for (int nTry = 0; nTry < 16; ++nTry) {
        CString strPath;
        strPath.Format("%s~kv%06x.tmp", strFolder.GetString(), static_cast<unsigned>(random() & 0xFFFFFF));
        if (CreateNewFile(strPath))
            return strPath;
        if (errno != EEXIST)
            break;
    }
    return CString();
}
