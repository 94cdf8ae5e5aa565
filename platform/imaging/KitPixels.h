#pragma once
// The imaging kit's pixel operations: depth conversions, quantising and dithering to a palette,
// resizes and crops. Buffers are laid out as in ImagingKit.h (unpadded top-down rows; palettes of
// 256 B,G,R,A entries). The caller provides every output buffer at the size its width, height and
// depth give. Each call returns nonzero on success and sets the kit's last error (IS40_GetLastError):
// ISK_ERR_BAD_ARGUMENT for a null buffer, a zero size, an unknown mode or a rectangle outside the
// picture, ISK_ERR_TOO_LARGE for a picture larger than ISK_MAX_PIXELS.

#include "platform/imaging/ImagingKit.h"

#include <cstdint>

// 8-bit indexes to 24-bit R,G,B (RGBA: with the entry's alpha) through the palette.
int32_t IS40_8BitToRGB(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                       uint8_t* out);
int32_t IS40_8BitToRGBA(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                        uint8_t* out);
// 24-bit R,G,B to 32-bit R,G,B,A with alpha 255.
int32_t IS40_RGBToRGBA(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* out);
// One row of 1-bit pixels (high bit first) to one index byte per pixel.
int32_t IS40_UnpackBufferTo8Bit(const uint8_t* row, uint32_t width, uint8_t* out);
// Blends a 32-bit R,G,B,A picture with its alpha onto a 24-bit R,G,B canvas, its top-left corner at
// (x, y) of the canvas; the parts outside the canvas are left out.
int32_t IS40_AlphaBlendRGBA(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* rgb,
                            uint32_t canvasWidth, uint32_t canvasHeight, int32_t x, int32_t y);

// Dither settings of the two conversions to 8 bits.
enum ImagingKitDither : uint32_t {
    ISK_DITHER_NONE = 0,           // every pixel takes its nearest palette entry
    ISK_DITHER_FLOYD_STEINBERG = 1, // the error is spread to the right and the row below (7, 3, 5, 1 / 16)
};
// Quantises 24 or 32-bit pixels (bytesPerPixel 3 or 4, alpha ignored) to at most `colours` entries
// (2 to 256), chosen by median cut on a histogram of 5 bits per channel; a picture with no more
// distinct colours than that keeps them exactly. The palette (1024 bytes) receives the entries,
// alpha 255, unused entries zeroed. errorLimit bounds the error carried per channel (0: no bound).
int32_t IS40_QuantizeRGBTo8Bit(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                               uint8_t* out, uint8_t* palette, uint32_t colours, uint32_t dither,
                               uint32_t errorLimit);
// Maps 24 or 32-bit pixels to the first `count` entries (1 to 256) of the given palette.
int32_t IS40_RGBTo8BitDithered(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                               uint8_t* out, const uint8_t* palette, uint32_t count, uint32_t dither,
                               uint32_t errorLimit);

// Resize modes of the 1 and 8-bit resizes.
enum ImagingKitResizeMode : uint32_t {
    ISK_RESIZE_NEAREST = 0,  // each new pixel copies the source pixel under its centre
    ISK_RESIZE_AREA = 16,    // each new pixel averages the source area it covers
};
// 8, 24 or 32-bit pixels (bytesPerPixel 1, 3 or 4) resized by area averaging; at 32 bits the colour
// is weighted by alpha so that transparent pixels do not tint their neighbours. At 1 byte per pixel
// the values are averaged as numbers (grey levels), not as palette indexes.
int32_t IS40_ResizeImage(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                         uint8_t* out, uint32_t newWidth, uint32_t newHeight);
// Which pixels IS40_ResizeToRGBA takes as transparent: those whose red, green and blue each lie
// from the key's value - spread to + spread (bounds included).
struct ImagingKitColourKey {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t spread = 0;
};
// 1, 8, 24 or 32-bit pixels resized straight into 32-bit R,G,B,A: the result of expanding them to
// 32 bits (1 and 8-bit pixels take colour and alpha from their palette entry, 24-bit ones alpha
// 255), clearing the alpha of the pixels that the key (when not null) matches, and resizing that with
// IS40_ResizeImage at 4 bytes a pixel, without making the 32-bit picture at the source's size.
int32_t IS40_ResizeToRGBA(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t depth,
                          const uint8_t* palette, const ImagingKitColourKey* key, uint8_t* out, uint32_t newWidth,
                          uint32_t newHeight);
// Palette pictures: the area mode averages the colours and takes the nearest of the first
// paletteCount entries (1 to 256).
int32_t IS40_ResizeImage8(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                          uint32_t paletteCount, uint8_t* out, uint32_t newWidth, uint32_t newHeight,
                          uint32_t mode);
// Palette pictures with a transparent index: a new pixel takes keptIndex when at least half the area
// it covers has it; otherwise the average of the other pixels' colours mapped to the nearest entry
// other than keptIndex.
int32_t IS40_Resize8Masked(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                           uint32_t paletteCount, uint8_t* out, uint32_t newWidth, uint32_t newHeight,
                           uint32_t keptIndex);
// 1-bit pictures: in the area mode a new pixel is 1 when the share of 1 pixels it covers, as 0 to
// 255, is at least the threshold.
int32_t IS40_ResizeImage1(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* out,
                          uint32_t newWidth, uint32_t newHeight, uint32_t threshold, uint32_t mode);
// Counts the 0 and 1 pixels of a 1-bit picture (the padding bits of a row are not counted).
int32_t IS40_GetOneBitHistogram(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t* zeros,
                                uint32_t* ones);

// Copies the rectangle (left, top, cropWidth, cropHeight), which must lie inside the picture.
int32_t IS40_CropImage(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                       uint8_t* out, uint32_t left, uint32_t top, uint32_t cropWidth, uint32_t cropHeight);
int32_t IS40_Crop1Bit(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* out, uint32_t left,
                      uint32_t top, uint32_t cropWidth, uint32_t cropHeight);
