// The one message pump of the long synchronous jobs (searches, copies, deletes, transfers, waits):
// it lets the waiting window messages through so that dialogs, timers and cancel buttons keep
// working, then runs the application's idle processing. Callers with a no-pump flag test it
// themselves before calling. Windows only (MessagePump_win.cpp).
#pragma once

// While a message waits, the application's pump takes it (without an application object it is
// translated and dispatched); when the pump meets the quit message, the quit message is posted
// again and the function returns. Then the application's idle processing runs with a count rising
// from 0 until it reports no more work.
void PumpWaitingMessages();
