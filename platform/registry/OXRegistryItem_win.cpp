/*
 * Registry item operations on Windows. An item is a root name, a key path and a value name. Open
 * maps the root name to its predefined handle through RootKey, then opens or creates the key and
 * keeps the handle in m_hKey. Every value operation needs that handle and returns false without
 * it. Reads go through Read, which fetches the stored type and raw bytes; the typed getters then
 * check the type and decode the bytes with OXRegistryData. Setters encode through OXRegistryData
 * and store through Write. Close, and the destructor, release the handle.
 */
#include "platform/registry/OXRegistryItem.h"

#include "platform/registry/OXRegistryData.h"

namespace {

// The expandable string with its environment references expanded; unchanged on failure.
CString Expanded(const CString& strText)
{
    // With a zero-sized buffer, the call returns the size needed, terminator included. A result of
    // 0 means failure, and the stored text is returned unchanged.
    const DWORD nNeeded = ::ExpandEnvironmentStringsA(strText, nullptr, 0);
    if (nNeeded == 0) return strText;
    std::vector<char> buffer(nNeeded + 1, '\0');
    const DWORD nWritten = ::ExpandEnvironmentStringsA(strText, buffer.data(), nNeeded + 1);
    // A result larger than the buffer means the expansion grew between the two calls. The stored
    // text is then returned instead of a partial result.
    if (nWritten == 0 || nWritten > nNeeded + 1) return strText;
    return CString(buffer.data());
}

}  // namespace

COXRegistryItem::COXRegistryItem(const char* pszRootName, const char* pszKeyPath, const char* pszValueName)
    : m_strRootName(pszRootName), m_strKeyPath(pszKeyPath), m_strValueName(pszValueName)
{
}

COXRegistryItem::~COXRegistryItem() { Close(); }

HKEY COXRegistryItem::RootKey(const CString& strRootName)
{
    static const struct {
        const char* pszName;
        HKEY hKey;
    } kRoots[] = {
        {"ClassesRoot", HKEY_CLASSES_ROOT}, {"CurrentConfig", HKEY_CURRENT_CONFIG},
        {"CurrentUser", HKEY_CURRENT_USER}, {"LocalMachine", HKEY_LOCAL_MACHINE},
        {"Users", HKEY_USERS},
    };
    // Names are matched exactly against the five entries. Anything else gives null, and every
    // caller then fails.
    for (const auto& root : kRoots)
        if (strRootName == root.pszName) return root.hKey;
    return nullptr;
}

bool COXRegistryItem::Open(bool bCreate, REGSAM nAccess)
{
    // The earlier handle is released even when this open fails. After a failure m_hKey stays null,
    // so IsOpen is false.
    Close();
    const HKEY hRoot = RootKey(m_strRootName);
    if (hRoot == nullptr) return false;
    HKEY hKey = nullptr;
    const LONG nResult =
        bCreate ? ::RegCreateKeyExA(hRoot, m_strKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, nAccess, nullptr,
                                    &hKey, nullptr)
                : ::RegOpenKeyExA(hRoot, m_strKeyPath, 0, nAccess, &hKey);
    if (nResult != ERROR_SUCCESS) return false;
    m_hKey = hKey;
    return true;
}

