// The line breaking of a paragraph's text. Input: a byte of format (width and flags), then the
// text. Every byte measures its value modulo 17 and has the class of its Latin-1 character; bytes
// from 0xF8 lead pairs, some of them measured.
#include "util/TextLineBreaker.h"

#include <cstdlib>

namespace {

CTextCharTable& Chars() {
    static CTextCharTable chars;
    static const bool bFilled = [] {
        for (int n = 0; n < 256; ++n) {
            const auto nByte = static_cast<unsigned char>(n);
            chars.SetByte(nByte, {n % 17, LineBreakClassOf(nByte)});
            if (n >= 0xF8) {
                chars.SetLeadByte(nByte);
                chars.SetPair(nByte, nByte, {20, LineBreakClass::Ideographic});
            }
        }
        return true;
    }();
    (void)bFilled;
    return chars;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    CTextCharTable& chars = Chars();
    chars.SetTabWidth(data[0] & 0x0F);
    const TextLineFormat format{(data[0] >> 2) * 3 - 20, (data[0] & 1) != 0, (data[0] & 2) != 0};
    const char* pText = reinterpret_cast<const char*>(data + 1);
    const int nLength = static_cast<int>(size - 1);
    const TextLineLayout kept = BreakTextLines(pText, nLength, chars, format, true);
    const TextLineLayout counted = BreakTextLines(pText, nLength, chars, format, false);
    // The lines follow each other through the text, and counting finds what keeping does.
    if (kept.nLineCount != static_cast<int>(kept.lines.size()) || counted.nLineCount != kept.nLineCount ||
        counted.nWidth != kept.nWidth || (nLength > 0) != (kept.nLineCount > 0))
        std::abort();
    int nEnd = 0;
    for (const TextLine& line : kept.lines) {
        if (line.nStart < nEnd || line.nLength < 0 || line.nStart + line.nLength > nLength || line.nWidth < 0 ||
            line.nWidth > kept.nWidth)
            std::abort();
        nEnd = line.nStart + line.nLength;
    }
    return 0;
}
