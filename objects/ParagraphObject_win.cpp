// The Paragraph in play: the text box with its background, border and scroll bars, the Label's
// mouse states, and the scroll-bar input its container captures the mouse for.
#include "objects/ParagraphObject.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ProjectInfo.h"
#include "objects/TextLayoutCache_win.h"
#include "objects/TextLines_win.h"
#include "objects/TextObjectPlay_win.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wnd.h"

namespace {

// The text broken into lines as drawing it with the format breaks it: wrapped at words at the
// width or not, a centred or right-aligned line without the space it broke at; with bKeepLines
// the lines themselves, else only their number and the widest one's width.
std::shared_ptr<const TextLineLayout> LaidOutLines(CTextLayoutCache& cache, HDC hDC, int nWidth, UINT nFormat,
                                                   bool bKeepLines)
{
    TextLineFormat format;
    format.nWidth = nWidth;
    format.bWordBreak = (nFormat & DT_WORDBREAK) != 0;
    // Only centred and right-aligned text drops the space at which a line broke.
    format.bTrimBreakSpace = (nFormat & (DT_CENTER | DT_RIGHT)) != 0;
    return cache.BreakLines(hDC, format, bKeepLines);
}

// The lines' height: a line height each, cut where widths are (kMaxTextLineWidth).
int LinesHeight(const TextLineLayout& layout, const CTextCharTable& chars)
{
    // The product is taken in 64 bits so that it cannot overflow int before the cut: 1000000 lines
    // of height 20 give 20000000, which is then limited to kMaxTextLineWidth.
    const long long nHeight = static_cast<long long>(layout.nLineCount) * chars.GetLineHeight();
    return static_cast<int>(std::min<long long>(nHeight, kMaxTextLineWidth));
}

// The height of the text laid out at the width with the format (as drawing it would give).
int LaidOutHeight(CTextLayoutCache& cache, HDC hDC, int nWidth, UINT nFormat)
{
    // A width below 1 is raised to 1, so the layout never gets a zero or negative width; only the
    // line count is needed here, so the lines are not kept.
    return LinesHeight(*LaidOutLines(cache, hDC, std::max(1, nWidth), nFormat, false), cache.GetCharTable(hDC));
}

// The text's rectangle laid out in the rectangle: from its top-left corner, as wide as the widest
// line and as high as the lines; an empty text keeps the rectangle (as the system's measuring does).
CRect LaidOutRect(const TextLineLayout& layout, const CTextCharTable& chars, const CRect& rect)
{
    // No lines, as from an empty text, keep the rectangle whole, so an empty Paragraph measures as
    // the box itself.
    if (layout.nLineCount == 0)
        return rect;
    return CRect(rect.left, rect.top, rect.left + layout.nWidth, rect.top + LinesHeight(layout, chars));
}

// The height of the extent of "TgijkOO": the unit of vertical scrolling.
constexpr int kTagLineHeight = 1;

void InvalidateIn(HWND hWnd, const CRect& rect)
{
    // A container without a window invalidates nothing.
    if (hWnd == nullptr)
        return;
    const RECT rc = ToRECT(rect);
    ::InvalidateRect(hWnd, &rc, TRUE);
}

}  // namespace

void CKivoraParagraphObject::LoadScrollBarSkin()
{
    CObjectHost* pHost = GetHost();
    // Without a host the folder is empty, so only a SkinFile that exists as a path can load.
    LoadScrollBarSkinFrom(pHost != nullptr ? pHost->GetPlayer().GetPlugInsFolder() : CString());
}

void CKivoraParagraphObject::SetText(const CString& strText)
{
    ReplaceObjectText(*this, m_strText, strText);
}

