// The File library's search, information and attribute functions, run by tests/scriptlib/system/
// file_info.lua, and the callback errors of a search shown through the engine.
#include <gtest/gtest.h>

#include <windows.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/LuaEngine.h"
#include "scriptlib/system/FileInfoFunctions.h"
#include "scriptlib/system/LUAProgress.h"
#include "tests/support/LibraryScriptRunner.h"

namespace {

HANDLE g_hHeldFile = INVALID_HANDLE_VALUE;

int MakeFolder(lua_State* L)
{
    lua_pushboolean(L, ::CreateDirectoryA(luaL_checkstring(L, 1), nullptr));
    return 1;
}

// Opens the file without sharing until ReleaseFile.
int HoldFile(lua_State* L)
{
    g_hHeldFile = ::CreateFileA(luaL_checkstring(L, 1), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    return 0;
}

int ReleaseFile(lua_State*)
{
    if (g_hHeldFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(g_hHeldFile);
    g_hHeldFile = INVALID_HANDLE_VALUE;
    return 0;
}

const luaL_Reg kTestHelpers[] = {
    {"MakeFolder", MakeFolder},
    {"HoldFile", HoldFile},
    {"ReleaseFile", ReleaseFile},
    {nullptr, nullptr},
};

TEST(FileInfoFunctions, Script)
{
    RunLibraryScript({{"File", g_FileInfoFunctions}, {"TestFS", kTestHelpers}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/file_info.lua");
}

class RecordingEngine : public CLUAEngine {
public:
    void ReportError(const char* pszMessage) override { reports.emplace_back(pszMessage); }
    std::vector<std::string> reports;
};

// A file callback's error stops the search; only a text other than the silent stop is shown.
TEST(FileInfoFunctions, CallbackErrorsAreShownUnlessSilent)
{
    char szTemp[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, szTemp), 0u);
    const std::string strFolder = std::string(szTemp) + "kivora-find-errors";
    ::CreateDirectoryA(strFolder.c_str(), nullptr);
    for (const char* pszName : {"\\1.txt", "\\2.txt"}) {
        HANDLE hFile = ::CreateFileA((strFolder + pszName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        ::CloseHandle(hFile);
    }
    // The text shown, or null when nothing is; a position in front of the silent text makes it
    // an ordinary error.
    const struct {
        const char* pszRaise;
        const char* pszShown;
    } cases[] = {{"error('__NOREPORT__', 0)", nullptr},
                 {"error('__NOREPORT__')", "__NOREPORT__"},
                 {"error('broken', 0)", "broken"}};
    for (const auto& c : cases) {
        RecordingEngine engine;
        lua_State* L = engine.GetState();
        luaL_register(L, "File", g_FileInfoFunctions);
        lua_settop(L, 0);
        const std::string strScript = "found = File.Find([[" + strFolder + "]], '*.txt', false, false, nil, " +
                                      "function() " + c.pszRaise + " end)";
        ASSERT_EQ(luaL_dostring(L, strScript.c_str()), 0) << lua_tostring(L, -1);
        lua_getglobal(L, "found");
        ASSERT_TRUE(lua_istable(L, -1)) << c.pszRaise;
        EXPECT_EQ(lua_objlen(L, -1), 1u) << c.pszRaise;
        ASSERT_EQ(engine.reports.size(), c.pszShown != nullptr ? 1u : 0u) << c.pszRaise;
        if (c.pszShown != nullptr) {
            EXPECT_NE(engine.reports[0].find(c.pszShown), std::string::npos) << engine.reports[0];
        }
    }
    ::DeleteFileA((strFolder + "\\1.txt").c_str());
    ::DeleteFileA((strFolder + "\\2.txt").c_str());
    ::RemoveDirectoryA(strFolder.c_str());
}

}  // namespace
