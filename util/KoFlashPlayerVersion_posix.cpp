// The host has no registry of ActiveX controls, so no Flash player control is ever registered.
#include "util/KoFlashFileInfo.h"

BOOL GetFlashPlayerVersion(int& nMajor, int& nMinor, int& nBuild, int& nRevision)
{
    nMajor = nMinor = nBuild = nRevision = 0;
    return FALSE;
}

int GetFlashPlayerMajorVersion()
{
    return -1;
}
