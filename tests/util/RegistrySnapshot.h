// Keeps one registry value as it was and puts it back when the test ends, so that tests which
// write the Wine prefix's registry leave it unchanged.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class RegistryValueSnapshot {
public:
    RegistryValueSnapshot(HKEY hRoot, const char* pszKey, const char* pszName)
        : m_hRoot(hRoot), m_key(pszKey), m_name(pszName)
    {
        m_bPresent = Read(m_nType, m_data);
    }
    ~RegistryValueSnapshot()
    {
        HKEY hKey;
        if (::RegCreateKeyExA(m_hRoot, m_key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) !=
            ERROR_SUCCESS)
            return;
        if (m_bPresent)
            ::RegSetValueExA(hKey, m_name.c_str(), 0, m_nType, m_data.data(), static_cast<DWORD>(m_data.size()));
        else
            ::RegDeleteValueA(hKey, m_name.c_str());
        ::RegCloseKey(hKey);
    }
    RegistryValueSnapshot(const RegistryValueSnapshot&) = delete;
    RegistryValueSnapshot& operator=(const RegistryValueSnapshot&) = delete;

    // The value's bytes now; false when it is missing.
    bool Read(DWORD& nType, std::vector<BYTE>& data) const
    {
        data.clear();
        HKEY hKey;
        if (::RegOpenKeyExA(m_hRoot, m_key.c_str(), 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
            return false;
        DWORD dwSize = 0;
        bool bRead = ::RegQueryValueExA(hKey, m_name.c_str(), nullptr, &nType, nullptr, &dwSize) == ERROR_SUCCESS;
        if (bRead) {
            data.resize(dwSize);
            bRead = ::RegQueryValueExA(hKey, m_name.c_str(), nullptr, &nType, data.data(), &dwSize) == ERROR_SUCCESS;
            data.resize(dwSize);
        }
        ::RegCloseKey(hKey);
        return bRead;
    }
    // The value now as text: a multi-string's strings joined by "|".
    std::string ReadText() const
    {
        DWORD nType = 0;
        std::vector<BYTE> data;
        if (!Read(nType, data))
            return std::string();
        std::string text(data.begin(), data.end());
        if (nType == REG_MULTI_SZ) {
            for (char& ch : text)
                if (ch == '\0')
                    ch = '|';
        }
        while (!text.empty() && (text.back() == '\0' || text.back() == '|'))
            text.pop_back();
        return text;
    }

private:
    HKEY m_hRoot;
    std::string m_key, m_name;
    bool m_bPresent = false;
    DWORD m_nType = 0;
    std::vector<BYTE> m_data;
};
