// Depth conversions between what a reader decodes and what its caller asks for.
#include "platform/imaging/KitImage.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <utility>

namespace imaging {

PixelBuffer::PixelBuffer(size_t size)
{
    // Size 0 allocates nothing.
    if (size == 0)
        return;
    // A large zeroed block comes as fresh pages: nothing is written until a reader fills it.
    m_data = static_cast<uint8_t*>(std::calloc(size, 1));
    // The throw is caught by ReadInto and PaletteInto, which turn it into ISK_ERR_NO_MEMORY.
    if (!m_data)
        throw std::bad_alloc();
    m_size = size;
}

// free matches calloc and realloc; a block taken with Release is freed the same way by
// IS40_FreeBuffer.
PixelBuffer::~PixelBuffer() { std::free(m_data); }

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    // Move and swap: the old block ends up in moved and is freed when moved goes out of scope. A
    // self-move hands the data back and leaves the buffer unchanged.
    PixelBuffer moved(std::move(other));
    swap(moved);
    return *this;
}

void PixelBuffer::swap(PixelBuffer& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
}

void PixelBuffer::Shrink(size_t size)
{
    // Shrink never grows the block.
    if (size >= m_size)
        return;
    if (size == 0) {
        PixelBuffer().swap(*this);
        return;
    }
    // A failed shrink keeps the larger block, which still holds the first size bytes.
    if (auto* smaller = static_cast<uint8_t*>(std::realloc(m_data, size)))
        m_data = smaller;
    m_size = size;
}

uint8_t* PixelBuffer::Release()
{
    // The caller now owns the block and must free it with std::free, as IS40_FreeBuffer does.
    m_size = 0;
    return std::exchange(m_data, nullptr);
}

size_t RowBytesFor(uint32_t width, uint32_t depth)
{
    switch (depth) {
    // Unpadded row bytes: width 10 at 1 bit rounds up to 2 bytes.
    case 1: return (static_cast<size_t>(width) + 7) / 8;
    case 8: return width;
    case 24: return static_cast<size_t>(width) * 3;
    case 32: return static_cast<size_t>(width) * 4;
    default: return 0;
    }
}

size_t KitImage::RowBytes() const { return RowBytesFor(width, depth); }

bool CheckSize(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    // Each side is checked on its own before the product.
    if (width > ISK_MAX_PIXELS || height > ISK_MAX_PIXELS || width * height > ISK_MAX_PIXELS) {
        SetError(ISK_ERR_TOO_LARGE);
        return false;
    }
    return true;
}

bool KitImage::Allocate(uint64_t w, uint64_t h, uint32_t d)
{
    if (!CheckSize(w, h))
        return false;
    // Narrowing to 32 bits is done only after CheckSize has accepted the sizes.
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    depth = d;
    pixels = PixelBuffer(RowBytes() * height); // bad_alloc is turned into an error by ReadWith
    return true;
}

void KitImage::SetPaletteEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    if (index >= 256)
        return;
    uint8_t* entry = &palette[index * 4];
    // Entries are stored as blue, green, red, alpha, the same order as the Windows RGBQUAD.
    entry[0] = blue;
    entry[1] = green;
    entry[2] = red;
    entry[3] = alpha;
}

void KitImage::SetGreyPalette(uint32_t count)
{
    paletteCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        // Levels are spread evenly: count 256 gives level i, count 2 gives 0 and 255, and count 1
        // gives 0 without dividing by zero.
        const auto level = static_cast<uint8_t>(count > 1 ? i * 255 / (count - 1) : 0);
        SetPaletteEntry(i, level, level, level);
    }
}

