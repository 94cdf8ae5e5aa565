/*
 * Keeps the state of a Paragraph's two scroll bars: their rectangles, ranges, positions and
 * pressed arrows, and an optional skin cut from one image strip. Layout, run from each paint,
 * derives the bar, arrow and thumb rectangles and the ranges from the text block and the visible
 * area. PartAt then maps a press to a part, Press acts on it once, and Drag and Tick carry it on
 * while the host's capture runs. Vertical positions count lines and horizontal ones count columns
 * of kScrollColumnWidth pixels. The input methods clamp them to 0..range, and Layout narrows that
 * to range less the page size.
 */
#include "objects/ParagraphScrollBars.h"

#include <algorithm>

#include "util/ISImageEx.h"

namespace {

// Strips higher than this are refused.
constexpr int kMaxSkinHeight = 48;
// The bar width used when no skin sets it, or when a strip's height is out of bounds.
constexpr int kStandardBarWidth = 16;

// Bounds the value to 0..nMax; a negative nMax gives 0.
int Clamp(int nValue, int nMax)
{
    return std::max(0, std::min(nValue, nMax));
}

// Where a thumb lies along its track: its start offset and length. The thumb covers the visible
// share of the range, but never less than two bar widths (one for tiny shares); it ends at the
// track's end at the latest. Without a range the thumb fills the track.
struct ThumbSpan {
    int nStart;
    int nLength;
};

ThumbSpan PlaceThumb(int nTrackStart, int nTrackEnd, int nPageSize, int nRange, int nPos, int s)
{
    const int nTrack = nTrackEnd - nTrackStart;
    if (nRange <= 0)
        return {nTrackStart, std::max(0, nTrack)};
    // A page of 10 in a range of 40 on a 200-pixel track gives a thumb of 50; with s at 16, a
    // length of 20 would become 32 and a length of 10 would become 16.
    int nLength = static_cast<int>(static_cast<double>(nPageSize) / nRange * nTrack);
    if (nLength <= s)
        nLength = s;
    else if (nLength < 2 * s)
        nLength = 2 * s;
    // The start is the position's share of the track, taken in 64 bits: position 35 of 40 on a
    // track from 16 to 216 gives 191, and since 191 + 50 reaches 216 the start moves back to 166.
    int nStart = nTrackStart + static_cast<int>(static_cast<long long>(nTrack) * nPos / nRange);
    if (nStart + nLength >= nTrackEnd)
        nStart = nTrackEnd - nLength;
    return {nStart, nLength};
}

// A page step: one page less a line, at least one line, so that a tiny box still pages forward.
int PageStep(int nPageSize)
{
    return std::max(1, nPageSize - 1);
}

// The position a thumb drag gives: how far the thumb was moved along the track, as a share of the
// range. A track without length keeps the position.
int DragPosition(int nThumbStartAtPress, int nMoved, int nTrackStart, int nTrackEnd, int nRange, int nOld)
{
    const int nTrack = nTrackEnd - nTrackStart;
    if (nTrack <= 0)
        return nOld;
    // A thumb pressed at 66 and moved 50 on a track from 16 of length 200 with a range of 40 gives
    // (66 + 50 - 16) / 200 * 40 = 20.
    return static_cast<int>(static_cast<double>(nThumbStartAtPress + nMoved - nTrackStart) / nTrack * nRange);
}

}  // namespace

CParagraphScrollBars::CParagraphScrollBars() = default;
CParagraphScrollBars::~CParagraphScrollBars() = default;