// The paint decides which bars show, lays them out, fills and frames the box, and draws the text
// offset by the scroll positions; the DC's text colour, font and background mode are put back at
// the end.
void CKivoraParagraphObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int)
{
    if (!m_nVisible) {
        // A hidden Paragraph gets an empty tool rectangle, so no tooltip area stays behind for it.
        SetObjectToolRect(pToolTip, pParent, *this, CRect(0, 0, 0, 0));
        return;
    }
    if (pDC == nullptr)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    // Escapement is forced to 0, so the text is always laid out horizontally.
    m_font.m_nEscapement = 0;
    CTextLayoutCache& cache = m_textCache;
    const HFONT hFont = cache.GetFont(m_font);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    // When the cache cannot make the font, the DC keeps its current font and nothing is restored
    // afterwards.
    const HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    cache.Prepare(hDC, m_strText);
    const COLORREF crOld =
        ::SetTextColor(hDC, StateTextColor(m_nDrawState, m_crColorNormal, m_crColorHighlight, m_crColorDown, m_crColorDisabled));
    UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS;
    // Only a horizontal setting of never (2) wraps at words; automatic and always keep each line
    // whole and scroll it sideways.
    if (m_nScrollHorizontal == 2)
        nFormat |= DT_WORDBREAK;
    if (m_nAlignment == 1)
        nFormat |= DT_CENTER;
    else if (m_nAlignment == 2)
        nFormat |= DT_RIGHT;
    if (IsProjectRightToLeft(*this))
        nFormat |= DT_RTLREADING;

    const CRect R = m_rect;
    CParagraphScrollBars& bars = m_scrollBars;
    const int s = bars.m_nScrollBarWidth;
    // The line height that serves as the vertical scroll unit is measured once and then remembered
    // in the cache under kTagLineHeight.
    const int nLineHeight = cache.Remember(kTagLineHeight, 0, CSize(), 0, [hDC] {
        SIZE extent{};
        ::GetTextExtentPoint32A(hDC, "TgijkOO", 7, &extent);
        return CTextLayoutCache::Layout{CRect(0, 0, extent.cx, extent.cy), extent.cy};
    }).nHeight;
    const CTextCharTable& chars = cache.GetCharTable(hDC);
    // This is the width taken off the box for the automatic vertical decision: the 4-pixel inset
    // on each side, plus one frame pixel on each side when there is a frame.
    const int nInset = m_nBorderStyle ? 10 : 8;
    // The height the text takes in the box without a bar decides on an automatic vertical bar.
    int nReferenceHeight = 0;
    // An empty text never shows an automatic vertical bar.
    const bool bAutoVertical = m_nScrollVertical == 0 && !m_strText.IsEmpty();

    // With automatic horizontal scrolling, one measurement at the full box width decides both
    // bars: a box 200 wide with text 195 wide shows the bar, since 200 < 195 + 8.
    if (m_nScrollHorizontal == 0 && !m_strText.IsEmpty()) {
        const CRect measured = LaidOutRect(*LaidOutLines(cache, hDC, R.Width(), nFormat, false), chars, R);
        bars.m_bHScrollShown = R.Width() < measured.Width() + 8;
        nReferenceHeight = measured.Height();
    } else {
        bars.m_bHScrollShown = m_nScrollHorizontal == 1;
        if (bAutoVertical)
            nReferenceHeight = LaidOutHeight(cache, hDC, R.Width() - nInset, nFormat);
    }
    // The text height plus 8 is compared with the box height less any shown horizontal bar: a
    // height of 175, a bar of 16 and text 152 high give 159 < 160, so the bar shows.
    if (m_nScrollVertical == 0)
        bars.m_bVScrollShown =
            bAutoVertical && R.Height() - (bars.m_bHScrollShown ? s : 0) < nReferenceHeight + 8;
    else
        bars.m_bVScrollShown = m_nScrollVertical == 1;

    const bool bAnyBar = bars.m_bVScrollShown || bars.m_bHScrollShown;
    // A failed load is not retried by later paints until LoadScrollBarSkin is called again.
    if (bAnyBar && !bars.IsSkinLoaded() && !m_bSkinTried)
        LoadScrollBarSkin();
    if (m_nBGStyle == 0)
        pDC->FillSolidRect(R, m_crBGColor);

    // The bar width is read after the skin load above, which can change it.
    const int nBarRight = bars.m_bVScrollShown ? bars.m_nScrollBarWidth : 0;
    const int nBarBottom = bars.m_bHScrollShown ? bars.m_nScrollBarWidth : 0;
    CRect textArea = R;
    if (m_nBorderStyle) {
        // A one-pixel frame as four solid strips: no brush made and deleted at every paint.
        const CRect frame(R.left, R.top, R.right - nBarRight, R.bottom - nBarBottom);
        // The frame stops short of the shown bars, so the bars lie outside it.
        if (!frame.IsRectEmpty()) {
            // FillSolidRect sets the DC's background colour, so the earlier colour is saved and
            // put back.
            const COLORREF crBack = ::GetBkColor(hDC);
            pDC->FillSolidRect(CRect(frame.left, frame.top, frame.right, frame.top + 1), m_crBorderColor);
            pDC->FillSolidRect(CRect(frame.left, frame.bottom - 1, frame.right, frame.bottom), m_crBorderColor);
            pDC->FillSolidRect(CRect(frame.left, frame.top, frame.left + 1, frame.bottom), m_crBorderColor);
            pDC->FillSolidRect(CRect(frame.right - 1, frame.top, frame.right, frame.bottom), m_crBorderColor);
            ::SetBkColor(hDC, crBack);
        }
        // The frame pixel comes off all four sides of the text area, including a side next to a
        // bar.
        textArea = CRect(R.left + 1, R.top + 1, R.right - 1, R.bottom - 1);
    }
    // Next, a 4-pixel inset comes off every side and a shown bar's width off the right or bottom:
    // a framed box of 350 by 175 with a vertical bar of 16 gives a text area of 324 by 165.
    textArea = CRect(textArea.left + 4, textArea.top + 4, textArea.right - 4 - nBarRight, textArea.bottom - 4 - nBarBottom);
    const std::shared_ptr<const TextLineLayout> pLines = LaidOutLines(cache, hDC, textArea.Width(), nFormat, true);

    // Without bars the text is drawn in place at the text area.
    if (!bAnyBar) {
        DrawTextLines(hDC, m_strText, *pLines, chars, textArea, textArea, nFormat);
    } else {
        // The block is the text's laid-out extent; centred or right-aligned text keeps the area's
        // right edge, so that it aligns within the visible width.
        CRect block = LaidOutRect(*pLines, chars, textArea);
        if (m_nAlignment == 1 || m_nAlignment == 2)
            block.right = textArea.right;
        // With no horizontal bar, a block wider than the area is cut to the area's width and its
        // height is measured again at that width.
        if (!bars.m_bHScrollShown && block.Width() > textArea.Width()) {
            block.right = block.left + textArea.Width();
            block.bottom = block.top + LaidOutHeight(cache, hDC, block.Width(), nFormat);
        }
        // Layout turns the pixel sizes into line and column units and clamps the stored positions,
        // so the shifts below use the clamped values.
        bars.Layout({R, block.Size(), textArea.Size(), nLineHeight});
        bars.Draw(pDC);
        // The vertical shift is the position's share of the block height; when that would leave a
        // gap below the last line, the block is pushed back down so that its bottom meets the
        // area's bottom.
        if (block.Height() > textArea.Height() && bars.m_bVScrollShown) {
            block.OffsetRect(0, -bars.VerticalShift(block.Height()));
            if (block.bottom < textArea.bottom)
                block.OffsetRect(0, textArea.bottom - block.bottom);
        }
        // The horizontal shift is taken the same way, as the column position's share of the block
        // width.
        if (block.Width() > textArea.Width() && bars.m_bHScrollShown)
            block.OffsetRect(-bars.HorizontalShift(block.Width()), 0);
        DrawTextLines(hDC, m_strText, *pLines, chars, block, textArea, nFormat);
    }

    ::SetTextColor(hDC, crOld);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
    // The tooltip rectangle is the whole object, bars included.
    SetObjectToolRect(pToolTip, pParent, *this, m_rect);
}

