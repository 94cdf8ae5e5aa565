// Paths made absolute once, the way the system itself reads them, so that a file job acts on
// exactly the path it checked. A drive-relative "R:name" is taken from drive R:'s current folder,
// a relative path from the current folder; "." and ".." are folded and "/" becomes "\". Checking
// "R:" (drive R:'s current folder) and then acting on "R:" + "\*.*" (its root) is what this
// prevents.
#pragma once

#include "platform/classlib/text.h"

// True when the path names its drive ("C:...") or server ("\\server...").
bool HasDriveOrServer(const CString& strPath);

// True for a drive ("C:") or a server share ("\\server\share") without its root's backslash.
bool IsBareRoot(const CString& strPath);

// Where the last part of the path starts when that part is a name mask (holds "*" or "?"); -1
// when it is none. A drive-relative "R:*.txt" has its mask at 2.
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
