// Volume sizes and their megabyte texts, and the root paths that the drive functions query.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"

// The volume's free bytes (all of them, not only those open to the caller) or its size; 0 on
// success, 1 on failure with the count 0.
int GetDiskFreeBytes(uint64_t& nBytes, const char* pszRoot);
int GetDiskTotalBytes(uint64_t& nBytes, const char* pszRoot);

// Whole megabytes, a point and the tenths, both cut rather than rounded: 1572864 gives "1.5".
CString FormatMegabytes(uint64_t nBytes);
// The same as a number.
double MegabytesValue(uint64_t nBytes);

// The root a drive argument names: "C", "C:" and "C:\any\path" give "C:\"; a server path is cut
// after its share ("\\server\share\"); trailing backslashes end as exactly one.
CString MakeDriveRootPath(const char* pszDrive);
// The root for the volume information: trailing colons and backslashes dropped, ":\" appended.
CString MakeVolumeRootPath(const char* pszDrive);
