// The temporary files beside a target, made through the zip kit's exclusive creation, which its
// extraction and archive writing use too.
#include "util/ReplaceFile.h"

#include "platform/zip/LocalFiles.h"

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
