// The system's version query.
#include <windows.h>

#include "util/KoOSVersionInfo.h"

// Copies the platform, version and build from the system's basic version query unchanged. The
// default constructor classifies that answer, or null when the query fails, so a failed query
// reads as Windows 95.
bool QueryOSVersion(KoOSVersionAnswer& answer)
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL bOk = ::GetVersionExA(&info);
#pragma GCC diagnostic pop
    if (!bOk)
        return false;
    answer.nPlatform = static_cast<int>(info.dwPlatformId);
    answer.nMajor = static_cast<int>(info.dwMajorVersion);
    answer.nMinor = static_cast<int>(info.dwMinorVersion);
    answer.nBuild = info.dwBuildNumber;
    return true;
}

CKoOSVersionInfo::CKoOSVersionInfo()
{
    KoOSVersionAnswer answer = {};
    Classify(QueryOSVersion(answer) ? &answer : nullptr);
}
