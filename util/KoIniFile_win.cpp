#include "util/KoIniFile.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// The first buffers of the reads, in characters: most results fit them at once.
constexpr DWORD kValueBuffer = 8192;
constexpr DWORD kSectionNamesBuffer = 32767;
constexpr DWORD kSectionBuffer = 65534;

// Calls read(buffer, size) with buffers that double from nFirst characters until what it gives
// fits: a result that filled the buffer up to the nReserve characters the function keeps for its
// ending may have been cut. The result's length, or false when it does not fit kMaxReadLength.
template <class READ>
bool ReadWhole(DWORD nFirst, DWORD nReserve, std::vector<char>& buffer, DWORD& nLength, READ read)
{
    for (DWORD nSize = nFirst;; nSize *= 2) {
        if (nSize > CKoIniFile::kMaxReadLength)
            nSize = CKoIniFile::kMaxReadLength;
        buffer.assign(nSize, '\0');
        nLength = read(buffer.data(), nSize);
        if (nLength < nSize - nReserve)
            return true;
        if (nSize == CKoIniFile::kMaxReadLength)
            return false;
    }
}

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
    strValue.Empty();
    if (!IsTextAccepted(pszSection) || !IsTextAccepted(pszName) || !IsTextAccepted(pszDefault))
        return FALSE;
    std::vector<char> buffer;
    DWORD nLength = 0;
    if (!ReadWhole(kValueBuffer, 1, buffer, nLength, [&](char* pBuffer, DWORD nSize) {
            return ::GetPrivateProfileStringA(pszSection, pszName, pszDefault, pBuffer, nSize, m_strPath);
        }))
        return FALSE;
    strValue = CString(buffer.data(), static_cast<int>(nLength));
    return TRUE;
}

BOOL CKoIniFile::SetValue(const char* pszSection, const char* pszName, const char* pszText) const
{
    if (m_strPath.IsEmpty() || !IsWritable(pszSection, pszName, pszText) ||
        !::WritePrivateProfileStringA(pszSection, pszName, ValueAsStored(pszText), m_strPath))
        return FALSE;
    // A value the system would give back changed was not kept.
    CString strRead;
    return GetValue(pszSection, pszName, "", strRead) && strRead == pszText;
}

BOOL CKoIniFile::DeleteValue(const char* pszSection, const char* pszName) const
{
    return !m_strPath.IsEmpty() && IsTextAccepted(pszSection) && IsTextAccepted(pszName) &&
           ::WritePrivateProfileStringA(pszSection, pszName, nullptr, m_strPath);
}

BOOL CKoIniFile::DeleteSection(const char* pszSection) const
{
    return !m_strPath.IsEmpty() && IsTextAccepted(pszSection) &&
           ::WritePrivateProfileStringA(pszSection, nullptr, nullptr, m_strPath);
}

int CKoIniFile::GetSectionNames(CStringList* pList) const
{
    if (pList == nullptr)
        return 0;
    pList->RemoveAll();
    std::vector<char> buffer;
    DWORD nLength = 0;
    if (!ReadWhole(kSectionNamesBuffer, 2, buffer, nLength, [this](char* pBuffer, DWORD nSize) {
            return ::GetPrivateProfileSectionNamesA(pBuffer, nSize, m_strPath);
        }))
        return 0;
    ForEachItem(buffer, nLength, [pList](const CString& strName) { pList->AddTail(strName); });
    return 1;
}

int CKoIniFile::GetValueNames(const char* pszSection, CStringList* pList) const
{
    if (pList == nullptr || !IsTextAccepted(pszSection))
        return 0;
    std::vector<char> buffer;
    DWORD nLength = 0;
    if (!ReadWhole(kSectionBuffer, 2, buffer, nLength, [&](char* pBuffer, DWORD nSize) {
            return ::GetPrivateProfileSectionA(pszSection, pBuffer, nSize, m_strPath);
        }))
        return 0;
    ForEachItem(buffer, nLength, [pList](const CString& strLine) {
        CString strName;
        CString strValue;
        SplitNameValue(strLine, strName, strValue);
        pList->AddTail(strName);
    });
    return 1;
}
