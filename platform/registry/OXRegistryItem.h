// A registry item (Windows): a root given by name, a key path below it and a value name. The key
// is opened on request and closed again by Close or the destructor; the value operations work on
// the open key.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/classlib/text.h"

class COXRegistryItem {
public:
    // The root names: "ClassesRoot", "CurrentConfig", "CurrentUser", "LocalMachine", "Users".
    // An empty value name addresses the key's unnamed value.
    COXRegistryItem(const char* pszRootName, const char* pszKeyPath, const char* pszValueName = "");
    ~COXRegistryItem();
    COXRegistryItem(const COXRegistryItem&) = delete;
    COXRegistryItem& operator=(const COXRegistryItem&) = delete;

    // The root's handle; null for a name that is none of the roots.
    static HKEY RootKey(const CString& strRootName);

    const CString& GetRootName() const { return m_strRootName; }
    const CString& GetKeyPath() const { return m_strKeyPath; }

    // Opens the key with the access mask (closing a key opened before); with bCreate the key and
    // every missing level are created first. False when the key does not open.
    bool Open(bool bCreate, REGSAM nAccess);
    void Close();
    bool IsOpen() const { return m_hKey != nullptr; }

    // Deletes the key itself (closing it first); a key that still has sub-keys is not deleted.
    // False for an empty key path and when the system refuses.
    bool Delete();

    // The operations on the value of the open key; false when no key is open or the system
    // refuses. DeleteValue removes the value.
    bool DeleteValue();
    // The stored type number; false when the value does not exist.
    bool GetValueType(DWORD& nType) const;
    // Typed reads; each is false when the stored value has another type or cannot be read, and
    // then leaves its out value unchanged. GetStringValue reads strings and expandable strings,
    // the latter with their environment references expanded when bExpand is set.
    bool GetStringValue(CString& strText, bool bExpand) const;
    bool GetNumberValue(DWORD& nValue) const;
    bool GetBinaryValue(std::vector<std::uint8_t>& bytes) const;
    bool GetMultiStringValue(std::vector<CString>& strings) const;
    // Typed writes; a multi-string's strings must not be empty.
    bool SetStringValue(const CString& strText, bool bExpandable) const;
    bool SetNumberValue(DWORD nValue) const;
    bool SetBinaryValue(const std::vector<std::uint8_t>& bytes) const;
    bool SetMultiStringValue(const std::vector<CString>& strings) const;

private:
    // The stored type and bytes of the value.
    bool Read(DWORD& nType, std::vector<std::uint8_t>& data) const;
    bool Write(DWORD nType, const std::uint8_t* pData, std::size_t nSize) const;

    CString m_strRootName;
    CString m_strKeyPath;
    CString m_strValueName;
    HKEY m_hKey = nullptr;
};
