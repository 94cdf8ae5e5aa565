/*
 * Paints a rectangle band by band: both public functions pass their arguments, end colour first,
 * to FillGradient with a direction, and it makes, selects, uses and deletes one solid brush for
 * each non-empty band.
 */
#include "util/GradientFill.h"

namespace {

COLORREF BandColor(COLORREF clrStart, COLORREF clrEnd, int nBand)
{
    auto channel = [nBand](int nStart, int nEnd) {
        // MulDiv rounds and takes signed values, so a falling channel works too: start 200, end 0
        // and band 128 give 200 - 100 = 100.
        return static_cast<BYTE>(nStart + ::MulDiv(nBand, nEnd - nStart, 255));
    };
    return RGB(channel(GetRValue(clrStart), GetRValue(clrEnd)),
               channel(GetGValue(clrStart), GetGValue(clrEnd)),
               channel(GetBValue(clrStart), GetBValue(clrEnd)));
}

void FillGradient(COLORREF clrEnd, COLORREF clrStart, const CRect& rect, CDC* pDC, bool bVertical)
{
    if (pDC == nullptr)
        return;
    const int nExtent = bVertical ? rect.Height() : rect.Width();
    for (int i = 0; i < 256; ++i) {
        // A rectangle 512 high gives band 10 the rows 20 to 22, two rows.
        const int nFrom = ::MulDiv(i, nExtent, 256);
        const int nTo = ::MulDiv(i + 1, nExtent, 256);
        // A rectangle less than 256 long leaves most bands empty.
        if (nTo == nFrom)
            continue;
        HBRUSH hBrush = ::CreateSolidBrush(BandColor(clrStart, clrEnd, i));
        HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hBrush);
        if (bVertical)
            ::PatBlt(pDC->m_hDC, rect.left, rect.top + nFrom, rect.Width(), nTo - nFrom, PATCOPY);
        else
            ::PatBlt(pDC->m_hDC, rect.left + nFrom, rect.top, nTo - nFrom, rect.Height(), PATCOPY);
        ::SelectObject(pDC->m_hDC, hOld);
        ::DeleteObject(hBrush);
    }
}

}  // namespace

void FillGradientVertical(COLORREF clrEnd, COLORREF clrStart, const CRect& rect, CDC* pDC)
{
    FillGradient(clrEnd, clrStart, rect, pDC, true);
}

void FillGradientHorizontal(COLORREF clrEnd, COLORREF clrStart, const CRect& rect, CDC* pDC)
{
    FillGradient(clrEnd, clrStart, rect, pDC, false);
}
