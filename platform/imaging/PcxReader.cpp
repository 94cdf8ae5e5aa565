// PCX reader: 1, 2 and 4-bit pictures (one plane, or four 1-bit planes), 8-bit with the 256-colour
// palette at the end of the file (required), and 24-bit in three planes. Run-length encoded or stored.
#include "platform/imaging/KitImage.h"

#include <vector>

namespace imaging {
namespace {

struct PcxHeader {
    uint32_t encoding = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t planes = 0;
    uint32_t bytesPerLine = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    const uint8_t* egaPalette = nullptr; // 16 entries of R,G,B
};

constexpr size_t kHeaderBytes = 128;

bool ReadHeader(ByteView bytes, PcxHeader& h)
{
    ByteReader r(bytes);
    const uint8_t maker = r.U8();
    r.Skip(1);
    h.encoding = r.U8();
    h.bitsPerPixel = r.U8();
    const uint32_t xMin = r.U16LE(), yMin = r.U16LE(), xMax = r.U16LE(), yMax = r.U16LE();
    r.Seek(16);
    h.egaPalette = r.Here();
    r.Seek(65);
    h.planes = r.U8();
    h.bytesPerLine = r.U16LE();
    r.Seek(kHeaderBytes);
    if (r.Failed() || maker != 0x0A || h.encoding > 1 || xMax < xMin || yMax < yMin) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    h.width = xMax - xMin + 1;
    h.height = yMax - yMin + 1;
    const bool known = (h.planes == 1 && (h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4 ||
                                          h.bitsPerPixel == 8)) ||
                       (h.planes == 4 && h.bitsPerPixel == 1) ||
                       ((h.planes == 3 || h.planes == 4) && h.bitsPerPixel == 8);
    if (!known) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    if (h.bytesPerLine * 8ull < static_cast<uint64_t>(h.width) * h.bitsPerPixel) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    return true;
}

// Each byte of a run-length stream gives at most 63 bytes of lines; a stored picture one.
constexpr uint64_t kMaxRun = 63;

// The run-length stream (or the stored lines) as one block of height x planes x bytesPerLine bytes.
// The block is made only when the data after the header can fill it.
bool Unpack(ByteView bytes, const PcxHeader& h, std::vector<uint8_t>& lines)
{
    const uint64_t needed = static_cast<uint64_t>(h.height) * h.planes * h.bytesPerLine;
    const uint64_t data = bytes.size > kHeaderBytes ? bytes.size - kHeaderBytes : 0;
    if (needed > data * (h.encoding == 1 ? kMaxRun : 1)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    lines.assign(static_cast<size_t>(needed), 0);
    size_t in = kHeaderBytes, out = 0;
    while (out < lines.size()) {
        if (in >= bytes.size) {
            SetError(ISK_ERR_CORRUPT);
            return false;
        }
        uint8_t value = bytes.data[in++];
        size_t count = 1;
        if (h.encoding == 1 && value >= 0xC0) {
            count = value & 0x3F;
            if (in >= bytes.size) {
                SetError(ISK_ERR_CORRUPT);
                return false;
            }
            value = bytes.data[in++];
        }
        for (; count && out < lines.size(); --count)
            lines[out++] = value;
    }
    return true;
}

bool DecodePcx(ByteView bytes, KitImage& image)
{
    PcxHeader h;
    if (!ReadHeader(bytes, h))
        return false;
    const bool colour = h.bitsPerPixel == 8 && h.planes > 1;
    // The picture is made after its lines, which bound it: every pixel takes at least a bit of them.
    std::vector<uint8_t> lines;
    if (!CheckSize(h.width, h.height) || !Unpack(bytes, h, lines) ||
        !image.Allocate(h.width, h.height, colour ? 24 : 8))
        return false;
    const size_t lineBytes = static_cast<size_t>(h.planes) * h.bytesPerLine;
    for (uint32_t y = 0; y < h.height; ++y) {
        const uint8_t* line = &lines[y * lineBytes];
        uint8_t* out = &image.pixels[y * image.RowBytes()];
        for (uint32_t x = 0; x < h.width; ++x) {
            if (colour) {
                for (uint32_t c = 0; c < 3; ++c)
                    out[x * 3 + c] = line[c * h.bytesPerLine + x];
                continue;
            }
            if (h.bitsPerPixel == 8) {
                out[x] = line[x];
                continue;
            }
            // Packed pixels in one plane, or one bit from each of the four planes.
            uint8_t index = 0;
            for (uint32_t p = 0; p < h.planes; ++p) {
                const uint32_t bit = x * h.bitsPerPixel;
                const uint8_t byte = line[p * h.bytesPerLine + bit / 8];
                const uint32_t shift = 8 - h.bitsPerPixel - bit % 8;
                index |= static_cast<uint8_t>(((byte >> shift) & ((1u << h.bitsPerPixel) - 1)) << p);
            }
            out[x] = index;
        }
    }
    if (colour)
        return true;
    if (h.bitsPerPixel == 8) {
        // 256 colours after a 12 byte at the end of the file.
        const size_t at = bytes.size - 769;
        if (bytes.size < kHeaderBytes + 769 || bytes.data[at] != 12) {
            SetError(ISK_ERR_CORRUPT);
            return false;
        }
        for (uint32_t i = 0; i < 256; ++i)
            image.SetPaletteEntry(i, bytes.data[at + 1 + i * 3], bytes.data[at + 2 + i * 3], bytes.data[at + 3 + i * 3]);
        image.paletteCount = 256;
    } else if (h.bitsPerPixel * h.planes == 1) {
        image.SetGreyPalette(2);
    } else {
        image.paletteCount = 1u << (h.bitsPerPixel * h.planes);
        for (uint32_t i = 0; i < image.paletteCount; ++i)
            image.SetPaletteEntry(i, h.egaPalette[i * 3], h.egaPalette[i * 3 + 1], h.egaPalette[i * 3 + 2]);
    }
    return true;
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetPCXDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth)
{
    ByteView bytes;
    PcxHeader h;
    if (!SourceBytes(source, bytes) || !ReadHeader(bytes, h))
        return 0;
    StoreDims(width, height, depth, h.width, h.height, h.bitsPerPixel * h.planes);
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadPCX(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    return ReadWith(DecodePcx, source, width, height, depth, palette);
}

uint32_t IS40_GetPCXPalette(HISSRC source, uint8_t* palette)
{
    return PaletteWith(DecodePcx, source, palette);
}
