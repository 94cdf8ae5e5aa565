// Walks the direct sub-keys or the values of a registry item's key (Windows), in the order the
// registry enumerates them. The walk opens the key for reading on its own handle:
//     COXIteratorRegistryItem walk(item, COXIteratorRegistryItem::kValues);
//     for (bool bAt = walk.Start(); bAt; bAt = walk.Next()) use(walk.GetName());
//     if (walk.Failed()) ...
#pragma once

#include <windows.h>

#include <vector>

#include "platform/classlib/text.h"
#include "platform/registry/OXRegistryItem.h"

class COXIteratorRegistryItem {
public:
    enum EWalk { kSubKeys, kValues };

    COXIteratorRegistryItem(const COXRegistryItem& item, EWalk nWalk);
    ~COXIteratorRegistryItem();
    COXIteratorRegistryItem(const COXIteratorRegistryItem&) = delete;
    COXIteratorRegistryItem& operator=(const COXIteratorRegistryItem&) = delete;

    // Opens the key and moves to the first entry; false when there is none (or the key does not
    // open, which Failed tells).
    bool Start();
    // Moves to the next entry; false past the last one or when the registry refuses.
    bool Next();
    // The current entry's name: a sub-key's own name (without its parent path) or a value's name
    // (empty for the unnamed value).
    const CString& GetName() const { return m_strName; }
    // True when the key did not open or the enumeration ended on an error rather than at the end.
    bool Failed() const { return m_bFailed; }

private:
    bool Fetch();

    CString m_strRootName;
    CString m_strKeyPath;
    EWalk m_nWalk;
    HKEY m_hKey = nullptr;
    DWORD m_nIndex = 0;
    CString m_strName;
    bool m_bFailed = false;
    std::vector<char> m_buffer;
};
