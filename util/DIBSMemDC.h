// CDIBSMemDC: the double buffer of painting. Constructed over the device context a paint was
// given, it takes the target's clip box as its area, is drawn on in the target's own logical
// coordinates and copies its picture back to the target when it goes. Its memory is a 24-bit
// bottom-up DIB section, so pictures with an alpha channel can be blended in pixel by pixel.
// Windows build only.
#pragma once

#include "platform/classlib/dc.h"
#include "platform/classlib/gdiobj.h"

class CISImageEx;

class CDIBSMemDC : public CDC {
public:
    // Without a target, or when the target's clip box is empty or no memory device context can
    // be made, the surface draws straight on the target (it borrows the target's handle).
    explicit CDIBSMemDC(CDC* pTarget, CPalette* pPalette = nullptr);
    ~CDIBSMemDC() override;

    // Blends a buffer of unpadded top-down rows of red, green, blue, alpha whose top-left corner
    // is at point (target coordinates). Only the low byte of nOpacity counts. Parts outside the
    // surface are clipped; false for no pixels or a start outside the buffers.
    BOOL AlphaBlendRGBA(const BYTE* pPixels, int nWidth, int nHeight, CPoint point, int nOpacity);
    // Copies the part of the surface that overlaps a buffer of unpadded top-down rows of red,
    // green, blue placed at point into that buffer.
    BOOL CopyToRGB(BYTE* pPixels, int nWidth, int nHeight, CPoint point);

    // The surface's picture reduced for an 8-bit palette display: copied out as 24-bit pixels, then
    // dithered to the palette's entries or, without a palette, quantised to 256 colours. 0 with the
    // image at 8 bits, else the image class's result (5 when the surface has no section).
    int MakePaletteImage(CISImageEx& image);

    // True when the surface has its own memory (not drawing straight on the target).
    BOOL IsValid() const { return m_bValid != 0; }
    // The target's region the surface covers, in the target's logical coordinates.
    const CRect& GetArea() const { return m_area; }
    // Bytes per row of the section (rows padded to 4 bytes) and its first byte (the bottom row).
    int GetRowBytes() const { return m_nRowBytes; }
    const BYTE* GetBits() const { return m_pBits; }

    // The picture is copied back to the target only while this is set; a painter that decides
    // to keep the target as it is clears it.
    BYTE m_bCopyBack = 1;

private:
    // The walk of the blend and the copy: the rectangle (relative to the area) and the buffer's
    // own position of its top-left pixel; false when a start lies outside either buffer.
    struct Walk {
        BYTE* pSection = nullptr;  // the rectangle's bottom-left pixel in the section
        INT_PTR nBufferStart = 0;  // the rectangle's bottom-left pixel in the caller's buffer
        int nLines = 0;
        int nColumns = 0;
    };
    bool StartWalk(const CRect& rect, CPoint point, int nWidth, int nHeight, int nPixelBytes,
                   Walk& walk) const;

    BYTE* m_pBits = nullptr;
    BYTE* m_pBitsEnd = nullptr;
    CDC* m_pTarget = nullptr;
    CPalette* m_pPalette = nullptr;
    HBITMAP m_hSection = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nRowBytes = 0;
    BYTE m_bValid = 0;
    CRect m_area;
    BITMAPINFOHEADER m_header{};
};
