// The shell's special folders: the folder's item list turned into a path.
#include <windows.h>
#include <shlobj.h>

#include "util/ShellFolderPath.h"

CString GetSpecialFolderPath(int nFolder)
{
    LPITEMIDLIST pItems = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, nFolder, &pItems)) || pItems == nullptr)
        return CString();
    char szPath[MAX_PATH] = {};
    const BOOL bPath = ::SHGetPathFromIDListA(pItems, szPath);
    ::CoTaskMemFree(pItems);
    CString strPath(bPath ? szPath : "");
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] == '\\')
        strPath = strPath.Left(strPath.GetLength() - 1);
    return strPath;
}
