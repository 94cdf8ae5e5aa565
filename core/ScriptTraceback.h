// The engine's error texts: the traceback added to run-time errors and the text of the error box.
// Portable: they need only the interpreter.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;

// The value a script raises to end silently (page jumps, Application.Exit, ...).
inline constexpr const char kSilentStopMessage[] = "__NOREPORT__";

// The message handler of every protected call the engine makes. A text message gets a blank line,
// the heading "Stack Traceback:" and one numbered line per script level: "[location] Line: n" and
// the function's description. The first eleven levels are listed; a deeper stack continues with
// "\n\t..." and its last ten levels. C levels are skipped and take no number. Other values and
// the silent-stop text are returned unchanged.
int TracebackHandler(lua_State* L);

// The text the error box shows for a message: one or two characters unchanged; a message with the
// loader's position head ("[chunk]:line:") gets "Error: " and the text after the position
// ("Unknown error" when the head is malformed); any other "Error: " and the message.
CString FormatErrorReport(const CString& strMessage);
