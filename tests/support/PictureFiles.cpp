/*
 * Builds PNG files byte by byte: the eight-byte signature, then IHDR, pHYs, PLTE and tRNS when
 * given, a single IDAT with the zlib-compressed rows, and IEND. Chunk frames each part as its
 * length, its four-letter type, its data, and a CRC-32 taken over type and data together.
 */
#include "tests/support/PictureFiles.h"

#include <zlib.h>

namespace picturetest {
namespace {

// The most significant byte goes first, as PNG requires. For example, 3780 becomes 00 00 0E C4.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, uint8_t colourType, const std::vector<uint8_t>& samples,
                             const std::vector<uint8_t>& plte, const std::vector<uint8_t>& trns) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, width);
    PutBig32(header, height);
    // Bit depth 8, then the colour type, then compression 0, filter method 0 and no interlacing.
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    Chunk(out, "IHDR", header);
    std::vector<uint8_t> phys;
    PutBig32(phys, 3780);
    PutBig32(phys, 3780);
    // The unit byte 1 means metres, so the two 3780 values are pixels per metre.
    phys.push_back(1);
    Chunk(out, "pHYs", phys);
    if (!plte.empty()) Chunk(out, "PLTE", plte);
    if (!trns.empty()) Chunk(out, "tRNS", trns);
    // The row length comes from the total, so samples must hold height equal rows and height must
    // not be 0. For example, a 2x2 RGB picture has 12 samples, 6 per row, and 14 raw bytes once
    // each row gets its leading filter byte 0.
    const size_t rowBytes = samples.size() / height;
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), samples.begin() + static_cast<long>(rowBytes * y), samples.begin() + static_cast<long>(rowBytes * (y + 1)));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

} // namespace picturetest
