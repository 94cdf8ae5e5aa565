// Helpers for the imaging kit's tests.
#include "tests/platform/imaging/KitTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace imaging_test {

namespace {

// Deleter that lets a Source handle close its kit source on every return path of the helpers
// below.
struct SourceCloser {
    void operator()(ImagingKitSource* source) const { IS40_CloseSource(source); }
};
using Source = std::unique_ptr<ImagingKitSource, SourceCloser>;

// The byte count is narrowed to 32 bits for the kit's memory source.
Source Open(const std::vector<uint8_t>& bytes)
{
    return Source(IS40_OpenMemorySource(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

} // namespace

// Reads the whole file in 4096-byte chunks. A path that cannot be opened gives an empty vector
// rather than an error, so callers see it as a picture with no bytes.
std::vector<uint8_t> LoadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[4096];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
    }
    return bytes;
}

Picture ReadAs(int32_t format, const std::vector<uint8_t>& bytes, uint32_t depth, uint32_t page)
{
    // The memory source is closed when this handle goes out of scope, after ReadSourceAs has
    // returned.
    Source source = Open(bytes);
    return ReadSourceAs(format, source.get(), depth, page);
}

Picture ReadSourceAs(int32_t format, HISSRC source, uint32_t depth, uint32_t page)
{
    Picture picture;
    uint32_t w = 0, h = 0;
    uint8_t* pal = picture.palette.data();
    uint8_t* buffer = nullptr;
    // Each reader writes the size into w and h and the palette into the picture's own array. GIF
    // also fills the transparent index, and TIFF takes the page. PCD is passed a fixed third
    // argument instead of depth. An unlisted format leaves buffer null.
    switch (format) {
    case ISK_FMT_BMP: buffer = IS40_ReadBMP(source, &w, &h, depth, pal); break;
    case ISK_FMT_GIF: buffer = IS40_ReadGIF(source, &w, &h, depth, pal, &picture.gifTransparentIndex); break;
    case ISK_FMT_JPEG: buffer = IS40_ReadJPG(source, &w, &h, depth, pal); break;
    case ISK_FMT_PNG: buffer = IS40_ReadPNG(source, &w, &h, depth, pal); break;
    case ISK_FMT_PCX: buffer = IS40_ReadPCX(source, &w, &h, depth, pal); break;
    case ISK_FMT_TIFF: buffer = IS40_ReadTIFF(source, &w, &h, depth, pal, page); break;
    case ISK_FMT_PSD: buffer = IS40_ReadPSD(source, &w, &h, depth, pal); break;
    case ISK_FMT_WBMP: buffer = IS40_ReadWBMP(source, &w, &h, depth, pal); break;
    case ISK_FMT_TGA: buffer = IS40_ReadTGA(source, &w, &h, depth, pal); break;
    case ISK_FMT_PCD: buffer = IS40_ReadPCD(source, &w, &h, 3); break;
    default: break;
    }
    // The error is taken even when the read succeeds, so tests can check the code either way.
    picture.error = IS40_GetLastError();
    if (buffer) {
        picture.ok = true;
        picture.width = w;
        picture.height = h;
        picture.depth = depth;
        // Rows are taken as packed, with no padding. At width 10, a 1-bit row is (10+7)/8 = 2
        // bytes and a 24-bit row is 10*3 = 30 bytes. After the copy, the kit's buffer is freed.
        const size_t row = depth == 1 ? (w + 7) / 8 : static_cast<size_t>(w) * (depth / 8);
        picture.pixels.assign(buffer, buffer + row * h);
        IS40_FreeBuffer(buffer);
    }
    return picture;
}

Dims QueryDims(int32_t format, const std::vector<uint8_t>& bytes)
{
    Dims d;
    Source source = Open(bytes);
    // ok stays 0 for unlisted formats, so d.ok is false. WBMP's query has no depth, so d.depth
    // stays 0.
    int32_t ok = 0;
    switch (format) {
    case ISK_FMT_BMP: ok = IS40_GetBMPDims(source.get(), &d.width, &d.height, &d.depth, nullptr); break;
    case ISK_FMT_GIF: ok = IS40_GetGIFDims(source.get(), &d.width, &d.height, &d.depth, nullptr); break;
    case ISK_FMT_JPEG: ok = IS40_GetJPGDims(source.get(), &d.width, &d.height, &d.depth, nullptr); break;
    case ISK_FMT_PNG: ok = IS40_GetPNGDims(source.get(), &d.width, &d.height, &d.depth, nullptr, nullptr); break;
    case ISK_FMT_PCX: ok = IS40_GetPCXDims(source.get(), &d.width, &d.height, &d.depth); break;
    case ISK_FMT_TIFF: ok = IS40_GetTIFFDims(source.get(), 0, &d.width, &d.height, &d.depth, nullptr); break;
    case ISK_FMT_PSD: ok = IS40_GetPSDDims(source.get(), &d.width, &d.height, &d.depth); break;
    case ISK_FMT_WBMP: ok = IS40_GetWBMPDims(source.get(), &d.width, &d.height); break;
    case ISK_FMT_TGA: ok = IS40_GetTGADims(source.get(), &d.width, &d.height, &d.depth); break;
    default: break;
    }
    d.ok = ok != 0;
    d.error = IS40_GetLastError();
    return d;
}

int32_t QueryPaletteCount(int32_t format, const std::vector<uint8_t>& bytes)
{
    Source source = Open(bytes);
    // Scratch space of 1024 bytes for the palette. Only the count the query returns is kept, and
    // -1 marks a format with no palette query.
    uint8_t palette[1024];
    switch (format) {
    case ISK_FMT_BMP: return static_cast<int32_t>(IS40_GetBMPPalette(source.get(), palette));
    case ISK_FMT_PNG: return static_cast<int32_t>(IS40_GetPNGPalette(source.get(), palette));
    case ISK_FMT_PCX: return static_cast<int32_t>(IS40_GetPCXPalette(source.get(), palette));
    case ISK_FMT_PSD: return static_cast<int32_t>(IS40_GetPSDPalette(source.get(), palette));
    case ISK_FMT_TGA: return static_cast<int32_t>(IS40_GetTGAPalette(source.get(), palette));
    default: return -1;
    }
}

int32_t GuessFormat(const std::vector<uint8_t>& bytes)
{
    Source source = Open(bytes);
    return IS40_GuessFileType(source.get());
}

namespace {

size_t JpegDataStart(const std::vector<uint8_t>& b)
{
    // Marker segments from the start-of-image marker on, up to the end of the first scan header.
    for (size_t at = 2; at + 4 <= b.size() && b[at] == 0xFF;) {
        // Each segment's big-endian length counts its own two length bytes, so the next marker is
        // at at+2+length. Starting at 2 with length bytes 0x00 0x10 gives 20. The loop stops at
        // the first byte that is not 0xFF and returns 0.
        const size_t end = at + 2 + (static_cast<size_t>(b[at + 2]) << 8 | b[at + 3]);
        if (b[at + 1] == 0xDA)
            return end <= b.size() ? end : 0;
        at = end;
    }
    return 0;
}

size_t PngDataStart(const std::vector<uint8_t>& b)
{
    static const char kType[] = "IDAT";
    // Starts after the 8-byte signature.
    for (size_t at = 8; at + 8 <= b.size();) {
        const size_t length = static_cast<size_t>(b[at]) << 24 | static_cast<size_t>(b[at + 1]) << 16 |
                              static_cast<size_t>(b[at + 2]) << 8 | b[at + 3];
        if (std::equal(kType, kType + 4, b.begin() + static_cast<std::ptrdiff_t>(at + 4)))
            return at + 8;
        // Each chunk holds 4 length bytes, 4 type bytes, the data and a 4-byte CRC, hence 12 plus
        // the length.
        at += 12 + length;
    }
    return 0;
}

size_t GifDataStart(const std::vector<uint8_t>& b)
{
    if (b.size() < 13)
        return 0;
    // Byte 10's top bit marks a table of 3 << (n+1) bytes after the 13-byte header. For n = 7 that
    // is 768 bytes.
    size_t at = 13 + ((b[10] & 0x80) ? size_t{3} << ((b[10] & 7) + 1) : 0); // the global colour table
    while (at < b.size() && b[at] == 0x21) { // extensions: a label, then sub-blocks up to an empty one
        // Steps over the 0x21 introducer and the label byte. The ++at below steps over the empty
        // terminating sub-block.
        at += 2;
        while (at < b.size() && b[at] != 0)
            at += b[at] + 1u;
        ++at;
    }
    // A frame descriptor is 10 bytes beginning with 0x2C. Its flags byte at +9 gives a local table
    // sized like the global one.
    if (at + 10 > b.size() || b[at] != 0x2C)
        return 0;
    const uint8_t flags = b[at + 9];
    const size_t start = at + 10 + ((flags & 0x80) ? size_t{3} << ((flags & 7) + 1) : 0) + 1; // the code size
    return start <= b.size() ? start : 0;
}

} // namespace

size_t PictureDataStart(int32_t format, const std::vector<uint8_t>& bytes)
{
    switch (format) {
    case ISK_FMT_JPEG: return JpegDataStart(bytes);
    case ISK_FMT_PNG: return PngDataStart(bytes);
    case ISK_FMT_GIF: return GifDataStart(bytes);
    default: return 0;
    }
}

uint32_t IndexAt(const Picture& picture, uint32_t x, uint32_t y)
{
    // 1-bit rows are packed with the leftmost pixel in the top bit. Other depths are read as one
    // byte per pixel.
    if (picture.depth == 1)
        return (picture.pixels[y * ((picture.width + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
    return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}

Rgba PixelAt(const Picture& picture, uint32_t x, uint32_t y)
{
    if (picture.depth <= 8) {
        const uint8_t* e = &picture.palette[IndexAt(picture, x, y) * 4];
        // Palette entries are four bytes, stored blue, green, red, alpha, so the first three are
        // reversed into r, g, b.
        return {e[2], e[1], e[0], e[3]};
    }
    const uint32_t bytes = picture.depth / 8;
    const uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * bytes];
    // Direct pixels are taken in r, g, b order. 24-bit pixels get alpha 255.
    return {p[0], p[1], p[2], bytes == 4 ? p[3] : uint8_t{255}};
}

} // namespace imaging_test
