// Outside text made fit for the scripts the player generates: a string literal's inside, and a
// part of a script's location line.
#pragma once

#include "platform/classlib/text.h"

// The text escaped for the inside of a double- or single-quoted Lua string literal: backslash and
// both quotes get a backslash; CR, LF, tab, bell and backspace their letter escapes; every other
// control byte (below 0x20, and 0x7F) a three-digit decimal escape. Every byte of the text reads
// back unchanged, NUL included.
CString EscapeLuaString(const CString& strText);

// A name made fit for a part of a location: CR and LF become blanks, so that the header line ends
// where the runner ends it and no part of a name runs as script.
CString LocationPart(const CString& strName);
