// The looks of the markup button: seven themes (0 to 6), each a set of colours for the face, the
// border, hyperlinks and the focus mark in the button's states, kept in one table. Theme 6 takes
// its colours from the UI kit's theme image set (the project's theme index) while one is loaded.
#pragma once

#include <cstdint>

struct ThemeButtonColours;

// Colours in the 0x00BBGGRR layout.
using ThemeColor = std::uint32_t;

enum class ThemeBorder {
    Edge3D,    // a raised edge, sunken while pressed
    Line,      // a one-pixel line
    Rounded,   // a one-pixel line with cut corners
    HotOnly,   // no border until the pointer is over the button or it is down
};

// The face is filled from the top colour to the bottom colour (equal colours: one flat fill).
struct ThemeFace {
    ThemeColor crTop;
    ThemeColor crBottom;
    ThemeColor crBorder;
};

struct MarkupButtonTheme {
    const char* pszName;
    ThemeBorder border;
    ThemeFace normal;
    ThemeFace hot;      // the pointer is over the button
    ThemeFace pressed;  // held down, or a toggle button that is down
    ThemeFace disabled;
    ThemeColor crDisabledText;
    ThemeColor crLink;
    ThemeColor crFocus;
};

inline constexpr int kMarkupButtonThemeCount = 7;

// The theme of the index; an index outside 0 to 6 has no theme (null). The pointer of theme 6 is
// valid until the next call.
const MarkupButtonTheme* GetMarkupButtonTheme(int nIndex);

// Theme 6 drawn in the button colours of a theme image set.
MarkupButtonTheme MakeSetButtonTheme(const ThemeButtonColours& colours);

struct MarkupButtonState {
    bool bHot = false;
    bool bPressed = false;
    bool bChecked = false;
    bool bDisabled = false;
};

// The face of the theme in the state: disabled before pressed (or checked) before hot.
const ThemeFace& SelectThemeFace(const MarkupButtonTheme& theme, const MarkupButtonState& state);
