// A count of the messages that tell the user-interface thread's windows something has changed.
#pragma once

#include <windows.h>

// Counts the messages that the windows of ours receive, leaving out those that only report the
// mouse passing over a client area (moves, hit tests, cursor requests where the window class shows
// no cursor, mouse messages relayed to a tool tip), and every message the thread's loops take for
// a window that is not ours. While the count stays the same, nothing has told the windows of a
// change of focus, activation, cursor or anything else.
UINT AfxGetMessageSerial();

// A loop took the message from the queue (every loop that pre-translates calls this through the
// walk of the pre-translation, and the waits' pump itself): a message for a window of another
// origin (a browser, a Flash or PDF player's own window) or for none counts, whatever it is. Such a
// window sets the cursor and moves the focus itself, also when the mouse only passes over it.
void AfxNoteMessageTaken(const MSG& msg);
