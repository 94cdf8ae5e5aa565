/*
 * Converts between the raw bytes of registry values and strings, DWORDs and string lists. The
 * readers look at no byte past nSize, and a null pointer yields an empty result or false. The
 * writers append the zero bytes that the readers expect, so what one side writes the other reads
 * back.
 */
#include "platform/registry/OXRegistryData.h"

namespace OXRegistryData {

CString StringFromBytes(const std::uint8_t* pData, std::size_t nSize)
{
    if (pData == nullptr) return CString();
    std::size_t nLength = 0;
    while (nLength < nSize && pData[nLength] != 0) ++nLength;
    return CString(reinterpret_cast<const char*>(pData), static_cast<int>(nLength));
}

bool DwordFromBytes(const std::uint8_t* pData, std::size_t nSize, std::uint32_t& nValue)
{
    if (pData == nullptr || nSize != 4) return false;
    // The value is little-endian: bytes 01 02 00 00 give 0x0201, which is 513.
    nValue = static_cast<std::uint32_t>(pData[0]) | static_cast<std::uint32_t>(pData[1]) << 8 |
             static_cast<std::uint32_t>(pData[2]) << 16 | static_cast<std::uint32_t>(pData[3]) << 24;
    return true;
}

std::vector<CString> StringsFromBytes(const std::uint8_t* pData, std::size_t nSize)
{
    std::vector<CString> strings;
    if (pData == nullptr) return strings;
    std::size_t nAt = 0;
    // A zero byte where a string would start ends the list. Each step moves past the string and
    // its terminator. With "ab\0c" and size 4: "ab" leaves nAt at 3, then "c" moves nAt to 5,
    // which is past the end, so the loop stops.
    while (nAt < nSize && pData[nAt] != 0) {
        CString strPart = StringFromBytes(pData + nAt, nSize - nAt);
        nAt += static_cast<std::size_t>(strPart.GetLength()) + 1;
        strings.push_back(std::move(strPart));
    }
    return strings;
}

std::vector<std::uint8_t> BytesOfString(const CString& strText)
{
    const auto* pText = reinterpret_cast<const std::uint8_t*>(strText.GetString());
    std::vector<std::uint8_t> bytes(pText, pText + strText.GetLength());
    // The trailing zero byte is the stored terminator. The bytes come from GetLength, not from a
    // search for a zero.
    bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> BytesOfStrings(const std::vector<CString>& strings)
{
    std::vector<std::uint8_t> bytes;
    for (const CString& strPart : strings) {
        const std::vector<std::uint8_t> part = BytesOfString(strPart);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    // The extra zero closes the list. An empty vector gives the single byte {0}.
    bytes.push_back(0);
    return bytes;
}

}  // namespace OXRegistryData
