// Base64 encoding and decoding of buffers.
#include "util/KoBase64.h"

#include <cstring>

namespace {

// Indexed by a 6-bit value; DigitValue maps each character back to its index, so the two must
// change together.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The digit's value, 64 for "=" and -1 for a character outside the alphabet.
int DigitValue(char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9')
        return ch - '0' + 52;
    switch (ch) {
    case '+': return 62;
    case '/': return 63;
    case '=': return 64;
    default: return -1;
    }
}

}  // namespace

std::size_t CKoBase64::CalcEncodedSize(std::size_t n, std::uint32_t nLineLength)
{
    // Four characters per started 3-byte group: 10 bytes give 3 × 4 + 4 = 16.
    std::size_t nSize = n / 3 * 4 + (n % 3 != 0 ? 4 : 0);
    // Two characters per full line, plus 2 for one more break, which a column carried over from an
    // earlier call can bring; 16 characters at line length 76 give 16 + 0 + 2 = 18.
    if (nLineLength != 0)
        nSize += nSize / nLineLength * 2 + 2;
    return nSize;
}

std::size_t CKoBase64::GetDecodedSize(std::size_t nTextLength)
{
    if (nTextLength < 4)
        return 0;
    // 8 characters give 6 bytes; 10 give (10 + 2) / 4 × 3 = 9.
    return (nTextLength + nTextLength % 4) / 4 * 3;
}

std::size_t CKoBase64::EncodeBuffer(const std::uint8_t* pBytes, std::size_t nCount, std::string& strOut)
{
    const std::size_t nStart = strOut.size();
    // m_nColumn persists between calls, so consecutive calls continue one line layout; a break is
    // written only before a following character.
    auto put = [&](char ch) {
        if (m_nLineLength != 0 && m_nColumn >= m_nLineLength) {
            strOut += "\r\n";
            m_nColumn = 0;
        }
        strOut += ch;
        ++m_nColumn;
    };
    for (std::size_t i = 0; i < nCount; i += 3) {
        // Only the last group can hold 1 or 2 bytes; the missing bytes stay 0 in value and their
        // characters become "=".
        const std::size_t nGroup = nCount - i < 3 ? nCount - i : 3;
        std::uint32_t value = static_cast<std::uint32_t>(pBytes[i]) << 16;
        if (nGroup > 1)
            value |= static_cast<std::uint32_t>(pBytes[i + 1]) << 8;
        if (nGroup > 2)
            value |= pBytes[i + 2];
        // Example: the single byte 0x4D gives value 0x4D0000, digits 19 and 16, so "TQ==".
        put(kAlphabet[(value >> 18) & 63]);
        put(kAlphabet[(value >> 12) & 63]);
        put(nGroup > 1 ? kAlphabet[(value >> 6) & 63] : '=');
        put(nGroup > 2 ? kAlphabet[value & 63] : '=');
    }
    return strOut.size() - nStart;
}

std::string CKoBase64::EncodeToString(const std::uint8_t* pBytes, std::size_t nCount)
{
    std::string strOut;
    strOut.reserve(GetEncodedSize(nCount));
    EncodeBuffer(pBytes, nCount, strOut);
    return strOut;
}

std::size_t CKoBase64::DecodeBuffer(const char* pChars, std::size_t nCount, std::uint8_t* pTarget,
                                    std::size_t nCapacity)
{
    std::size_t nWritten = 0;
    std::uint32_t value = 0;
    int nDigits = 0;
    int nPads = 0;
    bool bEnded = false;  // a padded group was decoded: nothing may follow it
    for (std::size_t i = 0; i < nCount; ++i) {
        if (IsSkipped(pChars[i]))
            continue;
        const int nDigit = DigitValue(pChars[i]);
        if (nDigit < 0 || bEnded)
            return 0;
        if (nDigit == 64) {
            // "=" only in the last two places of a group.
            if (nDigits < 2)
                return 0;
            ++nPads;
        } else if (nPads > 0) {
            return 0;
        }
        // A "=" adds 64 & 63 = 0, so padding shifts in zero bits and keeps the earlier digits in
        // place.
        value = (value << 6) | static_cast<std::uint32_t>(nDigit & 63);
        if (++nDigits < 4)
            continue;
        const std::size_t nBytes = static_cast<std::size_t>(3 - nPads);
        // nWritten never exceeds nCapacity, so this cannot wrap; groups already written stay in
        // the target when a later one fails.
        if (nBytes > nCapacity - nWritten)
            return 0;
        const std::uint8_t group[3] = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                                       static_cast<std::uint8_t>(value)};
        std::memcpy(pTarget + nWritten, group, nBytes);
        nWritten += nBytes;
        bEnded = nPads > 0;
        value = 0;
        nDigits = 0;
        nPads = 0;
    }
    // Digits of an unfinished group make the result 0; an empty or all-blank text also gives 0,
    // the same as an error.
    return nDigits == 0 ? nWritten : 0;
}

std::size_t CKoBase64::DecodeString(const char* pszText, std::uint8_t* pTarget, std::size_t nCapacity)
{
    return pszText != nullptr ? DecodeBuffer(pszText, std::strlen(pszText), pTarget, nCapacity) : 0;
}
