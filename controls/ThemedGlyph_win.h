// Draws a button glyph through the system's visual style. Windows build only.
#pragma once

#include <windows.h>

#include "controls/ButtonGlyphState.h"

// The glyph of the "BUTTON" class in the part and state into the rectangle; false when no visual
// style is active or it could not draw (the caller then draws the classic glyph).
bool DrawThemedButtonGlyph(HDC hDC, const RECT& rect, const ButtonGlyphStyle& style);
