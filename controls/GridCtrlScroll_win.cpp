// The grid control's scroll bars: the model's positions and maxima applied to the window's bars,
// the scroll requests of the bars, the keys and the wheel, and the client area they work in.
#include "controls/GridCtrl.h"

#include "platform/classlib/wintypes.h"

namespace {

int SystemBar(int nBar)
{
    return nBar == GridBarHorz ? SB_HORZ : SB_VERT;
}

}  // namespace

CSize CGridCtrl::GetClientSize() const
{
    if (!IsWindow())
        return CSize(0, 0);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

GridScrollMetrics CGridCtrl::GetScrollMetrics() const
{
    GridScrollMetrics metrics;
    metrics.cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    metrics.cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    metrics.cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    metrics.cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    return metrics;
}

void CGridCtrl::ResetScrollBars()
{
    // Showing or hiding a bar resizes the client area, and WM_SIZE asks again: the outer call
    // finishes the work.
    static bool s_bResetting = false;
    if (s_bResetting)
        return;
    s_bResetting = true;
    CGridCore::ResetScrollBars();
    if (IsWindow() && m_bAllowDraw) {
        for (int nBar : {GridBarHorz, GridBarVert}) {
            const bool bShown = (m_nBarState & (nBar == GridBarHorz ? 1 : 2)) != 0;
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            si.nMin = 0;
            si.nMax = bShown ? GetScrollMax(nBar) : 0;
            si.nPage = bShown ? static_cast<UINT>(GetScrollPage(nBar)) : 0;
            si.nPos = bShown ? CGridCore::GetScrollPos32(nBar) : 0;
            ::SetScrollInfo(m_hWnd, SystemBar(nBar), &si, TRUE);
        }
    }
    s_bResetting = false;
}

void CGridCtrl::EnableScrollBars(int nBar, bool bShow)
{
    const int nBit = nBar == GridBarHorz ? 1 : 2;
    const bool bShown = (m_nBarState & nBit) != 0;
    CGridCore::EnableScrollBars(nBar, bShow);
    if (bShown != bShow && IsWindow())
        ::ShowScrollBar(m_hWnd, SystemBar(nBar), bShow ? TRUE : FALSE);
}

int CGridCtrl::GetScrollPos32(int nBar, bool bGetTrackPos) const
{
    if (!bGetTrackPos || !IsWindow())
        return CGridCore::GetScrollPos32(nBar);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_TRACKPOS;
    if (!::GetScrollInfo(m_hWnd, SystemBar(nBar), &si))
        return 0;
    return si.nTrackPos;
}

void CGridCtrl::SetScrollPos32(int nPos, int nBar)
{
    CGridCore::SetScrollPos32(nPos, nBar);
    if (!IsWindow())
        return;
    // Drawing the bar costs more than a line step with its paint, and on a long grid most steps
    // move the thumb by less than a pixel: the bar is drawn again only when its thumb moves.
    const LONG idObject = nBar == GridBarHorz ? OBJID_HSCROLL : OBJID_VSCROLL;
    SCROLLBARINFO before{};
    before.cbSize = sizeof(before);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    const bool bKnown = ::GetScrollBarInfo(m_hWnd, idObject, &before) && ::GetScrollInfo(m_hWnd, SystemBar(nBar), &si);
    const int nOldPos = si.nPos;
    si.nPos = CGridCore::GetScrollPos32(nBar);
    if (bKnown) {
        ::SetScrollInfo(m_hWnd, SystemBar(nBar), &si, FALSE);
        SCROLLBARINFO after{};
        after.cbSize = sizeof(after);
        if (::GetScrollBarInfo(m_hWnd, idObject, &after) && after.xyThumbTop == before.xyThumbTop &&
            after.xyThumbBottom == before.xyThumbBottom && ::EqualRect(&after.rcScrollBar, &before.rcScrollBar))
            return;
        // Back to where the bar was drawn, so that setting the position draws it.
        const int nNewPos = si.nPos;
        si.nPos = nOldPos;
        ::SetScrollInfo(m_hWnd, SystemBar(nBar), &si, FALSE);
        si.nPos = nNewPos;
    }
    ::SetScrollInfo(m_hWnd, SystemBar(nBar), &si, TRUE);
}

void CGridCtrl::OnScrollRequest(int nBar, int nCode)
{
    if (!IsWindow()) {
        CGridCore::OnScrollRequest(nBar, nCode);
        return;
    }
    SendMessage(nBar == GridBarHorz ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
}

void CGridCtrl::OnScroll(int nBar, UINT nSBCode)
{
    EndEditing();
    HideTitleTip();
    const int nCode = static_cast<int>(nSBCode);
    const int nTrackPos =
        nCode == GridScrollThumbPosition || nCode == GridScrollThumbTrack ? GetScrollPos32(nBar, true) : 0;
    const CCellID idOldTopLeft = GetTopLeftNonFixedCell();
    const GridRepaint repaint = Scroll(nBar, nCode, nTrackPos);
    if (repaint == GridRepaintNone || !IsWindow() || !m_bAllowDraw)
        return;
    if (nCode == GridScrollTop || nCode == GridScrollBottom)
        Refresh();
    else
        ScrollNonFixedPart(nBar, idOldTopLeft);
}

void CGridCtrl::ScrollNonFixedPart(int nBar, const CCellID& idOldTopLeft)
{
    // The band that moves: below the fixed rows (their fixed columns move with them) or right of
    // the fixed columns. What it shows depends only on the top-left cell, so the pixels that stay
    // visible are moved by the extent of the rows (columns) between the old and the new top-left
    // cell, and only the uncovered part is painted.
    const bool bHorz = nBar == GridBarHorz;
    RECT rcBand{};
    ::GetClientRect(m_hWnd, &rcBand);
    if (bHorz)
        rcBand.left = GetFixedColumnWidth();
    else
        rcBand.top = GetFixedRowHeight();
    if (rcBand.right <= rcBand.left || rcBand.bottom <= rcBand.top)
        return;
    const CCellID idNewTopLeft = GetTopLeftNonFixedCell();
    const int nOld = bHorz ? idOldTopLeft.col : idOldTopLeft.row;
    const int nNew = bHorz ? idNewTopLeft.col : idNewTopLeft.row;
    const bool bOtherMoved = bHorz ? idOldTopLeft.row != idNewTopLeft.row : idOldTopLeft.col != idNewTopLeft.col;
    if (nOld == nNew && !bOtherMoved)
        return;
    const int nBand = bHorz ? rcBand.right - rcBand.left : rcBand.bottom - rcBand.top;
    int nShift = 0;
    if (!bOtherMoved && nOld >= 0 && nNew >= 0) {
        for (int i = nOld < nNew ? nOld : nNew; i < (nOld < nNew ? nNew : nOld) && nShift < nBand; ++i)
            nShift += bHorz ? GetColumnWidth(i) : GetRowHeight(i);
    }
    if (bOtherMoved || nShift <= 0 || nShift >= nBand) {
        ::InvalidateRect(m_hWnd, &rcBand, TRUE);
        return;
    }
    const int nDelta = nNew > nOld ? -nShift : nShift;
    ::ScrollWindowEx(m_hWnd, bHorz ? nDelta : 0, bHorz ? 0 : nDelta, &rcBand, &rcBand, nullptr, nullptr,
                     SW_INVALIDATE);
}

BOOL CGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    int nCode = GridScrollLineUp;
    int nCount = 0;
    WheelRequests(zDelta, m_nWheelLines, &nCode, &nCount);
    for (int i = 0; i < nCount; ++i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!m_bAllowDraw)
        return;
    HWND hFocus = ::GetFocus();
    CGridCore::EnsureVisible(nRow, nCol);
    if (hFocus != nullptr && ::GetFocus() != hFocus && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
}
