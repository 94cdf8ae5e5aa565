/*
 * Turns a mask image into window regions: BuildRegionFromImage brings the image to 24 bits and the
 * wanted size and makes a bitmap of it, and BitmapToRegion scans that bitmap's rows into runs of
 * pixels that are not the key colour, which CRectList collects and merges in batches. The shape is
 * the image rectangle cut with those runs, and the outside is that rectangle minus the shape.
 * GiveToWindow hands the shape to a window and forgets its handle, so Clear and the destructor
 * delete only what the object still owns. ApplyWindowShape runs load, build and give in that
 * order, with black as the key.
 */
#include "util/ShapedWindowRgn.h"

#include "platform/imaging/ImagingKitGdi.h"
#include "util/ISImageEx.h"

#include <cstdint>
#include <vector>

namespace {

// Rectangles are collected in a region-data block; it grows by this many and is made into a
// region every kFlushRects rectangles, so that large masks stay within the region-data limits.
constexpr DWORD kGrowRects = 100;
constexpr DWORD kFlushRects = 2000;

class CRectList {
public:
    // Starts with room for the header and 100 rectangles; Restart fills in the header.
    CRectList() : m_data(sizeof(RGNDATAHEADER) + kGrowRects * sizeof(RECT)) { Restart(); }

    void Add(LONG left, LONG top, LONG right, LONG bottom) {
        RGNDATAHEADER& header = Header();
        // Grows by 100 rectangles when the next one would not fit; the header reference is taken
        // again afterwards, because resize may move the buffer.
        if (sizeof(RGNDATAHEADER) + (header.nCount + 1) * sizeof(RECT) > m_data.size())
            m_data.resize(m_data.size() + kGrowRects * sizeof(RECT));
        RGNDATAHEADER& grown = Header();
        RECT* pRects = reinterpret_cast<RECT*>(m_data.data() + sizeof(RGNDATAHEADER));
        pRects[grown.nCount++] = RECT{left, top, right, bottom};
        // Restart sets the bound's left and top to the largest value and its right and bottom to
        // 0, so the first rectangle sets the bound and each later one can only widen it.
        RECT& bound = grown.rcBound;
        if (left < bound.left) bound.left = left;
        if (top < bound.top) bound.top = top;
        if (right > bound.right) bound.right = right;
        if (bottom > bound.bottom) bound.bottom = bottom;
    }

    DWORD Count() { return Header().nCount; }

    // The collected rectangles united into hResult (or made hResult); the list restarts empty.
    // FALSE when a region could not be made.
    BOOL Flush(HRGN& hResult) {
        if (Count() == 0)
            return TRUE;
        // Only the used part is passed: the header plus nCount rectangles of 16 bytes each.
        const DWORD dwSize = static_cast<DWORD>(sizeof(RGNDATAHEADER) + Count() * sizeof(RECT));
        HRGN hPart = ::ExtCreateRegion(nullptr, dwSize, reinterpret_cast<RGNDATA*>(m_data.data()));
        // Restarted before the failure check, so the batch is dropped whether or not its region
        // was made.
        Restart();
        if (!hPart)
            return FALSE;
        if (!hResult) {
            hResult = hPart;
            return TRUE;
        }
        // The batch is OR-ed into the result and its own region deleted; ERROR from CombineRgn
        // reports the failure.
        const int nCombined = ::CombineRgn(hResult, hResult, hPart, RGN_OR);
        ::DeleteObject(hPart);
        return nCombined != ERROR;
    }

private:
    RGNDATAHEADER& Header() { return *reinterpret_cast<RGNDATAHEADER*>(m_data.data()); }
    void Restart() {
        RGNDATAHEADER& header = Header();
        header.dwSize = sizeof(RGNDATAHEADER);
        header.iType = RDH_RECTANGLES;
        header.nCount = 0;
        header.nRgnSize = 0;
        header.rcBound = RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    }

