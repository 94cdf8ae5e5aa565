// The visual-style part and state that draw the glyph of a check box, a radio button or a check
// list's row: the values of the system's "BUTTON" class (BP_RADIOBUTTON, BP_CHECKBOX and their
// CBS_/RBS_ states), so that the glyph follows the visual style when one is active.
#pragma once

struct ButtonGlyphStyle {
    int nPart;
    int nState;
};

struct ButtonGlyphFlags {
    bool bCheckBox;  // else a radio button
    bool bChecked;
    bool bPressed;
    bool bDisabled;
    bool bHovering;
};

// A pressed glyph shows pressed (checked or not), whether disabled or not; otherwise disabled,
// then hovering, then normal.
ButtonGlyphStyle ButtonGlyphStyleOf(const ButtonGlyphFlags& flags);
// A check list's row: unchecked, checked or indeterminate (check state 0, 1 or 2), normal or
// disabled.
ButtonGlyphStyle CheckListGlyphStyleOf(int nCheck, bool bDisabled);
