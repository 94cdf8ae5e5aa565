// The Paragraph's own scroll bars: their state, their geometry and what a press, a drag and a
// repeat tick do to the positions. The Paragraph has no window, so it lays the bars out at every
// paint and its container (the page view or a dialog canvas) captures the mouse for it and calls
// back; drawing the bars is Windows-only (ParagraphScrollBars_win.cpp).
#pragma once

#include <array>
#include <memory>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

class CISImageEx;
#ifdef _WIN32
class CDC;
#endif

// The parts of the bars that a capture runs on.
enum ScrollBarPart : int {
    kScrollPartNone = -1,
    kScrollPartVThumb = 0,
    kScrollPartUpArrow = 1,
    kScrollPartDownArrow = 2,
    kScrollPartPageUp = 3,    // vertical track above the thumb
    kScrollPartPageDown = 4,  // vertical track below the thumb
    kScrollPartHThumb = 5,
    kScrollPartLeftArrow = 6,
    kScrollPartRightArrow = 7,
    kScrollPartPageLeft = 8,   // horizontal track left of the thumb
    kScrollPartPageRight = 9,  // horizontal track right of the thumb
};

// The skin: 19 square tiles cut from one strip, in strip order.
enum ScrollSkinTile : int {
    kTileUp = 0,
    kTileUpPressed = 1,
    kTileDown = 2,
    kTileDownPressed = 3,
    kTileLeft = 4,
    kTileLeftPressed = 5,
    kTileRight = 6,
    kTileRightPressed = 7,
    kTileVThumbTop = 8,
    kTileVThumbMiddle = 9,
    kTileVThumbBottom = 10,
    kTileVThumbShort = 11,
    kTileHThumbLeft = 12,
    kTileHThumbMiddle = 13,
    kTileHThumbRight = 14,
    kTileHThumbShort = 15,
    kTileVTrack = 16,
    kTileHTrack = 17,
    kTileCorner = 18,
    kSkinTileCount = 19,
};

// Horizontal scrolling moves in columns of this many pixels.
inline constexpr int kScrollColumnWidth = 10;

class CParagraphScrollBars {
public:
    CParagraphScrollBars();
    ~CParagraphScrollBars();
    CParagraphScrollBars(const CParagraphScrollBars&) = delete;
    CParagraphScrollBars& operator=(const CParagraphScrollBars&) = delete;

    // What a bar lays out from: the object rectangle, the text block (all of the text as laid
    // out) and the text area (the part of the box the text shows in), and the line height.
    struct LayoutInput {
        CRect rectObject;
        CSize sizeBlock;
        CSize sizeTextArea;
        int nLineHeight = 0;
    };
    // Lays out the shown bars: bar, arrow, track and thumb rectangles, ranges and page sizes;
    // clamps the positions to the last page. A range of 0 gives a thumb over the whole track.
    void Layout(const LayoutInput& input);

    // The part under the point (view coordinates) for a press: the thumbs always, the arrows and
    // tracks only while their bar can scroll; kScrollPartNone elsewhere.
    int PartAt(CPoint point) const;
    // A press on the part: a thumb remembers the drag origin, an arrow steps one line (column)
    // and shows pressed, a track pages. Positions are then cut to 0 .. range.
    void Press(int nPart, CPoint point);
    // A mouse move during the capture: a thumb drag sets the position from how far the thumb was
    // moved along its track; other parts change nothing.
    void Drag(int nPart, CPoint point);
    // A repeat tick during the capture with the cursor at the point: arrows step while the cursor
    // stays on them, tracks page towards the cursor. False when the capture ends here.
    bool Tick(int nPart, CPoint point);
    void ClearPressed();

    // How far the text block moves up (left) for the vertical (horizontal) position.
    int VerticalShift(int nBlockHeight) const;
    int HorizontalShift(int nBlockWidth) const;

    // A skin strip of the size: accepted when it is 19 tiles of its height side by side and no
    // more than 48 pixels high. Returns the bar width that follows: the height, except 16 for
    // strips that are too high or have no height.
    static int CheckSkinStrip(int nWidth, int nHeight, bool& bAccepted);
    // Frees the tiles, then cuts them from the image file (24 bits at least) when the strip is
    // accepted. False when the standard look stays.
    bool LoadSkin(const CString& strPath);
    void FreeSkin();
    bool IsSkinLoaded() const { return m_bSkinLoaded; }
    const CISImageEx* GetTile(int nTile) const;

#ifdef _WIN32
    // Draws the shown bars as laid out: tracks, arrows, the thumbs of bars that can scroll and the
    // corner, from the skin's tiles where they are loaded, else in the standard look.
    void Draw(CDC* pDC) const;
#endif

    bool m_bVScrollShown = true;
    bool m_bHScrollShown = true;
    CRect m_VScrollBarRect, m_HScrollBarRect;
    CRect m_UpArrowRect, m_DownArrowRect, m_LeftArrowRect, m_RightArrowRect;
    CRect m_VThumbRect, m_HThumbRect;
    int m_nVScrollPos = 0;
    int m_nHScrollPos = 0;
    int m_nVScrollMin = 0;
    int m_nHScrollMin = 0;
    int m_nVScrollRange = 100;
    int m_nHScrollRange = 100;
    int m_nVPageSize = 0;
    int m_nHPageSize = 0;
    int m_nScrollBarWidth = 16;
    bool m_bUpPressed = false;
    bool m_bDownPressed = false;
    bool m_bLeftPressed = false;
    bool m_bRightPressed = false;
    bool m_bVScrollable = true;
    bool m_bHScrollable = true;
    CPoint m_DragPoint;
    CRect m_DragThumbRect;

private:
    std::array<std::unique_ptr<CISImageEx>, kSkinTileCount> m_tiles;
    bool m_bSkinLoaded = false;
};
