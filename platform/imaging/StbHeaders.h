#pragma once
// The TGA and PSD headers, shared by their readers and the format guess.

#include "platform/imaging/KitSource.h"

namespace imaging {

struct TgaHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0; // 8 for colour-mapped and grey pictures, else bits per pixel
};
// False (with the error set) unless the header describes a picture the decoder reads and the file
// is long enough for it.
bool ReadTgaHeader(ByteView bytes, TgaHeader& h);

struct PsdHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t channels = 0;
    uint32_t bitsPerChannel = 0;
    uint32_t colourMode = 0;
};
bool ReadPsdHeader(ByteView bytes, PsdHeader& h);
// The merged picture of a PSD file in bitmap, grey, indexed, RGB, CMYK or duotone mode; false with
// the error set.
struct KitImage;
bool DecodePsdPlanes(ByteView bytes, const PsdHeader& h, KitImage& image);

} // namespace imaging
