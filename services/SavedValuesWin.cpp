// The registry side of CSavedValues (Windows only).
#include <windows.h>

#include <vector>

#include "services/SavedValues.h"

namespace {

// Closes the key when the reader or writer leaves.
class CKeyHolder {
public:
    CKeyHolder() = default;
    CKeyHolder(const CKeyHolder&) = delete;
    CKeyHolder& operator=(const CKeyHolder&) = delete;
    ~CKeyHolder() {
        if (m_hKey != nullptr) RegCloseKey(m_hKey);
    }
    HKEY* Out() { return &m_hKey; }
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};

// Expands the environment references of an expandable string; the text unchanged on failure.
CString Expanded(const CString& strText)
{
    const DWORD nNeeded = ExpandEnvironmentStringsA(strText, nullptr, 0);
    if (nNeeded == 0) return strText;
    std::vector<char> buffer(nNeeded + 1, '\0');
    const DWORD nWritten = ExpandEnvironmentStringsA(strText, buffer.data(), nNeeded + 1);
    if (nWritten == 0 || nWritten > nNeeded + 1) return strText;
    return CString(buffer.data());
}

}  // namespace

bool CSavedValues::Load(const CString& strApplication, const CString& strName, CString& strText)
{
    strText.Empty();
    CKeyHolder key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(strApplication), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return false;
    // The value may grow between asking its size and reading it: ask again a few times.
    for (int nAttempt = 0; nAttempt < 4; ++nAttempt) {
        DWORD nType = 0;
        DWORD nSize = 0;
        if (RegQueryValueExA(key.Get(), strName, nullptr, &nType, nullptr, &nSize) != ERROR_SUCCESS)
            return false;
        std::vector<BYTE> data(nSize);
        const LONG nResult = RegQueryValueExA(key.Get(), strName, nullptr, &nType,
                                              data.empty() ? nullptr : data.data(), &nSize);
        if (nResult == ERROR_MORE_DATA) continue;
        if (nResult != ERROR_SUCCESS || nSize > data.size()) return false;
        CString strValue;
        if (!ValueText(nType, data.data(), nSize, strValue)) return false;
        strText = nType == REG_EXPAND_SZ ? Expanded(strValue) : strValue;
        return true;
    }
    return false;
}

bool CSavedValues::Save(const CString& strApplication, const CString& strName, const CString& strValue)
{
    CKeyHolder key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(strApplication), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        return false;
    return RegSetValueExA(key.Get(), strName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.GetString()),
                          static_cast<DWORD>(strValue.GetLength()) + 1) == ERROR_SUCCESS;
}
