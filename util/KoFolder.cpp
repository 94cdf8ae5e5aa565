/*
 * Creates every level of a folder path. CreateFolderPath and CKoFolder::Create normalise the text
 * to end in exactly one backslash, and WalkFolderLevels uses GetPathRoot to find where the levels
 * begin below a drive, volume, device or share root. WalkFrom then cuts the path at each backslash
 * and has the CKoFolder enter that prefix, creating it when it cannot be entered. Because entering
 * a level moves the process's current folder, CreateFolderPath saves and restores it around the
 * walk, while Create does not.
 */
#include "util/KoFolder.h"

#include "util/FullPath.h"

namespace {

BOOL WalkFrom(const CString& strPath, int nFirst, CKoFolder& folder)
{
    // Each backslash at or after nFirst ends one level: for "C:\a\b\" walked from index 3, the
    // prefixes "C:\a" and "C:\a\b" are tried.
    for (int i = nFirst; i < strPath.GetLength(); ++i) {
        if (strPath[i] != '\\')
            continue;
        const CString strLevel = strPath.Left(i);
        // Entering is tried first, so an existing level is never created again; creation is tried
        // only when entering fails.
        if (!folder.SetCurrent(strLevel) && !folder.CreateOne(strLevel))
            return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL WalkFolderLevels(const CString& strPath, CKoFolder& folder)
{
    // Shorter text cannot hold a root, a level and the trailing backslash.
    if (strPath.GetLength() < 3)
        return FALSE;
    const SPathRoot root = GetPathRoot(strPath);
    const bool bSeparatorAfterRoot =
        root.nLength < strPath.GetLength() && (strPath[root.nLength] == '\\' || strPath[root.nLength] == '/');
    switch (root.kind) {
    case EPathRootKind::drive:  // the drive's root needs no test
    case EPathRootKind::volume:
    case EPathRootKind::device:
        // The walk starts after the separator that follows the root, so the root itself is never
        // entered or created.
        return root.bComplete && bSeparatorAfterRoot && WalkFrom(strPath, root.nLength + 1, folder);
    case EPathRootKind::share: {
        // The share is a level of its own: the walk starts at its name, after the server's.
        int nShare = root.nLength;
        // Steps back from the root's end to just after its last separator, so that the last part
        // of the root becomes the first level tried.
        while (nShare > 0 && strPath[nShare - 1] != '\\' && strPath[nShare - 1] != '/')
            --nShare;
        return WalkFrom(strPath, nShare, folder);
    }
    default:
        return FALSE;
    }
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
    // Restored only when it could be read, since GetCurrent gives an empty string on failure.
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
    // The walk runs on this object, so overrides of SetCurrent and CreateOne see every step.
    return WalkFolderLevels(strPath, *this);
}