void CParagraphScrollBars::Layout(const LayoutInput& input)
{
    const CRect& r = input.rectObject;
    const int s = m_nScrollBarWidth;
    // A hidden bar stays scrollable; only a shown bar can find that the block fits.
    m_bVScrollable = true;
    m_bHScrollable = true;
    if (m_bVScrollShown) {
        // The vertical bar runs down the object's right edge and stops one bar width short of the
        // bottom when the horizontal bar shares the corner.
        m_VScrollBarRect = CRect(r.right - s, r.top, r.right, m_bHScrollShown ? r.bottom - s : r.bottom);
        m_UpArrowRect = CRect(m_VScrollBarRect.left, m_VScrollBarRect.top, m_VScrollBarRect.right,
                              m_VScrollBarRect.top + s);
        m_DownArrowRect = CRect(m_VScrollBarRect.left, m_VScrollBarRect.bottom - s, m_VScrollBarRect.right,
                                m_VScrollBarRect.bottom);
        m_nVScrollMin = 0;
        // The range and the page are whole lines: a block 300 high and an area 165 high with lines
        // of 15 give a range of 20 and a page of 11.
        m_nVScrollRange = input.nLineHeight > 0 ? input.sizeBlock.cy / input.nLineHeight : 0;
        m_nVPageSize = input.nLineHeight > 0 ? input.sizeTextArea.cy / input.nLineHeight : 0;
        // The position is limited to range less page, so the last page fills the area (0..9 in the
        // example); a page larger than the range pins it at 0.
        m_nVScrollPos = std::max(0, std::min(m_nVScrollPos, m_nVScrollRange - m_nVPageSize));
        const ThumbSpan thumb = PlaceThumb(m_UpArrowRect.bottom, m_DownArrowRect.top, m_nVPageSize, m_nVScrollRange,
                                           m_nVScrollPos, s);
        m_VThumbRect = CRect(m_VScrollBarRect.left, thumb.nStart, m_VScrollBarRect.right, thumb.nStart + thumb.nLength);
        m_bVScrollable = input.sizeBlock.cy > input.sizeTextArea.cy;
    }
    if (m_bHScrollShown) {
        m_HScrollBarRect = CRect(r.left, r.bottom - s, m_bVScrollShown ? r.right - s : r.right, r.bottom);
        m_LeftArrowRect = CRect(m_HScrollBarRect.left, m_HScrollBarRect.top, m_HScrollBarRect.left + s,
                                m_HScrollBarRect.bottom);
        m_RightArrowRect = CRect(m_HScrollBarRect.right - s, m_HScrollBarRect.top, m_HScrollBarRect.right,
                                 m_HScrollBarRect.bottom);
        m_nHScrollMin = 0;
        m_nHScrollRange = input.sizeBlock.cx / kScrollColumnWidth;
        // Horizontally the unit is kScrollColumnWidth pixels instead of a line.
        m_nHPageSize = input.sizeTextArea.cx / kScrollColumnWidth;
        m_nHScrollPos = std::max(0, std::min(m_nHScrollPos, m_nHScrollRange - m_nHPageSize));
        const ThumbSpan thumb = PlaceThumb(m_LeftArrowRect.right, m_RightArrowRect.left, m_nHPageSize, m_nHScrollRange,
                                           m_nHScrollPos, s);
        m_HThumbRect = CRect(thumb.nStart, m_HScrollBarRect.top, thumb.nStart + thumb.nLength, m_HScrollBarRect.bottom);
        m_bHScrollable = input.sizeBlock.cx > input.sizeTextArea.cx;
    }
}

int CParagraphScrollBars::PartAt(CPoint point) const
{
    // The thumb is matched even on a bar that cannot scroll, so it can still be pressed; the
    // arrows and track of such a bar give no part.
    if (m_bVScrollShown && m_VScrollBarRect.PtInRect(point)) {
        if (m_VThumbRect.PtInRect(point))
            return kScrollPartVThumb;
        if (!m_bVScrollable)
            return kScrollPartNone;
        if (m_UpArrowRect.PtInRect(point))
            return kScrollPartUpArrow;
        if (m_DownArrowRect.PtInRect(point))
            return kScrollPartDownArrow;
        // Anything else on the bar is track: above the thumb pages up, and the rest pages down.
        return point.y < m_VThumbRect.top ? kScrollPartPageUp : kScrollPartPageDown;
    }
    if (m_bHScrollShown && m_HScrollBarRect.PtInRect(point)) {
        if (m_HThumbRect.PtInRect(point))
            return kScrollPartHThumb;
        if (!m_bHScrollable)
            return kScrollPartNone;
        if (m_LeftArrowRect.PtInRect(point))
            return kScrollPartLeftArrow;
        if (m_RightArrowRect.PtInRect(point))
            return kScrollPartRightArrow;
        return point.x < m_HThumbRect.left ? kScrollPartPageLeft : kScrollPartPageRight;
    }
    return kScrollPartNone;
}

