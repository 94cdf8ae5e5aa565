// e2e_input_hook.dll: the runner's hooks, which the system loads into the player's process
// (tests/harness/InputHandled.h). It keeps itself loaded once it runs, so its state and its
// wrappers of the message calls last.

#include "tests/harness/InputHandled.h"

#include <tlhelp32.h>

#include <utility>

namespace {

e2e::HandledState* g_state = nullptr;
HANDLE g_event = nullptr;
bool g_started = false;

// The followed thread's message call under way (0: none seen), how many calls under way wait for
// messages, and whether a wait for messages just returned for one: the look at the queue that comes
// next takes what woke it.
thread_local LONG t_call = 0;
thread_local int t_inWait = 0;
thread_local bool t_woke = false;

// The message calls as the system's window library imports them.
using GetMessageCall = BOOL(WINAPI*)(MSG*, HWND, UINT, UINT);
using PeekMessageCall = BOOL(WINAPI*)(MSG*, HWND, UINT, UINT, UINT);
using MsgWaitCall = DWORD(WINAPI*)(DWORD, const HANDLE*, DWORD, DWORD, DWORD);
using WaitMessageCall = BOOL(WINAPI*)();
GetMessageCall g_getMessage = nullptr;
PeekMessageCall g_peekMessage = nullptr;
MsgWaitCall g_msgWait = nullptr;
WaitMessageCall g_waitMessage = nullptr;

bool Followed() {
    return g_state != nullptr && g_state->thread == static_cast<LONG>(GetCurrentThreadId());
}

// One message call of the followed thread: counted, and the runner told when it asked for the next.
class CallScope {
public:
    explicit CallScope(bool waits) : followed_(Followed()), waits_(waits), outer_(t_call) {
        if (!followed_) return;
        t_call = InterlockedIncrement(&g_state->calls);
        if (waits_) ++t_inWait;
        if (InterlockedExchange(&g_state->wantNext, 0) != 0) SetEvent(g_event);
    }
    ~CallScope() {
        if (!followed_) return;
        t_call = outer_;
        if (waits_) --t_inWait;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    bool followed_;
    bool waits_;
    LONG outer_;
};

BOOL WINAPI GetMessageWrapped(MSG* message, HWND window, UINT first, UINT last) {
    const CallScope call(true);
    t_woke = false;
    return g_getMessage(message, window, first, last);
}

BOOL WINAPI PeekMessageWrapped(MSG* message, HWND window, UINT first, UINT last, UINT flags) {
    const CallScope call(std::exchange(t_woke, false));
    return g_peekMessage(message, window, first, last, flags);
}

DWORD WINAPI MsgWaitWrapped(DWORD count, const HANDLE* handles, DWORD timeout, DWORD mask, DWORD flags) {
    const bool waits = timeout != 0;
    DWORD result;
    {
        const CallScope call(waits);
        result = g_msgWait(count, handles, timeout, mask, flags);
    }
    t_woke = waits && result == WAIT_OBJECT_0 + count;
    return result;
}

BOOL WINAPI WaitMessageWrapped() {
    BOOL result;
    {
        const CallScope call(true);
        result = g_waitMessage();
    }
    t_woke = true;
    return result;
}

// Points every import slot of the module that holds `target` at `wrapper`.
void Redirect(HMODULE module, void* target, void* wrapper) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0; ++entry) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk); slot->u1.Function != 0; ++slot) {
            if (slot->u1.Function != reinterpret_cast<ULONG_PTR>(target)) continue;
            DWORD protection = 0;
            if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection)) continue;
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(wrapper);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
        }
    }
}

// The system's message call `name` of win32u.dll (`system`), where every message call of the window
// library ends and to which some of its exports lead straight; null when there is none.
template <typename Call>
Call SystemCall(HMODULE system, const char* name) {
    return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(system, name)));
}

// Every module loaded now calls the system's message calls through the wrappers. Other threads may
// call them meanwhile: each wrapper's call is known before any slot leads to it.
bool WrapMessageCalls() {
    const HMODULE system = GetModuleHandleA("win32u.dll");
    if (system == nullptr) return false;
    g_getMessage = SystemCall<GetMessageCall>(system, "NtUserGetMessage");
    g_peekMessage = SystemCall<PeekMessageCall>(system, "NtUserPeekMessage");
    g_msgWait = SystemCall<MsgWaitCall>(system, "NtUserMsgWaitForMultipleObjectsEx");
    g_waitMessage = SystemCall<WaitMessageCall>(system, "NtUserWaitMessage");
    if (g_getMessage == nullptr || g_peekMessage == nullptr || g_msgWait == nullptr || g_waitMessage == nullptr)
        return false;
    const std::pair<void*, void*> wrapped[] = {
        {reinterpret_cast<void*>(g_getMessage), reinterpret_cast<void*>(GetMessageWrapped)},
        {reinterpret_cast<void*>(g_peekMessage), reinterpret_cast<void*>(PeekMessageWrapped)},
        {reinterpret_cast<void*>(g_msgWait), reinterpret_cast<void*>(MsgWaitWrapped)},
        {reinterpret_cast<void*>(g_waitMessage), reinterpret_cast<void*>(WaitMessageWrapped)},
    };
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&Redirect), &self);
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module)) {
        if (module.hModule == self || module.hModule == system) continue;
        for (const auto& [target, wrapper] : wrapped) Redirect(module.hModule, target, wrapper);
    }
    CloseHandle(snapshot);
    return true;
}

// The shared state and event, opened once the runner has made them (their handles stay open, so
// that they keep their names as long as this process writes to them: a runner that follows another
// of its threads later finds the same), and the message calls wrapped.
e2e::HandledState* State() {
    if (!g_started) {
        HMODULE self = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&State), &self);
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
            return nullptr;  // the runner has not made them yet: tried again at the next call
        }
        g_started = true;
        state->wrapped = WrapMessageCalls() ? 1 : 0;
        g_state = state;
    }
    return g_state;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM sentByOther, LPARAM param) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(param);
    if (code == HC_ACTION && sent->message == WM_NULL && sent->lParam == e2e::kProbeCookie) {
        if (e2e::HandledState* state = State()) {
            state->waiting = static_cast<LONG>(HIWORD(GetQueueStatus(e2e::kWaitingKinds)));
            state->call = t_call;
            state->inWait = t_inWait > 0 ? 1 : 0;
            state->depth = static_cast<LONG>(reinterpret_cast<UINT_PTR>(&sent));
            state->takenAtProbe = state->taken;
            state->callsAtProbe = state->calls;
            InterlockedExchange(&state->probe, static_cast<LONG>(sent->wParam));
            SetEvent(g_event);
        }
    }
    return CallNextHookEx(nullptr, code, sentByOther, param);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK TakenHook(int code, WPARAM removal, LPARAM param) {
    if (code == HC_ACTION && removal == PM_REMOVE) {
        if (e2e::HandledState* state = State()) {
            InterlockedIncrement(&state->taken);
            if (Followed() && InterlockedExchange(&state->wantNext, 0) != 0) SetEvent(g_event);
        }
    }
    return CallNextHookEx(nullptr, code, removal, param);
}
