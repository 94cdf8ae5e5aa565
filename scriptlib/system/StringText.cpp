/*
 * Implements the String library's text helpers on plain byte strings: splitting and joining paths,
 * formatting byte sizes, and trimming. The path functions know only "\" and "/" as separators and
 * a two-character drive. The size formatter divides by powers of 1024 and then groups the integer
 * digits through GroupThousands.
 */
#include "scriptlib/system/StringText.h"

#include <cstring>

namespace {

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

// Inserts "," between each group of three integer digits, counted from the "." (or the end).
CString GroupThousands(const CString& strNumber)
{
    // A leading minus is copied ahead of the groups. For "-1234567.89": nStart is 1 and nEnd is 8,
    // commas go before indices 2 and 5, and the result is "-1,234,567.89". A text without "." is
    // grouped up to its end.
    const int nStart = (strNumber.GetLength() > 0 && strNumber[0] == '-') ? 1 : 0;
    int nEnd = strNumber.Find('.');
    if (nEnd < 0)
        nEnd = strNumber.GetLength();
    CString strResult = strNumber.Left(nStart);
    for (int i = nStart; i < nEnd; ++i) {
        if (i > nStart && (nEnd - i) % 3 == 0)
            strResult += ',';
        strResult += strNumber[i];
    }
    return strResult + strNumber.Mid(nEnd);
}

}  // namespace

bool SplitPathParts(const char* pszPath, PathParts& parts)
{
    parts = PathParts();
    const char* p = pszPath;
    // Any first character followed by ":" is taken as the drive, so "x:" splits off even when it
    // is not a letter.
    if (p[0] != '\0' && p[1] == ':') {
        parts.strDrive = CString(p, 2);
        p += 2;
    }
    const char* pszName = p;
    for (const char* q = p; *q != '\0'; ++q) {
        if (IsSeparator(*q))
            pszName = q + 1;
    }
    // The extension is searched for in the name only, so dots in folders are ignored; "\dir\.cfg"
    // gives an empty name and the extension ".cfg".
    const char* pszDot = std::strrchr(pszName, '.');
    const char* pszNameEnd = pszDot != nullptr ? pszDot : pszName + std::strlen(pszName);
    const auto nFolder = pszName - p;
    const auto nName = pszNameEnd - pszName;
    const auto nExtension = static_cast<long>(std::strlen(pszNameEnd));
    if (nFolder > kMaxPathPartText || nName > kMaxPathPartText || nExtension > kMaxPathPartText) {
        parts = PathParts();
        return false;
    }
    parts.strFolder = CString(p, static_cast<int>(nFolder));
    parts.strFilename = CString(pszName, static_cast<int>(nName));
    parts.strExtension = pszNameEnd;
    return true;
}

bool MakePathFromParts(const PathParts& parts, CString& strPath)
{
    strPath.Empty();
    // This sum is taken before the separators the join may add, so the final length is checked
    // again below.
    if (parts.strDrive.GetLength() + parts.strFolder.GetLength() + parts.strFilename.GetLength() +
            parts.strExtension.GetLength() > 260)
        return false;
    CString strResult;
    if (!parts.strDrive.IsEmpty()) {
        strResult += parts.strDrive[0];
        strResult += ':';
    }
    if (!parts.strFolder.IsEmpty()) {
        strResult += parts.strFolder;
        if (!IsSeparator(parts.strFolder[parts.strFolder.GetLength() - 1]))
            strResult += '\\';
    }
    strResult += parts.strFilename;
    if (!parts.strExtension.IsEmpty()) {
        if (parts.strExtension[0] != '.')
            strResult += '.';
        strResult += parts.strExtension;
    }
    if (strResult.GetLength() > kMaxPathText)
        return false;
    strPath = strResult;
    return true;
}

// Each limit already belongs to the next unit: exactly 1024 gives kilobytes.
SizeUnit ChooseSizeUnit(double dSize)
{
    if (dSize < 1024.0)
        return kSizeBytes;
    if (dSize < 1048576.0)
        return kSizeKilobytes;
    if (dSize < 1073741824.0)
        return kSizeMegabytes;
    return kSizeGigabytes;
}

CString FormatSizeNumber(double dSize, SizeUnit unit, bool bSeparators)
{
    CString strNumber;
    switch (unit) {
    case kSizeKilobytes: {
        const double d = dSize / 1024.0;
        // Larger values get fewer decimals: 1536 bytes gives "1.5" and 204800 gives "200".
        strNumber.Format(d < 100.0 ? "%.1f" : "%.0f", d);
        break;
    }
    case kSizeMegabytes: {
        const double d = dSize / 1048576.0;
        strNumber.Format(d < 10.0 ? "%.2f" : "%.1f", d);
        break;
    }
    case kSizeGigabytes:
        strNumber.Format("%.2f", dSize / 1073741824.0);
        break;
    // kSizeBytes and kSizeAuto both print whole bytes here.
    default:
        strNumber.Format("%.0f", dSize);
        break;
    }
    return bSeparators ? GroupThousands(strNumber) : strNumber;
}

CString TrimLeftOf(const char* pszText, const char* pszSet)
{
    const char* p = pszText;
    // The end check keeps strchr from matching the set's own terminating zero; an empty set trims
    // nothing.
    while (*p != '\0' && std::strchr(pszSet, *p) != nullptr)
        ++p;
    return CString(p);
}

CString TrimRightOf(const char* pszText, const char* pszSet)
{
    size_t nLength = std::strlen(pszText);
    while (nLength > 0 && std::strchr(pszSet, pszText[nLength - 1]) != nullptr)
        --nLength;
    return CString(pszText, static_cast<int>(nLength));
}
