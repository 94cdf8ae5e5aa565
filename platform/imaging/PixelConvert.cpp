// Depth conversions of the imaging kit: palette expansion, alpha added, 1-bit rows unpacked, and
// the alpha blend of 32-bit pixels onto a 24-bit canvas.
#include "platform/imaging/KitPixels.h"
#include "platform/imaging/PixelChecks.h"

#include <algorithm>
#include <cstddef>

using namespace imaging;

namespace {

// Each pixel is an index into a palette of 4-byte entries, so the palette must hold an entry for
// every index the pixels use. Output pixels take `bytes` bytes each (3 or 4).
int32_t Expand(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette, uint8_t* out,
               size_t bytes)
{
    if (!Require(pixels && palette && out) || !CheckPixelSize(width, height))
        return 0;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        // Entry n starts at byte n x 4; for example, index 5 reads palette bytes 20 to 23.
        const uint8_t* entry = palette + pixels[i] * 4u;
        uint8_t* p = out + i * bytes;
        // Palette entries are stored B,G,R,A, so blue and red swap places to give R,G,B.
        p[0] = entry[2];
        p[1] = entry[1];
        p[2] = entry[0];
        // The entry's alpha is copied only for 4-byte output.
        if (bytes == 4)
            p[3] = entry[3];
    }
    return Succeed();
}

} // namespace

int32_t IS40_8BitToRGB(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                       uint8_t* out)
{
    return Expand(pixels, width, height, palette, out, 3);
}

int32_t IS40_8BitToRGBA(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                        uint8_t* out)
{
    return Expand(pixels, width, height, palette, out, 4);
}

int32_t IS40_RGBToRGBA(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* out)
{
    // CheckPixelSize keeps width x height x 4 within size_t, so the offsets below cannot wrap.
    if (!Require(pixels && out) || !CheckPixelSize(width, height))
        return 0;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        out[i * 4] = pixels[i * 3];
        out[i * 4 + 1] = pixels[i * 3 + 1];
        out[i * 4 + 2] = pixels[i * 3 + 2];
        // Every output pixel is fully opaque.
        out[i * 4 + 3] = 255;
    }
    return Succeed();
}

int32_t IS40_UnpackBufferTo8Bit(const uint8_t* row, uint32_t width, uint8_t* out)
{
    // Checking the width as a picture of height 1 makes a zero width fail.
    if (!Require(row && out) || !CheckPixelSize(width, 1))
        return 0;
    // Bit 7 of each byte is the leftmost pixel; for example, x = 10 reads bit 5 of row[1].
    for (uint32_t x = 0; x < width; ++x)
        out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
    return Succeed();
}

// Blends an RGBA picture placed at (x, y), which may be negative or partly off the canvas, onto a
// 24-bit canvas. Only the overlap changes.
int32_t IS40_AlphaBlendRGBA(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* rgb,
                            uint32_t canvasWidth, uint32_t canvasHeight, int32_t x, int32_t y)
{
    if (!Require(rgba && rgb) || !CheckPixelSize(width, height) || !CheckPixelSize(canvasWidth, canvasHeight))
        return 0;
    // The overlap in canvas coordinates, worked out in 64 bits so that no offset can wrap.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    // For example, x = -3, width 10 and canvas width 5 give canvas columns 0 to 4, taken from
    // source columns 3 to 7.
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, canvasWidth);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, canvasHeight);
    for (int64_t cy = top; cy < bottom; ++cy)
        for (int64_t cx = left; cx < right; ++cx) {
            // cy - y and cx - x are never negative, because left >= x and top >= y.
            const uint8_t* s = rgba + (static_cast<size_t>(cy - y) * width + static_cast<size_t>(cx - x)) * 4;
            uint8_t* d = rgb + (static_cast<size_t>(cy) * canvasWidth + static_cast<size_t>(cx)) * 3;
            // Rounded blend: a = 255 gives the source, a = 0 keeps the canvas. With s = 255, d = 0
            // and a = 128, the result is 32767 / 255 = 128.
            const uint32_t a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        }
    // A picture that misses the canvas entirely still succeeds, with nothing changed.
    return Succeed();
}
