// The skin kit's drawing on Windows: the parts of its "MENU" class and the skin of a control
// window.
#pragma once

#include <windows.h>

#include "platform/skin/SkinKit.h"

// Parts of the "MENU" class: the pop-up menu's background, the check mark's background, the
// gutter, the item, the check mark and the separator (the numbers of the system's menu theme).
enum SkinMenuPart : int {
    kSkinMenuBackground = 9,
    kSkinMenuCheck = 11,
    kSkinMenuCheckBackground = 12,
    kSkinMenuGutter = 13,
    kSkinMenuItem = 14,
    kSkinMenuSeparator = 15,
};

// Draws a part of the skin's "MENU" class in its colours: the background and the gutter in the
// face colour, the check mark's background framed in the highlight colour (state 1, disabled: in
// the greyed-text colour), the separator as a line in the greyed-text colour across its middle.
// The skin has no picture of the item or of the check mark: false for those (and any other part),
// for the caller to draw them its own way.
bool DrawSkinMenuPart(HDC hDC, const SkinColours& colours, int nPart, int nState, const RECT& rect);

// Gives the manager's active skin to a control window: with the controls among the apply options
// and the colour option on, the window's border is drawn in the skin's highlight colour (a frame
// over the outer line of its edge). The window is forgotten by the manager when it is destroyed.
// False without an active skin or a window.
bool ApplySkinToWindow(CSkinManager& manager, HWND hWnd);
