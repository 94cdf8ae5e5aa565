#pragma once
// A decoded picture as a reader makes it, and its delivery at the depth a caller asks for.

#include "platform/imaging/KitSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace imaging {

// Pixels on the C heap, zeroed when made, so that a reader's picture is handed to the caller as the
// kit's buffer without a copy. Making one throws std::bad_alloc when memory runs out.
class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(size_t size);
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    uint8_t& operator[](size_t i) { return m_data[i]; }
    const uint8_t& operator[](size_t i) const { return m_data[i]; }
    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    void swap(PixelBuffer& other) noexcept;
    // Keeps the first size bytes (no more than it has).
    void Shrink(size_t size);
    // Hands the buffer out (to be released with IS40_FreeBuffer) and is left empty.
    uint8_t* Release();

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

struct KitImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0; // 1, 8, 24 or 32, rows as in the kit's buffers
    PixelBuffer pixels;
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

// A decoder that reads its source piece by piece (SourceStream), so a file source is never read
// whole; the same delivery.
using StreamDecoder = std::function<bool(HISSRC source, KitImage& image)>;
uint8_t* ReadStreamWith(const StreamDecoder& decode, HISSRC source, uint32_t* width, uint32_t* height,
                        uint32_t depth, uint8_t* palette);
uint32_t PaletteStreamWith(const StreamDecoder& decode, HISSRC source, uint8_t* palette);

} // namespace imaging
