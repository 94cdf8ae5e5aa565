/*
 * Gives drawing code a 32-bit off-screen surface over the target's clip box and copies it to the
 * target when the surface is destroyed. CDIBSMemDC draws into a DIB section of its own, or into a
 * CSurfaceMemory that keeps one DC and a growing section for reuse and is marked in use while a
 * surface holds it; kept in place, that memory stores pixels at their target coordinates so CopyTo
 * can repaint from it later. Three routines read or write the section's bytes directly, flushing
 * GDI first and walking rows through StartWalk. With an empty clip box or no memory DC, drawing
 * goes to the target itself.
 */
#include "util/DIBSMemDC.h"

#include "util/ISImageEx.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Orders each pair of edges, so {10, 5, 2, 1} becomes {2, 1, 10, 5}.
CRect Normalized(const RECT& rc)
{
    return CRect(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom),
                 std::max(rc.left, rc.right), std::max(rc.top, rc.bottom));
}

// Rectangles that do not overlap give an inverted result, which IsRectEmpty counts as empty; the
// callers test that.
CRect Intersection(const CRect& a, const CRect& b)
{
    return CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}

// A buffer's rectangle at point; coordinates beyond the int range are cut to it.
CRect BufferRect(CPoint point, int nWidth, int nHeight)
{
    // The far edges are summed in 64 bits so they cannot wrap: x = INT_MAX - 5 with width 10 gives
    // right = INT_MAX, not a negative edge.
    auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return CRect(point.x, point.y, clamp(std::int64_t{point.x} + nWidth),
                 clamp(std::int64_t{point.y} + nHeight));
}

// Snapping of the area to multiples of the window extent's horizontal value n.
int SnapLow(int v, int n) { return n < 2 ? v : (v >= 1 ? n * (v / n) : n * (v / n - 1)); }
// With n = 3: SnapLow(7) = 6 and SnapHigh(7) = 9; SnapLow(-2) = -3 and SnapHigh(-2) = 0. Values 0
// and below take the other branch because integer division truncates toward zero. A positive
// multiple still moves a full step in SnapHigh (6 becomes 9); n below 2 leaves the value as it is.
int SnapHigh(int v, int n) { return n < 2 ? v : (v >= 1 ? n * (v / n + 1) : n * (v / n)); }

// Moves d toward s by alpha/256 of the difference, rounding down, so full alpha can fall one
// short: d 0, s 255, alpha 255 gives 254.
int Blend(int d, int s, int alpha) { return d + (((s - d) * alpha) >> 8); }

// Bytes of a row: four a pixel (blue, green, red and a byte that stays 0).
int RowBytes(int nWidth) { return nWidth * 4; }

// A bottom-up 32-bit DIB section of the size; null when the system refuses.
HBITMAP CreateSection(HDC hDC, int nWidth, int nHeight, BYTE** ppBits)
{
    // A positive height makes the section bottom-up: the first row in memory is the picture's
    // bottom row.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hSection =
        ::CreateDIBSection(hDC, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = hSection != nullptr ? static_cast<BYTE*>(pBits) : nullptr;
    return hSection;
}

}  // namespace

