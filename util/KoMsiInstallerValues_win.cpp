// The installer functions that give values: texts of unknown length are asked for twice, first
// for their length with no buffer, then with a zero-filled buffer one character longer.
#include "util/KoMsiInstaller_win.h"

#include <vector>

namespace {

// A zero-filled buffer one character longer than the length, with its size for the installer.
struct TextBuffer {
    // On input the size counts the terminator. For a length of 5 the vector has 6 zero bytes and
    // dwSize is 6.
    explicit TextBuffer(DWORD dwLength) : bytes(static_cast<size_t>(dwLength) + 1, '\0'), dwSize(dwLength + 1) {}
    // The vector is zero-filled and one byte longer than the length, so a zero lies inside it and
    // the text stops there at the latest.
    CString Text() const { return CString(bytes.data()); }
    std::vector<char> bytes;
    DWORD dwSize;
};

// A text of unknown length through the call (buffer, size): the first call must succeed or ask for
// more room (installers differ in which they answer without a buffer); the second call's mapped
// result is the status.
template <class CALL>
int ReadSizedText(CALL call, CString& strValue)
{
    DWORD dwLength = 0;
    // The first call passes no buffer and a length of 0, so it only learns the length. Both
    // success and ERROR_MORE_DATA leave that length in dwLength.
    const UINT nFirst = call(nullptr, &dwLength);
    if (nFirst != ERROR_SUCCESS && nFirst != ERROR_MORE_DATA)
        return MapMsiResult(nFirst);
    TextBuffer buffer(dwLength);
    // Only the second call's result becomes the status. strValue is assigned even when that call
    // fails, and gets "" when nothing was written into the zero-filled buffer.
    const int nStatus = MapMsiResult(call(buffer.bytes.data(), &buffer.dwSize));
    strValue = buffer.Text();
    return nStatus;
}

// A component's state and path through the call (buffer, size); the state is never mapped.
template <class CALL>
void ReadComponentPath(CALL call, MsiComponentPath& path)
{
    DWORD dwLength = 0;
    // The raw state is stored without going through MapMsiResult. A length of 0 keeps this first
    // state and leaves bHasPath and strPath untouched.
    path.nInstallState = static_cast<int>(call(nullptr, &dwLength));
    if (dwLength == 0)
        return;
    TextBuffer buffer(dwLength);
    // The state of the second call replaces the first one.
    path.nInstallState = static_cast<int>(call(buffer.bytes.data(), &buffer.dwSize));
    path.bHasPath = true;
    path.strPath = buffer.Text();
}

}  // namespace

int CKoMsiInstaller::GetProductInfo(const char* pszProduct, const char* pszProperty, CString& strValue) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiGetProductInfoA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    return ReadSizedText([&](LPSTR pBuffer, DWORD* pSize) { return pfn(pszProduct, pszProperty, pBuffer, pSize); },
                         strValue);
}

int CKoMsiInstaller::GetPatchInfo(const char* pszPatch, const char* pszAttribute, CString& strValue) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiGetPatchInfoA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    return ReadSizedText([&](LPSTR pBuffer, DWORD* pSize) { return pfn(pszPatch, pszAttribute, pBuffer, pSize); },
                         strValue);
}

int CKoMsiInstaller::GetFileVersion(const char* pszPath, CString& strVersion, CString& strLanguage) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiGetFileVersionA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    DWORD dwVersionLength = 0;
    DWORD dwLanguageLength = 0;
    // Both lengths come from a single call with no buffers; each buffer is then sized from its own
    // length, so a length of 0 gives a one-byte buffer.
    const UINT nFirst = pfn(pszPath, nullptr, &dwVersionLength, nullptr, &dwLanguageLength);
    if (nFirst != ERROR_SUCCESS && nFirst != ERROR_MORE_DATA)
        return MapMsiResult(nFirst);
    TextBuffer version(dwVersionLength);
    TextBuffer language(dwLanguageLength);
    // One mapped status covers both texts, and both strings are assigned whatever that call
    // returns.
    nStatus = MapMsiResult(pfn(pszPath, version.bytes.data(), &version.dwSize, language.bytes.data(), &language.dwSize));
    strVersion = version.Text();
    strLanguage = language.Text();
    return nStatus;
}

int CKoMsiInstaller::GetComponentPath(const char* pszProduct, const char* pszComponent, MsiComponentPath& path) const
{
    int nStatus = 0;
    // pfn is scoped to the if. nStatus stays 0 once the function is found, because the component
    // state is never mapped into it.
    if (const auto pfn = KV_MSI_ENTRY(MsiGetComponentPathA, nStatus))
        ReadComponentPath([&](LPSTR pBuffer, DWORD* pSize) { return pfn(pszProduct, pszComponent, pBuffer, pSize); },
                          path);
    return nStatus;
}

int CKoMsiInstaller::LocateComponent(const char* pszComponent, MsiComponentPath& path) const
{
    int nStatus = 0;
    if (const auto pfn = KV_MSI_ENTRY(MsiLocateComponentA, nStatus))
        ReadComponentPath([&](LPSTR pBuffer, DWORD* pSize) { return pfn(pszComponent, pBuffer, pSize); }, path);
    return nStatus;
}