    std::vector<BYTE> m_data;
};

// A top-down 32-bit DIB section; the bits are blue, green, red and a fourth byte per pixel.
HBITMAP CreateTopDown32(HDC hDC, int nWidth, int nHeight, BYTE** ppBits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes the rows run top-down, so row y starts at y * width * 4 bytes.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = static_cast<BYTE*>(pBits);
    return pBits ? hBitmap : nullptr;
}

} // namespace

CShapedWindowRgn::CShapedWindowRgn() : m_bBuilt(0), m_hShape(nullptr), m_hOutside(nullptr) {}

CShapedWindowRgn::~CShapedWindowRgn()
{
    Clear();
}

void CShapedWindowRgn::Clear()
{
    if (m_hShape)
        ::DeleteObject(m_hShape);
    if (m_hOutside)
        ::DeleteObject(m_hOutside);
    // Both handles are nulled and the flag cleared, so a second Clear deletes nothing twice.
    m_hShape = m_hOutside = nullptr;
    m_bBuilt = 0;
}

HRGN CShapedWindowRgn::GetWindowRegion() const
{
    return m_bBuilt ? m_hShape : nullptr;
}

int CShapedWindowRgn::BuildRegionFromImage(CISImageEx& image, const CSize* pWantedSize, COLORREF clrKey)
{
    // Earlier regions are deleted first, so every return leaves either a complete new pair or
    // none.
    Clear();
    if (!image.IsValid())
        return 0;
    if (image.GetBitDepth() != 24 && image.ConvertToRGB() != ISIMG_OK)
        return 0;
    // Resized only when a size is given and differs: a 200x100 mask for a 400x200 window is scaled
    // to 400x200 first.
    if (pWantedSize != nullptr &&
        (pWantedSize->cx != image.GetWidth() || pWantedSize->cy != image.GetHeight()) &&
        image.Resize(*pWantedSize) != ISIMG_OK)
        return 0;
    const int nWidth = image.GetWidth(), nHeight = image.GetHeight();
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = IS40_RGBToHBITMAP(image.GetBits(), static_cast<uint32_t>(nWidth),
                                        static_cast<uint32_t>(nHeight),
                                        static_cast<uint32_t>(image.GetRowBytes()), nullptr, hScreen);
    ::ReleaseDC(nullptr, hScreen);
    if (!hBitmap)
        return 0;

    // With no region (an image entirely of the key colour, or a failure) the object stays unbuilt,
    // yet 1 is still returned.
    if (HRGN hRegion = BitmapToRegion(hBitmap, clrKey)) {
        HRGN hImage = ::CreateRectRgn(0, 0, nWidth, nHeight);
        // Both regions start empty so that CombineRgn can write into them; the AND with the image
        // rectangle keeps the runs within the image.
        m_hShape = ::CreateRectRgn(0, 0, 0, 0);
        m_hOutside = ::CreateRectRgn(0, 0, 0, 0);
        // If any region is missing or either combine fails, Clear deletes whatever was made,
        // leaving no half-built pair.
        if (hImage && m_hShape && m_hOutside &&
            ::CombineRgn(m_hShape, hImage, hRegion, RGN_AND) != ERROR &&
            ::CombineRgn(m_hOutside, hImage, m_hShape, RGN_DIFF) != ERROR)
            m_bBuilt = 1;
        else
            Clear();
        if (hImage)
            ::DeleteObject(hImage);
        ::DeleteObject(hRegion);
    }
    ::DeleteObject(hBitmap);
    return 1;
}

