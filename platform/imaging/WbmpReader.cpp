// WBMP reader (type 0: one bit per pixel, 1 white).
#include "platform/imaging/KitImage.h"
#include "platform/imaging/WbmpHeader.h"

#include <cstring>

namespace imaging {

// Each number is 7 bits per byte, high bits first, with the top bit set on every byte but the
// last. For example, 0x81 0x00 gives 128. A fifth continuation byte makes the number fail. The
// type must be 0 and the fixed header byte after it must also be 0.
bool ReadWbmpHeader(ByteView bytes, WbmpHeader& h)
{
    ByteReader r(bytes);
    auto number = [&r](uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t byte = r.U8();
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80))
                return !r.Failed();
        }
        return false;
    };
    uint32_t type = 0;
    if (!number(type) || type != 0 || r.U8() != 0 || !number(h.width) || !number(h.height) || !h.width ||
        !h.height) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    // Pixel rows start right after the height field.
    h.pixelOffset = r.Position();
    return true;
}

namespace {

bool DecodeWbmp(ByteView bytes, KitImage& image)
{
    WbmpHeader h;
    if (!ReadWbmpHeader(bytes, h) || !CheckSize(h.width, h.height))
        return false;
    // Each row is padded to whole bytes, so width 10 needs 2 bytes a row. All the rows must fit
    // after the header.
    const size_t rowBytes = RowBytesFor(h.width, 1);
    if (rowBytes * h.height > bytes.size - h.pixelOffset) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    if (!image.Allocate(h.width, h.height, 1))
        return false;
    // The rows are copied as stored, with bit 1 meaning white, set against a two-entry grey
    // palette.
    std::memcpy(image.pixels.data(), bytes.data + h.pixelOffset, image.pixels.size());
    image.SetGreyPalette(2);
    return true;
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetWBMPDims(HISSRC source, uint32_t* width, uint32_t* height)
{
    ByteView bytes;
    WbmpHeader h;
    if (!SourceBytes(source, bytes) || !ReadWbmpHeader(bytes, h))
        return 0;
    // WBMP has no depth field, so no depth pointer is passed.
    StoreDims(width, height, nullptr, h.width, h.height, 0);
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadWBMP(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    return ReadWith(DecodeWbmp, source, width, height, depth, palette);
}
