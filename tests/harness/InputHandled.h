#pragma once
// What the runner and its hooks in the player share to tell when the player has handled all that
// was posted to its window thread.
//
// The runner sends the thread a probe (WM_NULL with a cookie, which every window ignores) without
// waiting for it. The thread takes a sent message only inside a call that looks at its queue (to get
// or peek at a message, or to wait for one), and a message hook, which the system calls in the
// thread for every sent message, then writes down which messages still wait in the queue (posted
// ones, input, windows to paint), which call took the probe and whether that call waits for
// messages. The hook DLL also wraps those calls (in the import tables of the modules loaded, where
// they lead to the system's win32u.dll) to count them and to know which of them wait.
//
// The thread has handled everything posted before a probe, and what that handling posted or left to
// paint, when the probe finds nothing waiting and the thread inside a call that waits for messages.
// A probe taken by a look at the queue that does not wait (a pump inside a handler's work) does not
// tell: the handler may post more after it. The next probe is sent once the thread made another
// message call or took a message (probes sent faster would keep it taking probes instead of its
// messages), or after a while without either (PlayerQueue.h says when the runner takes it as done).

#include <windows.h>

namespace e2e {

// The probe: WM_NULL with this lParam and the probe's number as wParam.
constexpr LPARAM kProbeCookie = 0x4B56E2E0;

// What waits in the queue for the probe to count as busy (timers do not).
constexpr UINT kWaitingKinds = QS_POSTMESSAGE | QS_PAINT | QS_INPUT | QS_HOTKEY;

// The hook DLL, beside the runner, and its hook procedures: a WH_CALLWNDPROC hook that answers the
// probes and a WH_GETMESSAGE hook that counts the messages taken.
constexpr const char* kInputHookDll = "e2e_input_hook.dll";
constexpr const char* kProbeHookProc = "ProbeHook";
constexpr const char* kTakenHookProc = "TakenHook";

// The state in a named section of the player's process id, which the runner makes before it sets
// the hooks; the hooks open it in the player and set the named event of the same id when the
// runner may go on.
struct HandledState {
    volatile LONG thread;        // the thread followed (the runner sets it)
    volatile LONG wrapped;       // the hook DLL wraps the thread's message calls
    volatile LONG calls;         // message calls the thread made
    volatile LONG taken;         // messages it took from its queue
    volatile LONG wantNext;      // set by the runner: the event is set at the next message call
                                 // or message taken
    volatile LONG probe;         // the number of the last probe taken
    volatile LONG waiting;       // the kinds of messages (QS_*) that waited in the queue then
    volatile LONG call;          // the message call that took it
    volatile LONG inWait;        // whether that call waits for messages
    volatile LONG depth;         // where the thread's stack stood
    volatile LONG takenAtProbe;  // `taken` then
    volatile LONG callsAtProbe;  // `calls` then
};

inline void HandledStateName(DWORD processId, char (&name)[64]) {
    wsprintfA(name, "kivora-e2e-input-%lu", static_cast<unsigned long>(processId));
}
inline void HandledEventName(DWORD processId, char (&name)[64]) {
    wsprintfA(name, "kivora-e2e-input-%lu-event", static_cast<unsigned long>(processId));
}

}  // namespace e2e
