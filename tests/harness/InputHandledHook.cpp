// e2e_input_hook.dll: the runner's message hook, which the system loads into the player's process
// and calls in the followed thread for every message it takes (tests/harness/InputHandled.h). It
// keeps itself loaded once it runs, so that its state lasts.

#include "tests/harness/InputHandled.h"

namespace {

e2e::HandledState* g_state = nullptr;
HANDLE g_event = nullptr;

// Only the followed thread touches these.
// The marker whose look found messages waiting, and the window it went to: posted again as the
// thread takes the next of them.
LONG g_pending = 0;
HWND g_pendingWindow = nullptr;
// The marker whose last look found nothing waiting, where the thread's stack stood then, and how
// many messages other than markers and timers the thread had taken by then.
LONG g_looked = 0;
UINT_PTR g_lookedDepth = 0;
LONG g_lookedOthers = 0;
LONG g_others = 0;

// The shared state and event, opened once the runner has made them (their handles stay open, so
// that they keep their names as long as this process writes to them: a runner that follows another
// of its threads later finds the same).
e2e::HandledState* State() {
    if (g_state == nullptr) {
        char name[64];
        e2e::HandledStateName(GetCurrentProcessId(), name);
        HANDLE section = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
        auto* state = section != nullptr ? static_cast<e2e::HandledState*>(
                                               MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, sizeof(e2e::HandledState)))
                                         : nullptr;
        e2e::HandledEventName(GetCurrentProcessId(), name);
        g_event = state != nullptr ? OpenEventA(EVENT_MODIFY_STATE, FALSE, name) : nullptr;
        if (g_event == nullptr) {
            if (state != nullptr) UnmapViewOfFile(state);
            if (section != nullptr) CloseHandle(section);
            return nullptr;  // the runner has not made them yet: tried again at the next message
        }
        HMODULE self = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&State), &self);
        g_state = state;
    }
    return g_state;
}

// What waits in the thread's queue now, besides timers.
LONG Waiting() {
    return static_cast<LONG>(HIWORD(GetQueueStatus(e2e::kWaitingKinds)));
}

void Handled(e2e::HandledState& state, LONG marker) {
    g_pending = 0;
    InterlockedExchange(&state.handled, marker);
    SetEvent(g_event);
}

bool IsTimer(UINT message) {
    return message == WM_TIMER || message == 0x0118;  // WM_SYSTIMER: the caret's and the system's timers
}

bool PostMarker(HWND window, LONG marker) {
    return PostMessageA(window, WM_NULL, static_cast<WPARAM>(marker), e2e::kMarkerCookie) != FALSE;
}

// The thread took the runner's marker: what it finds waiting decides.
void Look(e2e::HandledState& state, const MSG& message, LONG marker) {
    const LONG waiting = Waiting();
    InterlockedExchange(&state.waiting, waiting);
    if (waiting != 0) {
        g_looked = 0;
        g_pending = marker;
        g_pendingWindow = message.hwnd;
        return;
    }
    // Nothing waits, but the call that took the marker may be a look at the queue in the middle
    // of a handler's work (a pump that takes one message, then goes on and may post more). The
    // thread is done only when a second marker, posted now, is taken at the same place with
    // nothing but timers taken between: a loop that takes messages there, its own or a modal
    // one's, or a long job's pump.
    const UINT_PTR depth = reinterpret_cast<UINT_PTR>(&waiting);
    if (g_looked == marker && g_lookedDepth == depth && g_lookedOthers == g_others) {
        g_looked = 0;
        Handled(state, marker);
        return;
    }
    g_looked = marker;
    g_lookedDepth = depth;
    g_lookedOthers = g_others;
    PostMarker(message.hwnd, marker);
}

void Taken(e2e::HandledState& state, const MSG& message) {
    InterlockedIncrement(&state.taken);
    const LONG marker = state.marker;
    if (message.message == WM_NULL && message.lParam == e2e::kMarkerCookie) {
        // An older marker, which the runner gave up on, tells nothing.
        if (static_cast<LONG>(message.wParam) == marker) Look(state, message, marker);
        return;
    }
    if (!IsTimer(message.message)) ++g_others;
    if (g_pending == 0) return;
    if (g_pending != marker) g_pending = 0;  // the runner has posted a newer marker
    else if (PostMarker(g_pendingWindow, marker)) g_pending = 0;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK TakenHook(int code, WPARAM removal, LPARAM param) {
    if (code == HC_ACTION && removal == PM_REMOVE) {
        e2e::HandledState* state = State();
        if (state != nullptr && state->thread == static_cast<LONG>(GetCurrentThreadId()))
            Taken(*state, *reinterpret_cast<const MSG*>(param));
    }
    return CallNextHookEx(nullptr, code, removal, param);
}
