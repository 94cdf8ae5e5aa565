// The script libraries' relative paths: below the program's folder.
#include "core/ScriptBinding.h"

#include <windows.h>

#include "core/RuntimeDoc.h"
#include "util/FullPath.h"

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
    // Only a relative path is looked for below the program's folder: one that names its drive,
    // share, volume or device means that place ("R:\.." is R:'s root, never the program's folder).
    if (strPath.IsEmpty() || HasDriveOrServer(strPath))
        return strPath;
    const CString strBase = WithoutTrailingBackslashes(strSourceFolder) + "\\";
    CString strRelative = strPath;
    strRelative.TrimLeft('\\');
    if (PathExists(strBase + strRelative))
        return strBase + strRelative;
    // A name mask is taken by its folder.
    const int nMask = FindNameMask(strPath);
    if (nMask > 0) {
        CString strFolder = strPath.Left(nMask);
        strFolder.TrimLeft('\\');
        if (PathExists(strBase + strFolder))
            return strBase + strFolder + strPath.Mid(nMask);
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
    if (HasDriveOrServer(strPath))
        return CString();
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