void CParagraphScrollBars::Press(int nPart, CPoint point)
{
    // A thumb press only records the press point and the thumb rectangle for Drag; an arrow steps
    // one unit and marks itself pressed; the track steps one page.
    switch (nPart) {
    case kScrollPartVThumb:
        m_DragPoint = point;
        m_DragThumbRect = m_VThumbRect;
        break;
    case kScrollPartUpArrow:
        --m_nVScrollPos;
        m_bUpPressed = true;
        break;
    case kScrollPartDownArrow:
        ++m_nVScrollPos;
        m_bDownPressed = true;
        break;
    case kScrollPartPageUp:
        m_nVScrollPos -= PageStep(m_nVPageSize);
        break;
    case kScrollPartPageDown:
        m_nVScrollPos += PageStep(m_nVPageSize);
        break;
    case kScrollPartHThumb:
        m_DragPoint = point;
        m_DragThumbRect = m_HThumbRect;
        break;
    case kScrollPartLeftArrow:
        --m_nHScrollPos;
        m_bLeftPressed = true;
        break;
    case kScrollPartRightArrow:
        ++m_nHScrollPos;
        m_bRightPressed = true;
        break;
    case kScrollPartPageLeft:
        m_nHScrollPos -= PageStep(m_nHPageSize);
        break;
    case kScrollPartPageRight:
        m_nHScrollPos += PageStep(m_nHPageSize);
        break;
    default:
        return;
    }
    // Both positions are clamped to 0..range here; the next Layout narrows that to range less
    // page.
    m_nVScrollPos = Clamp(m_nVScrollPos, m_nVScrollRange);
    m_nHScrollPos = Clamp(m_nHScrollPos, m_nHScrollRange);
}

void CParagraphScrollBars::Drag(int nPart, CPoint point)
{
    // Drag works from the thumb as it was at the press, so the position follows the whole move
    // since the press.
    if (nPart == kScrollPartVThumb)
        m_nVScrollPos = DragPosition(m_DragThumbRect.top, point.y - m_DragPoint.y, m_UpArrowRect.bottom,
                                     m_DownArrowRect.top, m_nVScrollRange, m_nVScrollPos);
    else if (nPart == kScrollPartHThumb)
        m_nHScrollPos = DragPosition(m_DragThumbRect.left, point.x - m_DragPoint.x, m_LeftArrowRect.right,
                                     m_RightArrowRect.left, m_nHScrollRange, m_nHScrollPos);
    m_nVScrollPos = Clamp(m_nVScrollPos, m_nVScrollRange);
    m_nHScrollPos = Clamp(m_nHScrollPos, m_nHScrollRange);
}

bool CParagraphScrollBars::Tick(int nPart, CPoint point)
{
    // The arrows' pressed marks are cleared and set again only while the cursor is still on the
    // arrow, so leaving the arrow pauses the repeat without ending it.
    ClearPressed();
    bool bGoesOn = true;
    switch (nPart) {
    case kScrollPartUpArrow:
        if (m_UpArrowRect.PtInRect(point)) {
            --m_nVScrollPos;
            m_bUpPressed = true;
        }
        break;
    case kScrollPartDownArrow:
        if (m_DownArrowRect.PtInRect(point)) {
            ++m_nVScrollPos;
            m_bDownPressed = true;
        }
        break;
    // Paging up stops, answering false, once the thumb has reached the cursor; a cursor off the
    // bar pauses it without stopping it.
    case kScrollPartPageUp:
        if (m_VScrollBarRect.PtInRect(point)) {
            if (point.y < m_VThumbRect.top)
                m_nVScrollPos -= PageStep(m_nVPageSize);
            else
                bGoesOn = false;
        }
        break;
    case kScrollPartPageDown:
        if (point.y >= m_VThumbRect.bottom)
            m_nVScrollPos += PageStep(m_nVPageSize);
        else
            bGoesOn = false;
        break;
    case kScrollPartLeftArrow:
        if (m_LeftArrowRect.PtInRect(point)) {
            --m_nHScrollPos;
            m_bLeftPressed = true;
        }
        break;
    case kScrollPartRightArrow:
        if (m_RightArrowRect.PtInRect(point)) {
            ++m_nHScrollPos;
            m_bRightPressed = true;
        }
        break;
    case kScrollPartPageLeft:
        if (m_HScrollBarRect.PtInRect(point)) {
            if (point.x < m_HThumbRect.left)
                m_nHScrollPos -= PageStep(m_nHPageSize);
            else
                bGoesOn = false;
        }
        break;
    case kScrollPartPageRight:
        if (point.x >= m_HThumbRect.right)
            m_nHScrollPos += PageStep(m_nHPageSize);
        else
            bGoesOn = false;
        break;
    default:
        break;
    }
    m_nVScrollPos = Clamp(m_nVScrollPos, m_nVScrollRange);
    m_nHScrollPos = Clamp(m_nHScrollPos, m_nHScrollRange);
    return bGoesOn;
}

