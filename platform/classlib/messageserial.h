// A count of the messages that tell this thread's windows something has changed.
#pragma once

#include <windows.h>

// Counts the messages that this thread's windows of ours receive, leaving out those that only
// report the mouse passing over a client area (moves, hit tests, cursor requests where the window
// class shows no cursor, mouse messages relayed to a tool tip). While the count stays the same,
// nothing has told the windows of a change of focus, activation, cursor or anything else.
UINT AfxGetMessageSerial();
