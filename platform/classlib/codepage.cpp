/*
 * Converts between UTF-16 and single-byte code page 1252. Bytes below 0x80 and from 0xA0 to 0xFF
 * equal their code points, while the 32 bytes 0x80..0x9F go through kHighControls, which is
 * searched when encoding and indexed when decoding.
 */
#include "platform/classlib/codepage.h"

namespace {

// The characters of the bytes 0x80..0x9F; 0 where the code page has none.
const std::uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ToAnsi(std::uint32_t codePoint)
{
    // Code points 0x80..0x9F fall through to the table search, so they get a byte only where the
    // table lists them; 0xE9, for example, returns byte 0xE9 at once.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

CString Utf16ToAnsi(const std::uint16_t* pUnits, std::size_t nCount)
{
    CString result;
    // Each unit or surrogate pair yields exactly one byte, so nCount bytes are enough.
    // ReleaseBuffer then trims the text to the bytes written: a pair followed by 'A' is 3 units
    // and gives 2 bytes.
    char* out = result.GetBufferSetLength(static_cast<int>(nCount));
    std::size_t length = 0;
    for (std::size_t i = 0; i < nCount; ++i) {
        const std::uint16_t unit = pUnits[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < nCount && pUnits[i + 1] >= 0xDC00 &&
                          pUnits[i + 1] <= 0xDFFF;
        if (pair)
            ++i;
        // Characters beyond the first plane and lone surrogates have no ANSI form.
        out[length++] = (pair || (unit >= 0xD800 && unit <= 0xDFFF)) ? '?' : ToAnsi(unit);
    }
    result.ReleaseBuffer(static_cast<int>(length));
    return result;
}

std::uint16_t AnsiToUtf16(char ch)
{
    const unsigned char byte = static_cast<unsigned char>(ch);
    return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : byte;
}
