// Format guessing from the first bytes of a picture.
#include "platform/imaging/KitSource.h"
#include "platform/imaging/StbHeaders.h"
#include "platform/imaging/WbmpHeader.h"

#include <cstring>

namespace imaging {
namespace {

bool StartsWith(ByteView bytes, size_t offset, const char* text)
{
    const size_t length = std::strlen(text);
    // The size check comes first so memcmp never reads past the end. For example, offset 40 with "
    // EMF" needs at least 44 bytes.
    return bytes.size >= offset + length && std::memcmp(bytes.data + offset, text, length) == 0;
}

bool IsWmf(ByteView bytes)
{
    if (StartsWith(bytes, 0, "\xD7\xCD\xC6\x9A"))
        return true; // placeable header
    ByteReader r(bytes);
    const uint16_t type = r.U16LE(), headerWords = r.U16LE(), version = r.U16LE();
    // A match needs a reader that has not failed, a type of 1 or 2, a header length of 9 words and
    // a version of 0x0100 or 0x0300.
    return !r.Failed() && (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

bool IsEmf(ByteView bytes)
{
    ByteReader r(bytes);
    // The first little-endian 32-bit field must be 1. StartsWith itself refuses data shorter than
    // offset 40 plus the signature.
    return r.U32LE() == 1 && StartsWith(bytes, 40, " EMF");
}

bool IsPcx(ByteView bytes)
{
    // At least 128 bytes are needed, and byte 2 may only be 0 or 1.
    if (bytes.size < 128 || bytes.data[0] != 0x0A || bytes.data[2] > 1)
        return false;
    const uint8_t version = bytes.data[1], bits = bytes.data[3];
    // Version 0, 2, 3, 4 or 5 with 1, 2, 4 or 8 bits per pixel.
    return version <= 5 && version != 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool IsWbmp(ByteView bytes)
{
    WbmpHeader h;
    if (!ReadWbmpHeader(bytes, h))
        return false;
    // Rows are packed to whole bytes. Width 10 gives (10 + 7) / 8 = 2 bytes a row, so 5 rows need
    // 10 bytes. The 64-bit cast keeps width + 7 from wrapping.
    const uint64_t pixels = (static_cast<uint64_t>(h.width) + 7) / 8 * h.height;
    return bytes.size - h.pixelOffset == pixels;
}

// The first match wins, so fixed signatures are tried before the looser structural tests. TGA
// decides only when nothing else matched.
int32_t Guess(ByteView bytes)
{
    if (StartsWith(bytes, 0, "BM") && bytes.size >= 18)
        return ISK_FMT_BMP;
    if (StartsWith(bytes, 0, "GIF87a") || StartsWith(bytes, 0, "GIF89a"))
        return ISK_FMT_GIF;
    if (StartsWith(bytes, 0, "\xFF\xD8\xFF"))
        return ISK_FMT_JPEG;
    if (StartsWith(bytes, 0, "\x89PNG\r\n\x1A\n"))
        return ISK_FMT_PNG;
    // With "II*", byte 3 must be 0. With "MM", byte 2 must be 0 and byte 3 '*'.
    if (StartsWith(bytes, 0, "II*") || StartsWith(bytes, 0, "MM"))
        if (bytes.size >= 4 && (bytes.data[0] == 'I' ? bytes.data[3] == 0 : bytes.data[2] == 0 && bytes.data[3] == '*'))
            return ISK_FMT_TIFF;
    if (StartsWith(bytes, 0, "8BPS"))
        return ISK_FMT_PSD;
    // The signature sits 2048 bytes in, so shorter data never matches.
    if (StartsWith(bytes, 2048, "PCD_IPI"))
        return ISK_FMT_PCD;
    if (IsEmf(bytes))
        return ISK_FMT_EMF;
    if (IsWmf(bytes))
        return ISK_FMT_WMF;
    if (IsPcx(bytes))
        return ISK_FMT_PCX;
    if (IsWbmp(bytes))
        return ISK_FMT_WBMP;
    TgaHeader tga;
    if (ReadTgaHeader(bytes, tga))
        return ISK_FMT_TGA;
    return ISK_FMT_UNKNOWN;
}

} // namespace
} // namespace imaging

int32_t IS40_GuessFileType(HISSRC source)
{
    // JPEG and PNG pictures are known by their first bytes, which no other test looks past; their
    // readers stream the source, so a file source need not be read whole for them.
    uint8_t first[8] = {};
    // The view's size is the count Read returned, so a short source fails StartsWith instead of
    // matching the zeroed tail.
    const imaging::ByteView start{first, imaging::SourceStream(source).Read(first, sizeof first)};
    if (imaging::StartsWith(start, 0, "\xFF\xD8\xFF") || imaging::StartsWith(start, 0, "\x89PNG\r\n\x1A\n")) {
        imaging::SetError(ISK_OK);
        // The two signatures differ in their first byte, which alone picks the format.
        return start.data[0] == 0xFF ? ISK_FMT_JPEG : ISK_FMT_PNG;
    }
    imaging::ByteView bytes;
    // On failure this returns unknown without setting ISK_OK.
    if (!imaging::SourceBytes(source, bytes))
        return ISK_FMT_UNKNOWN;
    const int32_t format = imaging::Guess(bytes);
    imaging::SetError(ISK_OK);
    return format;
}
