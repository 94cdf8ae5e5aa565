// CKoBase64: the standard Base64 alphabet with "=" padding, optional CRLF line breaks whose
// position carries from one encoding call to the next, and the Base64 file operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CKoBase64 {
public:
    // Line length 0: no line breaks.
    explicit CKoBase64(std::uint32_t nLineLength = 0) : m_nLineLength(nLineLength) {}

    // The characters encoding n bytes can take with line length L, line breaks included.
    static std::size_t CalcEncodedSize(std::size_t n, std::uint32_t nLineLength);
    std::size_t GetEncodedSize(std::size_t n) const { return CalcEncodedSize(n, m_nLineLength); }
    // The bytes a text can decode to at most: 0 below 4 characters, else
    // ((length + length mod 4) / 4) x 3.
    static std::size_t GetDecodedSize(std::size_t nTextLength);

    // Appends the encoding of the bytes to strOut; returns the characters appended. A CRLF goes
    // before a character whenever the current line is full, so the text never ends with one.
    std::size_t EncodeBuffer(const std::uint8_t* pBytes, std::size_t nCount, std::string& strOut);
    std::string EncodeToString(const std::uint8_t* pBytes, std::size_t nCount);

    // Decodes into the target: the bytes written, or 0 when the text holds a character outside
    // the alphabet (blank, tab, CR and LF are skipped), padding anywhere but at its end, a group
    // cut short, or more bytes than the capacity.
    static std::size_t DecodeBuffer(const char* pChars, std::size_t nCount, std::uint8_t* pTarget,
                                    std::size_t nCapacity);
    static std::size_t DecodeString(const char* pszText, std::uint8_t* pTarget, std::size_t nCapacity);

    // File operations; each returns a CryptoStatus code. The output file is replaced only when
    // the whole operation succeeds.
    static int EncodeFileToFile(const char* pszSource, const char* pszTarget, std::uint32_t nLineLength);
    static int EncodeFileToString(const char* pszSource, std::uint32_t nLineLength, std::string& strOut);
    // Decodes the text file in chunks, carrying a group that a chunk cuts over to the next one.
    static int DecodeFileToFile(const char* pszSource, const char* pszTarget);
    static int DecodeStringToFile(const char* pszText, const char* pszTarget);

    static bool IsSkipped(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

private:
    std::uint32_t m_nLineLength;
    std::uint32_t m_nColumn = 0;
};
