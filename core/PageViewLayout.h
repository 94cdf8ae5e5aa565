// Where the page lies in the page view: its size and the offset of its top-left corner. The offset
// is non-zero only in the full-screen window style, where the page is centred on the screen.
#pragma once

#include "platform/classlib/geometry.h"

struct PageViewLayout {
    int nWidth = 0;
    int nHeight = 0;
    int nOffsetX = 0;
    int nOffsetY = 0;

    // The page's part that a client area of the size shows, in view coordinates.
    CRect VisibleRect(int nClientWidth, int nClientHeight) const;
    // The page rectangle at the offset.
    CRect PageRect() const { return CRect(nOffsetX, nOffsetY, nOffsetX + nWidth, nOffsetY + nHeight); }
    // Outside the full-screen style the page follows the client area: true when the size changed.
    bool FollowClientSize(int nClientWidth, int nClientHeight);
};

// The page of the size centred on a screen of the size; an axis on which the page is larger than
// the screen gets offset 0 (the page is cut at the screen's edge).
PageViewLayout CenterPageOnScreen(int nPageWidth, int nPageHeight, int nScreenWidth, int nScreenHeight);

// The name of an audio state in the page's "On Audio": "Finish", "Pause", "Play", "Stop" for 0
// to 3; empty for any other.
const char* AudioStateName(int nState);
