/*
 * Computes where the page lies in the page view: its visible part clipped to the client area, its
 * size following the client area, and its offset when centred on a screen; it also names the audio
 * states.
 */
#include "core/PageViewLayout.h"

#include <algorithm>

CRect PageViewLayout::VisibleRect(int nClientWidth, int nClientHeight) const
{
    // Clamped below at 0, so a negative client size gives an empty rectangle; a page 800 wide in a
    // 600-wide client shows 600.
    const int nVisibleWidth = std::max(0, std::min(nWidth, nClientWidth));
    const int nVisibleHeight = std::max(0, std::min(nHeight, nClientHeight));
    return CRect(nOffsetX, nOffsetY, nOffsetX + nVisibleWidth, nOffsetY + nVisibleHeight);
}

bool PageViewLayout::FollowClientSize(int nClientWidth, int nClientHeight)
{
    if (nClientWidth == nWidth && nClientHeight == nHeight)
        return false;
    nWidth = nClientWidth;
    nHeight = nClientHeight;
    return true;
}

PageViewLayout CenterPageOnScreen(int nPageWidth, int nPageHeight, int nScreenWidth, int nScreenHeight)
{
    PageViewLayout layout;
    layout.nWidth = nPageWidth;
    layout.nHeight = nPageHeight;
    // A page 800 wide on a 1024 screen gives (1024 - 800) / 2 = 112; a page 1200 wide gives -88,
    // clamped to 0.
    layout.nOffsetX = std::max(0, (nScreenWidth - nPageWidth) / 2);
    layout.nOffsetY = std::max(0, (nScreenHeight - nPageHeight) / 2);
    return layout;
}

const char* AudioStateName(int nState)
{
    static const char* const kNames[] = {"Finish", "Pause", "Play", "Stop"};
    // The range check keeps any other state away from the table.
    return (nState >= 0 && nState < 4) ? kNames[nState] : "";
}
