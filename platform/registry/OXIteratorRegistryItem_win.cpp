/*
 * Walks the entries of one registry key by index. The constructor copies the item's root name and
 * key path. Start opens the key for reading on this object's own handle and fetches entry 0 into
 * m_strName, and Next fetches the following index. Fetch closes the handle as soon as the
 * enumeration stops, whether it reached the end or hit an error, so every later Next returns false
 * until Start opens the key again. The name buffer is set up in Start and reused by each Fetch.
 */
#include "platform/registry/OXIteratorRegistryItem.h"

namespace {

// Room for the longest name the registry allows (16383 characters for a value, 255 for a key),
// each character possibly two bytes in the ANSI code page.
constexpr DWORD kNameBufferSize = 32768;

}  // namespace

COXIteratorRegistryItem::COXIteratorRegistryItem(const COXRegistryItem& item, EWalk nWalk)
    : m_strRootName(item.GetRootName()), m_strKeyPath(item.GetKeyPath()), m_nWalk(nWalk)
{
}

COXIteratorRegistryItem::~COXIteratorRegistryItem()
{
    if (m_hKey != nullptr) ::RegCloseKey(m_hKey);
}

bool COXIteratorRegistryItem::Start()
{
    // Start may be called again to restart the walk, so any handle still open is released and the
    // index and failure flag are reset.
    if (m_hKey != nullptr) ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_nIndex = 0;
    m_bFailed = false;
    const HKEY hRoot = COXRegistryItem::RootKey(m_strRootName);
    if (hRoot == nullptr || ::RegOpenKeyExA(hRoot, m_strKeyPath, 0, KEY_READ, &m_hKey) != ERROR_SUCCESS) {
        m_hKey = nullptr;
        m_bFailed = true;
        return false;
    }
    // Each Fetch reuses this buffer.
    m_buffer.assign(kNameBufferSize, '\0');
    return Fetch();
}

bool COXIteratorRegistryItem::Next()
{
    if (m_hKey == nullptr) return false;
    ++m_nIndex;
    return Fetch();
}

bool COXIteratorRegistryItem::Fetch()
{
    // nLength goes in as the buffer size and comes back as the name's length without its
    // terminator.
    DWORD nLength = kNameBufferSize;
    const LONG nResult =
        m_nWalk == kSubKeys
            ? ::RegEnumKeyExA(m_hKey, m_nIndex, m_buffer.data(), &nLength, nullptr, nullptr, nullptr, nullptr)
            : ::RegEnumValueA(m_hKey, m_nIndex, m_buffer.data(), &nLength, nullptr, nullptr, nullptr, nullptr);
    // A name that fills the whole buffer is treated as an error. Only ERROR_NO_MORE_ITEMS counts
    // as a clean end of the walk.
    if (nResult != ERROR_SUCCESS || nLength >= kNameBufferSize) {
        m_bFailed = nResult != ERROR_NO_MORE_ITEMS;
        m_strName.Empty();
        ::RegCloseKey(m_hKey);
        m_hKey = nullptr;
        return false;
    }
    m_strName = CString(m_buffer.data(), static_cast<int>(nLength));
    return true;
}
