/*
 * Paints a trackbar itself with double buffering. Each paint fills an off-screen bitmap with the
 * background colour and asks the trackbar for its thumb rectangle. It then draws either the skin's
 * images (two channel ends, a tiled middle, and a thumb in its normal, hover or pressed state) or
 * plain system-colour lines with a raised thumb, and copies the result to the screen. The mouse
 * handlers record whether a press began on the thumb and ask for repaints so the thumb image
 * follows a drag. They then pass the message on to the trackbar's own handling.
 */
#include "objects/SkinnedSlider_win.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/classlib/dc.h"

namespace {

// A brush is created and deleted on every call; none is kept between paints.
void FillRectColor(HDC hDC, const RECT& rect, COLORREF cr)
{
    const HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

// LineTo leaves out its end pixel, so the line covers x1 up to x2 - 1. The old pen is selected
// back before the new one is deleted.
void HorizontalLine(HDC hDC, int x1, int x2, int y, int nSysColor)
{
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(nSysColor));
    const HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, x1, y, nullptr);
    ::LineTo(hDC, x2, y);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

}  // namespace

// Erases nothing and reports the background as erased, because OnPaint fills the whole client area
// itself; this avoids a flash before each paint.
BOOL CSkinnedSlider::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSkinnedSlider::OnPaint()
{
    PAINTSTRUCT ps;
    const HDC hPaintDC = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const HDC hDC = ::CreateCompatibleDC(hPaintDC);
    // Each side is at least 1, so a zero-size client area still gets a valid bitmap.
    const HBITMAP hBitmap =
        ::CreateCompatibleBitmap(hPaintDC, std::max<int>(client.right, 1), std::max<int>(client.bottom, 1));
    const HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    FillRectColor(hDC, client, m_crBackground);
    ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&m_rectThumb));
    if (m_bSkinned)
        DrawSkinned(hDC, client, m_rectThumb);
    else
        DrawPlain(hDC, m_rectThumb);
    ::BitBlt(hPaintDC, 0, 0, client.right, client.bottom, hDC, 0, 0, SRCCOPY);
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::EndPaint(m_hWnd, &ps);
}

void CSkinnedSlider::DrawSkinned(HDC hDC, const RECT& client, const RECT& thumb) const
{
    // b is the thumb image's height, or 16 without one. It serves as the height and the width of
    // every channel piece.
    const int b = m_pThumbNormal != nullptr ? m_pThumbNormal->GetHeight() : 16;
    CDC dc(hDC);
    // The channel is drawn only when the client is at least three pieces wide and all three pieces
    // exist; otherwise only the thumb is drawn over the background.
    if (b > 0 && client.right >= 3 * b && m_pChannelLeft != nullptr && m_pChannelMiddle != nullptr &&
        m_pChannelRight != nullptr) {
        RECT channel{};
        ::SendMessageA(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        const int cl = channel.left;
        const int cr = channel.right;
        // The pieces are centred vertically: a client 24 high with b 16 gives y 4.
        const int y = (client.bottom - b) / 2;
        // The middle tiles, cut off where the right end begins.
        const HRGN hClip = ::CreateRectRgn(cl + b, 0, cr - b, client.bottom);
        ::SelectClipRgn(hDC, hClip);
        // Example: a channel from 10 to 110 with b 16 clips to 26..94. n = (110 - 32 - 10) / 16 +
        // 1 = 5, so tiles go at 26, 42, 58, 74 and 90, and the last one is cut at 94.
        for (int i = 0, n = (cr - 2 * b - cl) / b + 1; i < n; ++i)
            m_pChannelMiddle->Draw(&dc, CPoint(cl + b + i * b, y), nullptr);
        ::SelectClipRgn(hDC, nullptr);
        ::DeleteObject(hClip);
        // The ends are drawn after the clip is removed, so they are not cut, and they cover the
        // tiles' edges.
        m_pChannelLeft->Draw(&dc, CPoint(cl, y), nullptr);
        m_pChannelRight->Draw(&dc, CPoint(cr - b, y), nullptr);
    }
    // The cursor is read at paint time and converted to client coordinates. Hover therefore shows
    // only when a paint happens while the mouse is over the thumb.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    const bool bInside = ::PtInRect(&thumb, cursor) != FALSE;
    const bool bButtonDown = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    // A drag always shows the pressed image. Otherwise the pressed image shows with the button
    // down over the thumb, the hover image over it without the button, and the normal image
    // elsewhere. A missing image for the chosen state draws no thumb.
    const CISImageEx* pThumb = m_bDragging ? m_pThumbPressed
                               : bInside   ? (bButtonDown ? m_pThumbPressed : m_pThumbHover)
                                           : m_pThumbNormal;
    if (pThumb != nullptr)
        pThumb->Draw(&dc, CPoint(thumb.left, thumb.top), nullptr);
}

void CSkinnedSlider::DrawPlain(HDC hDC, const RECT& thumb) const
{
    RECT channel{};
    ::SendMessageA(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Four one-pixel lines go down from the channel's top. The fourth starts at the client's left
    // edge instead of the channel's.
    const int y = channel.top;
    HorizontalLine(hDC, channel.left, channel.right, y, COLOR_BTNSHADOW);
    HorizontalLine(hDC, channel.left, channel.right, y + 1, COLOR_3DDKSHADOW);
    HorizontalLine(hDC, channel.left, channel.right, y + 2, COLOR_BTNFACE);
    HorizontalLine(hDC, 0, channel.right, y + 3, COLOR_3DLIGHT);
    // The thumb's area is cleared to the background before its raised edge is drawn. The edge is
    // drawn on a copy because DrawEdge takes a non-const rectangle.
    FillRectColor(hDC, thumb, m_crBackground);
    RECT edge = thumb;
    ::DrawEdge(hDC, &edge, EDGE_RAISED, BF_RECT);
}

void CSkinnedSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    RECT thumb{};
    ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // Dragging starts only when the press lands inside the thumb as the trackbar reports it now; a
    // press on the channel leaves it false.
    m_bDragging = ::PtInRect(&thumb, POINT{point.x, point.y}) != FALSE;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    CWnd::OnLButtonDown(nFlags, point);
}

void CSkinnedSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Any button release ends the drag and repaints, so the thumb leaves its pressed image.
    m_bDragging = false;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    CWnd::OnLButtonUp(nFlags, point);
}

void CSkinnedSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    // Repaints on movement only during a drag, so the pressed thumb follows the trackbar's
    // position.
    if (m_bDragging)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    CWnd::OnMouseMove(nFlags, point);
}
