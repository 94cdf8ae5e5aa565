// Megabyte texts and drive root paths.
#include "util/DriveSpace.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kMegabyte = 1048576;

} // namespace

CString FormatMegabytes(uint64_t nBytes)
{
    const uint64_t nWhole = nBytes / kMegabyte;
    // The tenths are cut, not rounded: four bytes less than 1.9 megabytes still gives "1.8". The
    // remainder is below 1048576, so times 10 it cannot overflow.
    const uint64_t nTenths = (nBytes % kMegabyte) * 10 / kMegabyte;
    char szText[48];
    std::snprintf(szText, sizeof szText, "%" PRIu64 ".%" PRIu64, nWhole, nTenths);
    return CString(szText);
}

double MegabytesValue(uint64_t nBytes)
{
    // Parsed back from the text, so the number has the same cut tenths as the text shown.
    return std::strtod(FormatMegabytes(nBytes), nullptr);
}

CString MakeDriveRootPath(const char* pszDrive)
{
    CString strRoot(pszDrive);
    const int nLength = strRoot.GetLength();
    if (nLength == 1) {
        strRoot += ":\\";
    } else if (nLength == 2 && strRoot[1] == ':') {
        strRoot += "\\";
    } else if (strRoot.Left(2) == "\\\\") {
        // Server and share: cut after the share's name, or keep a bare server whole.
        const int nServerEnd = strRoot.Find('\\', 2);
        // A path with no backslash after the server name stays whole, so \\server becomes
        // \\server\.
        if (nServerEnd >= 0) {
            const int nShareEnd = strRoot.Find('\\', nServerEnd + 1);
            if (nShareEnd >= 0)
                strRoot = strRoot.Left(nShareEnd);
        }
    } else {
        // Any other text keeps its first two characters, so C:\any\path gives C: before the
        // backslash is added.
        strRoot = strRoot.Left(2);
    }
    strRoot.TrimRight('\\');
    strRoot += '\\';
    return strRoot;
}

CString MakeVolumeRootPath(const char* pszDrive)
{
    CString strRoot(pszDrive);
    strRoot.TrimRight(":\\");
    strRoot += ":\\";
    return strRoot;
}
