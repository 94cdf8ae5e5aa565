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

// The part after the separators at nPos. A run of separators counts as one, as the system's
// full-path function folds them: a root spelled with more is still that root.
struct SPart {
    int nStart;
    int nEnd;
};
SPart PartAfter(const CString& strPath, int nPos)
{
    while (nPos < strPath.GetLength() && IsSeparator(strPath[nPos]))
        ++nPos;
    return {nPos, PartEnd(strPath, nPos)};
}

bool PartIs(const CString& strPath, const SPart& part, const char* pszName)
{
    return strPath.Mid(part.nStart, part.nEnd - part.nStart).CompareNoCase(pszName) == 0;
}

// A root that ends after nParts more parts from nPos on; it ends early, incomplete, where a part
// is missing.
SPathRoot PartsRoot(EPathRootKind kind, const CString& strPath, int nPos, int nParts)
{
    for (int i = 0; i < nParts; ++i) {
        const SPart part = PartAfter(strPath, nPos);
        if (part.nEnd == part.nStart)
            return {kind, part.nStart, false};
        nPos = part.nEnd;
    }
    return {kind, nPos, true};
}

// "X:" at nStart, at the path's end or before a separator.
bool IsDriveAt(const CString& strPath, int nStart)
{
    return strPath.GetLength() >= nStart + 2 && strPath[nStart + 1] == ':' &&
           (strPath.GetLength() == nStart + 2 || IsSeparator(strPath[nStart + 2]));
}

// Whether the part names one of the object manager's folders of device names: "??" (the caller's
// own, which "DosDevices" links to) or "GLOBAL??".
bool IsDeviceNamesFolder(const CString& strPath, const SPart& part)
{
    return PartIs(strPath, part, "??") || PartIs(strPath, part, "DosDevices") || PartIs(strPath, part, "GLOBAL??");
}

// Where the names of a folder of device names start when the object manager's root leads to one
// from nPos (the end of "GLOBALROOT"): "??", "DosDevices", "GLOBAL??" or a logon session's
// "Sessions\n\DosDevices\id"; -1 when it leads elsewhere.
int DeviceNamesFolderEnd(const CString& strPath, int nPos)
{
    const SPart first = PartAfter(strPath, nPos);
    if (IsDeviceNamesFolder(strPath, first))
        return first.nEnd;
    if (!PartIs(strPath, first, "Sessions"))
        return -1;
    const SPart third = PartAfter(strPath, PartAfter(strPath, first.nEnd).nEnd);
    const SPart session = PartAfter(strPath, third.nEnd);
    return PartIs(strPath, third, "DosDevices") && session.nEnd > session.nStart ? session.nEnd : -1;
}

// Whether the part names a device that serves shares: what "UNC" leads to, and the redirectors
// below it.
bool IsShareDevice(const CString& strPath, const SPart& part)
{
    return PartIs(strPath, part, "Mup") || PartIs(strPath, part, "LanmanRedirector") ||
           PartIs(strPath, part, "WebDavRedirector");
}

// Whether the part is "Harddisk" and a number: a folder of links to the disk's partitions.
bool IsDiskFolder(const CString& strPath, const SPart& part)
{
    const CString strName = strPath.Mid(part.nStart, part.nEnd - part.nStart);
    if (strName.GetLength() <= 8 || strName.Left(8).CompareNoCase("Harddisk") != 0)
        return false;
    for (int i = 8; i < strName.GetLength(); ++i)
        if (strName[i] < '0' || strName[i] > '9')
            return false;
    return true;
}

// The root below the object manager's root, whose names start after nPos (the end of
// "GLOBALROOT"), when it leads to no folder of device names: a share through a device that
// serves them ("Device\Mup\server\share", the redirectors' own ";" parts skipped), a disk's
// partition ("Device\Harddisk0\Partition1"), else a device of the two parts there
// ("Device\HarddiskVolume1").
SPathRoot ObjectRoot(const CString& strPath, int nPos)
{
    const SPart first = PartAfter(strPath, nPos);
    const SPart second = PartAfter(strPath, first.nEnd);
    if (PartIs(strPath, first, "Device") && IsShareDevice(strPath, second)) {
        int nShares = second.nEnd;
        for (SPart next = PartAfter(strPath, nShares); next.nStart < next.nEnd && strPath[next.nStart] == ';';
             next = PartAfter(strPath, nShares))
            nShares = next.nEnd;
        return PartsRoot(EPathRootKind::share, strPath, nShares, 2);
    }
    if (PartIs(strPath, first, "Device") && IsDiskFolder(strPath, second))
        return PartsRoot(EPathRootKind::device, strPath, second.nEnd, 1);
    return PartsRoot(EPathRootKind::device, strPath, nPos, 2);
}

// The root below a folder of the system's device names ("\\?\", "\\.\" and "\??\" lead into
// one), whose names start after nPos. "Global" there links to that same kind of folder and
// "GLOBALROOT" to the object manager's root: each is read through to what it leads to, so that
// "\\?\Global\C:" is drive C: as "\\?\C:" is.
SPathRoot DeviceNamesRoot(const CString& strPath, int nPos)
{
    for (;;) {
        const SPart part = PartAfter(strPath, nPos);
        if (IsDriveAt(strPath, part.nStart))
            return {EPathRootKind::drive, part.nStart + 2, true};
        if (PartIs(strPath, part, "UNC"))
            return PartsRoot(EPathRootKind::share, strPath, part.nEnd, 2);
        if (strPath.Mid(part.nStart, 7).CompareNoCase("Volume{") == 0)
            return PartsRoot(EPathRootKind::volume, strPath, nPos, 1);
        if (PartIs(strPath, part, "Global")) {
            nPos = part.nEnd;
        } else if (PartIs(strPath, part, "GLOBALROOT")) {
            nPos = DeviceNamesFolderEnd(strPath, part.nEnd);
            if (nPos < 0)
                return ObjectRoot(strPath, part.nEnd);
        } else {
            return PartsRoot(EPathRootKind::device, strPath, nPos, 1);
        }
    }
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
        return DeviceNamesRoot(strPath, 4);
    if (nLength < 2 || !IsSeparator(strPath[0]) || !IsSeparator(strPath[1]))
        return {};
    if (nLength >= 3 && (strPath[2] == '?' || strPath[2] == '.') && (nLength == 3 || IsSeparator(strPath[3]))) {
        if (nLength <= 4)
            return {EPathRootKind::device, nLength, false};
        return DeviceNamesRoot(strPath, 4);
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