void CKivoraParagraphObject::ReleaseWindow()
{
    EndScrollCapture();
}

void CKivoraParagraphObject::OnMouseOver(int, int)
{
    // The shared text-object handler gets both the highlight and the click sounds.
    TextObjectMouseOver(*this, {m_nHighlightSound, m_strHighlightSoundFile, m_nClickSound, m_strClickSoundFile});
}

void CKivoraParagraphObject::OnMouseOut(int, int)
{
    TextObjectMouseOut(*this);
}

void CKivoraParagraphObject::OnLButtonDown(int, int)
{
    TextObjectLButtonDown(*this, {m_nHighlightSound, m_strHighlightSoundFile, m_nClickSound, m_strClickSoundFile});
}

void CKivoraParagraphObject::OnLButtonUp(int, int)
{
    TextObjectLButtonUp(*this);
}

void CKivoraParagraphObject::OnRButtonUp(int, int)
{
    RunRightClickEvent(*this);
}

bool CKivoraParagraphObject::HitTest(CPoint point, CWnd*)
{
    if (!IsHitAt(point))
        return false;
    // The shown bars are cut off the hit box, so a press on a bar is not a press on the Paragraph;
    // the container routes that press through IsOnScrollBar instead.
    CRect box = m_rect;
    if (m_scrollBars.m_bVScrollShown)
        box.right -= m_scrollBars.m_nScrollBarWidth;
    if (m_scrollBars.m_bHScrollShown)
        box.bottom -= m_scrollBars.m_nScrollBarWidth;
    return box.PtInRect(point);
}

