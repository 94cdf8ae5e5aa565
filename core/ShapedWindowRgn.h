#pragma once
// A window outline made from a mask: every pixel that is not the key colour lies inside the
// window. The shape region is in image coordinates (origin at the image's top-left corner); the
// outside region is the image rectangle minus the shape.
//
// Ownership: the object owns both regions until the shape is given to a window; from then on the
// window (the system) owns the shape region and the object neither uses nor deletes it.

#include <windows.h>

#include <cstddef>

class CShapedWindowRgn {
public:
    CShapedWindowRgn();
    CShapedWindowRgn(const CShapedWindowRgn&) = delete;
    CShapedWindowRgn& operator=(const CShapedWindowRgn&) = delete;
    virtual ~CShapedWindowRgn();

    // Deletes the regions the object still owns; the built flag becomes 0.
    void Clear();
    // The shape region while the object owns it, else null.
    HRGN GetWindowRegion() const;
    // The image rectangle minus the shape, null until built.
    HRGN GetOutsideRegion() const { return m_hOutside; }
    BOOL IsBuilt() const { return m_bBuilt; }

    // Builds both regions from pixels as the image class holds them: unpadded top-down rows of
    // red, green, blue (nBitsPerPixel 24) or red, green, blue, alpha (32). 0 when the pixels
    // cannot be used (no buffer, no size, another depth, fewer bytes than the size needs or no
    // bitmap); else 1, also when no region came out (an image entirely of the key colour).
    int BuildRegionFromPixels(const BYTE* pPixels, std::size_t nBufferSize, int nWidth,
                              int nHeight, int nBitsPerPixel, COLORREF clrKey);
    // The pixels of the bitmap that are not clrKey (0x00BBGGRR) as a region; null when nothing
    // could be built.
    static HRGN BitmapToRegion(HBITMAP hBitmap, COLORREF clrKey);

    // Gives the shape region to the window (SetWindowRgn); on success the window owns it and the
    // object lets go of it. FALSE (the object keeps it) without a region or when the system
    // refuses.
    BOOL GiveToWindow(HWND hWnd, BOOL bRedraw);

private:
    int m_bBuilt;
    HRGN m_hShape;
    HRGN m_hOutside;
};
