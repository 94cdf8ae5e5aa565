// The window styles of the painted check box and radio button, of the list boxes and of the combo
// box, as their objects build them.
// Portable: the values need no Windows header.
#pragma once

#include "platform/classlib/types.h"

// A child owner-drawn multi-line button in a new group, with a tab stop (WS_CHILD, WS_GROUP,
// WS_TABSTOP, BS_MULTILINE, BS_OWNERDRAW).
constexpr DWORD kControlStyle = 0x4003200B;
constexpr DWORD kStyleDisabled = 0x08000000;   // WS_DISABLED
constexpr DWORD kStyleLeftText = 0x20;         // BS_LEFTTEXT: the glyph right of the caption
constexpr DWORD kStyleAlignmentMask = 0x300;   // BS_LEFT 0x100, BS_RIGHT 0x200, BS_CENTER 0x300

// The caption's alignment bits of a TextAlignment: 0 left, 1 centre, 2 right, none otherwise.
inline DWORD AlignmentStyle(int nTextAlignment)
{
    switch (nTextAlignment) {
    case 0:
        return 0x100;
    case 1:
        return 0x300;
    case 2:
        return 0x200;
    default:
        return 0;
    }
}

// The list box: a child with LBS_NOINTEGRALHEIGHT, LBS_USETABSTOPS and LBS_NOTIFY, and what its
// settings add.
constexpr DWORD kListStyle = 0x40000181;
constexpr DWORD kListStyleVScroll = 0x200040;      // WS_VSCROLL, LBS_HASSTRINGS
constexpr DWORD kListStyleHScroll = 0x100080;      // WS_HSCROLL, LBS_USETABSTOPS
constexpr DWORD kListStyleBorder = 0x800000;       // WS_BORDER
constexpr DWORD kListStyleExtendedSel = 0x800;     // LBS_EXTENDEDSEL
constexpr DWORD kListStyleCheckRows = 0x50;        // LBS_OWNERDRAWFIXED, LBS_HASSTRINGS
constexpr DWORD kListExStyleClientEdge = 0x200;    // WS_EX_CLIENTEDGE
constexpr DWORD kListExStyleRightToLeft = 0x3000;  // WS_EX_RIGHT, WS_EX_RTLREADING

// The combo box: a child with a vertical scroll bar, CBS_AUTOHSCROLL and CBS_HASSTRINGS, and what
// its settings add.
constexpr DWORD kComboStyle = 0x40200440;
constexpr DWORD kComboStyleSort = 0x100;          // CBS_SORT
constexpr DWORD kComboStyleDropDown = 2;          // CBS_DROPDOWN: an edit part to type into
constexpr DWORD kComboStyleDropDownList = 3;      // CBS_DROPDOWNLIST
constexpr DWORD kComboExStyleRightToLeft = 0x2000;  // WS_EX_RTLREADING
