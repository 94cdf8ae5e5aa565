#pragma once
// What the runner and its hook in the player share to tell when the player has handled what was
// posted to its window thread.
//
// After the messages of a step the runner posts a marker to the same thread: WM_NULL with a cookie
// and the marker's number, which every window ignores. A thread takes its posted messages in the
// order they were posted, so once it takes the marker it has handled all that was posted before.
// A message hook, which the system calls in the thread for every message the thread takes from
// its queue, then looks at what still waits there: posted messages, input, windows to paint.
// - Something: the hook posts the marker again as the thread takes the next message of those, so
//   that it comes after that message's handling (a marker posted at once would always be taken
//   before a paint, which the system leaves until nothing posted waits), and looks again when it
//   takes that marker.
// - Nothing: the thread may still be in the middle of a handler that took one message from its
//   queue and goes on with its work afterwards. The hook posts the marker once more: when the
//   thread takes it at the same place in its stack, with nothing but timers taken in between, it
//   is in a loop that takes its messages (its own, a modal one's, a long job's pump), and the
//   step and what its handling posted or left to paint are handled; the hook tells the runner so.
// Timers never count: a page's timer runs as long as the page shows, so a thread that its timer
// keeps busy is done as soon as its queue holds nothing else. A thread that takes nothing for a
// while gets a new marker from the runner (PlayerQueue.h), so a wait never depends on a message
// that may not come.

#include <windows.h>

namespace e2e {

// The marker: WM_NULL with this lParam and the marker's number as wParam.
constexpr LPARAM kMarkerCookie = 0x4B56E2E0;

// What waits in the queue for the step to count as not yet handled (timers do not).
constexpr UINT kWaitingKinds = QS_POSTMESSAGE | QS_PAINT | QS_INPUT | QS_HOTKEY;

// The hook DLL, beside the runner, and its WH_GETMESSAGE hook procedure.
constexpr const char* kInputHookDll = "e2e_input_hook.dll";
constexpr const char* kTakenHookProc = "TakenHook";

// The state in a named section of the player's process id, which the runner makes before it sets
// the hook; the hook opens it in the player and sets the named event of the same id whenever a
// marker was found handled.
struct HandledState {
    volatile LONG thread;   // the thread followed (the runner sets it)
    volatile LONG marker;   // the number of the runner's last marker (the runner sets it)
    volatile LONG handled;  // the number of the last marker found handled (the hook sets it)
    volatile LONG taken;    // messages the thread took from its queue
    volatile LONG waiting;  // what waited in the queue (QS_*) when the thread last took the marker
};

inline void HandledStateName(DWORD processId, char (&name)[64]) {
    wsprintfA(name, "kivora-e2e-input-%lu", static_cast<unsigned long>(processId));
}
inline void HandledEventName(DWORD processId, char (&name)[64]) {
    wsprintfA(name, "kivora-e2e-input-%lu-event", static_cast<unsigned long>(processId));
}

}  // namespace e2e
