// The registry operations of CKoRegistry over the registry item and its iterator. A read reports
// its failure apart from the value, so every stored value reads back as it is.
#include "util/KoRegistry.h"

#include "platform/registry/OXIteratorRegistryItem.h"
#include "platform/registry/OXRegistryItem.h"

namespace {

constexpr REGSAM kReadAccess = KEY_READ;    // 0x20019
constexpr REGSAM kWriteAccess = KEY_WRITE;  // 0x20006

constexpr int kTypeString = REG_SZ;
constexpr int kTypeExpandString = REG_EXPAND_SZ;
constexpr int kTypeBinary = REG_BINARY;
constexpr int kTypeDword = REG_DWORD;
constexpr int kTypeMultiString = REG_MULTI_SZ;

// Appends the names the walk meets; false when the key cannot be walked.
bool AppendNames(const COXRegistryItem& item, COXIteratorRegistryItem::EWalk nWalk, CStringList& names,
                 const char* pszUnnamed)
{
    COXIteratorRegistryItem walk(item, nWalk);
    for (bool bAt = walk.Start(); bAt; bAt = walk.Next())
        names.AddTail(walk.GetName().IsEmpty() && pszUnnamed != nullptr ? CString(pszUnnamed) : walk.GetName());
    return !walk.Failed();
}

// The value's text by its stored type; false for a failed read and any unsupported type.
bool ReadText(const COXRegistryItem& item, DWORD nType, bool bExpand, CString& strText)
{
    switch (nType) {
    case kTypeString:
    case kTypeExpandString:
        return item.GetStringValue(strText, bExpand);
    case kTypeBinary: {
        std::vector<std::uint8_t> bytes;
        if (!item.GetBinaryValue(bytes)) return false;
        strText = CKoRegistry::BinaryText(bytes);
        return true;
    }
    case kTypeDword: {
        DWORD nValue = 0;
        if (!item.GetNumberValue(nValue)) return false;
        strText.Format("%u", static_cast<unsigned>(nValue));
        return true;
    }
    case kTypeMultiString: {
        std::vector<CString> strings;
        strText = item.GetMultiStringValue(strings) ? CKoRegistry::MultiStringText(strings) : CString();
        return true;
    }
    default:
        return false;
    }
}

// Writes the text in the form of the type; false for any other type.
bool WriteText(const COXRegistryItem& item, const CString& strText, int nType)
{
    switch (nType) {
    case kTypeString:
    case kTypeExpandString:
        return item.SetStringValue(strText, nType == kTypeExpandString);
    case kTypeBinary:
        return item.SetBinaryValue(CKoRegistry::BinaryFromText(strText));
    case kTypeDword:
        return item.SetNumberValue(CKoRegistry::DwordFromText(strText));
    case kTypeMultiString:
        return item.SetMultiStringValue(CKoRegistry::MultiStringFromText(strText));
    default:
        return false;
    }
}

// The registry holds at most this many levels below a root; a deeper walk (through a key link
// that leads back up) fails instead of recursing without end.
constexpr int kMaxKeyDepth = 512;

// Deletes the key's sub-keys, deepest first, then the key; every deletion is tried.
bool DeleteTree(const CString& strRoot, const CString& strKey, int nDepth)
{
    if (nDepth > kMaxKeyDepth) return false;
    COXRegistryItem item(strRoot, strKey);
    CStringList subKeys;
    bool bAll = AppendNames(item, COXIteratorRegistryItem::kSubKeys, subKeys, nullptr);
    for (POSITION pos = subKeys.GetHeadPosition(); pos;)
        bAll = DeleteTree(strRoot, strKey + "\\" + subKeys.GetNext(pos), nDepth + 1) && bAll;
    return item.Delete() && bAll;
}

}  // namespace

bool CKoRegistry::CreateKey(int nRoot, const char* pszKey)
{
    COXRegistryItem item(GetRegistryRootName(nRoot), pszKey);
    return item.Open(true, kReadAccess);
}

bool CKoRegistry::DeleteKey(int nRoot, const char* pszKey)
{
    const CString strKey(pszKey);
    if (strKey.IsEmpty()) return false;
    return DeleteTree(GetRegistryRootName(nRoot), strKey, 0);
}

bool CKoRegistry::DeleteValue(int nRoot, const char* pszKey, const char* pszValueName)
{
    COXRegistryItem item(GetRegistryRootName(nRoot), pszKey, StoredValueName(pszValueName));
    return item.Open(false, kWriteAccess) && item.DeleteValue();
}

bool CKoRegistry::DoesKeyExist(int nRoot, const char* pszKey)
{
    COXRegistryItem item(GetRegistryRootName(nRoot), pszKey);
    return item.Open(false, kReadAccess);
}

bool CKoRegistry::GetAccess(int nRoot, const char* pszKey, std::uint32_t nAccess)
{
    COXRegistryItem item(GetRegistryRootName(nRoot), TrimmedKeyPath(pszKey));
    return item.Open(false, nAccess);
}

bool CKoRegistry::SetValue(int nRoot, const char* pszKey, const char* pszValueName, const char* pszText, int nType)
{
    COXRegistryItem item(GetRegistryRootName(nRoot), pszKey, StoredValueName(pszValueName));
    return item.Open(true, kWriteAccess) && WriteText(item, pszText, nType);
}

bool CKoRegistry::GetValue(int nRoot, const char* pszKey, const char* pszValueName, const char* pszDefault,
                           CString& strText, bool bExpand)
{
    strText = pszDefault;
    COXRegistryItem item(GetRegistryRootName(nRoot), TrimmedKeyPath(pszKey), StoredValueName(pszValueName));
    DWORD nType = 0;
    CString strRead;
    if (!item.Open(false, kReadAccess) || !item.GetValueType(nType) || !ReadText(item, nType, bExpand, strRead))
        return false;
    strText = strRead;
    return true;
}

bool CKoRegistry::GetValueType(int nRoot, const char* pszKey, const char* pszValueName, std::uint32_t& nType)
{
    nType = 0;
    COXRegistryItem item(GetRegistryRootName(nRoot), TrimmedKeyPath(pszKey), StoredValueName(pszValueName));
    if (!item.Open(false, kReadAccess)) return false;
    DWORD nStored = 0;
    if (item.GetValueType(nStored)) nType = nStored;
    return true;
}

bool CKoRegistry::GetKeyNames(int nRoot, const char* pszKey, CStringList& names)
{
    const COXRegistryItem item(GetRegistryRootName(nRoot), pszKey);
    return AppendNames(item, COXIteratorRegistryItem::kSubKeys, names, nullptr);
}

bool CKoRegistry::GetValueNames(int nRoot, const char* pszKey, CStringList& names)
{
    const COXRegistryItem item(GetRegistryRootName(nRoot), pszKey);
    return AppendNames(item, COXIteratorRegistryItem::kValues, names, "(Default)");
}
