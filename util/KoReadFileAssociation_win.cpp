// File classes and open commands under the classes root.
#include <windows.h>

#include <vector>

#include "util/KoReadFileAssociation.h"

namespace {

// The key's unnamed string value; false when the key or the value cannot be read.
bool ReadDefaultValue(const CString& strKey, CString& strValue)
{
    // Finds a default viewer in two reads under the classes root: the extension key's unnamed
    // value names a class, and that class's shell\open\command value gives the command whose
    // program is then checked on disk.
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    DWORD dwType = 0, dwSize = 0;
    bool bRead = false;
    // The first query only asks for the type and size; a type that is not a string is refused
    // before anything is read.
    if (::RegQueryValueExA(hKey, nullptr, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // One byte more than reported, so the text ends in a terminator even when the stored value
        // lacks one.
        std::vector<char> value(dwSize + 1, '\0');
        if (::RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(value.data()),
                               &dwSize) == ERROR_SUCCESS) {
            value.back() = '\0';
            strValue = value.data();
            bRead = true;
        }
    }
    ::RegCloseKey(hKey);
    return bRead;
}

} // namespace

int CKoReadFileAssociation::GetDefaultViewer(const char* pszExtension, CString& strPath)
{
    strPath.Empty();
    m_strResult.Empty();
    CString strClass;
    // An empty class name is treated like a missing one.
    if (!ReadDefaultValue(MakeExtensionKey(pszExtension), strClass) || strClass.IsEmpty())
        return 1;
    CString strCommand;
    if (!ReadDefaultValue(strClass + "\\shell\\open\\command", strCommand))
        return 2;
    CString strProgram;
    if (!ExtractProgram(strCommand, strProgram))
        return 3;
    // Any existing file or directory passes this check.
    if (::GetFileAttributesA(strProgram) == INVALID_FILE_ATTRIBUTES)
        return 4;
    m_strResult = strProgram;
    strPath = strProgram;
    return 0;
}
