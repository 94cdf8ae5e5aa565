#pragma once
// A decoded picture as a reader makes it, and its delivery at the depth a caller asks for.

#include "platform/imaging/KitSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace imaging {

struct KitImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0; // 1, 8, 24 or 32, rows as in the kit's buffers
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 1024> palette{}; // B,G,R,A
    uint32_t paletteCount = 0;

    size_t RowBytes() const;
    // Checks the size against the kit's limit and allocates zeroed pixels; false with the error set.
    bool Allocate(uint64_t w, uint64_t h, uint32_t d);
    void SetPaletteEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);
    // Grey levels 0..255 spread over count entries.
    void SetGreyPalette(uint32_t count);
};

// Checks a picture size against the kit's limit; false with the error set.
bool CheckSize(uint64_t width, uint64_t height);

// Row bytes of an unpadded row.
size_t RowBytesFor(uint32_t width, uint32_t depth);

// Brings the picture to the depth asked for (see ImagingKit.h) and hands out a kit buffer and the
// palette; null with the error set when it cannot.
uint8_t* Deliver(KitImage& image, uint32_t depth, uint32_t* width, uint32_t* height, uint8_t* palette);
// The picture's palette at 8 bits (a picture of up to 256 colours is given one); 0 with the error set.
uint32_t DeliverPalette(KitImage& image, uint8_t* palette);

// A decoder fills the image or sets the error and returns false.
using Decoder = std::function<bool(ByteView bytes, KitImage& image)>;
// Runs a decoder on a source and delivers its picture; exceptions become error codes.
uint8_t* ReadWith(const Decoder& decode, HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth,
                  uint8_t* palette);
uint32_t PaletteWith(const Decoder& decode, HISSRC source, uint8_t* palette);

} // namespace imaging
