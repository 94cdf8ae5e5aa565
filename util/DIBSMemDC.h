// CDIBSMemDC: the double buffer of painting. Constructed over the device context a paint was
// given, it takes the target's clip box as its area, is drawn on in the target's own logical
// coordinates and copies its picture back to the target when it goes. Its memory is a 32-bit
// bottom-up DIB section (blue, green, red and an unused byte), so pictures with an alpha channel can
// be blended in pixel by pixel; a window's own pixels have that form too, so the copy back to it
// converts nothing. Windows build only.
#pragma once

#include "platform/classlib/dc.h"
#include "platform/classlib/gdiobj.h"

class CISImageEx;
class CDIBSMemDC;

// Memory that a surface draws in and leaves for the next one. A window that paints often keeps
// one, so that its paints reuse one section and one memory device context instead of making (and
// first touching) new ones each time: under Wine each new device context is a round of requests to
// the X server. It grows to the largest area asked for and is freed with the object. A surface made
// while another still uses it makes its own.
//
// Memory that keeps the target's picture in place holds it at the target's own coordinates: a
// surface over a part of the target (with text mapping, at coordinates from 0 up) draws that part
// where it lies, so the rest of the section still holds what the earlier surfaces drew there, and
// the picture can be copied out again without drawing it anew.
class CSurfaceMemory {
public:
    explicit CSurfaceMemory(bool bKeepInPlace = false) : m_bKeepInPlace(bKeepInPlace) {}
    ~CSurfaceMemory();
    CSurfaceMemory(const CSurfaceMemory&) = delete;
    CSurfaceMemory& operator=(const CSurfaceMemory&) = delete;

    // Copies the rectangle of the kept picture (target coordinates) to the same place of hTarget;
    // false when the memory does not keep its picture in place, is in use or does not reach that far.
    bool CopyTo(HDC hTarget, const CRect& rect) const;

private:
    friend class CDIBSMemDC;
    // Marks the memory used, its device context (compatible with the target) and its section made,
    // or the section grown, to hold the size first; false when it is in use or cannot be made.
    bool Take(HDC hTarget, int nWidth, int nHeight);

    HDC m_hDC = nullptr;             // holds the section from the first surface on
    HGDIOBJ m_hOldBitmap = nullptr;  // what the device context held before
    HBITMAP m_hSection = nullptr;
    BYTE* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bInUse = false;
    bool m_bKeepInPlace = false;
};

class CDIBSMemDC : public CDC {
public:
    // Without a target, or when the target's clip box is empty or no memory device context can
    // be made, the surface draws straight on the target (it borrows the target's handle).
    // With pMemory the surface draws in that memory's section (see CSurfaceMemory).
    explicit CDIBSMemDC(CDC* pTarget, CPalette* pPalette = nullptr, CSurfaceMemory* pMemory = nullptr);
    ~CDIBSMemDC() override;

    // Blends a buffer of unpadded top-down rows of red, green, blue, alpha whose top-left corner
    // is at point (target coordinates). Only the low byte of nOpacity counts. Parts outside the
    // surface are clipped; false for no pixels or a start outside the buffers.
    BOOL AlphaBlendRGBA(const BYTE* pPixels, int nWidth, int nHeight, CPoint point, int nOpacity);
    // Draws a picture with its top-left corner at point (target coordinates), as CISImageEx::Draw
    // would: 24-bit pictures are copied, 32-bit ones blended over the surface (each channel
    // (under x (255 - alpha) + picture x alpha + 127) / 255). Both are written straight into the
    // section instead of going through device-independent bitmaps; pLimit, when given, narrows the
    // part drawn. Other depths, a clip region that is not one rectangle and a changed mapping go
    // through CISImageEx::Draw. FALSE when the picture has no pixels or that draw fails.
    BOOL DrawPicture(const CISImageEx& image, CPoint point, const CRect* pLimit = nullptr);
    // Copies the part of the surface that overlaps a buffer of unpadded top-down rows of red,
    // green, blue placed at point into that buffer.
    BOOL CopyToRGB(BYTE* pPixels, int nWidth, int nHeight, CPoint point);

    // The surface's picture reduced for an 8-bit palette display: copied out as 24-bit pixels, then
    // dithered to the palette's entries or, without a palette, quantised to 256 colours. 0 with the
    // image at 8 bits, else the image class's result (5 when the surface has no section).
    int MakePaletteImage(CISImageEx& image);

    // True when the surface has its own memory (not drawing straight on the target).
    BOOL IsValid() const { return m_bValid != 0; }
    // True when the surface draws in place in memory that keeps the target's picture.
    bool IsInPlace() const { return m_bInPlace; }
    // The target's region the surface covers, in the target's logical coordinates.
    const CRect& GetArea() const { return m_area; }
    // Bytes per row of the section (four a pixel) and the first byte of the area's bottom row.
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
    // True when logical coordinates are the section's moved by the area's corner, as made.
    bool HasOwnMapping() const;
    // Draws straight on the target (an empty area, or no memory device context to be had).
    void BorrowTarget();
    bool StartWalk(const CRect& rect, CPoint point, int nWidth, int nHeight, int nPixelBytes,
                   Walk& walk) const;

    BYTE* m_pBits = nullptr;
    BYTE* m_pBitsEnd = nullptr;
    CDC* m_pTarget = nullptr;
    CPalette* m_pPalette = nullptr;
    HBITMAP m_hSection = nullptr;
    CSurfaceMemory* m_pMemory = nullptr;  // the section's owner when it is kept memory
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nSavedDC = 0;  // the kept memory's device context state, restored when the surface goes
    int m_nRowBytes = 0;
    BYTE m_bValid = 0;
    bool m_bInPlace = false;
    CRect m_area;
    CPoint m_origin;  // the logical point at the section's top-left corner
};
