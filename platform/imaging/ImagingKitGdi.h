#pragma once
// The imaging kit's side on the system's graphics (Windows only): kit buffers drawn on device
// contexts, and device contexts, DIBs and bitmaps turned into kit buffers. Buffers are laid out as
// in ImagingKit.h (unpadded top-down rows; 24-bit R,G,B, 32-bit R,G,B,A; palettes of B,G,R,A).
// Each call sets the kit's last error (IS40_GetLastError); the draws return it, the others return
// nonzero on success.

#include <windows.h>

#include "platform/imaging/ImagingKit.h"

#include <cstdint>

// Draws pixels at full size with their top-left corner at (x, y) on the device context, through
// the palette handle when one is given (selected in the background and realised for the draw).
int32_t IS40_DrawRGB(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t x, int32_t y,
                     HPALETTE hPalette);
// Blends the pixels by their alpha over what the device context shows: each channel becomes
// d + (s - d) x alpha / 255, rounded.
int32_t IS40_DrawRGBA(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t x, int32_t y,
                      HPALETTE hPalette);
// 8-bit indexes through the first paletteCount entries (1 to 256) of the picture's palette.
int32_t IS40_Draw8Bit(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                      uint32_t paletteCount, int32_t x, int32_t y, HPALETTE hPalette);
// 1-bit pixels (high bit first) through the palette's first two entries.
int32_t IS40_Draw1Bit(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                      int32_t x, int32_t y, HPALETTE hPalette);

// Copies the device context's rectangle (x, y, width, height) into a 24-bit buffer of
// width x height x 3 bytes.
int32_t IS40_DCToRGB(HDC hDC, int32_t x, int32_t y, uint32_t width, uint32_t height, uint8_t* out);
// A device-dependent bitmap for the device context made from 24-bit pixels whose rows are
// rowBytes apart (at least 3 x width); the caller deletes it. Null on failure.
HBITMAP IS40_RGBToHBITMAP(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t rowBytes,
                          HPALETTE hPalette, HDC hDC);
// A packed DIB (header, colour table, bits; any depth the system draws) of dibBytes bytes as
// 24-bit pixels; out holds width x |height| x 3 bytes (outBytes). The sizes the header states are
// checked against dibBytes before any pixel is read.
int32_t IS40_DIBToRGB(const void* dib, uint32_t dibBytes, uint8_t* out, uint32_t outBytes);
int32_t IS40_GetHBITMAPDimensions(HBITMAP hBitmap, uint32_t* width, uint32_t* height);
