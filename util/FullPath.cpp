#include "util/FullPath.h"

namespace {

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

// The end of the part that starts at nStart: the next separator, or the path's end.
int PartEnd(const CString& strPath, int nStart)
{
    int nEnd = nStart;
    while (nEnd < strPath.GetLength() && !IsSeparator(strPath[nEnd]))
        ++nEnd;
    return nEnd;
}

bool PartIs(const CString& strPath, int nStart, int nEnd, const char* pszName)
{
    return strPath.Mid(nStart, nEnd - nStart).CompareNoCase(pszName) == 0;
}

// A root of nParts parts from nStart on; it ends early, incomplete, at a part that is missing or
// empty.
SPathRoot PartsRoot(EPathRootKind kind, const CString& strPath, int nStart, int nParts)
{
    SPathRoot root;
    root.kind = kind;
    root.bComplete = true;
    int nPos = nStart;
    for (int i = 0; i < nParts; ++i) {
        if (i > 0) {
            if (nPos >= strPath.GetLength()) {
                root.bComplete = false;
                break;
            }
            ++nPos;  // the separator between two parts
        }
        const int nEnd = PartEnd(strPath, nPos);
        if (nEnd == nPos) {
            root.bComplete = false;
            break;
        }
        nPos = nEnd;
    }
    root.nLength = nPos;
    return root;
}

// "X:" at nStart, at the path's end or before a separator.
bool IsDriveAt(const CString& strPath, int nStart)
{
    return strPath.GetLength() >= nStart + 2 && strPath[nStart + 1] == ':' &&
           (strPath.GetLength() == nStart + 2 || IsSeparator(strPath[nStart + 2]));
}

// The root below a namespace prefix ("\\?\", "\\.\" or "\??\") of four characters.
SPathRoot NamespaceRoot(const CString& strPath)
{
    constexpr int kPrefix = 4;
    if (IsDriveAt(strPath, kPrefix))
        return {EPathRootKind::drive, kPrefix + 2, true};
    const int nEnd = PartEnd(strPath, kPrefix);
    if (PartIs(strPath, kPrefix, nEnd, "UNC")) {
        if (nEnd == strPath.GetLength())
            return {EPathRootKind::share, nEnd, false};
        return PartsRoot(EPathRootKind::share, strPath, nEnd + 1, 2);
    }
    if (strPath.Mid(kPrefix, 7).CompareNoCase("Volume{") == 0)
        return PartsRoot(EPathRootKind::volume, strPath, kPrefix, 1);
    if (PartIs(strPath, kPrefix, nEnd, "GLOBALROOT"))
        return PartsRoot(EPathRootKind::device, strPath, kPrefix, 3);
    return PartsRoot(EPathRootKind::device, strPath, kPrefix, 1);
}

}  // namespace

SPathRoot GetPathRoot(const CString& strPath)
{
    const int nLength = strPath.GetLength();
    if (nLength >= 2 && strPath[1] == ':') {
        const bool bDrive = nLength == 2 || IsSeparator(strPath[2]);
        return {bDrive ? EPathRootKind::drive : EPathRootKind::driveRelative, 2, true};
    }
    if (strPath.Left(4) == "\\??\\")
        return NamespaceRoot(strPath);
    if (nLength < 2 || !IsSeparator(strPath[0]) || !IsSeparator(strPath[1]))
        return {};
    if (nLength >= 3 && (strPath[2] == '?' || strPath[2] == '.') && (nLength == 3 || IsSeparator(strPath[3]))) {
        if (nLength <= 4)
            return {EPathRootKind::device, nLength, false};
        return NamespaceRoot(strPath);
    }
    return PartsRoot(EPathRootKind::share, strPath, 2, 2);
}

bool HasDriveOrServer(const CString& strPath)
{
    return GetPathRoot(strPath).kind != EPathRootKind::relative;
}

bool IsBareRoot(const CString& strPath)
{
    const SPathRoot root = GetPathRoot(strPath);
    return root.bComplete && root.nLength == strPath.GetLength() && root.kind != EPathRootKind::relative &&
           root.kind != EPathRootKind::driveRelative;
}

int FindNameMask(const CString& strPath)
{
    const int nRoot = GetPathRoot(strPath).nLength;
    int nStart = strPath.GetLength();
    while (nStart > nRoot && !IsSeparator(strPath[nStart - 1]))
        --nStart;
    return strPath.Mid(nStart).FindOneOf("*?") >= 0 ? nStart : -1;
}
