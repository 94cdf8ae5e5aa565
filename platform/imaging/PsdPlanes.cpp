// PSD pictures in bitmap, grey, indexed, RGB, CMYK and duotone (read as grey) mode. The merged
// picture is read plane by plane, stored or run-length (PackBits) encoded.
#include "platform/imaging/KitImage.h"
#include "platform/imaging/StbHeaders.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging {

namespace {

enum PsdMode : uint32_t {
    kBitmap = 0,
    kGrey = 1,
    kIndexed = 2,
    kRgb = 3,
    kCmyk = 4,
    kDuotone = 8,
};

// Channels the picture needs from the file, and whether the mode and depth are read.
uint32_t NeededChannels(const PsdHeader& h)
{
    switch (h.colourMode) {
    case kBitmap: return h.bitsPerChannel == 1 ? 1 : 0;
    case kGrey:
    case kDuotone: return h.bitsPerChannel == 8 || h.bitsPerChannel == 16 ? 1 : 0;
    case kIndexed: return h.bitsPerChannel == 8 ? 1 : 0;
    case kRgb: // a fourth channel is the alpha
        return (h.bitsPerChannel == 8 || h.bitsPerChannel == 16) && h.channels >= 3 ? std::min<uint32_t>(h.channels, 4)
                                                                                     : 0;
    case kCmyk: return (h.bitsPerChannel == 8 || h.bitsPerChannel == 16) && h.channels >= 4 ? 4 : 0;
    default: return 0;
    }
}

// Unpacks one PackBits row into exactly `out.size()` bytes; false when the row is malformed.
bool UnpackRow(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize)
{
    size_t i = 0, o = 0;
    while (i < inSize && o < outSize) {
        const auto n = static_cast<int8_t>(in[i++]);
        if (n >= 0) {
            const size_t count = static_cast<size_t>(n) + 1;
            if (count > inSize - i || count > outSize - o)
                return false;
            std::memcpy(out + o, in + i, count);
            i += count;
            o += count;
        } else if (n != -128) {
            const size_t count = static_cast<size_t>(1 - n);
            if (i >= inSize || count > outSize - o)
                return false;
            std::memset(out + o, in[i++], count);
            o += count;
        }
    }
    return o == outSize;
}

// The first `needed` planes of the merged picture, each rowBytes x height.
bool ReadPlanes(ByteReader& r, const PsdHeader& h, uint32_t needed, size_t rowBytes,
                std::vector<std::vector<uint8_t>>& planes)
{
    const uint16_t compression = r.U16BE();
    if (r.Failed() || compression > 1) {
        SetError(r.Failed() ? ISK_ERR_CORRUPT : ISK_ERR_UNSUPPORTED);
        return false;
    }
    const size_t planeBytes = rowBytes * h.height;
    if (compression == 0) {
        if (planeBytes * needed > r.Remaining()) {
            SetError(ISK_ERR_CORRUPT);
            return false;
        }
        for (uint32_t c = 0; c < needed; ++c) {
            planes[c].assign(r.Here(), r.Here() + planeBytes);
            r.Skip(planeBytes);
        }
        return true;
    }
    // The row table counts the rows of every channel in the file, the needed ones first.
    const uint64_t tableRows = static_cast<uint64_t>(h.channels) * h.height;
    if (tableRows * 2 > r.Remaining()) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    // Each two bytes of a row give at most 128: the planes are made only when the data can fill them.
    if (static_cast<uint64_t>(planeBytes) * needed > (r.Remaining() - tableRows * 2) * 64) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    std::vector<uint16_t> counts(static_cast<size_t>(needed) * h.height);
    for (uint64_t row = 0; row < tableRows; ++row) {
        const uint16_t count = r.U16BE();
        if (row < counts.size())
            counts[row] = count;
    }
    size_t row = 0;
    for (uint32_t c = 0; c < needed; ++c) {
        planes[c].assign(planeBytes, 0);
        for (uint32_t y = 0; y < h.height; ++y, ++row) {
            const size_t count = counts[row];
            if (count > r.Remaining() || !UnpackRow(r.Here(), count, planes[c].data() + rowBytes * y, rowBytes)) {
                SetError(ISK_ERR_CORRUPT);
                return false;
            }
            r.Skip(count);
        }
    }
    return true;
}

// A sample of a plane as 8 bits (16-bit samples by their high byte).
uint8_t Sample(const std::vector<uint8_t>& plane, size_t index, uint32_t bits)
{
    return bits == 16 ? plane[index * 2] : plane[index];
}

// A colour of the merged picture, which is stored blended over white, taken off the white again:
// stored = colour x alpha + 255 x (1 - alpha). A colour the blend cannot have made is clamped.
uint8_t Unblend(unsigned stored, unsigned alpha)
{
    if (alpha == 0 || alpha == 255)
        return static_cast<uint8_t>(stored);
    const int colour = (static_cast<int>(stored) - static_cast<int>(255 - alpha)) * 255 / static_cast<int>(alpha);
    return static_cast<uint8_t>(std::clamp(colour, 0, 255));
}

} // namespace

