// The Shell library through tests/scriptlib/system/shell.lua, against the shell's link object,
// special folders and process starts. A probe library lets the script read shortcuts back through
// the link object and watch which window messages a wait for a process lets through.
#include <windows.h>
#include <propsys.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "scriptlib/system/ShellLibrary.h"
#include "tests/support/LibraryScriptRunner.h"
#include "tests/util/SystemWinTestSupport.h"
#include "util/KoOSVersionInfo.h"
#include "util/KoShortcut.h"

namespace {

using Microsoft::WRL::ComPtr;

const PROPERTYKEY kStartPinOptionKey = {
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 12};

void SetTextField(lua_State* L, const char* pszKey, const char* pszText)
{
    lua_pushstring(L, pszText);
    lua_setfield(L, -2, pszKey);
}

void SetNumberField(lua_State* L, const char* pszKey, double dValue)
{
    lua_pushnumber(L, dValue);
    lua_setfield(L, -2, pszKey);
}

// The start-pin property of the link, or -1 when its store has none or gives no such value.
int ReadStartPinOption(const ComPtr<IShellLinkA>& link)
{
    ComPtr<IPropertyStore> store;
    if (FAILED(link.As(&store)))
        return -1;
    PROPVARIANT value;
    ::PropVariantInit(&value);
    int nOption = -1;
    if (SUCCEEDED(store->GetValue(kStartPinOptionKey, &value)) && value.vt == VT_UI4)
        nOption = static_cast<int>(value.ulVal);
    ::PropVariantClear(&value);
    return nOption;
}

// LinkProbe.Read (path): the shortcut's fields as a table, or nil when it does not load.
int ReadLink(lua_State* L)
{
    const std::string path = luaL_checkstring(L, 1);
    ComPtr<IShellLinkA> link;
    ComPtr<IPersistFile> file;
    const std::wstring widePath(path.begin(), path.end());
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&file)) || FAILED(file->Load(widePath.c_str(), STGM_READ))) {
        lua_pushnil(L);
        return 1;
    }
    char szText[1024] = {};
    int nIcon = 0, nShow = 0;
    WORD wHotKey = 0;
    lua_newtable(L);
    link->GetPath(szText, sizeof szText, nullptr, SLGP_RAWPATH);
    SetTextField(L, "target", szText);
    szText[0] = '\0';
    link->GetArguments(szText, sizeof szText);
    SetTextField(L, "arguments", szText);
    szText[0] = '\0';
    link->GetWorkingDirectory(szText, sizeof szText);
    SetTextField(L, "folder", szText);
    szText[0] = '\0';
    link->GetIconLocation(szText, sizeof szText, &nIcon);
    SetTextField(L, "icon", szText);
    SetNumberField(L, "iconindex", nIcon);
    link->GetShowCmd(&nShow);
    SetNumberField(L, "show", nShow);
    link->GetHotkey(&wHotKey);
    SetNumberField(L, "hotkey", wHotKey);
    szText[0] = '\0';
    link->GetDescription(szText, sizeof szText);
    SetTextField(L, "description", szText);
    SetNumberField(L, "pin", ReadStartPinOption(link));
    return 1;
}

// LinkProbe.PinWritten (): true when this system gets the start-pin property.
int PinWritten(lua_State* L)
{
    lua_pushboolean(L, IsStartPinOptionSupported(CKoOSVersionInfo()));
    return 1;
}

// LinkProbe.IsWine (): true under Wine, whose link object has known gaps.
int IsWine(lua_State* L)
{
    lua_pushboolean(L, ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr);
    return 1;
}

std::string g_received;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage) {
    case WM_KEYDOWN: g_received += "key "; break;
    case WM_RBUTTONUP: g_received += "right "; break;
    case WM_MOUSEMOVE: g_received += "move "; break;
    case WM_NCLBUTTONDOWN: g_received += "frame "; break;
    case WM_APP: g_received += "app "; break;
    case WM_TIMER: g_received += "timer "; break;
    default: break;
    }
    return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

HWND RecordingWindow()
{
    static HWND hWnd = nullptr;
    if (hWnd == nullptr) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KvShellWaitTest";
        ::RegisterClassA(&wc);
        hWnd = ::CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
    return hWnd;
}

// LinkProbe.PostInput (): posts user input and other messages to a window of the test.
int PostInput(lua_State* /*L*/)
{
    g_received.clear();
    for (UINT nMessage : {WM_KEYDOWN, WM_APP, WM_RBUTTONUP, WM_MOUSEMOVE, WM_NCLBUTTONDOWN, WM_TIMER})
        ::PostMessageA(RecordingWindow(), nMessage, 0, 0);
    return 0;
}

// LinkProbe.Received (): the messages the window got, in order.
int Received(lua_State* L)
{
    lua_pushstring(L, g_received.c_str());
    return 1;
}

// LinkProbe.PostQuit () posts the quit message; LinkProbe.TakeQuit () removes a waiting one and
// tells whether there was one.
int PostQuit(lua_State* /*L*/)
{
    ::PostQuitMessage(3);
    return 0;
}

int TakeQuit(lua_State* L)
{
    MSG msg;
    lua_pushboolean(L, ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    return 1;
}

const luaL_Reg kLinkProbe[] = {
    {"Read", ReadLink},   {"PinWritten", PinWritten}, {"PostInput", PostInput}, {"Received", Received},
    {"PostQuit", PostQuit}, {"TakeQuit", TakeQuit},   {"IsWine", IsWine},     {nullptr, nullptr},
};

TEST(ShellLibrary, Scripts)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    _putenv_s("KV_TEST_PROGRAMS", TestProgramFolder().c_str());
    RunLibraryScript({{"Shell", g_ShellLibrary}, {"LinkProbe", kLinkProbe}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/shell.lua");
    ::DestroyWindow(RecordingWindow());
    ::CoUninitialize();
}

}  // namespace
