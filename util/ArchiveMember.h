// One member of the project's data file read into memory with the archive key. Member names
// match without regard to case.
#pragma once

#include <vector>

#include "platform/classlib/types.h"

enum class ArchiveMemberResult {
    kRead,
    kNoDirectory,   // the data file cannot be listed
    kMissing,       // no member of that name
    kNotExtracted,  // listed, but its bytes could not be extracted (wrong key, damage, too large)
};

// Reads one member into `data` (resized to the member's size).
ArchiveMemberResult ReadArchiveMember(const char* pszArchive, const char* pszMember, std::vector<BYTE>& data);
