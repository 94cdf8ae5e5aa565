// The one message pump of the thread's waits: the long synchronous jobs (searches, copies,
// deletes, transfers), the page's own pumps, the script's sleep and the wait for a process all take
// their messages here, each under the rule it needs. A quit message taken from the queue is always
// posted again for the application's own loop and ends the pumping. Callers with a no-pump flag
// test it themselves before calling. Windows only (MessagePump_win.cpp).
#pragma once

// What the pump does with the messages it takes.
enum class PumpRule {
    // The application's pump takes each message (without an application object each is translated
    // and dispatched); after the queue is empty the application's idle processing runs with a
    // count rising from 0 until it reports no more work.
    ApplicationPump,
    // Every message is translated and dispatched, user input included.
    DispatchAll,
    // Key-down, mouse-move and left-button down and up are dropped; the rest is dispatched.
    DropPageInput,
    // Mouse-move and left-button down, up and double-click are dropped, so the page cannot be
    // clicked; key input and the rest are dispatched.
    DropClicks,
    // Every mouse and key message (client and non-client area) is dropped; the rest is dispatched.
    DropUserInput,
};

enum class PumpResult { Empty, Taken, Quit };

// True when the rule drops the message instead of dispatching it.
bool IsDroppedByRule(PumpRule rule, unsigned int nMessage);
// Takes one waiting message under the rule: Empty when none was waiting, Quit when it was the quit
// message. The application pump's idle processing does not run here.
PumpResult PumpOneWaitingMessage(PumpRule rule);
// Takes every waiting message under the rule, then returns; false when a quit message ended it.
bool PumpWaitingMessages(PumpRule rule = PumpRule::ApplicationPump);
