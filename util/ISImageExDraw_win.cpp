// CISImageEx: drawing on device contexts and blending into the memory drawing surface.
#include "util/ISImageEx.h"

#include "platform/imaging/ImagingKitGdi.h"
#include "util/DIBSMemDC.h"

int CISImageEx::Draw(CDC* pDC, CPoint point, CPalette* pPalette) const
{
    const uint8_t* pixels = GetBits();
    if (pixels == nullptr)
        return ISIMG_ERR_NO_PIXELS;
    // A null pDC or pPalette becomes a null handle, so drawing without a palette hands the kit a
    // null HPALETTE.
    HDC hDC = pDC != nullptr ? pDC->m_hDC : nullptr;
    HPALETTE hPalette = pPalette != nullptr ? static_cast<HPALETTE>(*pPalette) : nullptr;
    const auto width = static_cast<uint32_t>(m_width);
    const auto height = static_cast<uint32_t>(m_height);
    switch (m_bitDepth) {
    case 32: return IS40_DrawRGBA(hDC, pixels, width, height, point.x, point.y, hPalette);
    case 24: return IS40_DrawRGB(hDC, pixels, width, height, point.x, point.y, hPalette);
    case 8: {
        // A count outside 1 to 256 (for instance 0, as FreePixels leaves it) is drawn as all 256
        // entries; a count of 16 passes just 16.
        const uint32_t count = m_paletteCount > 0 && m_paletteCount <= 256 ? static_cast<uint32_t>(m_paletteCount) : 256;
        return IS40_Draw8Bit(hDC, pixels, width, height, m_palette.Data(), count, point.x, point.y, hPalette);
    }
    case 1: return IS40_Draw1Bit(hDC, pixels, width, height, m_palette.Data(), point.x, point.y, hPalette);
    // Any other depth returns 5 without calling the kit.
    default: return ISIMG_ERR_NO_PIXELS;
    }
}

int CISImageEx::AlphaDraw(CDIBSMemDC* pMemDC, CPoint point, int opacity) const
{
    const uint8_t* pixels = GetBits();
    // The depth test comes before the surface test, so a 24-bit image returns 5 even with a null
    // pMemDC.
    if (pixels == nullptr || m_bitDepth != 32)
        return ISIMG_ERR_NO_PIXELS;
    if (pMemDC == nullptr || !pMemDC->AlphaBlendRGBA(pixels, m_width, m_height, point, opacity))
        return ISIMG_ERR_ALPHA_BLEND;
    return ISIMG_OK;
}
