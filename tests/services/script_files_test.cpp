/*
 * Tests how RunScriptFileInState, LoadScriptInState and ModuleNameOf turn the outcome of running a
 * Lua file into a status code. Each fixture opens a fresh Lua state with the standard libraries
 * and a private temporary folder, and Write puts the script files there. A successful run gives 0.
 * A runtime error, a syntax error or a missing file gives kStatusScriptFailed. If `dofile` or
 * `require` is not a function, the result is kStatusScriptFunctionMissing. After every call the
 * Lua stack is checked to be empty again.
 */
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
        // The fixture's address goes into the folder name, so fixtures alive at the same time
        // never share a folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("kv_script_files_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        lua_close(L);
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Global(const char* name) {
        lua_getglobal(L, name);
        // lua_isstring also accepts numbers, so a numeric global 1 reads back as "1"; nil or any
        // other type reads as "(none)".
        const std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(none)";
        lua_pop(L, 1);
        return value;
    }

    lua_State* L = nullptr;
    std::filesystem::path folder_;
};

TEST_F(ScriptFilesTest, RunScriptFileMapsTheOutcomeToAStatus)
{
    // The cases cover a runtime error, a syntax error and an error whose value is a table, not a
    // string. Each of them must map to the same failure status.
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
        // The stack must be empty whatever the outcome, so no error message is left behind.
        EXPECT_EQ(lua_gettop(L), 0) << c.text;
    }
    // Only the first case sets `ran`, and the later failing runs leave it as it was.
    EXPECT_EQ(Global("ran"), "yes");
    EXPECT_EQ(RunScriptFileInState(L, (folder_ / "missing.lua").string().c_str()), kStatusScriptFailed);
}

TEST_F(ScriptFilesTest, MissingFunctionsGive2900)
{
    const std::string path = Write("file.lua", "ran = 'yes'");
    // With `dofile` nil and `require` a number, neither is callable, so both calls report the
    // missing function and the file never runs.
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnumber(L, 1);
    lua_setglobal(L, "require");
    EXPECT_EQ(RunScriptFileInState(L, path.c_str()), kStatusScriptFunctionMissing);
    EXPECT_EQ(LoadScriptInState(L, path.c_str()), kStatusScriptFunctionMissing);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(Global("ran"), "(none)");
}

// `dofile` and `require` are looked up as a script would, inside the protected call: a guard of
// the scripts on their globals that raises for the names a sandbox removed gives 2900 and no error
// (the calls run protected here only to see one); a guard that supplies them has them called.
TEST_F(ScriptFilesTest, AGuardOnTheGlobalsIsAskedInsideTheProtectedCall)
{
    const std::string path = Write("file.lua", "ran = 'file'");
    struct Run {
        const char* pszPath;
        int nRunStatus;
        int nLoadStatus;
    };
    // The lambda captures nothing so it can convert to lua_CFunction; lua_cpcall passes the Run as
    // light userdata at index 1.
    const lua_CFunction run = [](lua_State* L) -> int {
        auto* pRun = static_cast<Run*>(lua_touserdata(L, 1));
        pRun->nRunStatus = RunScriptFileInState(L, pRun->pszPath);
        pRun->nLoadStatus = LoadScriptInState(L, pRun->pszPath);
        return 0;
    };
    const struct {
        const char* pszGuard;
        int nStatus;
        const char* pszRan;
    } cases[] = {
        {"setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k, 2) end})", kStatusScriptFunctionMissing,
         "(none)"},
        {"setmetatable(_G, {__index = {dofile = function() ran = 'guard' end, require = function() end}})", 0,
         "guard"},
    };
    for (const auto& c : cases) {
        lua_close(L);
        L = luaL_newstate();
        luaL_openlibs(L);
        // Removing both globals makes every lookup of them go through the guard's __index, which
        // either raises or supplies the functions.
        ASSERT_EQ(luaL_dostring(L, (std::string("dofile, require = nil, nil\n") + c.pszGuard).c_str()), 0);
        Run result{path.c_str(), -1, -1};
        // A result of 0 means no error escaped, so a raising guard was contained inside the two
        // calls.
        EXPECT_EQ(lua_cpcall(L, run, &result), 0) << c.pszGuard << ": " << lua_tostring(L, -1);
        // The stack is cleared before the checks, which can leave leftovers from the error path.
        lua_settop(L, 0);
        EXPECT_EQ(result.nRunStatus, c.nStatus) << c.pszGuard;
        EXPECT_EQ(result.nLoadStatus, c.nStatus) << c.pszGuard;
        lua_pushliteral(L, "ran");
        // rawget skips the guard's __index, so reading an unset `ran` does not raise under the
        // first guard.
        lua_rawget(L, LUA_GLOBALSINDEX);
        EXPECT_STREQ(lua_isstring(L, -1) ? lua_tostring(L, -1) : "(none)", c.pszRan) << c.pszGuard;
        lua_pop(L, 1);
    }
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
    // The module is already loaded, so this second call must not run the file again, and `loads`
    // stays at 1.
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
    // An error raised while the module runs maps to the failure status and leaves the stack empty.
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
    // Only the extension of the last path component is cut. Dots in folder names stay, for example
    // "C:\\a.b\\tools.x.lua" gives "C:\\a.b\\tools.x", and a path without an extension is returned
    // unchanged.
    for (const auto& c : cases) EXPECT_STREQ(ModuleNameOf(c.path), c.name) << c.path;
}

}  // namespace
