// Version resources through the system's version functions.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "util/KoGetFileVersionInfo.h"
#include "util/VersionText.h"

namespace {

// The whole version resource; empty when the file or its resource is missing.
std::vector<BYTE> ReadVersionResource(const char* pszPath)
{
    std::vector<BYTE> block;
    // A null path or a missing file gives an empty block before any version function is called.
    if (pszPath == nullptr || ::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES)
        return block;
    DWORD dwHandle = 0;
    const DWORD dwSize = ::GetFileVersionInfoSizeA(pszPath, &dwHandle);
    if (dwSize == 0)
        return block;
    block.resize(dwSize);
    // A failed read is cleared, so callers need only test for an empty block.
    if (!::GetFileVersionInfoA(pszPath, 0, dwSize, block.data()))
        block.clear();
    return block;
}

// The returned pointer points into block, so it is valid only while block lives unchanged.
const VS_FIXEDFILEINFO* QueryFixedPart(std::vector<BYTE>& block)
{
    void* pValue = nullptr;
    UINT nSize = 0;
    // The root query "\\" gives the fixed part; a null result or one shorter than the structure
    // counts as none.
    if (block.empty() || !::VerQueryValueA(block.data(), "\\", &pValue, &nSize) || pValue == nullptr ||
        nSize < sizeof(VS_FIXEDFILEINFO))
        return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(pValue);
}

CString FormatVersion(DWORD dwMostSignificant, DWORD dwLeastSignificant)
{
    char szText[64];
    std::snprintf(szText, sizeof szText, "%d.%d.%d.%d", HIWORD(dwMostSignificant), LOWORD(dwMostSignificant),
                  HIWORD(dwLeastSignificant), LOWORD(dwLeastSignificant));
    return CString(szText);
}

} // namespace

CString CKoGetFileVersionInfo::GetFileVersion(const char* pszPath)
{
    std::vector<BYTE> block = ReadVersionResource(pszPath);
    const VS_FIXEDFILEINFO* pFixed = QueryFixedPart(block);
    return pFixed != nullptr ? FormatVersion(pFixed->dwFileVersionMS, pFixed->dwFileVersionLS) : CString();
}

CString CKoGetFileVersionInfo::GetProductVersion(const char* pszPath)
{
    std::vector<BYTE> block = ReadVersionResource(pszPath);
    if (block.empty())
        return CString();
    void* pValue = nullptr;
    UINT nSize = 0;
    // The translation table holds pairs of a language and a code page WORD; at least one pair must
    // be there, and only the first is used.
    if (!::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &pValue, &nSize) || pValue == nullptr ||
        nSize < 2 * sizeof(WORD))
        return CString();
    const WORD* pTranslation = static_cast<const WORD*>(pValue);
    char szQuery[64];
    // Each WORD becomes four hex digits, so language 0x0001 with code page 0x0002 queries
    // "\StringFileInfo\00010002\ProductVersion".
    std::snprintf(szQuery, sizeof szQuery, "\\StringFileInfo\\%04x%04x\\ProductVersion", pTranslation[0],
                  pTranslation[1]);
    pValue = nullptr;
    nSize = 0;
    if (::VerQueryValueA(block.data(), szQuery, &pValue, &nSize) && pValue != nullptr && nSize > 0) {
        // The value is turned into text within the bounds of the block; an empty result falls
        // through to the fixed product version, as does a missing string.
        const CString strText = VersionValueText(pValue, nSize, block.data(), block.size());
        if (!strText.IsEmpty())
            return strText;
    }
    // The same fallback serves when the string query fails, and it gives an empty string when the
    // fixed part is missing too.
    const VS_FIXEDFILEINFO* pFixed = QueryFixedPart(block);
    return pFixed != nullptr ? FormatVersion(pFixed->dwProductVersionMS, pFixed->dwProductVersionLS) : CString();
}
