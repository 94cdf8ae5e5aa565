// The waits of Application.Sleep and the timed message box: a nested message loop that keeps
// window messages flowing (paint, timers, posted notices, other scripts) while it withholds the
// user's input that its rule drops, which is dropped, not delivered later. Windows only.
#pragma once

#include "util/MessagePump.h"

// Waits until the system's millisecond clock has advanced by strictly more than the wait since
// the start (fractions count; a negative wait ends at the first empty queue). Between messages it
// sleeps until the next message or the end of the wait instead of spinning. A WM_QUIT taken from
// the queue ends the wait and is posted again for the application's own loop. Clock wraps are
// counted, so every wait ends; a wait that is not a number counts as 0. Application.Sleep drops all
// of the user's input; the timed message box drops the mouse's moves and left clicks.
void WaitWithMessages(double dMilliseconds, PumpRule rule = PumpRule::DropUserInput);

// Sleeps until a message waits in the thread's queue or the milliseconds (at most 1000 are
// waited at a time) have passed; the loops that look at each message themselves call it when the
// queue is empty.
void SleepUntilMessage(unsigned long nMilliseconds);
