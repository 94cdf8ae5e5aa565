// Runs the DLL library's test script against the test DLL that the build puts in test-dlls beside
// this program. TestDll.IsLoaded () tells the script whether that DLL is in the process.
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "scriptlib/system/DLLLibrary.h"
#include "tests/support/LibraryScriptRunner.h"
#include "tests/util/SystemWinTestSupport.h"

namespace {

const char kTestDll[] = "kv_test_dll_calls.dll";

int IsLoaded(lua_State* L)
{
    lua_pushboolean(L, ::GetModuleHandleA(kTestDll) != nullptr);
    return 1;
}

const luaL_Reg kTestDllFunctions[] = {
    {"IsLoaded", IsLoaded},
    {nullptr, nullptr},
};

TEST(DLLLibrary, Script)
{
    _putenv_s("KV_TEST_PROGRAMS", TestProgramFolder().c_str());
    RunLibraryScript({{"DLL", g_DLLLibrary}, {"TestDll", kTestDllFunctions}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/dll.lua");
    EXPECT_EQ(::GetModuleHandleA(kTestDll), nullptr) << "a call left the DLL loaded";
}

}  // namespace
