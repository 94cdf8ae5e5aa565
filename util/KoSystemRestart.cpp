// The restart's order of steps.
#include "util/KoSystemRestart.h"

CKoSystemRestart::Result CKoSystemRestart::Restart()
{
    int nPlatform = 0;
    if (!QueryPlatform(nPlatform))
        return kNoVersion;
    // Only the NT platform (2) gets the shutdown privilege before the request; any other value
    // skips it.
    if (nPlatform == 2)
        EnableShutdownPrivilege();
    while (!RequestRestart()) {
        if (!AskRetry())
            return kGivenUp;
    }
    return kRequested;
}
