/*
 * Tests CKoLUALoadModule, which loads plug-in DLLs into a Lua interpreter that each test builds
 * fresh. The tests cover registration, case-insensitive duplicate paths, one result code per kind
 * of failure, and which project names stay inside the plug-ins folder. After each load the Lua
 * stack must be empty, so a loader that leaves values on it fails.
 */
#include "core/KoLUALoadModule.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

namespace {

// The plug-ins are built into "test-plugins" beside the test program.
CString PluginDir()
{
    char szExe[MAX_PATH];
    // GetModuleFileNameA returns the count of characters copied, which bounds the CString; Left up
    // to the last backslash turns "dir\\app.exe" into "dir", then the subfolder is appended.
    const DWORD n = ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    CString strDir(szExe, static_cast<int>(n));
    return strDir.Left(strDir.ReverseFind('\\')) + "\\test-plugins";
}

// Deleter so unique_ptr ends the interpreter with lua_close instead of delete.
struct LuaCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

class ActionPluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_L.reset(luaL_newstate());
        ASSERT_NE(m_L, nullptr);
        luaL_openlibs(m_L.get());
        // The loader is given the state's raw pointer, so the state must exist first.
        m_loader = std::make_unique<CKoLUALoadModule>(m_L.get());
    }
    void TearDown() override
    {
        // The engine's order: the interpreter first, then the plug-ins.
        m_L.reset();
        m_loader.reset();
    }

    static CString PluginPath(const char* pszName) { return PluginDir() + "\\" + pszName; }

    // Runs a chunk; its error message when it fails.
    std::string Run(const char* pszChunk)
    {
        if (luaL_dostring(m_L.get(), pszChunk) == 0)
            return "";
        // On failure luaL_dostring leaves the error message on top of the stack.
        std::string message = lua_tostring(m_L.get(), -1);
        // Emptying the stack keeps the lua_gettop checks starting from zero.
        lua_settop(m_L.get(), 0);
        return message;
    }

    std::unique_ptr<lua_State, LuaCloser> m_L;
    std::unique_ptr<CKoLUALoadModule> m_loader;
};

TEST_F(ActionPluginTest, RegistersFunctionsScriptsCanCall)
{
    ASSERT_EQ(m_loader->LoadModule(PluginPath("TestAction.dll")), CKoLUALoadModule::kLoaded);
    EXPECT_EQ(lua_gettop(m_L.get()), 0);
    EXPECT_EQ(Run("assert(TestAction.Add(2, 3.5) == 5.5)"), "");
}

TEST_F(ActionPluginTest, SamePathInAnyCaseLoadsOnce)
{
    ASSERT_EQ(m_loader->LoadModule(PluginPath("TestAction.dll")), CKoLUALoadModule::kLoaded);
    Run("TestAction = nil");
    CString strOther = PluginPath("TestAction.dll");
    strOther.MakeUpper();
    EXPECT_EQ(m_loader->LoadModule(strOther), CKoLUALoadModule::kLoaded);
    EXPECT_EQ(m_loader->GetModules().GetCount(), 1);
    EXPECT_EQ(Run("assert(TestAction == nil)"), "");  // not registered a second time
}

TEST_F(ActionPluginTest, FailuresGiveTheirCodeAndKeepNothing)
{
    // The test program itself exists and loads as a module but lacks the plug-in exports.
    char szExe[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameA(nullptr, szExe, MAX_PATH), 0u);
    const struct {
        CString path;
        int code;
    } cases[] = {
        {"", CKoLUALoadModule::kNoFile},
        {PluginPath("NoSuchPlugin.dll"), CKoLUALoadModule::kNoFile},
        {szExe, CKoLUALoadModule::kMissingExport},  // a module without the exports
        {PluginPath("TestActionNoVersion.dll"), CKoLUALoadModule::kMissingExport},
        {PluginPath("TestActionOldVersion.dll"), CKoLUALoadModule::kOldVersion},
        {PluginDir() + "\\..\\..\\CMakeCache.txt", CKoLUALoadModule::kLoadFailed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_loader->LoadModule(c.path), c.code) << c.path.GetString();
        // Even a failed load must leave nothing on the Lua stack.
        EXPECT_EQ(lua_gettop(m_L.get()), 0);
    }
    EXPECT_EQ(m_loader->GetModules().GetCount(), 0);
    EXPECT_EQ(Run("assert(TestAction == nil)"), "");  // the one without a version did not register
}

TEST_F(ActionPluginTest, RegistrationErrorIsAResultNotAnEnd)
{
    EXPECT_EQ(m_loader->LoadModule(PluginPath("TestActionFailing.dll")), CKoLUALoadModule::kRegisterFailed);
    EXPECT_EQ(lua_gettop(m_L.get()), 0);
    EXPECT_EQ(Run("assert(1 + 1 == 2)"), "");  // the interpreter goes on
}

TEST_F(ActionPluginTest, ProjectNamesStayInsideThePluginsFolder)
{
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"TestAction.dll", true},      {"sub\\Action.dll", true},   {"a.b\\c.dll", true},
        {"", false},                   {"..\\x.dll", false},        {"sub\\..\\..\\x.dll", false},
        {"sub/../x.dll", false},       {"\\x.dll", false},          {"/x.dll", false},
        {"C:\\x.dll", false},          {"C:x.dll", false},          {"x.dll:stream", false},
        {".. \\x.dll", false},         {"...\\x.dll", false},       {"sub\\\\x.dll", false},
        {"sub\\", false},              {"x\x01.dll", false},
    };
    // Rejected names include empty names, parent steps, rooted or drive paths, stream suffixes,
    // doubled or trailing separators and control characters.
    for (const auto& c : cases)
        EXPECT_EQ(CKoLUALoadModule::IsNameInsideFolder(c.name), c.inside) << c.name;

    CString strPath;
    // A ".." step is refused even when it leads back into the same folder.
    EXPECT_EQ(m_loader->LoadFromFolder(PluginDir(), "..\\test-plugins\\TestAction.dll", strPath),
              CKoLUALoadModule::kOutsideFolder);
    EXPECT_EQ(m_loader->LoadFromFolder(PluginDir(), "TestAction.dll", strPath), CKoLUALoadModule::kLoaded);
    // On success, LoadFromFolder writes the folder and name joined with a backslash into strPath.
    EXPECT_EQ(strPath, PluginPath("TestAction.dll"));
}

}  // namespace
