#include "tests/harness/PlayerQueue.h"

namespace e2e {

namespace {

// The hook DLL's path: beside this program.
std::string HookDllPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return kInputHookDll;
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + kInputHookDll;
}

HOOKPROC HookProc(HMODULE module, const char* name) {
    return reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

PlayerQueue::~PlayerQueue() {
    Unhook();
    CloseShared();
}

void PlayerQueue::Unhook() {
    if (probeHook_ != nullptr) UnhookWindowsHookEx(probeHook_);
    if (takenHook_ != nullptr) UnhookWindowsHookEx(takenHook_);
    probeHook_ = takenHook_ = nullptr;
}

void PlayerQueue::CloseShared() {
    if (state_ != nullptr) UnmapViewOfFile(const_cast<HandledState*>(state_));
    if (section_ != nullptr) CloseHandle(section_);
    if (event_ != nullptr) CloseHandle(event_);
    state_ = nullptr;
    section_ = event_ = nullptr;
}

bool PlayerQueue::Follows(HWND window) const {
    return takenHook_ != nullptr && GetWindowThreadProcessId(window, nullptr) == threadId_;
}

bool PlayerQueue::Follow(HWND window, std::string& error) {
    Unhook();
    settling_ = false;
    DWORD processId = 0;
    threadId_ = GetWindowThreadProcessId(window, &processId);
    if (threadId_ == 0) {
        error = "the player's window went away";
        return false;
    }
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
        if (state_ == nullptr || event_ == nullptr) {
            error = "cannot make the state shared with the hooks: error " + std::to_string(GetLastError());
            return false;
        }
    }
    InterlockedExchange(&state_->thread, static_cast<LONG>(threadId_));
    const std::string dll = HookDllPath();
    HMODULE module = LoadLibraryA(dll.c_str());
    const HOOKPROC probe = module != nullptr ? HookProc(module, kProbeHookProc) : nullptr;
    const HOOKPROC taken = module != nullptr ? HookProc(module, kTakenHookProc) : nullptr;
    if (probe == nullptr || taken == nullptr) {
        error = "cannot load the hooks " + dll + ": error " + std::to_string(GetLastError());
        return false;
    }
    probeHook_ = SetWindowsHookExA(WH_CALLWNDPROC, probe, module, threadId_);
    takenHook_ = probeHook_ != nullptr ? SetWindowsHookExA(WH_GETMESSAGE, taken, module, threadId_) : nullptr;
    if (takenHook_ == nullptr) {
        error = "cannot hook the player's window thread: error " + std::to_string(GetLastError());
        Unhook();
        return false;
    }
    // The hooks load their DLL into the player, which wraps the message calls from then on; a
    // message to take ends the call that the thread may wait in now, which began unwrapped.
    PostMessageA(window, WM_NULL, 0, 0);
    return true;
}

bool PlayerQueue::SendProbe() {
    ++probe_;
    ++probesThisWait_;
    awaiting_ = false;
    // Sent without waiting: the thread takes it at its next look at its queue.
    return IsWindow(window_) && SendNotifyMessageA(window_, WM_NULL, static_cast<WPARAM>(probe_), kProbeCookie);
}

void PlayerQueue::AwaitProgress() {
    awaiting_ = true;
    awaitStart_ = GetTickCount64();
    // The hooks set the event at the next message call or message taken; one since the probe,
    // before the request, counts too.
    InterlockedExchange(&state_->wantNext, 1);
    if (Moved()) settling_ = SendProbe();
}

bool PlayerQueue::Moved() const {
    return InterlockedCompareExchange(&state_->calls, 0, 0) != last_.calls ||
           InterlockedCompareExchange(&state_->taken, 0, 0) != last_.taken;
}

bool PlayerQueue::InSystemLoop() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId_, &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE | GUI_INMOVESIZE)) != 0;
}

void PlayerQueue::Settle(HWND window) {
    if (takenHook_ == nullptr) return;
    window_ = window;
    probesThisWait_ = 0;
    last_ = Answer{};
    settling_ = SendProbe();
}

bool PlayerQueue::Settled() {
    if (!settling_) return true;
    if (awaiting_) {
        // A thread that makes no message call for a while is looked at again all the same: it
        // may wait in a loop that the hooks cannot see (the system's own, or one of a module
        // loaded later).
        if (Moved() || GetTickCount64() - awaitStart_ >= kQuietMs) settling_ = SendProbe();
        return !settling_;
    }
    if (InterlockedCompareExchange(&state_->probe, 0, 0) != probe_) return false;
    if (state_->wrapped == 0) {
        failure_ = "the player's message calls cannot be followed (" + std::string(kInputHookDll) +
                   " did not find the system's message calls in win32u.dll)";
        settling_ = false;
        return true;
    }
    Answer answer;
    answer.given = true;
    answer.idle = state_->waiting == 0;
    answer.inWait = state_->inWait != 0;
    answer.call = state_->call;
    answer.depth = state_->depth;
    answer.calls = state_->callsAtProbe;
    answer.taken = state_->takenAtProbe;
    // Nothing happened in the thread's queue since the answer before: no message call, none taken.
    const bool quiet = last_.given && answer.calls == last_.calls && answer.taken == last_.taken;
    const bool samePlace = last_.given && answer.depth == last_.depth && answer.taken == last_.taken;
    const bool done =
        // nothing waits while the thread waits for messages, in a call of its own or in a loop of
        // the system's (a menu's, a window move's)
        (answer.idle && (answer.inWait || InSystemLoop())) ||
        // nothing waited twice at the same place with nothing taken between: a loop that pumps
        // while it waits for something, through calls the hooks see or quietly through others
        (answer.idle && last_.idle && samePlace && (answer.call != last_.call || quiet)) ||
        // messages wait while the thread quietly waits for others (a filtered wait)
        (!answer.idle && answer.inWait && last_.given && !last_.idle && last_.inWait && quiet);
    last_ = answer;
    if (done || probesThisWait_ >= kMaxProbes) {
        settling_ = false;
        return true;
    }
    AwaitProgress();
    return !settling_;
}

}  // namespace e2e