void COXRegistryItem::Close()
{
    if (m_hKey != nullptr) ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

bool COXRegistryItem::Delete()
{
    Close();
    const HKEY hRoot = RootKey(m_strRootName);
    // An empty path would name the root itself, so it is refused before RegDeleteKeyA is reached.
    if (hRoot == nullptr || m_strKeyPath.IsEmpty()) return false;
    return ::RegDeleteKeyA(hRoot, m_strKeyPath) == ERROR_SUCCESS;
}

bool COXRegistryItem::DeleteValue()
{
    return m_hKey != nullptr && ::RegDeleteValueA(m_hKey, m_strValueName) == ERROR_SUCCESS;
}

bool COXRegistryItem::GetValueType(DWORD& nType) const
{
    DWORD nFound = 0;
    // Only the type is asked for here. With no data buffer, the value's bytes are not read.
    if (m_hKey == nullptr || ::RegQueryValueExA(m_hKey, m_strValueName, nullptr, &nFound, nullptr, nullptr) !=
                                 ERROR_SUCCESS)
        return false;
    nType = nFound;
    return true;
}

bool COXRegistryItem::Read(DWORD& nType, std::vector<std::uint8_t>& data) const
{
    if (m_hKey == nullptr) return false;
    // The value may grow between asking its size and reading it: ask again a few times.
    for (int nAttempt = 0; nAttempt < 4; ++nAttempt) {
        DWORD nSize = 0;
        if (::RegQueryValueExA(m_hKey, m_strValueName, nullptr, &nType, nullptr, &nSize) != ERROR_SUCCESS)
            return false;
        data.assign(nSize, 0);
        const LONG nResult =
            ::RegQueryValueExA(m_hKey, m_strValueName, nullptr, &nType, data.empty() ? nullptr : data.data(), &nSize);
        if (nResult == ERROR_MORE_DATA) continue;
        if (nResult != ERROR_SUCCESS || nSize > data.size()) return false;
        // Shrinks the buffer when the value got smaller between the two queries.
        data.resize(nSize);
        return true;
    }
    return false;
}

bool COXRegistryItem::GetStringValue(CString& strText, bool bExpand) const
{
    DWORD nType = 0;
    std::vector<std::uint8_t> data;
    if (!Read(nType, data) || (nType != REG_SZ && nType != REG_EXPAND_SZ)) return false;
    const CString strStored = OXRegistryData::StringFromBytes(data.data(), data.size());
    // Plain REG_SZ text is never expanded. Expandable text is expanded only when bExpand is set.
    strText = nType == REG_EXPAND_SZ && bExpand ? Expanded(strStored) : strStored;
    return true;
}

bool COXRegistryItem::GetNumberValue(DWORD& nValue) const
{
    DWORD nType = 0;
    std::vector<std::uint8_t> data;
    std::uint32_t nRead = 0;
    // REG_DWORD data must be exactly four bytes. Other types, such as REG_DWORD_BIG_ENDIAN, are
    // rejected by the type test.
    if (!Read(nType, data) || nType != REG_DWORD || !OXRegistryData::DwordFromBytes(data.data(), data.size(), nRead))
        return false;
    nValue = nRead;
    return true;
}

bool COXRegistryItem::GetBinaryValue(std::vector<std::uint8_t>& bytes) const
{
    DWORD nType = 0;
    std::vector<std::uint8_t> data;
    if (!Read(nType, data) || nType != REG_BINARY) return false;
    // The out vector is replaced only after the type check passes, so it is untouched on failure.
    bytes = std::move(data);
    return true;
}

bool COXRegistryItem::GetMultiStringValue(std::vector<CString>& strings) const
{
    DWORD nType = 0;
    std::vector<std::uint8_t> data;
    if (!Read(nType, data) || nType != REG_MULTI_SZ) return false;
    strings = OXRegistryData::StringsFromBytes(data.data(), data.size());
    return true;
}

bool COXRegistryItem::Write(DWORD nType, const std::uint8_t* pData, std::size_t nSize) const
{
    return m_hKey != nullptr &&
           ::RegSetValueExA(m_hKey, m_strValueName, 0, nType, pData, static_cast<DWORD>(nSize)) == ERROR_SUCCESS;
}

bool COXRegistryItem::SetStringValue(const CString& strText, bool bExpandable) const
{
    const std::vector<std::uint8_t> bytes = OXRegistryData::BytesOfString(strText);
    return Write(bExpandable ? REG_EXPAND_SZ : REG_SZ, bytes.data(), bytes.size());
}

bool COXRegistryItem::SetNumberValue(DWORD nValue) const
{
    // Little-endian byte order, so DwordFromBytes reads the same number back.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(nValue), static_cast<std::uint8_t>(nValue >> 8),
                                   static_cast<std::uint8_t>(nValue >> 16), static_cast<std::uint8_t>(nValue >> 24)};
    return Write(REG_DWORD, bytes, sizeof bytes);
}

bool COXRegistryItem::SetBinaryValue(const std::vector<std::uint8_t>& bytes) const
{
    // An empty vector is stored as a zero-length value with a null pointer.
    return Write(REG_BINARY, bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

bool COXRegistryItem::SetMultiStringValue(const std::vector<CString>& strings) const
{
    const std::vector<std::uint8_t> bytes = OXRegistryData::BytesOfStrings(strings);
    return Write(REG_MULTI_SZ, bytes.data(), bytes.size());
}
