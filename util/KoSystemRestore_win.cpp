// The restore client library's entries, looked up by name on each call.
#include <windows.h>

#include <cstring>

#include "util/KoSystemRestore.h"
#include "util/LoadedLibrary_win.h"

namespace {

using SetRestorePointFn = BOOL(WINAPI*)(KoRestorePointRecord*, KoRestoreStatusRecord*);
using RemoveRestorePointFn = DWORD(WINAPI*)(DWORD);

bool IsSystemRestoreSetUp()
{
    HKEY hKey;
    // Only the key's existence matters; it is opened for reading and closed at once.
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSystemRestoreKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// The restore client, loaded for the lifetime of the object where System Restore is set up.
class RestoreLibrary {
public:
    // The set-up check runs each time a RestoreLibrary is built, which happens once per public
    // call.
    explicit RestoreLibrary(const char* pszName) : m_library(IsSystemRestoreSetUp() ? pszName : nullptr) {}

    // The entry under its ANSI name, else under the plain name; null when neither exists.
    template <class FN>
    FN Find(const char* pszAnsiName, const char* pszName) const
    {
        const FN pfn = m_library.Find<FN>(pszAnsiName);
        return pfn != nullptr ? pfn : m_library.Find<FN>(pszName);
    }

private:
    CLoadedLibrary m_library;
};

}  // namespace

bool CKoSystemRestore::IsAvailable() const
{
    // The library object lives only for this check, so each call looks again.
    const RestoreLibrary library(m_pszLibrary);
    return library.Find<SetRestorePointFn>("SRSetRestorePointA", "SRSetRestorePoint") != nullptr;
}

bool CKoSystemRestore::SetRestorePoint(int nEventType, int nRestorePointType, std::int64_t nSequenceNumber,
                                       const char* pszDescription)
{
    const RestoreLibrary library(m_pszLibrary);
    const auto pfnSet = library.Find<SetRestorePointFn>("SRSetRestorePointA", "SRSetRestorePoint");
    if (pfnSet == nullptr)
        return false;
    KoRestorePointRecord record;
    // Zeroing first leaves the unused bytes of the description zero.
    std::memset(&record, 0, sizeof record);
    record.nEventType = static_cast<std::uint32_t>(nEventType);
    record.nRestorePointType = static_cast<std::uint32_t>(nRestorePointType);
    record.nSequenceNumber = nSequenceNumber;
    // At most 62 characters and the zero are copied, so a 100-character description keeps its
    // first 62.
    lstrcpynA(record.szDescription, pszDescription != nullptr ? pszDescription : "", kMaxDescription + 1);
    KoRestoreStatusRecord status;
    std::memset(&status, 0, sizeof status);
    const BOOL bSet = pfnSet(&record, &status);
    // The status is stored even when the call fails, so m_nStatus then holds the service's error
    // number.
    m_nStatus = static_cast<int>(status.nStatus);
    m_nSequenceNumber = status.nSequenceNumber;
    return bSet != FALSE && status.nStatus == ERROR_SUCCESS;
}

int CKoSystemRestore::RemoveRestorePoint(int nSequenceNumber) const
{
    // The library object ends with this call, as it does for setting a point.
    const RestoreLibrary library(m_pszLibrary);
    const auto pfnRemove = library.Find<RemoveRestorePointFn>("SRRemoveRestorePointA", "SRRemoveRestorePoint");
    // The sequence number goes to the entry as a DWORD, and its answer comes back as an int.
    return pfnRemove != nullptr ? static_cast<int>(pfnRemove(static_cast<DWORD>(nSequenceNumber))) : 0;
}
