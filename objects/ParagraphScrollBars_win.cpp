// Drawing the Paragraph's scroll bars: from the skin's tiles, or in the standard look of system
// colours with black arrow glyphs.
#include "objects/ParagraphScrollBars.h"

#include <windows.h>

#include <algorithm>

#include "objects/ObjectPlay_win.h"
#include "platform/classlib/dc.h"
#include "util/ISImageEx.h"

namespace {

enum class Glyph { Up, Down, Left, Right };

// Saves the device context's state and clips it to a rectangle until it goes.
class CClipScope {
public:
    CClipScope(HDC hDC, const CRect& rect) : m_hDC(hDC), m_nSaved(::SaveDC(hDC))
    {
        ::IntersectClipRect(hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    ~CClipScope() { ::RestoreDC(m_hDC, m_nSaved); }
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

void FillColor(HDC hDC, const CRect& rect, COLORREF cr)
{
    const RECT rc = ToRECT(rect);
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// A one-pixel line from (x1, y1) to (x2, y2), the end excluded.
void Line(HDC hDC, int x1, int y1, int x2, int y2, COLORREF cr)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, cr);
    const HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

// A frame with one colour on the top and left edges and another on the bottom and right ones.
void Frame3D(HDC hDC, const CRect& r, COLORREF crTopLeft, COLORREF crBottomRight)
{
    if (r.IsRectEmpty())
        return;
    Line(hDC, r.left, r.bottom - 1, r.left, r.top, crTopLeft);
    Line(hDC, r.left, r.top, r.right - 1, r.top, crTopLeft);
    Line(hDC, r.right - 1, r.top, r.right - 1, r.bottom, crBottomRight);
    Line(hDC, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, crBottomRight);
}

// The track: a two-by-two checker of face and highlight, face in the top-left pixel.
void DrawStandardTrack(HDC hDC, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    auto bgrx = [](COLORREF cr) {
        return static_cast<DWORD>(GetRValue(cr)) << 16 | static_cast<DWORD>(GetGValue(cr)) << 8 | GetBValue(cr);
    };
    const DWORD pixels[4] = {bgrx(face), bgrx(light), bgrx(light), bgrx(face)};
    HBITMAP hBitmap = ::CreateBitmap(2, 2, 1, 32, pixels);
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    const RECT rc = ToRECT(rect);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::DeleteObject(hBitmap);
}

// The black arrow glyph inside a button whose inner frame starts at (left, top).
void DrawGlyph(HDC hDC, Glyph glyph, int left, int top)
{
    const COLORREF black = RGB(0, 0, 0);
    if (glyph == Glyph::Up || glyph == Glyph::Down) {
        const int cx = left + 5;
        for (int row = 0; row < 4; ++row) {
            const int nHalf = glyph == Glyph::Up ? row : 3 - row;
            const int y = top + 4 + row;
            Line(hDC, cx - nHalf, y, cx + nHalf + 1, y, black);
        }
        return;
    }
    static const int kLengths[7] = {1, 2, 3, 4, 3, 2, 1};
    for (int row = 0; row < 7; ++row) {
        const int y = top + 2 + row;
        const int nLength = kLengths[row];
        if (glyph == Glyph::Right)
            Line(hDC, left + 4, y, left + 4 + nLength, y, black);
        else
            Line(hDC, left + 6 - nLength, y, left + 6, y, black);
    }
}

// A raised button (thumb or arrow); a pressed arrow is flat with a shadow outline and its glyph
// one pixel lower right.
void DrawStandardButton(HDC hDC, const CRect& rect, bool bPressed, const Glyph* pGlyph)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    FillColor(hDC, rect, face);
    if (bPressed) {
        HBRUSH hShadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        const RECT rc = ToRECT(rect);
        ::FrameRect(hDC, &rc, hShadow);
        ::DeleteObject(hShadow);
    } else {
        Frame3D(hDC, rect, face, ::GetSysColor(COLOR_3DDKSHADOW));
        const CRect inner(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
        Frame3D(hDC, inner, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    if (pGlyph != nullptr) {
        const int nShift = bPressed ? 1 : 0;
        DrawGlyph(hDC, *pGlyph, rect.left + 1 + nShift, rect.top + 1 + nShift);
    }
}

void DrawTile(CDC* pDC, const CISImageEx& tile, int x, int y)
{
    DrawPictureAt(pDC, tile, CPoint(x, y));
}

// One tile repeated along the rectangle every s pixels from its start, clipped to it.
void DrawTiled(CDC* pDC, const CISImageEx& tile, const CRect& rect, bool bVertical, int s)
{
    if (rect.IsRectEmpty() || s <= 0)
        return;
    CClipScope clip(pDC->GetSafeHdc(), rect);
    if (bVertical)
        for (int y = rect.top; y < rect.bottom; y += s)
            DrawTile(pDC, tile, rect.left, y);
    else
        for (int x = rect.left; x < rect.right; x += s)
            DrawTile(pDC, tile, x, rect.top);
}

}  // namespace

void CParagraphScrollBars::Draw(CDC* pDC) const
{
    if (pDC == nullptr)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    const int s = m_nScrollBarWidth;

    auto drawArrow = [&](const CRect& rect, bool bPressed, int nTile, Glyph glyph) {
        const CISImageEx* pTile = GetTile(bPressed ? nTile + 1 : nTile);
        if (pTile != nullptr)
            DrawTile(pDC, *pTile, rect.left, rect.top);
        else
            DrawStandardButton(hDC, rect, bPressed, &glyph);
    };
    auto drawTrack = [&](const CRect& rect, bool bVertical) {
        const CISImageEx* pTile = GetTile(bVertical ? kTileVTrack : kTileHTrack);
        if (pTile != nullptr)
            DrawTiled(pDC, *pTile, rect, bVertical, s);
        else
            DrawStandardTrack(hDC, rect);
    };
    // A thumb longer than s: its far end one pixel further out, the middle tile over all but s at
    // each end, then the end caps; a shorter thumb is the one short tile.
    auto drawThumb = [&](const CRect& thumb, bool bVertical) {
        const int nFirst = bVertical ? kTileVThumbTop : kTileHThumbLeft;
        const int nLength = bVertical ? thumb.Height() : thumb.Width();
        if (nLength <= s) {
            const CISImageEx* pShort = GetTile(nFirst + 3);
            if (pShort != nullptr)
                DrawTile(pDC, *pShort, thumb.left, thumb.top);
            else
                DrawStandardButton(hDC, thumb, false, nullptr);
            return;
        }
        const CISImageEx* pStart = GetTile(nFirst);
        const CISImageEx* pMiddle = GetTile(nFirst + 1);
        const CISImageEx* pEnd = GetTile(nFirst + 2);
        if (pStart == nullptr || pMiddle == nullptr || pEnd == nullptr) {
            DrawStandardButton(hDC, thumb, false, nullptr);
            return;
        }
        CRect r = thumb;
        if (bVertical) {
            ++r.bottom;
            DrawTiled(pDC, *pMiddle, CRect(r.left, r.top + s, r.right, r.bottom - s), true, s);
            DrawTile(pDC, *pStart, r.left, r.top);
            DrawTile(pDC, *pEnd, r.left, r.bottom - s);
        } else {
            ++r.right;
            DrawTiled(pDC, *pMiddle, CRect(r.left + s, r.top, r.right - s, r.bottom), false, s);
            DrawTile(pDC, *pStart, r.left, r.top);
            DrawTile(pDC, *pEnd, r.right - s, r.top);
        }
    };

    if (m_bVScrollShown) {
        drawTrack(CRect(m_VScrollBarRect.left, m_UpArrowRect.bottom, m_VScrollBarRect.right, m_DownArrowRect.top), true);
        drawArrow(m_UpArrowRect, m_bUpPressed, kTileUp, Glyph::Up);
        drawArrow(m_DownArrowRect, m_bDownPressed, kTileDown, Glyph::Down);
        if (m_bVScrollable)
            drawThumb(m_VThumbRect, true);
    }
    if (m_bHScrollShown) {
        drawTrack(CRect(m_LeftArrowRect.right, m_HScrollBarRect.top, m_RightArrowRect.left, m_HScrollBarRect.bottom),
                  false);
        drawArrow(m_LeftArrowRect, m_bLeftPressed, kTileLeft, Glyph::Left);
        drawArrow(m_RightArrowRect, m_bRightPressed, kTileRight, Glyph::Right);
        if (m_bHScrollable)
            drawThumb(m_HThumbRect, false);
    }
    if (m_bVScrollShown && m_bHScrollShown) {
        const CRect corner(m_VScrollBarRect.left, m_HScrollBarRect.top, m_VScrollBarRect.right, m_HScrollBarRect.bottom);
        const CISImageEx* pCorner = GetTile(kTileCorner);
        if (pCorner != nullptr)
            DrawTile(pDC, *pCorner, corner.left, corner.top);
        else
            FillColor(hDC, corner, ::GetSysColor(COLOR_BTNFACE));
    }
}
