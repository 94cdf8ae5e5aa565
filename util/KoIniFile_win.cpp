#include "util/KoIniFile.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kValueBuffer = 8192;
constexpr DWORD kSectionNamesBuffer = 32767;
constexpr DWORD kSectionBuffer = 65534;

// Calls fn for each NUL-ended item of the first nLength characters; an unended last item too.
template <class Fn>
void ForEachItem(const std::vector<char>& buffer, DWORD nLength, Fn fn)
{
    CString strItem;
    bool bPending = false;
    for (DWORD i = 0; i < nLength && i < buffer.size(); ++i) {
        if (buffer[i] == '\0') {
            fn(strItem);
            strItem.Empty();
            bPending = false;
        } else {
            strItem += buffer[i];
            bPending = true;
        }
    }
    if (bPending)
        fn(strItem);
}

}  // namespace

int CKoIniFile::SetFileName(const char* pszPath, BOOL bMustExist)
{
    m_strPath.Empty();
    if (std::strlen(pszPath) >= static_cast<size_t>(kMaxPathLength))
        return 1;
    if (bMustExist && ::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES)
        return 1;
    m_strPath = pszPath;
    return 0;
}

BOOL CKoIniFile::GetValue(const char* pszSection, const char* pszName, const char* pszDefault, CString& strValue) const
{
    std::vector<char> buffer(kValueBuffer, '\0');
    const DWORD nLength =
        ::GetPrivateProfileStringA(pszSection, pszName, pszDefault, buffer.data(), kValueBuffer, m_strPath);
    strValue = CString(buffer.data(), static_cast<int>(nLength < kValueBuffer ? nLength : kValueBuffer - 1));
    return TRUE;
}

BOOL CKoIniFile::SetValue(const char* pszSection, const char* pszName, const char* pszText) const
{
    return !m_strPath.IsEmpty() && ::WritePrivateProfileStringA(pszSection, pszName, pszText, m_strPath);
}

BOOL CKoIniFile::DeleteValue(const char* pszSection, const char* pszName) const
{
    return !m_strPath.IsEmpty() && ::WritePrivateProfileStringA(pszSection, pszName, nullptr, m_strPath);
}

BOOL CKoIniFile::DeleteSection(const char* pszSection) const
{
    return !m_strPath.IsEmpty() && ::WritePrivateProfileStringA(pszSection, nullptr, nullptr, m_strPath);
}

int CKoIniFile::GetSectionNames(CStringList* pList) const
{
    if (pList == nullptr)
        return 0;
    pList->RemoveAll();
    std::vector<char> buffer(kSectionNamesBuffer, '\0');
    const DWORD nLength = ::GetPrivateProfileSectionNamesA(buffer.data(), kSectionNamesBuffer, m_strPath);
    if (nLength >= kSectionNamesBuffer - 2)
        return 0;
    ForEachItem(buffer, nLength, [pList](const CString& strName) { pList->AddTail(strName); });
    return 1;
}

int CKoIniFile::GetValueNames(const char* pszSection, CStringList* pList) const
{
    if (pList == nullptr)
        return 0;
    std::vector<char> buffer(kSectionBuffer, '\0');
    const DWORD nLength = ::GetPrivateProfileSectionA(pszSection, buffer.data(), kSectionBuffer, m_strPath);
    if (nLength >= kSectionBuffer - 2)
        return 0;
    ForEachItem(buffer, nLength, [pList](const CString& strLine) {
        CString strName;
        CString strValue;
        SplitNameValue(strLine, strName, strValue);
        pList->AddTail(strName);
    });
    return 1;
}
