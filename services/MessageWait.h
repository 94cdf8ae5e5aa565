// The wait of Application.Sleep: a nested message loop that keeps window messages flowing
// (paint, timers, posted notices, other scripts) while it withholds the user's mouse and key
// input, which is dropped, not delivered later. Windows only.
#pragma once

// Waits until the system's millisecond clock has advanced by strictly more than the wait since
// the start (fractions count; a negative wait ends at the first empty queue). Between messages it
// sleeps until the next message or the end of the wait instead of spinning. A WM_QUIT taken from
// the queue ends the wait and is posted again for the application's own loop. Clock wraps are
// counted, so every wait ends; a wait that is not a number counts as 0.
void WaitWithMessages(double dMilliseconds);
