// The administrator decisions. A failed version query and a system without elevation never grant
// rights the user may not have.
#include "util/KoUserRights.h"

namespace {

constexpr int kPlatformNT = 2;
constexpr int kFirstVersionWithElevation = 6;

}  // namespace

bool DecideUserAdministrator(const KoUserRightsFacts& facts)
{
    if (!facts.bVersionKnown)
        return false;
    if (facts.nPlatform != kPlatformNT)
        return true;
    if (!facts.bAdministratorsMember)
        return false;
    if (facts.nMajor >= kFirstVersionWithElevation)
        return facts.nElevationType != kElevationTypeLimited;
    return true;
}

bool DecideUserAdministratorLimited(const KoUserRightsFacts& facts)
{
    return facts.bVersionKnown && facts.nPlatform == kPlatformNT && facts.bAdministratorsMember &&
           facts.nMajor >= kFirstVersionWithElevation && facts.nElevationType == kElevationTypeLimited;
}
