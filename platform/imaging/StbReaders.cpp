// PSD and TGA readers: our own header checks, then the stb_image decoder for TGA pixels and our
// plane reader for PSD ones.
#include "platform/imaging/KitImage.h"
#include "platform/imaging/StbHeaders.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace imaging {

// Reads the 18-byte little-endian header. The skips pass over the colour map's first-entry index
// (2 bytes), the image origin (4 bytes) and the descriptor (1 byte).
bool ReadTgaHeader(ByteView bytes, TgaHeader& h)
{
    ByteReader r(bytes);
    const uint8_t idLength = r.U8();
    const uint8_t mapType = r.U8();
    const uint8_t imageType = r.U8();
    r.Skip(2);
    const uint16_t mapLength = r.U16LE();
    const uint8_t mapDepth = r.U8();
    r.Skip(4);
    h.width = r.U16LE();
    h.height = r.U16LE();
    const uint8_t pixelDepth = r.U8();
    r.Skip(1);
    const uint8_t base = imageType & 7; // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length encoded
    // The mask allows only bits 0, 1 and 3, that is types 0–3 and 8–11. base >= 1 then rejects 0
    // and 8, which carry no image. For example, type 10 gives base 2 (run-length true colour) and
    // passes, while type 4 fails the mask.
    bool ok = !r.Failed() && mapType <= 1 && (imageType & ~0x0B) == 0 && base >= 1 && h.width && h.height;
    // Colour-mapped data needs a map present, 8- or 16-bit indices and a known map entry size.
    if (ok && base == 1)
        ok = mapType == 1 && (pixelDepth == 8 || pixelDepth == 16) &&
             (mapDepth == 15 || mapDepth == 16 || mapDepth == 24 || mapDepth == 32);
    else if (ok && base == 2)
        ok = pixelDepth == 15 || pixelDepth == 16 || pixelDepth == 24 || pixelDepth == 32;
    else if (ok)
        ok = pixelDepth == 8;
    if (ok) {
        // The decoder reads zeros past the end, so the data must be there: all of it when stored,
        // one packet of at most 128 pixels per 128 pixels when run-length encoded.
        const uint64_t pixelBytes = (pixelDepth + 7u) / 8;
        const uint64_t pixels = static_cast<uint64_t>(h.width) * h.height;
        uint64_t needed = 18u + idLength + (mapType ? mapLength * ((mapDepth + 7u) / 8) : 0u);
        // Example: 100×50 run-length 24-bit has 5000 pixels, (5000+127)/128 = 40 packets, 40 ×
        // (1+3) = 160 bytes minimum. Stored, it would need 15000 bytes. Both figures come on top
        // of the 18-byte header, the ID field and the map.
        needed += (imageType & 8) ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
        ok = needed <= bytes.size;
    }
    if (!ok) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    // Colour-mapped and grey images are both reported as 8 bits; true colour reports its own pixel
    // depth.
    h.depth = base == 2 ? pixelDepth : 8;
    return true;
}

// Reads the big-endian header and skips the 6 reserved bytes. Only the signature, version 1 and
// non-zero sizes and channel count are checked here. Bit depth and colour mode pass on unchecked
// to DecodePsdPlanes in h.
bool ReadPsdHeader(ByteView bytes, PsdHeader& h)
{
    ByteReader r(bytes);
    const uint32_t signature = r.U32BE();
    const uint16_t version = r.U16BE();
    r.Skip(6);
    h.channels = r.U16BE();
    h.height = r.U32BE();
    h.width = r.U32BE();
    h.bitsPerChannel = r.U16BE();
    h.colourMode = r.U16BE();
    if (r.Failed() || signature != 0x38425053 || version != 1 || !h.width || !h.height || !h.channels) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    return true;
}

namespace {

// Decodes with stb_image into RGBA, then drops the alpha when every pixel is opaque.
bool DecodeStb(ByteView bytes, uint32_t width, uint32_t height, KitImage& image)
{
    if (!CheckSize(width, height))
        return false;
    // stbi_load_from_memory takes its length as an int, so larger inputs are refused rather than
    // truncated.
    if (bytes.size > INT_MAX) {
        SetError(ISK_ERR_TOO_LARGE);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return 8-bit RGBA whatever the file stores. channels
    // receives the file's own count, which is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data, static_cast<int>(bytes.size), &w, &h, &channels, 4);
    if (!pixels) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    // count comes from the header, so the copies below run only when the decoder's dimensions
    // agree with it.
    const bool sized = static_cast<uint32_t>(w) == width && static_cast<uint32_t>(h) == height;
    bool opaque = true;
    const size_t count = static_cast<size_t>(width) * height;
    // The scan stops at the first pixel whose alpha is not 255.
    for (size_t i = 0; sized && opaque && i < count; ++i)
        opaque = pixels[i * 4 + 3] == 255;
    // Only a size mismatch sets the corrupt error here.
    const bool made = sized && image.Allocate(width, height, opaque ? 24 : 32);
    if (made) {
        if (opaque)
            for (size_t i = 0; i < count; ++i)
                std::memcpy(&image.pixels[i * 3], &pixels[i * 4], 3);
        else
            std::memcpy(image.pixels.data(), pixels, count * 4);
    } else if (!sized) {
        SetError(ISK_ERR_CORRUPT);
    }
    // The decoder's buffer is freed on every path after a successful load.
    stbi_image_free(pixels);
    return made;
}

bool DecodeTga(ByteView bytes, KitImage& image)
{
    TgaHeader h;
    // The header check runs first, so stb_image sees only data that passed the type and length
    // tests.
    return ReadTgaHeader(bytes, h) && DecodeStb(bytes, h.width, h.height, image);
}

bool DecodePsd(ByteView bytes, KitImage& image)
{
    PsdHeader h;
    return ReadPsdHeader(bytes, h) && DecodePsdPlanes(bytes, h, image);
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetPSDDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* colourMode)
{
    ByteView bytes;
    PsdHeader h;
    if (!SourceBytes(source, bytes) || !ReadPsdHeader(bytes, h))
        return 0;
    // colourMode fills the third out parameter.
    StoreDims(width, height, colourMode, h.width, h.height, h.colourMode);
    SetError(ISK_OK);
    return 1;
}

int32_t IS40_GetTGADims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth)
{
    ByteView bytes;
    TgaHeader h;
    if (!SourceBytes(source, bytes) || !ReadTgaHeader(bytes, h))
        return 0;
    StoreDims(width, height, depth, h.width, h.height, h.depth);
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadPSD(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    // ReadWith drives the shared read path with this format's decoder.
    return ReadWith(DecodePsd, source, width, height, depth, palette);
}

uint8_t* IS40_ReadTGA(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    return ReadWith(DecodeTga, source, width, height, depth, palette);
}

uint32_t IS40_GetPSDPalette(HISSRC source, uint8_t* palette)
{
    return PaletteWith(DecodePsd, source, palette);
}

uint32_t IS40_GetTGAPalette(HISSRC source, uint8_t* palette)
{
    return PaletteWith(DecodeTga, source, palette);
}