HRGN CShapedWindowRgn::BitmapToRegion(HBITMAP hBitmap, COLORREF clrKey)
{
    BITMAP bm{};
    // The size is taken from the bitmap itself; an invalid bitmap, or one with no width or height,
    // gives null.
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    HDC hSource = ::CreateCompatibleDC(nullptr);
    HDC hCopy = ::CreateCompatibleDC(nullptr);
    BYTE* pBits = nullptr;
    HBITMAP hDib = hCopy ? CreateTopDown32(hCopy, bm.bmWidth, bm.bmHeight, &pBits) : nullptr;
    HRGN hResult = nullptr;
    if (hSource && hDib) {
        HGDIOBJ hOldSource = ::SelectObject(hSource, hBitmap);
        HGDIOBJ hOldCopy = ::SelectObject(hCopy, hDib);
        // Copying into the 32-bit DIB gives a fixed pixel layout whatever the source format;
        // GdiFlush lets the copy finish before the bits are read.
        const BOOL bCopied =
            ::BitBlt(hCopy, 0, 0, bm.bmWidth, bm.bmHeight, hSource, 0, 0, SRCCOPY);
        ::GdiFlush();
        if (bCopied) {
            const BYTE red = GetRValue(clrKey), green = GetGValue(clrKey), blue = GetBValue(clrKey);
            // COLORREF holds red in its low byte, while the DIB stores blue, green, red, so red is
            // compared with byte 2 and blue with byte 0.
            auto isKey = [&](const BYTE* p) { return p[2] == red && p[1] == green && p[0] == blue; };
            CRectList list;
            BOOL bOk = TRUE;
            for (LONG y = 0; y < bm.bmHeight && bOk; ++y) {
                const BYTE* pRow = pBits + static_cast<std::size_t>(y) * bm.bmWidth * 4;
                // Each pass collects one run: x moves over the pixels that are not the key, and
                // [x0, x) becomes a rectangle one pixel high. For the row key, A, A, key, the
                // rectangle spans 1 to 3, and the loop's ++x then steps past the key pixel that
                // ended the run.
                for (LONG x = 0; x < bm.bmWidth; ++x) {
                    const LONG x0 = x;
                    while (x < bm.bmWidth && !isKey(pRow + x * 4))
                        ++x;
                    if (x > x0) {
                        list.Add(x0, y, x, y + 1);
                        // A full batch is flushed at once; a failure stops the row loop, and the
                        // partial result is deleted below.
                        if (list.Count() == kFlushRects && !list.Flush(hResult))
                            bOk = FALSE;
                    }
                }
            }
            // The last, partly filled batch is flushed after the scan.
            if (bOk)
                bOk = list.Flush(hResult);
            if (!bOk && hResult) {
                ::DeleteObject(hResult);
                hResult = nullptr;
            }
        }
        ::SelectObject(hCopy, hOldCopy);
        ::SelectObject(hSource, hOldSource);
    }
    if (hDib)
        ::DeleteObject(hDib);
    if (hCopy)
        ::DeleteDC(hCopy);
    if (hSource)
        ::DeleteDC(hSource);
    return hResult;
}

BOOL CShapedWindowRgn::GiveToWindow(HWND hWnd, BOOL bRedraw)
{
    HRGN hShape = GetWindowRegion();
    // Fails without any change of ownership when there is no built shape, no window, or
    // SetWindowRgn returns 0.
    if (!hShape || !hWnd || !::SetWindowRgn(hWnd, hShape, bRedraw))
        return FALSE;
    // After success the system owns the region, so only the handle is forgotten; m_bBuilt stays
    // set, but GetWindowRegion then returns null.
    m_hShape = nullptr;
    return TRUE;
}

BOOL ApplyWindowShape(HWND hWnd, const char* pszMaskPath, const CSize* pWantedSize, CShapedWindowRgn& shape)
{
    CISImageEx image;
    // The format is left undetermined, so the loader reads the file by its content.
    if (image.LoadFile(pszMaskPath, ISIMG_UNDETERMINED, false, 0) != ISIMG_OK)
        return FALSE;
    // The build's result is not checked: when no shape comes out, GiveToWindow finds none and
    // returns FALSE.
    shape.BuildRegionFromImage(image, pWantedSize, RGB(0, 0, 0));
    return shape.GiveToWindow(hWnd, TRUE);
}