int CKoMsiInstaller::GetUserInfo(const char* pszProduct, MsiUserInfo& info) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiGetUserInfoA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    DWORD dwUser = 0;
    DWORD dwCompany = 0;
    DWORD dwSerial = 0;
    // Only USERINFOSTATE_MOREDATA leads to the second call. Any other state returns status 0 with
    // this raw state and leaves the three strings untouched.
    info.nState = static_cast<int>(pfn(pszProduct, nullptr, &dwUser, nullptr, &dwCompany, nullptr, &dwSerial));
    if (info.nState != USERINFOSTATE_MOREDATA)
        return nStatus;
    TextBuffer user(dwUser);
    TextBuffer company(dwCompany);
    TextBuffer serial(dwSerial);
    // The state of the second call replaces the first, and all three texts are read in that one
    // call.
    info.nState = static_cast<int>(pfn(pszProduct, user.bytes.data(), &user.dwSize, company.bytes.data(),
                                       &company.dwSize, serial.bytes.data(), &serial.dwSize));
    info.strUserName = user.Text();
    info.strCompanyName = company.Text();
    info.strSerialNumber = serial.Text();
    return nStatus;
}

int CKoMsiInstaller::GetFeatureInfo(uint32_t hProduct, const char* pszFeature, int nAttributes, CString& strTitle,
                                    CString& strDescription) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiGetFeatureInfoA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    DWORD dwAttributes = static_cast<DWORD>(nAttributes);
    DWORD dwTitle = 0;
    DWORD dwDescription = 0;
    // The result of the first call is not checked. Only dwTitle decides whether the texts are
    // read, and a title length of 0 returns status 0 with both strings untouched.
    pfn(static_cast<MSIHANDLE>(hProduct), pszFeature, &dwAttributes, nullptr, &dwTitle, nullptr, &dwDescription);
    if (dwTitle == 0)
        return nStatus;
    TextBuffer title(dwTitle);
    TextBuffer description(dwDescription);
    pfn(static_cast<MSIHANDLE>(hProduct), pszFeature, &dwAttributes, title.bytes.data(), &title.dwSize,
        description.bytes.data(), &description.dwSize);
    strTitle = title.Text();
    strDescription = description.Text();
    return nStatus;
}

int CKoMsiInstaller::GetProductProperty(uint32_t hHandle, const char* pszProperty, CString& strValue) const
{
    int nStatus = 0;
    const auto pfn = KV_MSI_ENTRY(MsiGetProductPropertyA, nStatus);
    if (pfn == nullptr)
        return nStatus;
    DWORD dwLength = 0;
    const UINT nFirst = pfn(static_cast<MSIHANDLE>(hHandle), pszProperty, nullptr, &dwLength);
    // A zero length returns the first call's mapped result and does not touch strValue.
    if (dwLength == 0)
        return MapMsiResult(nFirst);
    TextBuffer buffer(dwLength);
    pfn(static_cast<MSIHANDLE>(hHandle), pszProperty, buffer.bytes.data(), &buffer.dwSize);
    strValue = buffer.Text();
    // The result of the second call is not checked, so a non-zero length always gives status 0.
    return 0;
}

int CKoMsiInstaller::GetProductCode(const char* pszComponent, CString& strProduct) const
{
    // The buffer is zero-filled, so if the function is missing, or the installer writes nothing,
    // strProduct becomes "" and the status tells why.
    char szProduct[kMsiCodeBufferLength] = {};
    const int nStatus = KV_MSI_MAPPED(MsiGetProductCodeA, pszComponent, szProduct);
    strProduct = szProduct;
    return nStatus;
}

int CKoMsiInstaller::GetShortcutTarget(const char* pszShortcut, MsiShortcutTarget& target) const
{
    char szProduct[kMsiCodeBufferLength] = {};
    char szFeature[kMsiCodeBufferLength] = {};
    char szComponent[kMsiCodeBufferLength] = {};
    // All three codes use fixed 39-character buffers and are assigned whatever the status.
    const int nStatus = KV_MSI_MAPPED(MsiGetShortcutTargetA, pszShortcut, szProduct, szFeature, szComponent);
    target.strProductCode = szProduct;
    target.strFeatureId = szFeature;
    target.strComponentCode = szComponent;
    return nStatus;
}

int CKoMsiInstaller::GetFeatureUsage(const char* pszProduct, const char* pszFeature, MsiFeatureUsage& usage) const
{
    DWORD dwCount = 0;
    WORD wDate = 0;
    const int nStatus = KV_MSI_MAPPED(MsiGetFeatureUsageA, pszProduct, pszFeature, &dwCount, &wDate);
    // dwCount and wDate start at 0, so a missing function gives a count of 0 and a date unpacked
    // from 0: day 0, month 0, year 1980.
    usage.nUsageCount = dwCount;
    usage.lastUsed = UnpackMsiDate(wDate);
    return nStatus;
}