// The original bitmap is selected back before the DC goes, so the section is no longer selected
// into a DC when DeleteObject frees it.
CSurfaceMemory::~CSurfaceMemory()
{
    if (m_hDC != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    if (m_hSection != nullptr)
        ::DeleteObject(m_hSection);
}

// Fails while another surface holds the memory; the holder clears m_bInUse when done, as
// CDIBSMemDC's destructor does. The section only grows: Take for 100x50, then for 60x80, leaves it
// 100x80.
bool CSurfaceMemory::Take(HDC hTarget, int nWidth, int nHeight)
{
    if (m_bInUse)
        return false;
    if (m_hDC == nullptr) {
        m_hDC = ::CreateCompatibleDC(hTarget);
        if (m_hDC == nullptr)
            return false;
    }
    if (m_hSection == nullptr || m_nWidth < nWidth || m_nHeight < nHeight) {
        // Grown to hold both the old size and the new one.
        const int nNewWidth = std::max(m_nWidth, nWidth);
        const int nNewHeight = std::max(m_nHeight, nHeight);
        BYTE* pBits = nullptr;
        const HBITMAP hSection = CreateSection(m_hDC, nNewWidth, nNewHeight, &pBits);
        if (hSection == nullptr)
            return false;
        // The first selection returns the DC's own bitmap, kept for the destructor; a later one
        // returns the previous section, which is then freed.
        const HGDIOBJ hOld = ::SelectObject(m_hDC, hSection);
        if (m_hSection != nullptr)
            ::DeleteObject(m_hSection);
        else
            m_hOldBitmap = hOld;
        m_hSection = hSection;
        m_pBits = pBits;
        m_nWidth = nNewWidth;
        m_nHeight = nNewHeight;
    }
    m_bInUse = true;
    return true;
}

// Repaints part of the target from the picture kept in place; refused while a surface is drawing
// or when the rectangle leaves the section, since in-place memory holds each pixel at its target
// coordinates.
bool CSurfaceMemory::CopyTo(HDC hTarget, const CRect& rect) const
{
    if (!m_bKeepInPlace || m_bInUse || m_hDC == nullptr || m_hSection == nullptr || rect.left < 0 ||
        rect.top < 0 || rect.right > m_nWidth || rect.bottom > m_nHeight)
        return false;
    return ::BitBlt(hTarget, rect.left, rect.top, rect.Width(), rect.Height(), m_hDC, rect.left, rect.top, SRCCOPY) !=
           FALSE;
}

CDIBSMemDC::CDIBSMemDC(CDC* pTarget, CPalette* pPalette, CSurfaceMemory* pMemory)
    : m_pTarget(pTarget), m_pPalette(pPalette)
{
    if (pTarget != nullptr) {
        RECT clip{};
        ::GetClipBox(pTarget->m_hDC, &clip);
        m_area = Normalized(clip);
    }
    // An empty clip box shows nothing, so no memory is made and the target is drawn on directly.
    if (m_area.IsRectEmpty()) {
        BorrowTarget();
        return;
    }
    // Outside MM_TEXT the area grows by 2 logical units on each side, e.g. {0, 0, 50, 50} to {-2,
    // -2, 52, 52}.
    if (::GetMapMode(pTarget->m_hDC) != MM_TEXT)
        m_area = CRect(m_area.left - 2, m_area.top - 2, m_area.right + 2, m_area.bottom + 2);
    SIZE extent{1, 1};
    ::GetWindowExtEx(pTarget->m_hDC, &extent);
    // With a window extent other than 1 the edges snap outward to multiples of its horizontal
    // value: extent 3 turns {4, 4, 10, 10} into {3, 3, 12, 12}.
    if (extent.cx != 1) {
        const int n = extent.cx;
        m_area = CRect(SnapLow(m_area.left, n), SnapLow(m_area.top, n), SnapHigh(m_area.right, n),
                       SnapHigh(m_area.bottom, n));
    }
    // The area lies in the top-left corner of the section, or in memory that keeps the picture in
    // place where it lies in the target; rows are stored bottom-up.
    const bool bInPlace = pMemory != nullptr && pMemory->m_bKeepInPlace && m_area.left >= 0 && m_area.top >= 0 &&
                          ::GetMapMode(pTarget->m_hDC) == MM_TEXT && extent.cx == 1;
    m_origin = bInPlace ? CPoint(0, 0) : m_area.TopLeft();
    BYTE* pSectionBits = nullptr;
    // In place the section must reach from the target's origin to the area's right and bottom
    // edges; otherwise it starts at the area's corner. Area {100, 50, 300, 150} asks for 300x150
    // in place and 200x100 otherwise.
    int nSectionWidth = m_area.right - m_origin.x;
    int nSectionHeight = m_area.bottom - m_origin.y;
    // Kept memory is used only when it is free and can grow to that size; otherwise a DC and a
    // section of exactly the area's size are made.
    if (pMemory != nullptr && pMemory->Take(pTarget->m_hDC, nSectionWidth, nSectionHeight)) {
        // The kept device context, its section selected; its state goes back as it was.
        m_hDC = pMemory->m_hDC;
        // The window origin and clip set below change the reused DC; RestoreDC in the destructor
        // undoes them for later surfaces.
        m_nSavedDC = ::SaveDC(m_hDC);
        m_pMemory = pMemory;
        m_bInPlace = bInPlace;
        m_hSection = pMemory->m_hSection;
        pSectionBits = pMemory->m_pBits;
        // The kept section may be larger than asked, and the row length and bit offsets below must
        // use its real size.
        nSectionWidth = pMemory->m_nWidth;
        nSectionHeight = pMemory->m_nHeight;
    } else {
        m_hDC = ::CreateCompatibleDC(pTarget->m_hDC);
        // Without a memory DC the surface falls back to the target at its own coordinates.
        if (m_hDC == nullptr) {
            m_origin = CPoint();
            BorrowTarget();
            return;
        }
        // The origin is set again because bInPlace may have chosen (0, 0), while a section of its
        // own always starts at the area's corner.
        m_origin = m_area.TopLeft();
        nSectionWidth = m_area.Width();
        nSectionHeight = m_area.Height();
        m_hSection = CreateSection(m_hDC, nSectionWidth, nSectionHeight, &pSectionBits);
        // When no section can be made, pSectionBits stays null and m_pBits is not set below; GDI
        // drawing still goes to the DC's default bitmap.
        if (m_hSection != nullptr)
            m_hOldBitmap = ::SelectObject(m_hDC, m_hSection);
    }
    // From here the destructor treats the DC as the surface's own, to copy back and release.
    m_bValid = 1;
    if (pSectionBits != nullptr) {
        m_nRowBytes = RowBytes(nSectionWidth);
        // Rows are bottom-up, so the area's bottom row lies nSectionHeight - (area.bottom -
        // origin.y) rows in. A 300x150 kept section holding area {100, 50, 300, 120} in place: 30
        // rows up plus 100 pixels of 4 bytes, so m_pBits is the area's bottom-left pixel.
        m_pBits = pSectionBits + static_cast<INT_PTR>(nSectionHeight - (m_area.bottom - m_origin.y)) * m_nRowBytes +
                  static_cast<INT_PTR>(m_area.left - m_origin.x) * 4;
        // One row past the area's top row, so bytes from m_pBits up to here cover every area row
        // at section width.
        m_pBitsEnd = m_pBits + static_cast<INT_PTR>(m_area.Height()) * m_nRowBytes;
    }
    ::SetWindowOrgEx(m_hDC, m_origin.x, m_origin.y, nullptr);
    // A larger kept section: drawing stays inside the area as it does in a section of its own.
    if (nSectionWidth != m_area.Width() || nSectionHeight != m_area.Height())
        ::IntersectClipRect(m_hDC, m_area.left, m_area.top, m_area.right, m_area.bottom);
    // The area starts in the target's background colour.
    FillSolidRect(m_area, ::GetBkColor(pTarget->m_hDC));
}

// m_bValid is not set here, which the destructor reads as a borrowed DC: nothing is copied back
// and the target's DC is not deleted.
void CDIBSMemDC::BorrowTarget()
{
    if (m_pTarget == nullptr)
        return;
    m_hDC = m_pTarget->m_hDC;
    FillSolidRect(m_area, ::GetBkColor(m_pTarget->m_hDC));
}

CDIBSMemDC::~CDIBSMemDC()
{
    if (m_bValid == 0) {
        m_hDC = nullptr;  // borrowed from the target, which stays usable
        return;
    }
    if (m_pTarget != nullptr && m_bCopyBack != 0 && m_pBits != nullptr) {
        if (::GetDeviceCaps(m_pTarget->m_hDC, BITSPIXEL) == 8) {
            // A palette display: the picture is reduced to the palette and drawn through it.
            CISImageEx image;
            if (MakePaletteImage(image) == ISIMG_OK)
                image.Draw(m_pTarget, m_area.TopLeft(), m_pPalette);
        } else {
            ::BitBlt(m_pTarget->m_hDC, m_area.left, m_area.top, m_area.Width(), m_area.Height(), m_hDC,
                     m_area.left, m_area.top, SRCCOPY);
        }
    }
    // Kept memory is not freed: its DC state goes back and it is marked free, for CopyTo and the
    // next surface.
    if (m_pMemory != nullptr) {
        ::RestoreDC(m_hDC, m_nSavedDC);
        m_pMemory->m_bInUse = false;  // kept for the next surface
    } else {
        if (m_hOldBitmap != nullptr)
            ::SelectObject(m_hDC, m_hOldBitmap);
        if (m_hSection != nullptr)
            ::DeleteObject(m_hSection);
        ::DeleteDC(m_hDC);
    }
    m_hDC = nullptr;
}

// Copies the area into a 24-bit image and reduces it to 8 bits; a usable palette is passed as its
// entry table, otherwise null and 0 are passed.
int CDIBSMemDC::MakePaletteImage(CISImageEx& image)
{
    if (m_pBits == nullptr || m_bValid == 0)
        return ISIMG_ERR_NO_PIXELS;
    const int nResult = image.Allocate(m_area.Width(), m_area.Height(), 24);
    if (nResult != ISIMG_OK)
        return nResult;
    if (!CopyToRGB(image.GetBits(), image.GetWidth(), image.GetHeight(), m_area.TopLeft())) {
        image.FreePixels();
        return ISIMG_ERR_NO_PIXELS;
    }
    // Room for 256 entries of 4 bytes each: blue, green, red and a 0.
    BYTE entries[1024] = {};
    UINT nCount = 0;
    if (m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr) {
        PALETTEENTRY logical[256] = {};
        nCount = ::GetPaletteEntries(*m_pPalette, 0, 256, logical);
        for (UINT i = 0; i < nCount; ++i) {
            entries[i * 4] = logical[i].peBlue;
            entries[i * 4 + 1] = logical[i].peGreen;
            entries[i * 4 + 2] = logical[i].peRed;
        }
    }
    return image.ConvertTo8Bit(nCount != 0 ? entries : nullptr, static_cast<int>(nCount));
}

// Both walks start at rect's lowest line and move up: the buffer at point is read with row 0 at
// point.y, the section bottom-up. Point (10, 20), width 100, rect {15, 30, 25, 40}: buffer row 30
// - 20 + 9 = 19, start (19 * 100 + 5) * bytes; area {0, 0, 200, 100}: section row 100 - 40 = 60.
// Sums are taken in 64 bits, and a start outside either store is refused.
bool CDIBSMemDC::StartWalk(const CRect& rect, CPoint point, int nWidth, int nHeight,
                           int nPixelBytes, Walk& walk) const
{
    walk.nLines = rect.Height();
    walk.nColumns = rect.Width();
    const std::int64_t nBufferRow = std::int64_t{rect.top} - point.y + walk.nLines - 1;
    const std::int64_t nBufferColumn = std::int64_t{rect.left} - point.x;
    const std::int64_t nBufferStart = (nBufferRow * nWidth + nBufferColumn) * nPixelBytes;
    if (nBufferStart < 0 || nBufferStart >= std::int64_t{nWidth} * nHeight * nPixelBytes)
        return false;
    const std::int64_t nSectionRow = std::int64_t{m_area.Height()} - (rect.bottom - m_area.top);
    const std::int64_t nSectionStart = nSectionRow * m_nRowBytes + (std::int64_t{rect.left} - m_area.left) * 4;
    if (nSectionStart < 0 || nSectionStart >= m_pBitsEnd - m_pBits)
        return false;
    walk.nBufferStart = static_cast<INT_PTR>(nBufferStart);
    walk.pSection = m_pBits + nSectionStart;
    return true;
}

// Source bytes are red, green, blue, alpha; each pixel's alpha is scaled by the opacity's low
// byte. Opacity 0 succeeds without drawing, no pixels fail, and no section succeeds only for an
// empty area.
BOOL CDIBSMemDC::AlphaBlendRGBA(const BYTE* pPixels, int nWidth, int nHeight, CPoint point,
                                int nOpacity)
{
    const int opacity = nOpacity & 0xFF;
    if (opacity == 0)
        return TRUE;
    if (pPixels == nullptr)
        return FALSE;
    if (m_pBits == nullptr || m_bValid == 0)
        return m_area.IsRectEmpty();
    RECT clip{};
    ::GetClipBox(m_hDC, &clip);
    const CRect rect = Intersection(Intersection(BufferRect(point, nWidth, nHeight), Normalized(clip)), m_area);
    if (rect.IsRectEmpty())
        return TRUE;
    ::GdiFlush();
    Walk walk;
    if (!StartWalk(rect, point, nWidth, nHeight, 4, walk))
        return FALSE;
    const BYTE* pSourceLine = pPixels + walk.nBufferStart;
    BYTE* pDestLine = walk.pSection;
    for (int y = 0; y < walk.nLines; ++y) {
        const BYTE* s = pSourceLine;
        BYTE* d = pDestLine;
        for (int x = 0; x < walk.nColumns; ++x, s += 4, d += 4) {
            int alpha = s[3];
            if (opacity == 255 && alpha == 255) {
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                continue;
            }
            // Alpha 200 at opacity 128 becomes (200 * 128) >> 8 = 100.
            if (opacity != 255)
                alpha = (alpha * opacity) >> 8;
            d[0] = static_cast<BYTE>(Blend(d[0], s[2], alpha));
            d[1] = static_cast<BYTE>(Blend(d[1], s[1], alpha));
            d[2] = static_cast<BYTE>(Blend(d[2], s[0], alpha));
        }
        // The source steps back a row and the section forward a row, which in both stores is the
        // next line up.
        pSourceLine -= static_cast<INT_PTR>(nWidth) * 4;
        pDestLine += m_nRowBytes;
    }
    return TRUE;
}

// True only while the DC maps as the constructor left it, so logical coordinates are the target
// coordinates the direct walk assumes.
bool CDIBSMemDC::HasOwnMapping() const
{
    POINT window{}, viewport{};
    return ::GetMapMode(m_hDC) == MM_TEXT && ::GetGraphicsMode(m_hDC) == GM_COMPATIBLE &&
           ::GetWindowOrgEx(m_hDC, &window) && ::GetViewportOrgEx(m_hDC, &viewport) && window.x == m_origin.x &&
           window.y == m_origin.y && viewport.x == 0 && viewport.y == 0;
}

// Writes 24- or 32-bit pixels straight into the section. Other depths, a complex or failed clip,
// or a changed mapping fall back to the image's own Draw through GDI, with pLimit applied as an
// extra clip that is saved and restored around it.
BOOL CDIBSMemDC::DrawPicture(const CISImageEx& image, CPoint point, const CRect* pLimit)
{
    const BYTE* pPixels = image.GetBits();
    const int nDepth = image.GetBitDepth();
    const int nWidth = image.GetWidth();
    const int nHeight = image.GetHeight();
    if (pPixels == nullptr || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    RECT clip{};
    // Without bits the clip counts as ERROR, which sends the call down the GDI path.
    const int nClip = m_pBits != nullptr && m_bValid != 0 ? ::GetClipBox(m_hDC, &clip) : ERROR;
    if ((nDepth != 24 && nDepth != 32) || (nClip != SIMPLEREGION && nClip != NULLREGION) || !HasOwnMapping()) {
        if (pLimit == nullptr)
            return image.Draw(this, point, nullptr) == ISIMG_OK;
        const int nSaved = ::SaveDC(m_hDC);
        ::IntersectClipRect(m_hDC, pLimit->left, pLimit->top, pLimit->right, pLimit->bottom);
        const BOOL bDrawn = image.Draw(this, point, nullptr) == ISIMG_OK;
        ::RestoreDC(m_hDC, nSaved);
        return bDrawn;
    }
    CRect rect = Intersection(Intersection(BufferRect(point, nWidth, nHeight), Normalized(clip)), m_area);
    if (pLimit != nullptr)
        rect = Intersection(rect, *pLimit);
    // A null clip region shows nothing, so the call succeeds without drawing.
    if (nClip == NULLREGION || rect.IsRectEmpty())
        return TRUE;
    const int nPixelBytes = nDepth / 8;
    ::GdiFlush();
    Walk walk;
    if (!StartWalk(rect, point, nWidth, nHeight, nPixelBytes, walk))
        return FALSE;
    const BYTE* pSourceLine = pPixels + walk.nBufferStart;
    BYTE* pDestLine = walk.pSection;
    for (int y = 0; y < walk.nLines; ++y) {
        const BYTE* s = pSourceLine;
        BYTE* d = pDestLine;
        for (int x = 0; x < walk.nColumns; ++x, s += nPixelBytes, d += 4) {
            // 24-bit pixels count as opaque.
            const int alpha = nPixelBytes == 4 ? s[3] : 255;
            if (alpha == 255) {
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
            } else if (alpha != 0) {
                const int under = 255 - alpha;
                // A rounded blend over 255, so full alpha is exact and alpha 0 leaves the pixel
                // alone: d 0, s 255, alpha 128 gives (32640 + 127) / 255 = 128.
                d[0] = static_cast<BYTE>((d[0] * under + s[2] * alpha + 127) / 255);
                d[1] = static_cast<BYTE>((d[1] * under + s[1] * alpha + 127) / 255);
                d[2] = static_cast<BYTE>((d[2] * under + s[0] * alpha + 127) / 255);
            }
        }
        pSourceLine -= static_cast<INT_PTR>(nWidth) * nPixelBytes;
        pDestLine += m_nRowBytes;
    }
    return TRUE;
}

// Reads the area into a 24-bit buffer placed at point, red first, in the row order StartWalk uses;
// only the part overlapping the area is written, the rest of the buffer keeps its bytes.
BOOL CDIBSMemDC::CopyToRGB(BYTE* pPixels, int nWidth, int nHeight, CPoint point)
{
    if (pPixels == nullptr)
        return FALSE;
    if (m_pBits == nullptr || m_bValid == 0)
        return m_area.IsRectEmpty();
    const CRect rect = Intersection(BufferRect(point, nWidth, nHeight), m_area);
    if (rect.IsRectEmpty())
        return TRUE;
    ::GdiFlush();
    Walk walk;
    if (!StartWalk(rect, point, nWidth, nHeight, 3, walk))
        return FALSE;
    BYTE* pTargetLine = pPixels + walk.nBufferStart;
    const BYTE* pSourceLine = walk.pSection;
    for (int y = 0; y < walk.nLines; ++y) {
        BYTE* t = pTargetLine;
        const BYTE* s = pSourceLine;
        for (int x = 0; x < walk.nColumns; ++x, t += 3, s += 4) {
            t[0] = s[2];
            t[1] = s[1];
            t[2] = s[0];
        }
        pTargetLine -= static_cast<INT_PTR>(nWidth) * 3;
        pSourceLine += m_nRowBytes;
    }
    return TRUE;
}
