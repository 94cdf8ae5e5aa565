// The installer's enumerations: index 0, 1, 2 ... until the installer has no more items.
#include "util/KoMsiInstaller_win.h"

#include <new>
#include <vector>

namespace {

// Calls step(index) from index 0 on; a result of 0 keeps the entry and goes on, "no more items"
// ends the walk with status 0, any other result ends it with its mapped status.
template <class STEP>
int Walk(STEP step)
{
    // The index rises by one only after a successful step, so an enumeration with no entries stops
    // at index 0 with status 0 and nothing added.
    for (DWORD dwIndex = 0;; ++dwIndex) {
        const UINT nResult = step(dwIndex);
        if (nResult == ERROR_NO_MORE_ITEMS)
            return 0;
        // This test comes after the no-more-items test, so the normal end of the list is never
        // mapped as a failure and ends the walk with status 0.
        if (nResult != ERROR_SUCCESS)
            return MapMsiResult(nResult);
    }
}

// Walks an enumeration of single codes through call(index, buffer).
template <class CALL>
int WalkCodes(CALL call, std::vector<CString>& codes)
{
    return Walk([&](DWORD dwIndex) {
        // Each index gets a fresh zero-filled buffer of kMsiCodeBufferLength (39) characters, room
        // for a 38-character code and its terminator, so no text from the previous entry carries
        // over.
        char szCode[kMsiCodeBufferLength] = {};
        const UINT nResult = call(dwIndex, szCode);
        // Only a successful step appends, and the vector is never cleared, so after a failure it
        // holds what the caller put in first, then the entries found before the failing index.
        if (nResult == ERROR_SUCCESS)
            codes.emplace_back(szCode);
        return nResult;
    });
}

}  // namespace

int CKoMsiInstaller::EnumProducts(std::vector<CString>& products) const
{
    int nStatus = 0;
    // The function is looked up by name on this call; when it is null, nStatus already holds 4200
    // or 4201. The signature (index, buffer) matches what WalkCodes calls, so it is passed as it
    // is.
    const auto pfn = KV_MSI_ENTRY(MsiEnumProductsA, nStatus);
    return pfn == nullptr ? nStatus : WalkCodes(pfn, products);
}

int CKoMsiInstaller::EnumRelatedProducts(const char* pszUpgradeCode, std::vector<CString>& products) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiEnumRelatedProductsA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    // This adapts the call to (index, buffer): the upgrade code goes first, the reserved argument
    // is 0, then the index and the buffer.
    return WalkCodes([&](DWORD dwIndex, LPSTR pszCode) { return pfn(pszUpgradeCode, 0, dwIndex, pszCode); },
                     products);
}

int CKoMsiInstaller::EnumComponents(std::vector<CString>& components) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiEnumComponentsA, nStatus);
    return pfn == nullptr ? nStatus : WalkCodes(pfn, components);
}

int CKoMsiInstaller::EnumClients(const char* pszComponent, std::vector<CString>& products) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiEnumClientsA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    // Here the component code goes before the index.
    return WalkCodes([&](DWORD dwIndex, LPSTR pszCode) { return pfn(pszComponent, dwIndex, pszCode); }, products);
}

int CKoMsiInstaller::EnumFeatures(const char* pszProduct, std::vector<MsiTextPair>& features) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiEnumFeaturesA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    return Walk([&](DWORD dwIndex) {
        char szFeature[kMsiCodeBufferLength] = {};
        char szParent[kMsiCodeBufferLength] = {};
        const UINT nResult = pfn(pszProduct, dwIndex, szFeature, szParent);
        if (nResult == ERROR_SUCCESS)
            features.push_back({CString(szFeature), CString(szParent)});
        return nResult;
    });
}

int CKoMsiInstaller::EnumPatches(const char* pszProduct, std::vector<MsiTextPair>& patches) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiEnumPatchesA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    return Walk([&](DWORD dwIndex) {
        char szPatch[kMsiCodeBufferLength] = {};
        // The transform buffer starts as a single zero with size 1, so the first call can only fit
        // an empty list; a longer list returns ERROR_MORE_DATA with dwSize set to the length
        // without the terminator.
        std::vector<char> transforms(1, '\0');
        DWORD dwSize = 1;
        UINT nResult = pfn(pszProduct, dwIndex, szPatch, transforms.data(), &dwSize);
        if (nResult == ERROR_MORE_DATA) {
            // The transform list is longer: once more for the same index with room for it.
            try {
                // One more byte is kept for the terminator. If the allocation fails,
                // ERROR_MORE_DATA is returned, and Walk maps it and ends the walk with the entries
                // found so far.
                transforms.assign(static_cast<size_t>(dwSize) + 1, '\0');
            } catch (const std::bad_alloc&) {
                return nResult;
            }
            // The size counts the terminator. For a 10-character list the vector has 11 bytes and
            // dwSize becomes 11.
            dwSize += 1;
            nResult = pfn(pszProduct, dwIndex, szPatch, transforms.data(), &dwSize);
        }
        // A failure of the second call adds nothing for this index and ends the walk through Walk.
        if (nResult == ERROR_SUCCESS)
            patches.push_back({CString(szPatch), CString(transforms.data())});
        return nResult;
    });
}
