#include "util/DIBSMemDC.h"

#include "platform/imaging/ImagingKitGdi.h"
#include "util/ISImageEx.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

CRect Normalized(const RECT& rc)
{
    return CRect(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom),
                 std::max(rc.left, rc.right), std::max(rc.top, rc.bottom));
}

CRect Intersection(const CRect& a, const CRect& b)
{
    return CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}

// A buffer's rectangle at point; coordinates beyond the int range are cut to it.
CRect BufferRect(CPoint point, int nWidth, int nHeight)
{
    auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return CRect(point.x, point.y, clamp(std::int64_t{point.x} + nWidth),
                 clamp(std::int64_t{point.y} + nHeight));
}

// Snapping of the area to multiples of the window extent's horizontal value n.
int SnapLow(int v, int n) { return n < 2 ? v : (v >= 1 ? n * (v / n) : n * (v / n - 1)); }
int SnapHigh(int v, int n) { return n < 2 ? v : (v >= 1 ? n * (v / n + 1) : n * (v / n)); }

int Blend(int d, int s, int alpha) { return d + (((s - d) * alpha) >> 8); }

}  // namespace

CDIBSMemDC::CDIBSMemDC(CDC* pTarget, CPalette* pPalette) : m_pTarget(pTarget), m_pPalette(pPalette)
{
    if (pTarget != nullptr) {
        RECT clip{};
        ::GetClipBox(pTarget->m_hDC, &clip);
        m_area = Normalized(clip);
    }
    HDC hMemory = m_area.IsRectEmpty() ? nullptr : ::CreateCompatibleDC(pTarget->m_hDC);
    if (hMemory == nullptr) {
        if (pTarget != nullptr) {
            m_hDC = pTarget->m_hDC;
            FillSolidRect(m_area, ::GetBkColor(pTarget->m_hDC));
        }
        return;
    }
    m_hDC = hMemory;
    m_bValid = 1;
    if (::GetMapMode(pTarget->m_hDC) != MM_TEXT)
        m_area = CRect(m_area.left - 2, m_area.top - 2, m_area.right + 2, m_area.bottom + 2);
    SIZE extent{1, 1};
    ::GetWindowExtEx(pTarget->m_hDC, &extent);
    if (extent.cx != 1) {
        const int n = extent.cx;
        m_area = CRect(SnapLow(m_area.left, n), SnapLow(m_area.top, n), SnapHigh(m_area.right, n),
                       SnapHigh(m_area.bottom, n));
    }
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = m_area.Width();
    m_header.biHeight = m_area.Height();
    m_header.biPlanes = 1;
    m_header.biBitCount = 24;
    m_header.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hSection = ::CreateDIBSection(m_hDC, reinterpret_cast<const BITMAPINFO*>(&m_header),
                                    DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (pBits != nullptr) {
        m_pBits = static_cast<BYTE*>(pBits);
        m_nRowBytes = ((m_area.Width() * 24 + 31) >> 3) & ~3;
        m_pBitsEnd = m_pBits + static_cast<INT_PTR>(m_area.Height()) * m_nRowBytes;
    }
    if (m_hSection != nullptr)
        m_hOldBitmap = ::SelectObject(m_hDC, m_hSection);
    ::SetWindowOrgEx(m_hDC, m_area.left, m_area.top, nullptr);
    FillSolidRect(m_area, ::GetBkColor(pTarget->m_hDC));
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
    if (m_hOldBitmap != nullptr)
        ::SelectObject(m_hDC, m_hOldBitmap);
    if (m_hSection != nullptr)
        ::DeleteObject(m_hSection);
    ::DeleteDC(m_hDC);
    m_hDC = nullptr;
}

int CDIBSMemDC::MakePaletteImage(CISImageEx& image)
{
    uint32_t nWidth = 0, nHeight = 0;
    if (m_hSection == nullptr || m_bValid == 0 || !IS40_GetHBITMAPDimensions(m_hSection, &nWidth, &nHeight))
        return ISIMG_ERR_NO_PIXELS;
    const int nResult = image.Allocate(static_cast<int>(nWidth), static_cast<int>(nHeight), 24);
    if (nResult != ISIMG_OK)
        return nResult;
    if (!CopyToRGB(image.GetBits(), image.GetWidth(), image.GetHeight(), m_area.TopLeft())) {
        image.FreePixels();
        return ISIMG_ERR_NO_PIXELS;
    }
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
    const std::int64_t nSectionStart = nSectionRow * m_nRowBytes + (std::int64_t{rect.left} - m_area.left) * 3;
    if (nSectionStart < 0 || nSectionStart >= m_pBitsEnd - m_pBits)
        return false;
    walk.nBufferStart = static_cast<INT_PTR>(nBufferStart);
    walk.pSection = m_pBits + nSectionStart;
    return true;
}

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
        for (int x = 0; x < walk.nColumns; ++x, s += 4, d += 3) {
            int alpha = s[3];
            if (opacity == 255 && alpha == 255) {
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                continue;
            }
            if (opacity != 255)
                alpha = (alpha * opacity) >> 8;
            d[0] = static_cast<BYTE>(Blend(d[0], s[2], alpha));
            d[1] = static_cast<BYTE>(Blend(d[1], s[1], alpha));
            d[2] = static_cast<BYTE>(Blend(d[2], s[0], alpha));
        }
        pSourceLine -= static_cast<INT_PTR>(nWidth) * 4;
        pDestLine += m_nRowBytes;
    }
    return TRUE;
}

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
        for (int x = 0; x < walk.nColumns; ++x, t += 3, s += 3) {
            t[0] = s[2];
            t[1] = s[1];
            t[2] = s[0];
        }
        pTargetLine -= static_cast<INT_PTR>(nWidth) * 3;
        pSourceLine += m_nRowBytes;
    }
    return TRUE;
}