void CParagraphScrollBars::ClearPressed()
{
    m_bUpPressed = m_bDownPressed = m_bLeftPressed = m_bRightPressed = false;
}

int CParagraphScrollBars::VerticalShift(int nBlockHeight) const
{
    // The shift in pixels is the position's share of the block: position 9 of range 20 with a
    // block 300 high gives 135; with no range there is no shift.
    if (m_nVScrollRange <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(nBlockHeight) * m_nVScrollPos / m_nVScrollRange);
}

int CParagraphScrollBars::HorizontalShift(int nBlockWidth) const
{
    if (m_nHScrollRange <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(nBlockWidth) * m_nHScrollPos / m_nHScrollRange);
}

int CParagraphScrollBars::CheckSkinStrip(int nWidth, int nHeight, bool& bAccepted)
{
    bAccepted = false;
    // A strip is accepted when its width holds kSkinTileCount square tiles of its height; a height
    // in 1..48 becomes the bar width even when the width is wrong, and any other height gives 16.
    if (nHeight <= 0 || nHeight > kMaxSkinHeight)
        return kStandardBarWidth;
    bAccepted = nWidth == kSkinTileCount * nHeight;
    return nHeight;
}

bool CParagraphScrollBars::LoadSkin(const CString& strPath)
{
    FreeSkin();
    CISImageEx strip;
    // Every failure returns with the old skin already freed.
    if (strPath.IsEmpty() || strip.LoadFile(strPath, ISIMG_UNDETERMINED, false, 0) != ISIMG_OK)
        return false;
    // Images below 24 bits are converted to RGB first; a failed conversion refuses the skin.
    if (strip.GetBitDepth() < 24 && strip.ConvertToRGB() != ISIMG_OK)
        return false;
    bool bAccepted = false;
    m_nScrollBarWidth = CheckSkinStrip(strip.GetWidth(), strip.GetHeight(), bAccepted);
    if (!bAccepted)
        return false;
    const int s = m_nScrollBarWidth;
    for (int i = 0; i < kSkinTileCount; ++i) {
        // Each tile is a copy of the strip cropped to its own square; a tile that fails to copy or
        // crop stays empty while the skin still counts as loaded, and GetTile returns null for
        // that tile.
        auto pTile = std::make_unique<CISImageEx>();
        if (pTile->CopyFrom(strip) == ISIMG_OK && pTile->Crop(CRect(i * s, 0, (i + 1) * s, s)) == ISIMG_OK)
            m_tiles[static_cast<size_t>(i)] = std::move(pTile);
    }
    m_bSkinLoaded = true;
    return true;
}

void CParagraphScrollBars::FreeSkin()
{
    for (auto& pTile : m_tiles)
        pTile.reset();
    m_bSkinLoaded = false;
}

const CISImageEx* CParagraphScrollBars::GetTile(int nTile) const
{
    // This is null without a skin and for an index outside 0..kSkinTileCount-1.
    if (!m_bSkinLoaded || nTile < 0 || nTile >= kSkinTileCount)
        return nullptr;
    return m_tiles[static_cast<size_t>(nTile)].get();
}
