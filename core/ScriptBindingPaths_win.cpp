// The script libraries' relative paths: below the program's folder.
#include "core/ScriptBinding.h"

#include <windows.h>

#include "core/RuntimeDoc.h"

namespace {

bool PathExists(const CString& strPath)
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

CString WithoutTrailingBackslashes(CString strPath)
{
    strPath.TrimRight('\\');
    return strPath;
}

// The source folder: the program's folder.
CString SourceFolder()
{
    char szPath[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    if (nLength == 0 || nLength >= MAX_PATH)
        return CString();
    CString strPath(szPath, static_cast<int>(nLength));
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

}  // namespace

CString ResolveRelativePathIn(const CString& strSourceFolder, const CString& strPath)
{
    if (strPath.IsEmpty())
        return strPath;
    const CString strBase = WithoutTrailingBackslashes(strSourceFolder) + "\\";
    CString strRelative = strPath;
    strRelative.TrimLeft('\\');
    if (PathExists(strBase + strRelative))
        return strBase + strRelative;
    if (strPath.FindOneOf("*?") >= 0) {
        const int nSlash = strPath.ReverseFind('\\');
        if (nSlash >= 0) {
            CString strFolder = strPath.Left(nSlash);
            strFolder.TrimLeft('\\');
            if (PathExists(strBase + strFolder))
                return strBase + strFolder + strPath.Mid(nSlash);
        }
    }
    return strPath;
}

CString ResolveScriptPathIn(const CString& strSourceFolder, const CString& strProjectFolder,
                            const CString& strPath)
{
    if (strPath.IsEmpty())
        return CString();
    if (PathExists(strPath))
        return strPath;
    const CString strRelative = ResolveRelativePathIn(strSourceFolder, strPath);
    if (PathExists(strRelative))
        return strRelative;
    const CString strInScripts =
        WithoutTrailingBackslashes(strSourceFolder) + "\\" + strProjectFolder + "\\Scripts\\" + strPath;
    return PathExists(strInScripts) ? strInScripts : CString();
}

CString ResolveRelativePath(const CString& strPath)
{
    return ResolveRelativePathIn(SourceFolder(), strPath);
}

CString ResolveScriptPath(lua_State* L, const CString& strPath)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    const CString strProjectFolder = pDoc != nullptr ? pDoc->GetProjectFolderName() : CString();
    return ResolveScriptPathIn(SourceFolder(), strProjectFolder, strPath);
}
