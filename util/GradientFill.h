// The gradient fills in 256 bands, colours in the 0x00BBGGRR layout, that paint the gradient
// backgrounds of pages and dialogs and the shaded progress bars. Windows build only.
#pragma once

#include "platform/classlib/dc.h"

// Band i (0 to 255) has, per red, green and blue, start + MulDiv(i, end - start, 255) and covers
// MulDiv(i, height, 256) to MulDiv(i + 1, height, 256) from the rectangle's top across its full
// width: the first band has the start colour, the last the end colour.
void FillGradientVertical(COLORREF clrEnd, COLORREF clrStart, const CRect& rect, CDC* pDC);
// The same from the rectangle's left across its full height.
void FillGradientHorizontal(COLORREF clrEnd, COLORREF clrStart, const CRect& rect, CDC* pDC);
