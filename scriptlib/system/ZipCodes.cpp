// The status codes of the zip kit's results as the Zip library reports them.
#include "scriptlib/system/ZipLibrary.h"

int MapZipAddCode(int nCode)
{
    return nCode >= 1 && nCode <= 21 ? 2599 + nCode : nCode;
}

int MapUnzipCode(int nCode)
{
    switch (nCode) {
    case 2: return 2621;
    case 3: return 2622;
    case 4:
    case 5: return 2623;
    case 9: return 2624;
    case 11: return 2625;
    case 12: return 2626;
    case 25: return 2627;
    case 28: return 2628;
    case 29: return 2629;
    case 39: return 2630;
    case 40: return 2631;
    case 41: return 2632;
    case 42: return 2633;
    default: return nCode >= 44 && nCode <= 50 ? 2590 + nCode : nCode;
    }
}
