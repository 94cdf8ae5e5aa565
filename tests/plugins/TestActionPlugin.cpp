// A small action plug-in for the tests: registers TestAction.Add(a, b), TestAction.DialogItem(id)
// and TestAction.ProcessUse() through the shared Lua DLL.
// The build makes variants of it: without the version export, with an old version, and one whose
// registration raises a script error. Built as an outside author builds a plug-in: it includes only
// KoPlgSDK.h and Lua's headers.
#include <windows.h>

#include <tlhelp32.h>

#include <lua.hpp>

#include <string>

#include "KoPlgSDK.h"

#ifndef TEST_PLUGIN_SDK_VERSION
#define TEST_PLUGIN_SDK_VERSION 2
#endif

namespace {

int Add(lua_State* L)
{
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

std::string WindowText(HWND hWnd)
{
    std::string text(static_cast<size_t>(GetWindowTextLengthA(hWnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

struct ItemSearch {
    int id;
    HWND window = nullptr;
};

BOOL CALLBACK FindWindowWithItem(HWND hWnd, LPARAM param)
{
    auto* search = reinterpret_cast<ItemSearch*>(param);
    if (!IsWindowVisible(hWnd) || GetDlgItem(hWnd, search->id) == nullptr)
        return TRUE;
    search->window = hWnd;
    return FALSE;
}

// TestAction.DialogItem(id) -> the caption of the calling thread's shown top-level window that has
// a control of that id, the control's text and whether the control shows; nothing when no such
// window shows. Lets a project read what its own dialogs show.
int DialogItem(lua_State* L)
{
    ItemSearch search{static_cast<int>(luaL_checknumber(L, 1))};
    EnumThreadWindows(GetCurrentThreadId(), FindWindowWithItem, reinterpret_cast<LPARAM>(&search));
    if (search.window == nullptr)
        return 0;
    const HWND item = GetDlgItem(search.window, search.id);
    lua_pushstring(L, WindowText(search.window).c_str());
    lua_pushstring(L, WindowText(item).c_str());
    lua_pushboolean(L, (GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) != 0);
    return 3;
}

// TestAction.ProcessUse() -> the player process's threads and its committed private memory in
// megabytes, so that a project can tell whether what it does again and again leaves anything
// behind.
int ProcessUse(lua_State* L)
{
    int threads = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot != INVALID_HANDLE_VALUE) {
        THREADENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
            threads += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
        CloseHandle(snapshot);
    }
    unsigned long long bytes = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* p = nullptr; VirtualQuery(p, &info, sizeof info) == sizeof info && info.RegionSize != 0;
         p = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            bytes += info.RegionSize;
    }
    lua_pushnumber(L, threads);
    lua_pushnumber(L, static_cast<double>(bytes) / (1024.0 * 1024.0));
    return 2;
}

const luaL_Reg kFunctions[] = {
    {"Add", Add},
    {"DialogItem", DialogItem},
    {"ProcessUse", ProcessUse},
    {nullptr, nullptr},
};

}  // namespace

KOPLG_EXPORT int koPlg_Action_RegisterActions(lua_State* L)
{
#ifdef TEST_PLUGIN_FAIL_REGISTER
    luaL_error(L, "TestAction cannot register");
#endif
    luaL_register(L, "TestAction", kFunctions);
    return 0;
}

#ifndef TEST_PLUGIN_NO_VERSION
KOPLG_EXPORT int koPlg_GetSDKVersion()
{
    return TEST_PLUGIN_SDK_VERSION;
}
#endif
