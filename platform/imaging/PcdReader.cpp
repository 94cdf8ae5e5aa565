// Photo CD image pack reader: the three uncompressed resolutions (Base/16, Base/4 and Base), whose
// luma and chroma rows are converted from PhotoYCC to RGB. The larger ones are Huffman-coded
// and not read.
#include "platform/imaging/KitImage.h"

#include <algorithm>
#include <vector>

namespace imaging {
namespace {

struct PcdStep {
    uint32_t width, height;
    size_t offset;
};
// Resolution steps 1 to 3.
constexpr PcdStep kSteps[3] = {{192, 128, 0x2000}, {384, 256, 0xB800}, {768, 512, 0x30000}};
constexpr size_t kOrientationOffset = 0x0E02;

uint8_t Clamp(double value) { return static_cast<uint8_t>(std::clamp(value + 0.5, 0.0, 255.0)); }

// Turns the picture by quarter turns clockwise.
void Rotate(KitImage& image, int quarters)
{
    for (int q = 0; q < quarters; ++q) {
        PixelBuffer out(image.pixels.size());
        const uint32_t w = image.width, h = image.height;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                std::copy_n(&image.pixels[(static_cast<size_t>(y) * w + x) * 3], 3,
                            &out[(static_cast<size_t>(x) * h + (h - 1 - y)) * 3]);
        image.pixels.swap(out);
        image.width = h;
        image.height = w;
    }
}

bool DecodePcd(ByteView bytes, uint32_t step, KitImage& image)
{
    if (step < 1 || step > 3) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    const PcdStep& s = kSteps[step - 1];
    const size_t needed = static_cast<size_t>(s.width) * s.height * 3 / 2;
    if (bytes.size < s.offset || bytes.size - s.offset < needed || bytes.size <= kOrientationOffset) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    if (!image.Allocate(s.width, s.height, 24))
        return false;
    // Each pair of rows is stored as two luma rows and one row of each chroma at half width.
    const uint8_t* pair = bytes.data + s.offset;
    for (uint32_t y = 0; y < s.height; y += 2, pair += s.width * 3) {
        const uint8_t* c1 = pair + s.width * 2;
        const uint8_t* c2 = c1 + s.width / 2;
        for (uint32_t row = 0; row < 2; ++row)
            for (uint32_t x = 0; x < s.width; ++x) {
                const double luma = 1.3584 * pair[row * s.width + x];
                const double blue = 2.2179 * (c1[x / 2] - 156.0);
                const double red = 1.8215 * (c2[x / 2] - 137.0);
                uint8_t* out = &image.pixels[(static_cast<size_t>(y + row) * s.width + x) * 3];
                out[0] = Clamp(luma + red);
                out[1] = Clamp(luma - 0.194 * blue - 0.509 * red);
                out[2] = Clamp(luma + blue);
            }
    }
    // Orientation: 0 upright, 1 stored a quarter turn left, 2 upside down, 3 a quarter turn right;
    // each is turned back clockwise by as many quarters.
    Rotate(image, bytes.data[kOrientationOffset] & 3);
    return true;
}

} // namespace
} // namespace imaging

using namespace imaging;

uint8_t* IS40_ReadPCD(HISSRC source, uint32_t* width, uint32_t* height, uint32_t resolutionStep)
{
    const auto decode = [resolutionStep](ByteView bytes, KitImage& image) {
        return DecodePcd(bytes, resolutionStep, image);
    };
    return ReadWith(decode, source, width, height, 24, nullptr);
}
