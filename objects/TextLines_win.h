// Drawing a text laid out into lines (util/TextLineBreaker.h) as the system's text drawing draws
// the whole text into a rectangle with tabs expanded, but only the part that shows: each line
// from the rectangle's top one line height below the one before, aligned left, centred or right
// by the format, cut at its tabs into segments that start at the tab stops, clipped to the
// rectangle. Lines outside the clip rectangle and the device context's clipping region are not
// drawn, nor are the parts of very long segments that lie far outside them; what shows of such a
// segment is drawn at the advances the layout measured.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "util/TextLineBreaker.h"

// Draws the lines of the text in the device context's current font, colour and background mode;
// the format's DT_CENTER, DT_RIGHT and DT_RTLREADING count. The rectangle may lie far outside the
// device's coordinates (a long text scrolled); the clip rectangle must not.
void DrawTextLines(HDC hDC, const CString& text, const TextLineLayout& layout, const CTextCharTable& chars,
                   const CRect& rect, const CRect& clip, UINT nFormat);