bool CKivoraParagraphObject::IsOnScrollBar(CPoint point) const
{
    // A hidden or disabled Paragraph has no live bars.
    if (!m_nVisible || !m_nEnabled)
        return false;
    return (m_scrollBars.m_bVScrollShown && m_scrollBars.m_VScrollBarRect.PtInRect(point)) ||
           (m_scrollBars.m_bHScrollShown && m_scrollBars.m_HScrollBarRect.PtInRect(point));
}

void CKivoraParagraphObject::BeginScrollCapture(int nPart)
{
    // Pressed arrows are cleared before the host starts tracking the new part.
    m_scrollBars.ClearPressed();
    if (CObjectHost* pHost = GetHost())
        pHost->SetCaptureObject(this, nPart);
}

void CKivoraParagraphObject::OnScrollBarButtonDown(CWnd* pContainer, int x, int y)
{
    if (pContainer == nullptr)
        return;
    const CPoint point(x, y);
    const int nPart = m_scrollBars.PartAt(point);
    // A press outside any active part starts no capture, but the box is still repainted.
    if (nPart != kScrollPartNone) {
        BeginScrollCapture(nPart);
        m_scrollBars.Press(nPart, point);
    }
    InvalidateIn(pContainer->GetSafeHwnd(), m_rect);
}

void CKivoraParagraphObject::OnScrollBarButtonUp(CWnd* pContainer)
{
    if (pContainer == nullptr)
        return;
    if (CObjectHost* pHost = GetHost())
        pHost->ReleaseCaptureObject();
    m_scrollBars.ClearPressed();
    InvalidateIn(pContainer->GetSafeHwnd(), m_rect);
}

void CKivoraParagraphObject::OnScrollBarMouseMove(CWnd* pContainer, int x, int y)
{
    if (pContainer == nullptr)
        return;
    // The host's capture mode is the part that was pressed; Drag moves only for a thumb, and -1
    // without a host moves nothing.
    m_scrollBars.Drag(CaptureMode(), CPoint(x, y));
    InvalidateIn(pContainer->GetSafeHwnd(), m_rect);
}

void CKivoraParagraphObject::OnScrollBarTimer(CWnd* pContainer)
{
    if (pContainer == nullptr)
        return;
    POINT cursor{};
    // The timer reads the cursor itself and turns it into the container's client coordinates; when
    // either call fails, the tick does nothing.
    if (!::GetCursorPos(&cursor) || !::ScreenToClient(pContainer->GetSafeHwnd(), &cursor))
        return;
    // Tick answers false once a page press has brought the thumb to the cursor, and the capture
    // ends then.
    if (!m_scrollBars.Tick(CaptureMode(), CPoint(cursor.x, cursor.y))) {
        if (CObjectHost* pHost = GetHost())
            pHost->ReleaseCaptureObject();
    }
    InvalidateIn(pContainer->GetSafeHwnd(), m_rect);
}

int CKivoraParagraphObject::CaptureMode() const
{
    const CObjectHost* pHost = GetHost();
    return pHost != nullptr ? pHost->GetCaptureMode() : -1;
}

void CKivoraParagraphObject::EndScrollCapture()
{
    m_scrollBars.ClearPressed();
    // Only the capture this object holds ends.
    CObjectHost* pHost = GetHost();
    if (pHost != nullptr && pHost->GetCaptureObject() == this)
        pHost->ReleaseCaptureObject();
}
