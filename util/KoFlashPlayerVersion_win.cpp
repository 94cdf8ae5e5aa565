// The registered Flash player control: its server file from the class registration, and that
// file's version resource.
#include <windows.h>

#include <vector>

#include "util/KoFlashFileInfo.h"

namespace {

// The registry path under HKEY_CLASSES_ROOT whose default value holds the in-process server file
// of the class registration; ReadServerFile opens it for reading.
const char kServerKey[] = "CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}\\InprocServer32";

// The key's default value, environment strings expanded; FALSE when the key does not open.
BOOL ReadServerFile(CString& strFile)
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, kServerKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    // The first query asks only for the type and size; a value that is not a string, or a second
    // read that fails, leaves value empty.
    DWORD dwType = 0, dwSize = 0;
    std::vector<char> value;
    if (::RegQueryValueExA(hKey, nullptr, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        value.resize(dwSize + 1);
        if (::RegQueryValueExA(hKey, nullptr, nullptr, &dwType,
                               reinterpret_cast<BYTE*>(value.data()), &dwSize) != ERROR_SUCCESS)
            value.clear();
    }
    ::RegCloseKey(hKey);
    // A key that opens but holds no usable string still counts as found: TRUE with strFile
    // untouched, which GetFlashPlayerVersion reads as no file and reports 0.0.0.0.
    if (value.empty())
        return TRUE;
    value.back() = '\0';
    char szExpanded[MAX_PATH * 4];
    // The result counts the terminator; 0 (failure) or a length beyond the buffer keeps the
    // unexpanded text instead.
    const DWORD dwLength = ::ExpandEnvironmentStringsA(value.data(), szExpanded, sizeof szExpanded);
    strFile = dwLength > 0 && dwLength <= sizeof szExpanded ? szExpanded : value.data();
    return TRUE;
}

} // namespace

BOOL GetFlashPlayerVersion(int& nMajor, int& nMinor, int& nBuild, int& nRevision)
{
    // Zeroed first so every return leaves defined numbers; TRUE with all zeros means the key
    // exists but no version could be read from its file.
    nMajor = nMinor = nBuild = nRevision = 0;
    CString strFile;
    if (!ReadServerFile(strFile))
        return FALSE;
    DWORD dwHandle = 0;
    // An empty name skips the size query; a size of 0 (no file or no version resource) ends here
    // with the zeros.
    const DWORD dwSize = strFile.IsEmpty() ? 0 : ::GetFileVersionInfoSizeA(strFile, &dwHandle);
    if (dwSize == 0)
        return TRUE;
    std::vector<BYTE> info(dwSize);
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nFixed = 0;
    if (::GetFileVersionInfoA(strFile, 0, dwSize, info.data()) &&
        ::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&pFixed), &nFixed) && pFixed &&
        nFixed >= sizeof(VS_FIXEDFILEINFO)) {
        // The fixed version packs four 16-bit parts into two DWORDs: dwFileVersionMS 0x000B0002
        // and dwFileVersionLS 0x00030004 give 11.2.3.4.
        nMajor = HIWORD(pFixed->dwFileVersionMS);
        nMinor = LOWORD(pFixed->dwFileVersionMS);
        nBuild = HIWORD(pFixed->dwFileVersionLS);
        nRevision = LOWORD(pFixed->dwFileVersionLS);
    }
    return TRUE;
}

int GetFlashPlayerMajorVersion()
{
    int nMajor, nMinor, nBuild, nRevision;
    // -1 only when the key does not open; a registered control whose version cannot be read gives
    // 0.
    return GetFlashPlayerVersion(nMajor, nMinor, nBuild, nRevision) ? nMajor : -1;
}
