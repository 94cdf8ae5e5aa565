// Whether the user holds administrator rights, and whether only through a limited token: the
// decisions over the facts (everywhere) and the system's queries of those facts (Windows).
#pragma once

// What the system tells about the user's rights.
struct KoUserRightsFacts {
    bool bVersionKnown = false;  // the version query answered
    int nPlatform = 0;           // 1 the 9x family, 2 NT
    int nMajor = 0;
    bool bAdministratorsMember = false;  // the token was read and holds the Administrators group
    int nElevationType = -1;  // the process token's elevation type (3 limited); -1 not read
};

// The token's elevation type that marks a limited (split) administrator token.
inline constexpr int kElevationTypeLimited = 3;

// Full administrator rights: false when the version is unknown; true on the 9x family; else a
// member of the Administrators group, from version 6 on only when its token is not the limited
// one (an unread elevation type counts as not limited).
bool DecideUserAdministrator(const KoUserRightsFacts& facts);
// Administrator rights held back by a limited token: true only for a member of the Administrators
// group on NT from version 6 on whose process token is the limited one.
bool DecideUserAdministratorLimited(const KoUserRightsFacts& facts);

#ifdef _WIN32
// The facts of the calling thread's user (the thread's token, else the process's).
KoUserRightsFacts QueryUserRightsFacts();
bool IsUserAdministrator();
bool IsUserAdministratorLimited();
#endif
