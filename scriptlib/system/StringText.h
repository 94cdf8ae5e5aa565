// The String library's own text rules: path parts in the C run-time's manner with their buffer
// limits, byte sizes with units and thousands separators, and trimming by a character set.
#pragma once

#include "platform/classlib/text.h"

// The parts of a path: drive ("C:"), folder (with its leading and trailing separators), file
// name without extension, and extension (with its ".").
struct PathParts {
    CString strDrive;
    CString strFolder;
    CString strFilename;
    CString strExtension;
};

// Longest path the path builder writes, and longest folder, name or extension the splitter keeps.
inline constexpr int kMaxPathText = 259;
inline constexpr int kMaxPathPartText = 255;

// Splits the path; false (and empty parts) when the folder, name or extension is longer than
// kMaxPathPartText characters.
bool SplitPathParts(const char* pszPath, PathParts& parts);
// Joins the parts: a drive gives its first character and ":", a folder not ending in "\" or "/"
// gets "\", an extension without its "." gets one. False (and an empty path) when the parts are
// longer than 260 characters together or the path longer than kMaxPathText.
bool MakePathFromParts(const PathParts& parts, CString& strPath);

// The byte-size units: 1 automatic, 2 bytes, 3 kilobytes, 4 megabytes, 5 gigabytes.
enum SizeUnit { kSizeAuto = 1, kSizeBytes, kSizeKilobytes, kSizeMegabytes, kSizeGigabytes };
// The unit that the automatic choice takes for the size.
SizeUnit ChooseSizeUnit(double dSize);
// The size in the unit (not kSizeAuto) as number text, "." as the decimal point, its integer
// digits grouped by three with "," when asked (a sign stays ahead of the groups).
CString FormatSizeNumber(double dSize, SizeUnit unit, bool bSeparators);

// The text without the leading (or trailing) characters that are in the set.
CString TrimLeftOf(const char* pszText, const char* pszSet);
CString TrimRightOf(const char* pszText, const char* pszSet);
