// A small action plug-in for the tests: registers TestAction.Add(a, b) and TestAction.DialogItem(id)
// through the shared Lua DLL.
// The build makes variants of it: without the version export, with an old version, and one whose
// registration raises a script error. Built as an outside author builds a plug-in: it includes only
// KoPlgSDK.h and Lua's headers.
#include <windows.h>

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

const luaL_Reg kFunctions[] = {
    {"Add", Add},
    {"DialogItem", DialogItem},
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
