// The arithmetic of a project dialog's frame: which window style bits each frame style adds and
// removes, the minimum tracking size of a resizable dialog and the window size for a client size.
// The bit values are the system's; the code needs no Windows header.
#pragma once

#include "platform/classlib/geometry.h"

// The window style bits the frame styles touch.
namespace dialog_frame_bits {
constexpr unsigned long kCaption = 0x00C00000UL;
constexpr unsigned long kBorder = 0x00800000UL;
constexpr unsigned long kSysMenu = 0x00080000UL;
constexpr unsigned long kThickFrame = 0x00040000UL;
constexpr unsigned long kDlgFrame = 0x00400000UL;
constexpr unsigned long kExDlgModalFrame = 0x00000001UL;
}  // namespace dialog_frame_bits

struct DialogFrameStyle {
    unsigned long nStyleAdd = 0;
    unsigned long nStyleRemove = 0;
    unsigned long nExStyleAdd = 0;
    unsigned long nExStyleRemove = 0;
    bool bMaskShape = false;  // the window's outline is cut from the mask image

    // The style with these changes applied.
    unsigned long Apply(unsigned long nStyle) const { return (nStyle & ~nStyleRemove) | nStyleAdd; }
    unsigned long ApplyEx(unsigned long nExStyle) const { return (nExStyle & ~nExStyleRemove) | nExStyleAdd; }
};

// Style 0 the standard dialog frame (caption, system menu, modal frame), 1 a thin border without
// caption, 2 no frame, 3 no frame and the mask's outline; any other value is 0. Styles 0 and 1
// have a sizing frame exactly when the dialog is resizable.
DialogFrameStyle GetDialogFrameStyle(int nStyle, bool bResizable);

// Whether a press on the dialog's background drags the window: styles 1 to 3 when it is movable.
bool IsBackgroundDragStyle(int nStyle, bool bMovable);

// The smallest window size the user may size a resizable dialog to: the minimum client size,
// lowered to the definition's size where that is smaller, plus the frame.
CSize GetMinTrackSize(CSize minClient, CSize definitionSize, CSize frame);

// The window size that gives the client size: the frame is added only when both values are not 0.
CSize GetWindowSizeForClient(CSize client, CSize frame);
