// Paths made absolute once, the way the system itself reads them, so that a file job acts on
// exactly the path it checked. A drive-relative "R:name" is taken from drive R:'s current folder,
// a relative path from the current folder; "." and ".." are folded and "/" becomes "\". Checking
// "R:" (drive R:'s current folder) and then acting on "R:" + "\*.*" (its root) is what this
// prevents.
//
// What a path's root is (drive, share, volume or device, in every spelling the system reads) is
// decided here alone: the rules on relative paths, roots and name masks all ask GetPathRoot.
#pragma once

#include "platform/classlib/text.h"

enum class EPathRootKind {
    relative,       // "a\b", and "\a\b" (below the current drive's root)
    driveRelative,  // "R:a": below drive R:'s current folder
    drive,          // "C:", "C:\a", "\\?\C:\a", "\\.\C:\a", "\\?\Global\C:\a"
    share,          // "\\server\share\a", "\\?\UNC\server\share\a", "\\?\GLOBALROOT\Device\Mup\server\share\a"
    volume,         // "\\?\Volume{guid}\a"
    device,         // "\\?\GLOBALROOT\Device\HarddiskVolume1\a", "\\.\PhysicalDrive0", "\\.\pipe\a"
};

struct SPathRoot {
    EPathRootKind kind = EPathRootKind::relative;
    // The root's characters, without the separator after it ("C:", "\\server\share",
    // "\\?\GLOBALROOT\Device\HarddiskVolume1"); 0 for a relative path.
    int nLength = 0;
    // Every part the root needs is there ("\\server" lacks its share, "\\?\" its device).
    bool bComplete = false;
};

// The root that the path names. "\" and "/" both separate, and a run of separators counts as one;
// the system's namespace prefixes "\\?\", "\\.\" and "\??\" lead to a drive ("X:"), a share
// ("UNC\server\share"), a volume ("Volume{...}") or a device (one part). The object manager's links
// there are read through to where they lead: "Global" to the same names ("\\?\Global\C:" is drive
// C:), "GLOBALROOT" to its root, whose folders of device names ("??", "DosDevices", "GLOBAL??") lead
// on the same way, whose share devices ("Device\Mup", "Device\LanmanRedirector") lead to a share,
// and whose other devices take two parts ("Device\HarddiskVolume1"; a disk's partition three).
SPathRoot GetPathRoot(const CString& strPath);

// True when the path names its drive, share, volume or device (anything but a relative path).
bool HasDriveOrServer(const CString& strPath);

// True for a path that is its complete root without the separator after it: "C:",
// "\\server\share", "\\?\UNC\server\share", "\\?\GLOBALROOT\Device\HarddiskVolume1".
bool IsBareRoot(const CString& strPath);

// Where the last part of the path starts when that part is a name mask (holds "*" or "?"); -1
// when it is none. Only the last part counts, and never the root ("\\?\" is no mask). A
// drive-relative "R:*.txt" has its mask at 2.
int FindNameMask(const CString& strPath);

// Windows: the full path. A last part that is a name mask is kept as given (the system would drop
// its trailing dots, and "*." matches other names than "*"); only the folder before it is resolved.
// The result ends in "\" only when the path given did or when it is a root ("C:\"). Empty when
// the path is empty or cannot be made absolute within 259 characters.
CString ResolveFullPath(const CString& strPath);

// Windows: a path that names its drive or server made absolute in place (ResolveFullPath); any
// other path stays as given, for the caller's own rules on relative paths. False, with the path
// unchanged, when it cannot be resolved.
bool ResolveDrivePath(CString& strPath);
