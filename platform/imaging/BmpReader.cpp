// BMP reader: every depth (1, 4, 8, 16, 24, 32), RLE4 and RLE8, bottom-up and top-down rows, bit
// fields. Headers of 12 bytes (core) up to 124 bytes (version 5).
#include "platform/imaging/KitImage.h"

#include <bit>
#include <cstring>

namespace imaging {
namespace {

// Compression codes read from the header; any other value is rejected as unsupported by
// ReadHeader.
enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// The header fields that decoding needs; ReadHeader fills it and rejects whatever the decoders
// cannot handle.
struct BmpHeader {
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0; // negative: rows top-down
    uint32_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t xPerMetre = 0;
    uint32_t yPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t masks[4] = {}; // red, green, blue, alpha
    size_t paletteOffset = 0;
    uint32_t paletteEntryBytes = 4;
};

bool ReadHeader(ByteView bytes, BmpHeader& h)
{
    ByteReader r(bytes);
    // The first two bytes must be the "BM" signature; the file size and reserved fields that
    // follow are skipped.
    if (r.U8() != 'B' || r.U8() != 'M') {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    r.Skip(8);
    h.pixelOffset = r.U32LE();
    h.headerSize = r.U32LE();
    // A 12-byte core header stores width and height as unsigned 16-bit values, so they are never
    // negative, and its palette entries are 3 bytes with no padding byte.
    if (h.headerSize == 12) {
        h.width = r.U16LE();
        h.height = r.U16LE();
        r.Skip(2);
        h.bitCount = r.U16LE();
        h.paletteEntryBytes = 3;
    } else if (h.headerSize >= 16 && h.headerSize <= 124) {
        // Larger headers store signed 32-bit width and height; a negative height marks top-down
        // rows.
        h.width = static_cast<int32_t>(r.U32LE());
        h.height = static_cast<int32_t>(r.U32LE());
        r.Skip(2);
        h.bitCount = r.U16LE();
        // Headers under 40 bytes have no compression field, so those files stay BI_RGB.
        if (h.headerSize >= 40) {
            h.compression = r.U32LE();
            r.Skip(4);
            h.xPerMetre = r.U32LE();
            h.yPerMetre = r.U32LE();
            h.coloursUsed = r.U32LE();
            r.Skip(4);
        }
        // Masks stand inside the larger headers, or right after a 40-byte header.
        if (h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS) {
            // Masks start at file offset 54, right after a 40-byte header or at byte 40 inside a
            // larger one. An alpha mask is read for BI_ALPHABITFIELDS, or when the header is at
            // least 56 bytes and so holds that field.
            const uint32_t count = h.compression == BI_ALPHABITFIELDS || h.headerSize >= 56 ? 4 : 3;
            r.Seek(14 + 40);
            for (uint32_t i = 0; i < count; ++i)
                h.masks[i] = r.U32LE();
        }
    } else {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    // The palette follows the header, or, with a 40-byte header and bit fields, the 12 or 16 bytes
    // of masks.
    h.paletteOffset = 14 + h.headerSize;
    if ((h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS) && h.headerSize == 40)
        h.paletteOffset += h.compression == BI_ALPHABITFIELDS ? 16 : 12;
    // Reads past the end of the buffer show up here through Failed(). Height INT32_MIN is refused
    // as well.
    if (r.Failed() || h.width <= 0 || h.height == 0 || h.height == INT32_MIN) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    // Any depth may be BI_RGB; RLE8 needs 8 bits, RLE4 needs 4 bits, and bit fields need 16 or 32
    // bits.
    const bool known = h.compression == BI_RGB || (h.compression == BI_RLE8 && h.bitCount == 8) ||
                       (h.compression == BI_RLE4 && h.bitCount == 4) ||
                       ((h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS) &&
                        (h.bitCount == 16 || h.bitCount == 32));
    const bool depthOk = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
                         h.bitCount == 24 || h.bitCount == 32;
    // RLE with top-down rows is refused because DecodeRle always fills rows from the bottom.
    if (!known || !depthOk || (rle && h.height < 0)) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    return true;
}

bool ReadPalette(ByteView bytes, const BmpHeader& h, KitImage& image)
{
    if (h.bitCount > 8)
        return true;
    // With no colour count the depth gives it: 2 entries at 1 bit, 16 at 4 bits, 256 at 8 bits.
    // Larger counts are capped at 256.
    uint32_t count = h.coloursUsed ? h.coloursUsed : 1u << h.bitCount;
    if (count > 256)
        count = 256;
    ByteReader r(bytes);
    r.Seek(h.paletteOffset);
    for (uint32_t i = 0; i < count; ++i) {
        // Entries are stored blue, green, red, with a fourth padding byte unless the header is the
        // 12-byte core kind.
        const uint8_t blue = r.U8(), green = r.U8(), red = r.U8();
        if (h.paletteEntryBytes == 4)
            r.Skip(1);
        image.SetPaletteEntry(i, red, green, blue);
    }
    if (r.Failed()) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    image.paletteCount = count;
    return true;
}

// One channel of a bit-field pixel scaled to 8 bits; an empty mask gives the default.
uint8_t Field(uint32_t pixel, uint32_t mask, uint8_t none)
{
    if (!mask)
        return none;
    // The masked bits are shifted down and scaled from their own range to 0..255. For mask 0x7C00:
    // shift 10, 5 bits, top 31, so 31 gives 255 and 16 gives 16*255/31 = 131.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    const uint64_t top = (uint64_t{1} << bits) - 1;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

bool DecodeRle(ByteView bytes, const BmpHeader& h, KitImage& image)
{
    const bool four = h.compression == BI_RLE4;
    ByteReader r(bytes);
    r.Seek(h.pixelOffset);
    uint64_t x = 0, y = 0; // y counts rows from the bottom
    // Writes one palette index and advances x. Pixels outside the image are dropped, so deltas and
    // runs that overshoot never write out of bounds. Output rows run top-down, one byte per pixel.
    auto put = [&](uint8_t index) {
        if (x < image.width && y < image.height)
            image.pixels[(image.height - 1 - y) * image.width + x] = index;
        ++x;
    };
    while (y < image.height) {
        // Each step is a byte pair: a nonzero count repeats value count times, and a zero count
        // makes value an escape code.
        const uint8_t count = r.U8();
        const uint8_t value = r.U8();
        if (r.Failed()) {
            SetError(ISK_ERR_CORRUPT);
            return false;
        }
        if (count) {
            for (uint32_t i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // delta
            // A delta moves right and up by the next two bytes; a read past the end is caught by
            // Failed() on the next pass.
            x += r.U8();
            y += r.U8();
        } else { // literal run, padded to 16 bits
            // value is the pixel count. RLE4 packs two pixels per byte, and the run is padded to
            // an even byte count: 5 RLE4 pixels take 3 bytes plus 1 pad, and 3 RLE8 pixels take 3
            // plus 1.
            const uint32_t stored = four ? (value + 1u) / 2 : value;
            if (stored > r.Remaining()) {
                SetError(ISK_ERR_CORRUPT);
                return false;
            }
            const uint8_t* run = r.Here();
            for (uint32_t i = 0; i < value; ++i)
                put(four ? ((i & 1) ? run[i / 2] & 15 : run[i / 2] >> 4) : run[i]);
            r.Skip(stored + (stored & 1));
        }
    }
    return true;
}

bool DecodeRows(ByteView bytes, const BmpHeader& h, KitImage& image)
{
    // Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, which rounds up to 3
    // words, or 12 bytes.
    const size_t stride = ((static_cast<size_t>(image.width) * h.bitCount + 31) / 32) * 4;
    // Every row must lie inside the buffer before any is read.
    if (h.pixelOffset > bytes.size || stride * image.height > bytes.size - h.pixelOffset) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
    // BI_RGB has no masks of its own: 16 bits uses 5-5-5 and 32 bits uses 8-8-8 with no alpha.
    if (h.compression == BI_RGB && h.bitCount == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (h.compression == BI_RGB && h.bitCount == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0;
    }
    const uint32_t bpp = image.depth / 8;
    for (uint32_t row = 0; row < image.height; ++row) {
        const uint8_t* in = bytes.data + h.pixelOffset + stride * row;
        // Positive heights store the bottom row first, so stored row 0 lands on the last output
        // row.
        const uint32_t y = h.height < 0 ? row : image.height - 1 - row;
        uint8_t* out = &image.pixels[y * image.RowBytes()];
        switch (h.bitCount) {
        case 1: std::memcpy(out, in, image.RowBytes()); break;
        case 4:
            for (uint32_t x = 0; x < image.width; ++x)
                out[x] = (x & 1) ? in[x / 2] & 15 : in[x / 2] >> 4;
            break;
        case 8: std::memcpy(out, in, image.width); break;
        case 24:
            for (uint32_t x = 0; x < image.width; ++x) {
                // Stored blue-green-red is reversed to red-green-blue.
                out[x * 3] = in[x * 3 + 2];
                out[x * 3 + 1] = in[x * 3 + 1];
                out[x * 3 + 2] = in[x * 3];
            }
            break;
        default: // 16 and 32 bits through the masks
            for (uint32_t x = 0; x < image.width; ++x) {
                // Pixels are little-endian. Each channel comes through its mask, and alpha is 255
                // when there is no alpha mask.
                const uint32_t pixel = h.bitCount == 16
                                           ? static_cast<uint32_t>(in[x * 2] | (in[x * 2 + 1] << 8))
                                           : in[x * 4] | (in[x * 4 + 1] << 8) | (in[x * 4 + 2] << 16) |
                                                 (static_cast<uint32_t>(in[x * 4 + 3]) << 24);
                uint8_t* p = out + x * bpp;
                p[0] = Field(pixel, masks[0], 0);
                p[1] = Field(pixel, masks[1], 0);
                p[2] = Field(pixel, masks[2], 0);
                if (bpp == 4)
                    p[3] = Field(pixel, masks[3], 255);
            }
        }
    }
    return true;
}

bool DecodeBmp(ByteView bytes, KitImage& image)
{
    BmpHeader h;
    if (!ReadHeader(bytes, h))
        return false;
    // Output depth: 1-bit stays packed, 4 and 8 bits become one index byte per pixel, and 32 bits
    // keeps alpha only with an alpha mask. Everything else, for example 16-bit 5-6-5, becomes
    // 24-bit RGB.
    uint32_t depth = 24;
    if (h.bitCount == 1)
        depth = 1;
    else if (h.bitCount <= 8)
        depth = 8;
    else if (h.bitCount == 32 && h.masks[3] != 0)
        depth = 32;
    const uint64_t height = h.height < 0 ? static_cast<uint64_t>(-h.height) : static_cast<uint64_t>(h.height);
    if (!image.Allocate(static_cast<uint64_t>(h.width), height, depth) || !ReadPalette(bytes, h, image))
        return false;
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4)
        return DecodeRle(bytes, h, image);
    return DecodeRows(bytes, h, image);
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetBMPDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        ImagingKitResolution* resolution)
{
    ByteView bytes;
    BmpHeader h;
    if (!SourceBytes(source, bytes) || !ReadHeader(bytes, h))
        return 0;
    // Reports the file's own bit count rather than the decoded depth, and the height without its
    // sign.
    StoreDims(width, height, depth, static_cast<uint32_t>(h.width),
              static_cast<uint32_t>(h.height < 0 ? -h.height : h.height), h.bitCount);
    if (resolution) {
        *resolution = {};
        if (h.xPerMetre && h.yPerMetre)
            *resolution = {static_cast<double>(h.xPerMetre), static_cast<double>(h.yPerMetre), 1};
    }
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadBMP(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    // DecodeBmp does the format work, with ReadWith around it.
    return ReadWith(DecodeBmp, source, width, height, depth, palette);
}

uint32_t IS40_GetBMPPalette(HISSRC source, uint8_t* palette)
{
    return PaletteWith(DecodeBmp, source, palette);
}
