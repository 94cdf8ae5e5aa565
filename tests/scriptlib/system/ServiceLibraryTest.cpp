// Runs the Service library's test script against the system's service control manager with the
// small service program built beside this test. Every service the script makes has a name that
// starts with this run's own prefix; whatever of them is left is stopped and deleted afterwards.
#include <windows.h>

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scriptlib/system/ServiceLibrary.h"
#include "tests/support/LibraryScriptRunner.h"
#include "tests/util/SystemWinTestSupport.h"

namespace {

std::string ServicePrefix()
{
    return "KivoraTestService" + std::to_string(::GetCurrentProcessId());
}

// Probe.Sleep (milliseconds).
int ProbeSleep(lua_State* L)
{
    ::Sleep(static_cast<DWORD>(luaL_checkinteger(L, 1)));
    return 0;
}

// Probe.Config (service name) -> the configuration the manager holds, as a table {path, type,
// start, error, group, dependencies ("|" between the names), account, display}; nil when the
// service cannot be read.
int ProbeConfig(lua_State* L)
{
    const char* pszName = luaL_checkstring(L, 1);
    SC_HANDLE hManager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE hService = hManager ? ::OpenServiceA(hManager, pszName, SERVICE_QUERY_CONFIG) : nullptr;
    std::vector<BYTE> buffer(8192);
    DWORD dwNeeded = 0;
    auto* pConfig = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
    const bool bRead =
        hService && ::QueryServiceConfigA(hService, pConfig, static_cast<DWORD>(buffer.size()), &dwNeeded);
    if (hService)
        ::CloseServiceHandle(hService);
    if (hManager)
        ::CloseServiceHandle(hManager);
    if (!bRead) {
        lua_pushnil(L);
        return 1;
    }
    // The dependencies as the manager stored them (the configuration query leaves them out).
    char szDependencies[4096] = {};
    DWORD dwSize = sizeof szDependencies - 2;
    const std::string key = std::string("System\\CurrentControlSet\\Services\\") + pszName;
    ::RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "DependOnService", RRF_RT_REG_MULTI_SZ, nullptr,
                   szDependencies, &dwSize);
    std::string dependencies;
    for (const char* p = szDependencies; *p; p += std::strlen(p) + 1)
        dependencies += (dependencies.empty() ? "" : "|") + std::string(p);
    lua_newtable(L);
    auto setText = [L](const char* pszKey, const char* pszValue) {
        lua_pushstring(L, pszValue ? pszValue : "");
        lua_setfield(L, -2, pszKey);
    };
    auto setNumber = [L](const char* pszKey, DWORD dwValue) {
        lua_pushnumber(L, dwValue);
        lua_setfield(L, -2, pszKey);
    };
    setText("path", pConfig->lpBinaryPathName);
    setText("group", pConfig->lpLoadOrderGroup);
    setText("dependencies", dependencies.c_str());
    setText("account", pConfig->lpServiceStartName);
    setText("display", pConfig->lpDisplayName);
    setNumber("type", pConfig->dwServiceType);
    setNumber("start", pConfig->dwStartType);
    setNumber("error", pConfig->dwErrorControl);
    return 1;
}

const luaL_Reg kProbe[] = {{"Sleep", ProbeSleep}, {"Config", ProbeConfig}, {nullptr, nullptr}};

// Stops and deletes every service whose name starts with the prefix.
void RemoveServices(const std::string& prefix)
{
    SC_HANDLE hManager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE);
    if (hManager == nullptr)
        return;
    std::vector<BYTE> buffer(256 * 1024);
    DWORD dwNeeded = 0;
    DWORD dwCount = 0;
    DWORD dwResume = 0;
    std::vector<std::string> names;
    if (::EnumServicesStatusA(hManager, SERVICE_WIN32 | SERVICE_DRIVER, SERVICE_STATE_ALL,
                              reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data()),
                              static_cast<DWORD>(buffer.size()), &dwNeeded, &dwCount, &dwResume)) {
        const auto* pStatus = reinterpret_cast<const ENUM_SERVICE_STATUSA*>(buffer.data());
        for (DWORD i = 0; i < dwCount; ++i) {
            if (std::string(pStatus[i].lpServiceName).rfind(prefix, 0) == 0)
                names.emplace_back(pStatus[i].lpServiceName);
        }
    }
    for (const std::string& name : names) {
        SC_HANDLE hService = ::OpenServiceA(hManager, name.c_str(), SERVICE_STOP | DELETE);
        if (hService == nullptr)
            continue;
        SERVICE_STATUS status = {};
        ::ControlService(hService, SERVICE_CONTROL_STOP, &status);
        ::DeleteService(hService);
        ::CloseServiceHandle(hService);
    }
    ::CloseServiceHandle(hManager);
}

TEST(ServiceLibrary, Script)
{
    const std::string prefix = ServicePrefix();
    RemoveServices(prefix);
    _putenv_s("KV_SERVICE_PREFIX", prefix.c_str());
    _putenv_s("KV_TEST_PROGRAMS", TestProgramFolder().c_str());
    RunLibraryScript({{"Service", g_ServiceLibrary}, {"Probe", kProbe}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/service.lua");
    RemoveServices(prefix);
}

}  // namespace
