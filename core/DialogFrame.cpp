/*
 * Turns a dialog's frame style number and its resizable and movable flags into window style
 * changes and window sizes. Each case of GetDialogFrameStyle fills the bits to add and the bits to
 * remove. Apply and ApplyEx then clear the removed bits before setting the added ones.
 */
#include "core/DialogFrame.h"

#include <algorithm>

DialogFrameStyle GetDialogFrameStyle(int nStyle, bool bResizable)
{
    using namespace dialog_frame_bits;
    DialogFrameStyle frame;
    // Styles 1 and the default add the sizing frame only when resizable; styles 2 and 3 remove it
    // either way.
    const unsigned long nSizing = bResizable ? kThickFrame : 0;
    switch (nStyle) {
    case 1:
        frame.nExStyleAdd = kExDlgModalFrame;
        frame.nStyleAdd = kBorder | nSizing;
        // The caption bits include the border bit: only the dialog-frame half goes.
        frame.nStyleRemove = (kCaption & ~kBorder) | (bResizable ? 0 : kThickFrame);
        break;
    case 2:
    case 3:
        frame.nExStyleRemove = kExDlgModalFrame;
        frame.nStyleRemove = kCaption | kSysMenu | kThickFrame | kDlgFrame;
        frame.bMaskShape = nStyle == 3;
        break;
    default:
        frame.nExStyleAdd = kExDlgModalFrame;
        frame.nStyleAdd = kCaption | kSysMenu | kDlgFrame | nSizing;
        frame.nStyleRemove = bResizable ? 0 : kThickFrame;
        break;
    }
    return frame;
}

bool IsBackgroundDragStyle(int nStyle, bool bMovable)
{
    return bMovable && nStyle >= 1 && nStyle <= 3;
}

CSize GetMinTrackSize(CSize minClient, CSize definitionSize, CSize frame)
{
    // With a minimum client size of 400x300, a definition of 320x480 and a frame of 16x39, the
    // result is 336x339.
    return CSize(std::min(minClient.cx, definitionSize.cx) + frame.cx, std::min(minClient.cy, definitionSize.cy) + frame.cy);
}

CSize GetWindowSizeForClient(CSize client, CSize frame)
{
    // A zero side returns the size unchanged, so 0x200 stays 0x200 and gains no frame.
    if (client.cx == 0 || client.cy == 0)
        return client;
    return CSize(client.cx + frame.cx, client.cy + frame.cy);
}
