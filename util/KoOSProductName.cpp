// Windows version names. On NT from 5.2 on, a workstation and a server of the same version carry
// different names.
#include "util/KoOSProductName.h"

namespace {

// Maps a platform, version and product type to a Windows name. The 9x family goes by its version
// rule, NT 3 and 4 by major version alone, and later NT versions through a table with one
// workstation name and one server name per row.
constexpr int kPlatform9x = 1;
constexpr int kPlatformNT = 2;
constexpr int kWorkstation = 1;

struct NTName {
    int nMajor;
    int nMinor;
    const char* pszWorkstation;
    const char* pszServer;
};

// Product type 1 takes the workstation column, while 2 and 3 both take the server column; for
// example, 6.1 with type 3 gives "Windows Server 2008 R2".
constexpr NTName kNTNames[] = {
    {5, 0, "Windows 2000", "Windows 2000"},
    {5, 1, "Windows XP", "Windows XP"},
    {5, 2, "Windows XP", "Windows Server 2003"},
    {6, 0, "Windows Vista", "Windows Server 2008"},
    {6, 1, "Windows 7", "Windows Server 2008 R2"},
    {6, 2, "Windows 8", "Windows Server 2012"},
    {6, 3, "Windows 8.1", "Windows Server 2012 R2"},
};

}  // namespace

const char* OSProductName(int nPlatform, int nMajor, int nMinor, int nProductType)
{
    if (nPlatform == kPlatform9x) {
        if (nMajor < 4 || (nMajor == 4 && nMinor == 0))
            return "Windows 95";
        // 4.10 gives "Windows 98" and 4.90 gives "Windows ME".
        return nMinor > 10 ? "Windows ME" : "Windows 98";
    }
    if (nPlatform != kPlatformNT)
        return "";
    if (nMajor == 3)
        return "Windows NT 3";
    if (nMajor == 4)
        return "Windows NT 4";
    for (const NTName& name : kNTNames) {
        if (name.nMajor == nMajor && name.nMinor == nMinor)
            return nProductType == kWorkstation ? name.pszWorkstation : name.pszServer;
    }
    // An NT version missing from the table, such as 10.0, gives "".
    return "";
}