namespace {

// 1-bit pixels to one index byte each.
void Unpack(KitImage& image)
{
    const size_t rowIn = image.RowBytes();
    PixelBuffer out(static_cast<size_t>(image.width) * image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            out[static_cast<size_t>(y) * image.width + x] =
                (image.pixels[y * rowIn + x / 8] >> (7 - x % 8)) & 1;
    image.pixels.swap(out);
    image.depth = 8;
}

// 24 or 32-bit pixels to indexes of an exact palette; false when there are more than 256 colours.
bool Palettise(KitImage& image)
{
    const uint32_t bytes = image.depth / 8;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    PixelBuffer out(count);
    std::map<uint32_t, uint8_t> colours;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &image.pixels[i * bytes];
        // Bytes 0 to 2 and the alpha, which is 255 for 24-bit pixels, form the key, so equal
        // colours with different alpha get separate entries.
        const uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(bytes == 4 ? p[3] : 255) << 24);
        auto found = colours.find(key);
        if (found == colours.end()) {
            // Returning here leaves the pixels unchanged, because out is discarded; palette
            // entries already written remain.
            if (colours.size() == 256)
                return false;
            // Indexes are given in first-seen order.
            const auto index = static_cast<uint8_t>(colours.size());
            found = colours.emplace(key, index).first;
            // The first byte is passed as red, and Expand writes it back as the first byte, so the
            // byte order round-trips.
            image.SetPaletteEntry(index, p[0], p[1], p[2], static_cast<uint8_t>(key >> 24));
        }
        out[i] = found->second;
    }
    image.paletteCount = static_cast<uint32_t>(colours.size());
    image.pixels.swap(out);
    image.depth = 8;
    return true;
}

// 8-bit indexes to colours through the palette.
void Expand(KitImage& image, uint32_t depth)
{
    const uint32_t bytes = depth / 8;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    PixelBuffer out(count * bytes);
    for (size_t i = 0; i < count; ++i) {
        // An 8-bit index times 4 picks that entry's 4 bytes.
        const uint8_t* entry = &image.palette[image.pixels[i] * 4u];
        uint8_t* p = &out[i * bytes];
        p[0] = entry[2];
        p[1] = entry[1];
        p[2] = entry[0];
        if (bytes == 4)
            p[3] = entry[3];
    }
    image.pixels.swap(out);
    image.depth = depth;
    // A true-colour picture has no palette, so it is cleared.
    image.palette.fill(0);
    image.paletteCount = 0;
}

bool Convert(KitImage& image, uint32_t depth)
{
    if (image.depth == depth)
        return true;
    if (image.depth == 24 && depth == 32) {
        const size_t count = static_cast<size_t>(image.width) * image.height;
        PixelBuffer out(count * 4);
        for (size_t i = 0; i < count; ++i) {
            std::memcpy(&out[i * 4], &image.pixels[i * 3], 3);
            // The added alpha is 255, fully opaque.
            out[i * 4 + 3] = 255;
        }
        image.pixels.swap(out);
        image.depth = 32;
        return true;
    }
    if (image.depth == 32 && depth == 24) {
        const size_t count = static_cast<size_t>(image.width) * image.height;
        for (size_t i = 0; i < count; ++i)
            std::memmove(&image.pixels[i * 3], &image.pixels[i * 4], 3);
        image.pixels.Shrink(count * 3);
        image.depth = 24;
        return true;
    }
    // Every other pair goes through 8-bit indexes: 1-bit pictures are unpacked, and 24 or 32-bit
    // ones are palettised if they have at most 256 colours.
    if (image.depth == 1)
        Unpack(image);
    else if (image.depth != 8 && !Palettise(image)) {
        SetError(ISK_ERR_DEPTH);
        return false;
    }
    if (depth == 24 || depth == 32) {
        Expand(image, depth);
        return true;
    }
    if (depth == 8)
        return true;
    // 1 bit: only pictures whose pixels all use entries 0 and 1.
    const size_t rowOut = RowBytesFor(image.width, 1);
    // The buffer starts zeroed, so OR-ing sets only the bits of index 1.
    PixelBuffer out(rowOut * image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t index = image.pixels[static_cast<size_t>(y) * image.width + x];
            if (index > 1) {
                // When this fails, the picture is left at 8 bits.
                SetError(ISK_ERR_DEPTH);
                return false;
            }
            out[y * rowOut + x / 8] |= static_cast<uint8_t>(index << (7 - x % 8));
        }
    image.pixels.swap(out);
    image.depth = 1;
    if (image.paletteCount > 2)
        image.paletteCount = 2;
    // Entries 2 and up, from byte 8 on, are cleared.
    std::memset(&image.palette[8], 0, image.palette.size() - 8);
    return true;
}

} // namespace

