// Volume sizes through the 64-bit space query.
#include <windows.h>

#include "util/DriveSpace.h"

namespace {

int QuerySpace(uint64_t& nBytes, const char* pszRoot, bool bTotal)
{
    // Zeroed first, so that a failed query leaves the count 0.
    nBytes = 0;
    ULARGE_INTEGER available, total, free;
    if (!::GetDiskFreeSpaceExA(pszRoot, &available, &total, &free))
        return 1;
    // free is the third output, the volume's free bytes for every user; available, the caller's
    // share, is not used.
    nBytes = bTotal ? total.QuadPart : free.QuadPart;
    return 0;
}

} // namespace

int GetDiskFreeBytes(uint64_t& nBytes, const char* pszRoot)
{
    return QuerySpace(nBytes, pszRoot, false);
}

int GetDiskTotalBytes(uint64_t& nBytes, const char* pszRoot)
{
    return QuerySpace(nBytes, pszRoot, true);
}
