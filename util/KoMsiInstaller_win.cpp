// The installer functions that install, configure and repair, the handles and the states.
#include "util/KoMsiInstaller_win.h"

int CKoMsiInstaller::InstallProduct(const char* pszPackage, const char* pszCommandLine) const
{
    // KV_MSI_MAPPED looks the function up on every call. It returns 4200 or 4201 when the library
    // or the function is missing, else the mapped result; for example 3010 becomes 4255.
    return KV_MSI_MAPPED(MsiInstallProductA, pszPackage, pszCommandLine);
}

int CKoMsiInstaller::ReinstallProduct(const char* pszProduct, int nMode) const
{
    // The mode is cast to DWORD and passed on unchanged; its bits are not checked here.
    return KV_MSI_MAPPED(MsiReinstallProductA, pszProduct, static_cast<DWORD>(nMode));
}

int CKoMsiInstaller::ConfigureProduct(const char* pszProduct, int nLevel, int nState) const
{
    // The state number is cast to INSTALLSTATE as it is; the level goes through untouched.
    return KV_MSI_MAPPED(MsiConfigureProductA, pszProduct, nLevel, static_cast<INSTALLSTATE>(nState));
}

int CKoMsiInstaller::ConfigureProductEx(const char* pszProduct, int nLevel, int nState,
                                        const char* pszCommandLine) const
{
    return KV_MSI_MAPPED(MsiConfigureProductExA, pszProduct, nLevel, static_cast<INSTALLSTATE>(nState),
                         pszCommandLine);
}

int CKoMsiInstaller::ConfigureFeature(const char* pszProduct, const char* pszFeature, int nState) const
{
    return KV_MSI_MAPPED(MsiConfigureFeatureA, pszProduct, pszFeature, static_cast<INSTALLSTATE>(nState));
}

int CKoMsiInstaller::ReinstallFeature(const char* pszProduct, const char* pszFeature, int nMode) const
{
    return KV_MSI_MAPPED(MsiReinstallFeatureA, pszProduct, pszFeature, static_cast<DWORD>(nMode));
}

int CKoMsiInstaller::InstallMissingComponent(const char* pszProduct, const char* pszComponent, int nState) const
{
    return KV_MSI_MAPPED(MsiInstallMissingComponentA, pszProduct, pszComponent, static_cast<INSTALLSTATE>(nState));
}

int CKoMsiInstaller::InstallMissingFile(const char* pszProduct, const char* pszFile) const
{
    return KV_MSI_MAPPED(MsiInstallMissingFileA, pszProduct, pszFile);
}

int CKoMsiInstaller::ApplyPatch(const char* pszPatch, const char* pszPackage, int nType,
                                const char* pszCommandLine) const
{
    // nType is cast to INSTALLTYPE, and a null command line is passed through as null.
    return KV_MSI_MAPPED(MsiApplyPatchA, pszPatch, pszPackage, static_cast<INSTALLTYPE>(nType), pszCommandLine);
}

int CKoMsiInstaller::VerifyPackage(const char* pszPackage) const
{
    return KV_MSI_MAPPED(MsiVerifyPackageA, pszPackage);
}

int CKoMsiInstaller::EnableLog(int nMode, const char* pszFile, uint32_t nAttributes) const
{
    // The mode and attribute bits are cast to DWORD and passed on unchanged.
    return KV_MSI_MAPPED(MsiEnableLogA, static_cast<DWORD>(nMode), pszFile, static_cast<DWORD>(nAttributes));
}

int CKoMsiInstaller::SetInternalUI(int nLevel, HWND& hWnd, int& nPrevious) const
{
    int nStatus = 0;
    // The function returns the previous UI level rather than an error, so the status only reports
    // the lookup. hWnd is passed by address and receives the previous owner window; nPrevious is
    // untouched when the function is missing.
    if (const auto pfn = KV_MSI_ENTRY(MsiSetInternalUI, nStatus))
        nPrevious = static_cast<int>(pfn(static_cast<INSTALLUILEVEL>(nLevel), &hWnd));
    return nStatus;
}

int CKoMsiInstaller::QueryProductState(const char* pszProduct, int& nState) const
{
    int nStatus = 0;
    // The raw INSTALLSTATE is stored without mapping. nState is left untouched when the lookup
    // fails.
    if (const auto pfn = KV_MSI_ENTRY(MsiQueryProductStateA, nStatus))
        nState = static_cast<int>(pfn(pszProduct));
    return nStatus;
}

int CKoMsiInstaller::QueryFeatureState(const char* pszProduct, const char* pszFeature, int& nState) const
{
    int nStatus = 0;
    if (const auto pfn = KV_MSI_ENTRY(MsiQueryFeatureStateA, nStatus))
        nState = static_cast<int>(pfn(pszProduct, pszFeature));
    return nStatus;
}

int CKoMsiInstaller::OpenProduct(const char* pszProduct, uint32_t& hHandle) const
{
    // hOpened starts at 0, so hHandle is 0 when the lookup fails. MSIHANDLE is a 32-bit unsigned
    // long on Windows, so the cast loses no bits.
    MSIHANDLE hOpened = 0;
    const int nStatus = KV_MSI_MAPPED(MsiOpenProductA, pszProduct, &hOpened);
    hHandle = static_cast<uint32_t>(hOpened);
    return nStatus;
}

int CKoMsiInstaller::OpenPackage(const char* pszPackage, uint32_t& hHandle) const
{
    MSIHANDLE hOpened = 0;
    const int nStatus = KV_MSI_MAPPED(MsiOpenPackageA, pszPackage, &hOpened);
    hHandle = static_cast<uint32_t>(hOpened);
    return nStatus;
}

int CKoMsiInstaller::CloseHandle(uint32_t hHandle) const
{
    // The 32-bit handle is cast back to MSIHANDLE for the call.
    return KV_MSI_MAPPED(MsiCloseHandle, static_cast<MSIHANDLE>(hHandle));
}
