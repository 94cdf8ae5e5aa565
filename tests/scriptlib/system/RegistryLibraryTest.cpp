// Runs the Registry library's test script against the real registry, below a throw-away key of
// the current user that the test makes and removes. The script reaches the stored bytes through
// a small raw-registry table, RegTest.
#include <windows.h>

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "scriptlib/system/RegistryLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

namespace {

const std::string& TestKey()
{
    static const std::string key = "Software\\KivoraTests\\Registry-" + std::to_string(::GetCurrentProcessId());
    return key;
}

// The test key opened below the current user: for reading, or created for writing.
HKEY OpenTestKey(const char* pszSubKey, bool bWrite)
{
    std::string path = TestKey();
    if (*pszSubKey != '\0') path += std::string("\\") + pszSubKey;
    HKEY hKey = nullptr;
    const LONG nResult = bWrite ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                                    nullptr, &hKey, nullptr)
                                : ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &hKey);
    return nResult == ERROR_SUCCESS ? hKey : nullptr;
}

// RegTest.Raw (value name [, sub-key]) -> "type:HEXBYTES" as stored, or nil when the value is
// missing.
int Raw(lua_State* L)
{
    const char* pszName = luaL_checkstring(L, 1);
    const HKEY hKey = OpenTestKey(luaL_optstring(L, 2, ""), false);
    DWORD nType = 0;
    DWORD nSize = 0;
    std::vector<BYTE> data;
    bool bRead = hKey != nullptr && ::RegQueryValueExA(hKey, pszName, nullptr, &nType, nullptr, &nSize) == ERROR_SUCCESS;
    if (bRead) {
        data.resize(nSize + 1);
        bRead = ::RegQueryValueExA(hKey, pszName, nullptr, &nType, data.data(), &nSize) == ERROR_SUCCESS;
        data.resize(nSize);
    }
    if (hKey != nullptr) ::RegCloseKey(hKey);
    if (!bRead) {
        lua_pushnil(L);
        return 1;
    }
    std::string text = std::to_string(nType) + ":";
    for (BYTE b : data) {
        static const char kDigits[] = "0123456789ABCDEF";
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    lua_pushstring(L, text.c_str());
    return 1;
}

// RegTest.Put (value name, type, bytes [, sub-key]) -> true when the raw value was written.
int Put(lua_State* L)
{
    const char* pszName = luaL_checkstring(L, 1);
    const DWORD nType = static_cast<DWORD>(luaL_checkinteger(L, 2));
    size_t nSize = 0;
    const char* pBytes = luaL_checklstring(L, 3, &nSize);
    const HKEY hKey = OpenTestKey(luaL_optstring(L, 4, ""), true);
    const bool bWritten = hKey != nullptr && ::RegSetValueExA(hKey, pszName, 0, nType, reinterpret_cast<const BYTE*>(pBytes),
                                                              static_cast<DWORD>(nSize)) == ERROR_SUCCESS;
    if (hKey != nullptr) ::RegCloseKey(hKey);
    lua_pushboolean(L, bWritten ? 1 : 0);
    return 1;
}

const luaL_Reg kRegTest[] = {{"Raw", Raw}, {"Put", Put}, {nullptr, nullptr}};

void AddRegTestFields(lua_State* L)
{
    lua_pushstring(L, TestKey().c_str());
    lua_setfield(L, -2, "KEY");
}

// Removes the test key with everything below it, and the common parent when it is empty.
void RemoveTestKey()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, TestKey().c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, TestKey().c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\KivoraTests");
}

class RegistryLibrary : public ::testing::Test {
protected:
    void SetUp() override { RemoveTestKey(); }
    void TearDown() override { RemoveTestKey(); }
};

TEST_F(RegistryLibrary, Script)
{
    RunLibraryScript({{"Registry", g_RegistryLibrary}, {"RegTest", kRegTest, AddRegTestFields}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/registry.lua");
    HKEY hKey = nullptr;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, TestKey().c_str(), 0, KEY_READ, &hKey), ERROR_SUCCESS)
        << "the script removes its key";
    if (hKey != nullptr) ::RegCloseKey(hKey);
}

}  // namespace
