#include "util/ArchiveMember.h"

#include <new>

#include "util/ArchiveKey.h"
#include "util/KoZip.h"

namespace {
// No member the player reads into memory (project data, detection script, fonts, icons) comes
// near this; a larger claim is damage or a crafted directory, refused before any allocation.
constexpr DWORD kLargestMemberInMemory = 256u * 1024 * 1024;
}

ArchiveMemberResult ReadArchiveMember(const char* pszArchive, const char* pszMember, std::vector<BYTE>& data)
{
    data.clear();
    CKoZipDir directory;
    if (directory.ReadDirectory(pszArchive, pszMember, FALSE) != 0)
        return ArchiveMemberResult::kNoDirectory;
    const CKoZipEntryInfo* pEntry = directory.FindEntry(pszMember);
    if (pEntry == nullptr)
        return ArchiveMemberResult::kMissing;

    // The kit lists only entries whose stated size the archive's stored bytes can give.
    if (pEntry->GetUncompressedSize() > kLargestMemberInMemory)
        return ArchiveMemberResult::kNotExtracted;
    CKoUnzipToMemory unzip;
    unzip.m_bQuiet = 1;
    try {
        data.resize(pEntry->GetUncompressedSize());
    } catch (const std::bad_alloc&) {
        return ArchiveMemberResult::kNotExtracted;  // a size no memory can hold
    }
    if (unzip.ExtractMember(pszArchive, pszMember, data.data(), static_cast<DWORD>(data.size()), GetArchiveKey()) != 0) {
        data.clear();
        return ArchiveMemberResult::kNotExtracted;
    }
    return ArchiveMemberResult::kRead;
}
