#include "util/GradientFill.h"

namespace {

COLORREF BandColor(COLORREF clrStart, COLORREF clrEnd, int nBand)
{
    auto channel = [nBand](int nStart, int nEnd) {
        return static_cast<BYTE>(nStart + ::MulDiv(nBand, nEnd - nStart, 255));
    };
    return RGB(channel(GetRValue(clrStart), GetRValue(clrEnd)),
               channel(GetGValue(clrStart), GetGValue(clrEnd)),
               channel(GetBValue(clrStart), GetBValue(clrEnd)));
}

}  // namespace

void FillGradientVertical(COLORREF clrEnd, COLORREF clrStart, const CRect& rect, CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const int nExtent = rect.Height();
    for (int i = 0; i < 256; ++i) {
        const int nFrom = ::MulDiv(i, nExtent, 256);
        const int nTo = ::MulDiv(i + 1, nExtent, 256);
        HBRUSH hBrush = ::CreateSolidBrush(BandColor(clrStart, clrEnd, i));
        HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hBrush);
        ::PatBlt(pDC->m_hDC, rect.left, rect.top + nFrom, rect.Width(), nTo - nFrom, PATCOPY);
        ::SelectObject(pDC->m_hDC, hOld);
        ::DeleteObject(hBrush);
    }
}
