// Crops of the imaging kit: a rectangle inside the picture copied to a buffer of its own size.
#include "platform/imaging/KitPixels.h"
#include "platform/imaging/PixelChecks.h"

#include <cstring>

using namespace imaging;

namespace {

bool CheckCrop(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* out, uint32_t left,
               uint32_t top, uint32_t cropWidth, uint32_t cropHeight)
{
    // The sums are taken in 64 bits so an edge can't wrap: left 0xFFFFFFFF with width 2 would wrap
    // to 1 in 32 bits.
    return Require(pixels && out) && CheckPixelSize(width, height) && CheckPixelSize(cropWidth, cropHeight) &&
           Require(static_cast<uint64_t>(left) + cropWidth <= width &&
                   static_cast<uint64_t>(top) + cropHeight <= height);
}

} // namespace

int32_t IS40_CropImage(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel, uint8_t* out,
                       uint32_t left, uint32_t top, uint32_t cropWidth, uint32_t cropHeight)
{
    if (!CheckCrop(pixels, width, height, out, left, top, cropWidth, cropHeight) ||
        !Require(bytesPerPixel == 1 || bytesPerPixel == 3 || bytesPerPixel == 4))
        return 0;
    // Rows are tightly packed. Width 10 at 3 bytes per pixel gives rowIn 30; left 2 starts each
    // copied row 6 bytes in.
    const size_t rowIn = static_cast<size_t>(width) * bytesPerPixel;
    const size_t rowOut = static_cast<size_t>(cropWidth) * bytesPerPixel;
    for (uint32_t y = 0; y < cropHeight; ++y)
        std::memcpy(out + y * rowOut, pixels + (static_cast<size_t>(top) + y) * rowIn + left * bytesPerPixel, rowOut);
    return Succeed();
}

int32_t IS40_Crop1Bit(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* out, uint32_t left,
                      uint32_t top, uint32_t cropWidth, uint32_t cropHeight)
{
    if (!CheckCrop(pixels, width, height, out, left, top, cropWidth, cropHeight))
        return 0;
    // 1-bit rows are padded to whole bytes, with the most significant bit first.
    const size_t rowIn = (static_cast<size_t>(width) + 7) / 8;
    const size_t rowOut = (static_cast<size_t>(cropWidth) + 7) / 8;
    // The output is zeroed first because the loop only sets bits; it never clears them.
    std::memset(out, 0, rowOut * cropHeight);
    for (uint32_t y = 0; y < cropHeight; ++y) {
        const uint8_t* in = pixels + (static_cast<size_t>(top) + y) * rowIn;
        uint8_t* row = out + y * rowOut;
        for (uint32_t x = 0; x < cropWidth; ++x) {
            const uint32_t sx = left + x;
            // Pixel sx sits at bit 7 - sx%8 of its byte. With left 3, output pixel 0 reads bit 4
            // of the first byte and sets 0x80 in the output row.
            if ((in[sx / 8] >> (7 - sx % 8)) & 1)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return Succeed();
}
