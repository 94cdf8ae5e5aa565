/*
 * Sets a WH_GETMESSAGE hook from the input-hook DLL on the player's window thread, and shares a
 * named mapped HandledState and an event with it, one per player process. Settle posts a numbered
 * WM_NULL marker with kMarkerCookie. Settled then polls the shared counters until the handled
 * number equals the latest marker or the window is gone. Whenever the taken count stays still for
 * kQuietMs, it posts a fresh marker. Follow must succeed before Settle, which otherwise does
 * nothing.
 */
#include "tests/harness/PlayerQueue.h"

namespace e2e {

namespace {

// The hook DLL's path: beside this program.
std::string HookDllPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // When the path fails or is cut, falls back to the bare DLL name, which LoadLibraryA then
    // finds by its search order.
    if (length == 0 || length >= MAX_PATH) return kInputHookDll;
    std::string folder(path, length);
    // With no slash, find_last_of gives npos, and the +1 wraps it to 0, so only the DLL name
    // remains.
    return folder.substr(0, folder.find_last_of("\\/") + 1) + kInputHookDll;
}

LONG Read(const volatile LONG& value) {
    // A compare-exchange of 0 with 0 leaves the value as it is and returns it, as an interlocked
    // read.
    return InterlockedCompareExchange(const_cast<volatile LONG*>(&value), 0, 0);
}

}  // namespace

PlayerQueue::~PlayerQueue() {
    // The hook is removed before the view it reports into is unmapped.
    Unhook();
    CloseShared();
}

void PlayerQueue::Unhook() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
}

void PlayerQueue::CloseShared() {
    if (state_ != nullptr) UnmapViewOfFile(const_cast<HandledState*>(state_));
    if (section_ != nullptr) CloseHandle(section_);
    if (event_ != nullptr) CloseHandle(event_);
    state_ = nullptr;
    section_ = event_ = nullptr;
}

bool PlayerQueue::Follows(HWND window) const {
    return hook_ != nullptr && GetWindowThreadProcessId(window, nullptr) == threadId_;
}

bool PlayerQueue::Follow(HWND window, std::string& error) {
    Unhook();
    // A wait under way is dropped, since its marker went to the thread being unhooked.
    settling_ = false;
    DWORD processId = 0;
    threadId_ = GetWindowThreadProcessId(window, &processId);
    if (threadId_ == 0) {
        error = "the player's window went away";
        return false;
    }
    // A new window in the same process keeps the shared state; only the thread and hook change.
    if (state_ == nullptr || processId != processId_) {
        CloseShared();
        processId_ = processId;
        char name[64];
        HandledStateName(processId, name);
        section_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HandledState), name);
        if (section_ != nullptr)
            state_ = static_cast<HandledState*>(MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, sizeof(HandledState)));
        HandledEventName(processId, name);
        event_ = CreateEventA(nullptr, FALSE, FALSE, name);
        // With state_ left null, the next Follow tries to make the shared state again.
        if (state_ == nullptr || event_ == nullptr) {
            error = "cannot make the state shared with the hook: error " + std::to_string(GetLastError());
            return false;
        }
    }
    // Publishes the followed thread's id in the shared state before the hook is set on that
    // thread.
    InterlockedExchange(&state_->thread, static_cast<LONG>(threadId_));
    const std::string dll = HookDllPath();
    HMODULE module = LoadLibraryA(dll.c_str());
    const auto taken = module != nullptr ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                               GetProcAddress(module, kTakenHookProc)))
                                         : nullptr;
    if (taken == nullptr) {
        error = "cannot load the hook " + dll + ": error " + std::to_string(GetLastError());
        return false;
    }
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, taken, module, threadId_);
    if (hook_ == nullptr) {
        error = "cannot hook the player's window thread: error " + std::to_string(GetLastError());
        return false;
    }
    return true;
}

bool PlayerQueue::PostMarker() {
    // Resetting lastMove_ gives each new marker a full kQuietMs before another follows.
    ++markers_;
    lastMove_ = GetTickCount64();
    // The marker's number is in the shared state before the message carrying it in wParam is
    // posted.
    InterlockedExchange(&state_->marker, ++marker_);
    // False when the window is gone or the post fails; the callers then treat the wait as over.
    return IsWindow(window_) && PostMessageA(window_, WM_NULL, static_cast<WPARAM>(marker_), kMarkerCookie);
}

void PlayerQueue::Settle(HWND window) {
    if (hook_ == nullptr) return;
    window_ = window;
    markers_ = 0;
    start_ = GetTickCount64();
    // Taken count at the start, the baseline against which Settled sees the thread move.
    lastTaken_ = Read(state_->taken);
    // Clears the queue flags, so Waiting reports only what looks during this wait found.
    InterlockedExchange(&state_->waiting, 0);
    settling_ = PostMarker();
}

bool PlayerQueue::Settled() {
    if (!settling_) return true;
    // Only the latest marker counts: a report for an earlier one leaves the wait going.
    if (Read(state_->handled) == marker_ || !IsWindow(window_)) {
        settling_ = false;
        return true;
    }
    const LONG taken = Read(state_->taken);
    const ULONGLONG now = GetTickCount64();
    if (taken != lastTaken_) {
        lastTaken_ = taken;
        lastMove_ = now;
    } else if (now - lastMove_ >= kQuietMs) {
        settling_ = PostMarker();
        // A failed post ends the wait at once.
        return !settling_;
    }
    return false;
}

ULONGLONG PlayerQueue::WaitedMs() const {
    return settling_ ? GetTickCount64() - start_ : 0;
}

std::string PlayerQueue::Waiting() const {
    if (!settling_ || state_ == nullptr) return "nothing";
    const ULONGLONG quiet = GetTickCount64() - lastMove_;
    std::string what = "its window thread to take a marker posted behind the step and find its queue empty (" +
                       std::to_string(markers_) + " markers posted; ";
    // Silence is reported only after a full second without a taken message.
    if (quiet >= 1000 && Read(state_->taken) == lastTaken_)
        what += "it took no message for the last " + std::to_string(quiet / 1000) + " s";
    else
        what += "it goes on taking messages";
    const LONG waiting = Read(state_->waiting);
    // waiting holds the QS_ flags of what the queue still held when the thread last took a
    // message.
    if (waiting != 0) {
        what += "; when it last took one, its queue still held";
        if (waiting & QS_POSTMESSAGE) what += " posted messages";
        if (waiting & QS_INPUT) what += " input";
        if (waiting & QS_PAINT) what += " a window to paint";
        if (waiting & QS_HOTKEY) what += " a hot key";
    }
    return what + ")";
}

}  // namespace e2e
