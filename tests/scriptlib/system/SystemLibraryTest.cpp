// The System library's script cases (system.lua) over the real system under Wine, and its
// restore-point cases (system_restore.lua) over the tests' restore client stand-in. The test gives
// the script a small Probe table for what the libraries under test cannot do themselves: setting
// the probe DLL's results, starting a process and reading its exit code, making a window, and
// reading the Fonts and type-library registrations. It makes an empty type library for the registration cases and
// removes what the script registered afterwards.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "scriptlib/system/SystemLibrary.h"
#include "tests/support/LibraryScriptRunner.h"
#include "tests/util/SystemRestoreSetUp.h"
#include "tests/util/SystemWinTestSupport.h"
#include "util/KoRegisterFont.h"

namespace {

// {6B1F3C52-8E0A-4D7B-9A41-2C5E7D903A11}
const GUID kTypeLibGuid = {0x6b1f3c52, 0x8e0a, 0x4d7b, {0x9a, 0x41, 0x2c, 0x5e, 0x7d, 0x90, 0x3a, 0x11}};
const char kTypeLibKey[] = "TypeLib\\{6B1F3C52-8E0A-4D7B-9A41-2C5E7D903A11}";
// The probe's type library is of this program's own kind: a 32-bit process registers no 64-bit one.
constexpr SYSKIND kTypeLibKind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;

std::map<DWORD, HANDLE> g_processes;  // the processes the script started

int SetEnv(lua_State* L)
{
    ::SetEnvironmentVariableA(luaL_checkstring(L, 1), lua_isnoneornil(L, 2) ? nullptr : luaL_checkstring(L, 2));
    return 0;
}

// Probe.StartProcess (command line) -> process ID, or nil. The process runs without a console:
// a console of its own would be served by a console host that inherits this test's output, and
// one whose process is ended while still starting up never ends, so ctest would wait for the end
// of that output for good.
int StartProcess(lua_State* L)
{
    std::string command = luaL_checkstring(L, 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                          &process)) {
        lua_pushnil(L);
        return 1;
    }
    ::CloseHandle(process.hThread);
    g_processes[process.dwProcessId] = process.hProcess;
    lua_pushnumber(L, process.dwProcessId);
    return 1;
}

// Probe.ExitCode (process ID, milliseconds to wait) -> the exit code, or nil while it runs.
int ExitCode(lua_State* L)
{
    const auto found = g_processes.find(static_cast<DWORD>(luaL_checknumber(L, 1)));
    DWORD dwCode = STILL_ACTIVE;
    if (found == g_processes.end() ||
        ::WaitForSingleObject(found->second, static_cast<DWORD>(luaL_optnumber(L, 2, 0))) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(found->second, &dwCode)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushnumber(L, dwCode);
    return 1;
}

// Probe.FontValue (name) -> the machine's Fonts value, or nil.
int FontValue(lua_State* L)
{
    char szValue[MAX_PATH] = {};
    DWORD dwSize = sizeof szValue - 1;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, kFontsKey, luaL_checkstring(L, 1), RRF_RT_REG_SZ, nullptr, szValue,
                       &dwSize) != ERROR_SUCCESS) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushstring(L, szValue);
    return 1;
}

bool TypeLibRegistered()
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, kTypeLibKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

int IsTypeLibRegistered(lua_State* L)
{
    lua_pushboolean(L, TypeLibRegistered() ? 1 : 0);
    return 1;
}

HWND g_hWindow = nullptr;  // the window the script made

// Probe.MakeWindow () -> a borderless window's handle and its client area's screen position.
int MakeWindow(lua_State* L)
{
    if (g_hWindow == nullptr)
        g_hWindow = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 80, 200, 100, nullptr,
                                      nullptr, nullptr, nullptr);
    POINT origin = {};
    ::ClientToScreen(g_hWindow, &origin);
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<std::uintptr_t>(g_hWindow)));
    lua_pushnumber(L, origin.x);
    lua_pushnumber(L, origin.y);
    return 3;
}

const luaL_Reg kProbeFunctions[] = {
    {"MakeWindow", MakeWindow},
    {"SetEnv", SetEnv},
    {"StartProcess", StartProcess},
    {"ExitCode", ExitCode},
    {"FontValue", FontValue},
    {"IsTypeLibRegistered", IsTypeLibRegistered},
    {nullptr, nullptr},
};

// An empty type library with the test's GUID, written to the path.
bool MakeTypeLibrary(const std::string& path)
{
    const std::wstring widePath(path.begin(), path.end());
    ICreateTypeLib2* pCreate = nullptr;
    if (FAILED(::CreateTypeLib2(kTypeLibKind, widePath.c_str(), &pCreate)))
        return false;
    pCreate->SetGuid(kTypeLibGuid);
    pCreate->SetName(const_cast<LPOLESTR>(L"KivoraSystemProbe"));
    pCreate->SetVersion(1, 0);
    pCreate->SetLcid(0);
    const bool bSaved = SUCCEEDED(pCreate->SaveAllChanges());
    pCreate->Release();
    return bSaved;
}

TEST(SystemLibrary, Scripts)
{
    TemporaryFolder folder("kv-system-library");
    const std::string typeLib = folder.Path("probe.tlb");
    ASSERT_TRUE(MakeTypeLibrary(typeLib));
    ::UnRegisterTypeLib(kTypeLibGuid, 1, 0, 0, kTypeLibKind);  // left behind by a run that was stopped
    ASSERT_FALSE(TypeLibRegistered());
    _putenv_s("KV_TEST_PROGRAMS", TestProgramFolder().c_str());
    _putenv_s("KV_SYSTEM_TLB", typeLib.c_str());
    RunLibraryScript({{"System", g_SystemInfoFunctions, AddSystemLibraryFields}, {"Probe", kProbeFunctions}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/system.lua");
    ::UnRegisterTypeLib(kTypeLibGuid, 1, 0, 0, kTypeLibKind);
    for (const auto& [nId, hProcess] : g_processes) {
        ::TerminateProcess(hProcess, 1);
        ::CloseHandle(hProcess);
    }
    g_processes.clear();
    ::DestroyWindow(g_hWindow);
    g_hWindow = nullptr;
}

// The restore-point functions with the tests' stand-in found first under the restore client's
// name, System Restore set up for the time.
TEST(SystemLibrary, RestorePointsThroughTheStandIn)
{
    const SystemRestoreSetUp setUp;
    ASSERT_TRUE(::SetDllDirectoryA((TestProgramFolder() + "restore-probe").c_str()));
    RunLibraryScript({{"System", g_SystemInfoFunctions, AddSystemLibraryFields}, {"Probe", kProbeFunctions}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/system_restore.lua");
    ::SetDllDirectoryA(nullptr);
}

}  // namespace
