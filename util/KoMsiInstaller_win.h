// CKoMsiInstaller: the installer functions of a loaded installer library, each looked up by name at
// every call, so that the player runs with an older library or none. Every operation returns the
// status code: kStatusMsiNoModule without a library, kStatusMsiNoEntry when the library lacks the
// function, else the installer's result through MapMsiResult unless the operation says otherwise.
#pragma once

#include <windows.h>

#include <msi.h>

#include <cstdint>
#include <vector>

#include "platform/classlib/text.h"
#include "util/KoMsiResults.h"

// The buffers of the installer's codes and feature names: 38 characters and the terminating zero.
inline constexpr int kMsiCodeBufferLength = 39;

// A component's state and, when the installer reported one, its path.
struct MsiComponentPath {
    int nInstallState = 0;
    bool bHasPath = false;
    CString strPath;
};

struct MsiUserInfo {
    CString strUserName;
    CString strCompanyName;
    CString strSerialNumber;
    int nState = 0;
};

struct MsiShortcutTarget {
    CString strProductCode;
    CString strFeatureId;
    CString strComponentCode;
};

struct MsiFeatureUsage {
    uint32_t nUsageCount = 0;
    MsiPackedDate lastUsed;
};

// Two texts of one enumerated entry: a feature and its parent, a patch and its transforms.
struct MsiTextPair {
    CString strFirst;
    CString strSecond;
};

class CKoMsiInstaller {
public:
    explicit CKoMsiInstaller(HMODULE hModule) : m_hModule(hModule) {}

    // Installing, configuring and repairing; the status only.
    int InstallProduct(const char* pszPackage, const char* pszCommandLine) const;
    int ReinstallProduct(const char* pszProduct, int nMode) const;
    int ConfigureProduct(const char* pszProduct, int nLevel, int nState) const;
    int ConfigureProductEx(const char* pszProduct, int nLevel, int nState, const char* pszCommandLine) const;
    int ConfigureFeature(const char* pszProduct, const char* pszFeature, int nState) const;
    int ReinstallFeature(const char* pszProduct, const char* pszFeature, int nMode) const;
    int InstallMissingComponent(const char* pszProduct, const char* pszComponent, int nState) const;
    int InstallMissingFile(const char* pszProduct, const char* pszFile) const;
    int ApplyPatch(const char* pszPatch, const char* pszPackage, int nType, const char* pszCommandLine) const;
    int VerifyPackage(const char* pszPackage) const;
    // The log mode and file (none when null); bit 1 of the attributes appends, bit 2 flushes.
    int EnableLog(int nMode, const char* pszFile, uint32_t nAttributes) const;
    // The previous UI level; the window handle receives the previous owner window.
    int SetInternalUI(int nLevel, HWND& hWnd, int& nPrevious) const;

    // States: the installer's state number, never mapped; the status is 0 once the call was made.
    int QueryProductState(const char* pszProduct, int& nState) const;
    int QueryFeatureState(const char* pszProduct, const char* pszFeature, int& nState) const;
    int GetComponentPath(const char* pszProduct, const char* pszComponent, MsiComponentPath& path) const;
    int LocateComponent(const char* pszComponent, MsiComponentPath& path) const;
    int GetUserInfo(const char* pszProduct, MsiUserInfo& info) const;
    // Title and description; the installer's results are not reported.
    int GetFeatureInfo(uint32_t hProduct, const char* pszFeature, int nAttributes, CString& strTitle,
                       CString& strDescription) const;

    // Values.
    int GetProductInfo(const char* pszProduct, const char* pszProperty, CString& strValue) const;
    int GetPatchInfo(const char* pszPatch, const char* pszAttribute, CString& strValue) const;
    int GetFileVersion(const char* pszPath, CString& strVersion, CString& strLanguage) const;
    int GetProductCode(const char* pszComponent, CString& strProduct) const;
    int GetShortcutTarget(const char* pszShortcut, MsiShortcutTarget& target) const;
    int GetFeatureUsage(const char* pszProduct, const char* pszFeature, MsiFeatureUsage& usage) const;
    // The value, "" with status 0 when the property is empty or missing.
    int GetProductProperty(uint32_t hHandle, const char* pszProperty, CString& strValue) const;

    // Handles.
    int OpenProduct(const char* pszProduct, uint32_t& hHandle) const;
    int OpenPackage(const char* pszPackage, uint32_t& hHandle) const;
    int CloseHandle(uint32_t hHandle) const;

    // Enumerations from index 0 until the installer has no more items (status 0); a failure ends
    // the walk with its status and keeps the entries found before it.
    int EnumProducts(std::vector<CString>& products) const;
    int EnumRelatedProducts(const char* pszUpgradeCode, std::vector<CString>& products) const;
    int EnumComponents(std::vector<CString>& components) const;
    int EnumClients(const char* pszComponent, std::vector<CString>& products) const;
    int EnumFeatures(const char* pszProduct, std::vector<MsiTextPair>& features) const;
    int EnumPatches(const char* pszProduct, std::vector<MsiTextPair>& patches) const;

    // The installer function of the name, typed as its declaration; null with the status when the
    // library or the function is missing.
    template <class FN>
    FN Entry(const char* pszName, int& nStatus) const
    {
        if (m_hModule == nullptr) {
            nStatus = kStatusMsiNoModule;
            return nullptr;
        }
        auto pfn = reinterpret_cast<FN>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, pszName)));
        nStatus = pfn != nullptr ? 0 : kStatusMsiNoEntry;
        return pfn;
    }

private:
    HMODULE m_hModule;
};

// Inside the class's operations: the installer function named like its declaration in <msi.h>.
#define KV_MSI_ENTRY(name, status) Entry<decltype(&::name)>(#name, status)
// Calls the installer function and maps its result; the status of the missing library or function.
#define KV_MSI_MAPPED(name, ...)                                                                    \
    [&] {                                                                                           \
        int nEntryStatus = 0;                                                                       \
        const auto pfn = KV_MSI_ENTRY(name, nEntryStatus);                                          \
        return pfn != nullptr ? MapMsiResult(pfn(__VA_ARGS__)) : nEntryStatus;                      \
    }()