bool DecodePsdPlanes(ByteView bytes, const PsdHeader& h, KitImage& image)
{
    const uint32_t needed = NeededChannels(h);
    if (needed == 0) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    if (!CheckSize(h.width, h.height))
        return false;
    ByteReader r(bytes);
    r.Seek(26);
    const uint32_t modeDataBytes = r.U32BE();
    const size_t modeData = r.Position();
    if (h.colourMode == kIndexed && (modeDataBytes < 768 || modeDataBytes > r.Remaining())) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    r.Skip(modeDataBytes);
    r.Skip(r.U32BE()); // image resources
    r.Skip(r.U32BE()); // layers and masks
    if (r.Failed()) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    const size_t rowBytes = h.bitsPerChannel == 1 ? (static_cast<size_t>(h.width) + 7) / 8
                                                  : static_cast<size_t>(h.width) * (h.bitsPerChannel / 8);
    std::vector<std::vector<uint8_t>> planes(needed);
    if (!ReadPlanes(r, h, needed, rowBytes, planes))
        return false;

    const size_t count = static_cast<size_t>(h.width) * h.height;
    switch (h.colourMode) {
    case kBitmap: // 1 is black
        if (!image.Allocate(h.width, h.height, 1))
            return false;
        std::memcpy(image.pixels.data(), planes[0].data(), std::min(image.pixels.size(), planes[0].size()));
        image.SetPaletteEntry(0, 255, 255, 255);
        image.SetPaletteEntry(1, 0, 0, 0);
        image.paletteCount = 2;
        return true;
    case kIndexed: {
        if (!image.Allocate(h.width, h.height, 8))
            return false;
        std::memcpy(image.pixels.data(), planes[0].data(), std::min(image.pixels.size(), planes[0].size()));
        const uint8_t* table = bytes.data + modeData;
        for (uint32_t i = 0; i < 256; ++i)
            image.SetPaletteEntry(i, table[i], table[256 + i], table[512 + i]);
        image.paletteCount = 256;
        return true;
    }
    case kRgb: {
        bool opaque = true;
        for (size_t i = 0; needed == 4 && opaque && i < count; ++i)
            opaque = Sample(planes[3], i, h.bitsPerChannel) == 255;
        if (!image.Allocate(h.width, h.height, opaque ? 24 : 32))
            return false;
        const uint32_t bpp = opaque ? 3 : 4;
        for (size_t i = 0; i < count; ++i) {
            const unsigned alpha = opaque ? 255 : Sample(planes[3], i, h.bitsPerChannel);
            for (uint32_t c = 0; c < 3; ++c)
                image.pixels[i * bpp + c] = Unblend(Sample(planes[c], i, h.bitsPerChannel), alpha);
            if (!opaque)
                image.pixels[i * bpp + 3] = static_cast<uint8_t>(alpha);
        }
        return true;
    }
    case kCmyk: // the inks are stored inverted: 255 is no ink
        if (!image.Allocate(h.width, h.height, 24))
            return false;
        for (size_t i = 0; i < count; ++i) {
            const unsigned k = Sample(planes[3], i, h.bitsPerChannel);
            for (uint32_t c = 0; c < 3; ++c)
                image.pixels[i * 3 + c] = static_cast<uint8_t>(Sample(planes[c], i, h.bitsPerChannel) * k / 255);
        }
        return true;
    default: // grey and duotone
        if (!image.Allocate(h.width, h.height, 8))
            return false;
        for (size_t i = 0; i < count; ++i)
            image.pixels[i] = Sample(planes[0], i, h.bitsPerChannel);
        image.SetGreyPalette(256);
        return true;
    }
}

} // namespace imaging
