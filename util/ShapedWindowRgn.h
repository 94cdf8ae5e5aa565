#pragma once
// A window outline made from a mask: every pixel that is not the key colour lies inside the
// window. The shape region is in image coordinates (origin at the image's top-left corner); the
// outside region is the image rectangle minus the shape.
//
// Ownership: the object owns both regions until the shape is given to a window; from then on the
// window (the system) owns the shape region and the object neither uses nor deletes it.

#include <windows.h>

#include "platform/classlib/geometry.h"

class CISImageEx;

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

    // Builds both regions from the image: it is converted to 24 bits when it is not, and resized
    // to *pWantedSize when one is given and differs (both in place). 0 when the image cannot be
    // prepared (no pixels, a failed conversion or resize, no bitmap); else 1, also when no region
    // came out (an image entirely of the key colour).
    int BuildRegionFromImage(CISImageEx& image, const CSize* pWantedSize, COLORREF clrKey);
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

// Gives a window the outline of the mask image at strMaskPath (black outside): the image is read
// by its content, resized to *pWantedSize when one is given, and the shape region handed to the
// window (SetWindowRgn with redraw), which owns it from then on. FALSE, leaving the window as it
// is, when the image cannot be read or no region comes out.
BOOL ApplyWindowShape(HWND hWnd, const char* pszMaskPath, const CSize* pWantedSize, CShapedWindowRgn& shape);
