#include "services/ScriptFiles.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ScriptFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        folder_ = std::filesystem::temp_directory_path() /
                  ("kv_script_files_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        lua_close(L);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Global(const char* name) {
        lua_getglobal(L, name);
        const std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(none)";
        lua_pop(L, 1);
        return value;
    }

    lua_State* L = nullptr;
    std::filesystem::path folder_;
};

TEST_F(ScriptFilesTest, RunScriptFileMapsTheOutcomeToAStatus)
{
    const struct {
        const char* text;
        int status;
    } cases[] = {
        {"ran = 'yes'", 0},
        {"error('failed')", kStatusScriptFailed},
        {"this is no script", kStatusScriptFailed},
        {"error({})", kStatusScriptFailed},
    };
    for (const auto& c : cases) {
        const std::string path = Write("file.lua", c.text);
        EXPECT_EQ(RunScriptFileInState(L, path.c_str()), c.status) << c.text;
        EXPECT_EQ(lua_gettop(L), 0) << c.text;
    }
    EXPECT_EQ(Global("ran"), "yes");
    EXPECT_EQ(RunScriptFileInState(L, (folder_ / "missing.lua").string().c_str()), kStatusScriptFailed);
}

TEST_F(ScriptFilesTest, MissingFunctionsGive2900)
{
    const std::string path = Write("file.lua", "ran = 'yes'");
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnumber(L, 1);
    lua_setglobal(L, "require");
    EXPECT_EQ(RunScriptFileInState(L, path.c_str()), kStatusScriptFunctionMissing);
    EXPECT_EQ(LoadScriptInState(L, path.c_str()), kStatusScriptFunctionMissing);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(Global("ran"), "(none)");
}

TEST_F(ScriptFilesTest, LoadScriptRetriesWithoutTheExtensionAndRunsAModuleOnce)
{
    const std::string path = Write("counted.lua", "loads = (loads or 0) + 1");
    // The full path holds a dot, which require turns into a separator: the first call fails and
    // the second, without the extension, finds the file through the "?.lua" entry.
    lua_getglobal(L, "package");
    lua_pushstring(L, "?.lua");
    lua_setfield(L, -2, "path");
    lua_pop(L, 1);
    EXPECT_EQ(LoadScriptInState(L, path.c_str()), 0);
    EXPECT_EQ(LoadScriptInState(L, path.c_str()), 0);
    EXPECT_EQ(Global("loads"), "1");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptFilesTest, LoadScriptReportsAFailingModule)
{
    const std::string path = Write("broken.lua", "error('broken')");
    lua_getglobal(L, "package");
    lua_pushstring(L, "?.lua");
    lua_setfield(L, -2, "path");
    lua_pop(L, 1);
    EXPECT_EQ(LoadScriptInState(L, path.c_str()), kStatusScriptFailed);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST(ModuleNameTest, CutsTheExtensionOfTheFileNameOnly)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Scripts\\tools.lua", "C:\\Scripts\\tools"},
        {"C:\\a.b\\tools", "C:\\a.b\\tools"},
        {"C:\\a.b\\tools.x.lua", "C:\\a.b\\tools.x"},
        {"/tmp/a.b/m.lua", "/tmp/a.b/m"},
        {"m.lua", "m"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(ModuleNameOf(c.path), c.name) << c.path;
}

}  // namespace
