// The show states a script asks a window for, and whether a window is in the one asked for: a
// state change counts as done when the window is in that state afterwards, whatever state it was
// in before.
#pragma once

enum class WindowShowState { Hide, Maximize, Minimize, Restore, Show };

// What the system tells about a window.
struct WindowShowFacts {
    bool bVisible = false;    // visible style
    bool bMinimized = false;  // iconic
    bool bMaximized = false;  // zoomed
};

// Hidden, maximised, minimised, neither minimised nor maximised (restored), or visible.
bool IsInShowState(WindowShowState state, const WindowShowFacts& facts);