uint8_t* Deliver(KitImage& image, uint32_t depth, uint32_t* width, uint32_t* height, uint8_t* palette)
{
    if (!Convert(image, depth))
        return nullptr;
    if (palette) {
        // The caller's palette must hold 1024 bytes; unused entries are zeroed.
        std::memset(palette, 0, 1024);
        std::memcpy(palette, image.palette.data(), image.paletteCount * 4u);
    }
    *width = image.width;
    *height = image.height;
    SetError(ISK_OK);
    // The width, height and palette are written only when the conversion succeeded; the caller
    // frees the pixels with IS40_FreeBuffer.
    return image.pixels.Release();
}

uint32_t DeliverPalette(KitImage& image, uint8_t* palette)
{
    // Depths of 8 bits and below keep their own palette; only true colour is palettised.
    if (image.depth > 8 && !Convert(image, 8))
        return 0;
    // A picture with no palette entries, such as 8-bit data without a palette, has none to give.
    if (image.paletteCount == 0) {
        SetError(ISK_ERR_DEPTH);
        return 0;
    }
    std::memset(palette, 0, 1024);
    std::memcpy(palette, image.palette.data(), image.paletteCount * 4u);
    SetError(ISK_OK);
    return image.paletteCount;
}

namespace {

// Runs decode(image) and delivers the picture; exceptions become error codes.
template <class Decode>
uint8_t* ReadInto(Decode&& decode, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    // Arguments are checked before anything is decoded.
    if (!width || !height || (depth != 1 && depth != 8 && depth != 24 && depth != 32)) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return nullptr;
    }
    try {
        KitImage image;
        // A decoder that fails is expected to have set its own error.
        if (!decode(image))
            return nullptr;
        // On success Deliver has already released the pixels, so destroying image frees nothing
        // the caller gets.
        return Deliver(image, depth, width, height, palette);
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
    }
    return nullptr;
}

template <class Decode>
uint32_t PaletteInto(Decode&& decode, uint8_t* palette)
{
    if (!palette) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    try {
        KitImage image;
        if (!decode(image))
            return 0;
        return DeliverPalette(image, palette);
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
    }
    return 0;
}

bool Decode(const Decoder& decode, HISSRC source, KitImage& image)
{
    ByteView bytes;
    if (!SourceBytes(source, bytes))
        return false;
    return decode(bytes, image);
}

bool DecodeStream(const StreamDecoder& decode, HISSRC source, KitImage& image)
{
    // Stream decoders read the source themselves, so the null check is done here.
    if (!source) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return false;
    }
    return decode(source, image);
}

} // namespace

uint8_t* ReadWith(const Decoder& decode, HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth,
                  uint8_t* palette)
{
    return ReadInto([&](KitImage& image) { return Decode(decode, source, image); }, width, height, depth, palette);
}

uint32_t PaletteWith(const Decoder& decode, HISSRC source, uint8_t* palette)
{
    return PaletteInto([&](KitImage& image) { return Decode(decode, source, image); }, palette);
}

uint8_t* ReadStreamWith(const StreamDecoder& decode, HISSRC source, uint32_t* width, uint32_t* height,
                        uint32_t depth, uint8_t* palette)
{
    return ReadInto([&](KitImage& image) { return DecodeStream(decode, source, image); }, width, height, depth,
                    palette);
}

uint32_t PaletteStreamWith(const StreamDecoder& decode, HISSRC source, uint8_t* palette)
{
    return PaletteInto([&](KitImage& image) { return DecodeStream(decode, source, image); }, palette);
}

} // namespace imaging

// Frees the buffers returned by the Read functions; they come from calloc and realloc.
void IS40_FreeBuffer(uint8_t* buffer) { std::free(buffer); }
