#pragma once
// Helpers for the imaging kit's tests: reading a picture in one call, whatever its format.

#include "platform/imaging/ImagingKit.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging_test {

std::vector<uint8_t> LoadFile(const std::string& path);

struct Picture {
    bool ok = false;
    int32_t error = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 1024> palette{};
    int32_t gifTransparentIndex = -1;
};
// Reads the bytes with the reader of the format (ISK_FMT_*) at the depth.
Picture ReadAs(int32_t format, const std::vector<uint8_t>& bytes, uint32_t depth, uint32_t page = 0);
// The same from a source's position on.
Picture ReadSourceAs(int32_t format, HISSRC source, uint32_t depth, uint32_t page = 0);

struct Dims {
    bool ok = false;
    int32_t error = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
};
// The format's header query.
Dims QueryDims(int32_t format, const std::vector<uint8_t>& bytes);
// The format's palette query (formats that have one), else -1.
int32_t QueryPaletteCount(int32_t format, const std::vector<uint8_t>& bytes);
int32_t GuessFormat(const std::vector<uint8_t>& bytes);
// Where the picture's data begins in a JPEG (after its first scan header), PNG (after the first image
// data chunk's length and type) or GIF (after the first frame's descriptor and code size): the
// bytes before it are the header. 0 for other formats or when the bytes have no such place.
size_t PictureDataStart(int32_t format, const std::vector<uint8_t>& bytes);

struct Rgba {
    uint8_t r, g, b, a;
};
// A pixel's colour, through the palette for 1 and 8 bits.
Rgba PixelAt(const Picture& picture, uint32_t x, uint32_t y);
// A 1 or 8-bit pixel's palette index.
uint32_t IndexAt(const Picture& picture, uint32_t x, uint32_t y);

} // namespace imaging_test
