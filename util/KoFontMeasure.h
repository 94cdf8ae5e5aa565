// Fonts on the screen: point and height conversion at the screen's resolution, measuring of
// multi-line texts, the character tables of line breaking and the fitting of a font to a
// rectangle. Windows build only.
#pragma once

#include "platform/classlib/dc.h"
#include "util/KoFont.h"
#include "util/TextLineBreaker.h"

// Font heights (logical units, negative for the character height) and points at the vertical
// resolution of the main window's device context (the screen's when there is no main window).
int FontHeightToPoints(int nHeight);
// Points to a font height at the vertical resolution of the desktop window's device context.
int FontPointsToHeight(int nPoints);

// The width and height of a one-line text in the device context's current font.
CSize GetStringExtent(const CString& text, CDC* pDC);
// The width and height of a one-line text in the font on the window's device context, and the
// font's line height (tmHeight); false, with nothing measured, when the window gives none.
bool MeasureWindowText(HWND hWnd, HGDIOBJ hFont, const CString& text, SIZE& extent, int& nLineHeight);

// Grows rect (from its top-left corner) to hold the text: the widest line's laid-out width + 6
// by the line height times the line count + 6. With bSelectFont the font of the given values is
// made and selected for the measuring, else the device context's current font is used.
void MeasureTextBlock(const CString& text, int nHeight, int nWeight, BYTE bItalic, BYTE bUnderline,
                      BYTE bStrikeOut, BYTE nCharSet, const CString& faceName, CDC* pDC,
                      int nEscapement, BOOL bSelectFont, CRect& rect);

// Fills the table with the measures of the device context's current font: the width and break
// class of every single byte (the class of its character in the font's code page), which bytes
// lead a double-byte character there, the tab stops of the system's text drawing (eight average
// character widths) and the line height.
void MeasureFontCharacters(HDC hDC, CTextCharTable& table);
// Measures the double-byte characters of the text that the table does not hold yet, in the device
// context's current font (the one the table was filled from). Nothing for single-byte code pages.
void MeasureFontPairs(HDC hDC, const CString& text, CTextCharTable& table);

// Change the font's height one unit at a time until the text's widest line (its lines' total
// height) crosses rect's width (height), then size rect to the text, keeping the side that
// matches refRect. bExact stops at the target itself. The new height is written into the font
// and returned; an empty text (or no device context) gives -1 and a 5 x 5 rect.
int FitFontSizeToWidth(CKoFont& font, const CString& text, const CRect& refRect, CDC* pDC,
                       BOOL bExact, CRect& rect);
int FitFontSizeToHeight(CKoFont& font, const CString& text, const CRect& refRect, CDC* pDC,
                        BOOL bExact, CRect& rect);
