// The Application library over a real engine, without a document or main window.
#include <windows.h>

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "core/LuaEngine.h"
#include "tests/core/RecordingEngine.h"
#include "core/RuntimeApp.h"
#include "core/ScriptRunner.h"
#include "program/PlayerLibraries.h"
#include "services/ApplicationLibrary.h"

// Every engine of the test program opens the player's libraries.
const bool g_bPlayerLibraries = (UsePlayerScriptLibraries(), true);

namespace {

// Each test gets its own fixture and so a fresh RecordingEngine. Scripts run as the start-up
// event, and TempFile's files live only until TearDown.
class ApplicationLibraryTest : public ::testing::Test {
protected:
    // Runs the script as the start-up script; the script reports through the global `result`.
    int Run(const char* pszScript) { return RunScript(engine, pszScript, "Project -> On Startup", "local this = \"\"; "); }
    // GlobalText hands every value back as text, so a number stored in `result` is compared as "0"
    // rather than 0.
    std::string Result() { return engine.GlobalText("result"); }
    // Writes the text in binary mode, so the bytes land unchanged, into the system temp folder
    // under a fixed name. The path is recorded for TearDown and returned for the script to quote
    // between long brackets.
    std::string TempFile(const char* pszName, const std::string& text) {
        char szFolder[MAX_PATH];
        GetTempPathA(MAX_PATH, szFolder);
        std::string path = std::string(szFolder) + pszName;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        files.push_back(path);
        return path;
    }
    // Deletes every file TempFile made. A file that is already gone only makes DeleteFileA fail,
    // which is ignored.
    void TearDown() override {
        for (const std::string& path : files) DeleteFileA(path.c_str());
    }

    // Keeps each error the engine reports in `reports`. The tests expect it to be empty after a
    // clean run, or to hold exactly one message after a failing one.
    RecordingEngine engine;
    std::vector<std::string> files;
};

TEST_F(ApplicationLibraryTest, GetLastErrorKeepsTheStatusOfTheLastCall)
{
    // The name joins os.time and os.clock, so no earlier run can have saved a value under it.
    ASSERT_EQ(Run("local name = 'never saved ' .. tostring(os.time()) .. tostring(os.clock())\n"
                  "local codes = { Application.GetLastError() }\n"
                  "local text = Application.LoadValue('Kivora Player Tests', name)\n"
                  "codes[#codes + 1] = Application.GetLastError()\n"
                  "codes[#codes + 1] = Application.GetLastError()\n"
                  "Application.SaveValue('Kivora Player Tests', 'kept', 12)\n"
                  "codes[#codes + 1] = Application.GetLastError()\n"
                  "codes[#codes + 1] = Application.LoadValue('Kivora Player Tests', 'kept')\n"
                  "codes[#codes + 1] = Application.GetLastError()\n"
                  "Application.SetLastError(-7.9)\n"
                  "codes[#codes + 1] = Application.GetLastError()\n"
                  "Application.ResetLastError()\n"
                  "codes[#codes + 1] = Application.GetLastError()\n"
                  "result = '[' .. text .. '] ' .. table.concat(codes, ' ')"),
              0);
    // The trace starts at 0, and a missing value gives empty text with status 2801. Reading the
    // status twice leaves it at 2801, so GetLastError does not clear it. SaveValue and the
    // successful load each give 0, and the load returns 12. SetLastError(-7.9) stores -7 (the
    // fraction dropped toward zero), and ResetLastError gives 0.
    EXPECT_EQ(Result(), "[] 0 2801 2801 0 12 0 -7 0");
    EXPECT_TRUE(engine.reports.empty());
}

// The library looks Application.SetLastError and ResetLastError up at each call, so replacements
// see every status. Each call resets first and then reports a number.
TEST_F(ApplicationLibraryTest, AReplacedSetLastErrorSeesEveryStatus)
{
    const std::string script = TempFile("kv_app_test_ok.lua", "ran = true");
    ASSERT_EQ(Run(("local seen = {}\n"
                   "Application.SetLastError = function(code) seen[#seen + 1] = type(code) .. ' ' .. code end\n"
                   "Application.ResetLastError = function() seen[#seen + 1] = 'reset' end\n"
                   "Application.RunScriptFile([[" + script + "]])\n"
                   "Application.RunScriptFile('no such file.lua')\n"
                   "Application.Exit()\n"
                   "result = table.concat(seen, ', ')")
                      .c_str()),
              0);
    // Both RunScriptFile calls and Exit produce a reset followed by their status: 0 for the file
    // that ran, 1000 for the missing file, and 0 for Exit, which returns here without a main
    // frame.
    EXPECT_EQ(Result(), "reset, number 0, reset, number 1000, reset, number 0");
}

// With SetLastError set to nil and ResetLastError to a number, a failing LoadValue just skips its
// status. The script goes on and nothing is reported.
TEST_F(ApplicationLibraryTest, RemovedStatusFunctionsSilenceTheMechanism)
{
    ASSERT_EQ(Run("Application.SetLastError = nil\n"
                  "Application.ResetLastError = 5\n"
                  "Application.LoadValue('Kivora Player Tests', 'never saved at all')\n"
                  "result = 'went on'"),
              0);
    EXPECT_EQ(Result(), "went on");
    EXPECT_TRUE(engine.reports.empty());
}

// With the trace mode on, SetLastError prints its code through Debug.Print together with the text
// _tblErrorMessages holds for it. A code with no entry gets empty quotes, and the reset to 0
// prints no status line.
TEST_F(ApplicationLibraryTest, SetLastErrorTracesWithTheProjectsText)
{
    ASSERT_EQ(Run("local printed = {}\n"
                  "Debug = { GetTraceMode = function() return true end,\n"
                  "          Print = function(text) printed[#printed + 1] = text end }\n"
                  "_tblErrorMessages = { [1300] = 'Not shown.' }\n"
                  "Application.SetLastError(1300)\n"
                  "Application.SetLastError(2801)\n"
                  "Application.ResetLastError()\n"
                  "result = table.concat(printed)"),
              0);
    // The engine's own tracer prints too; only the status lines are checked here.
    const std::string result = Result();
    EXPECT_NE(result.find("TRACE: LastError = 1300 (\"Not shown.\")\r\n"), std::string::npos) << result;
    EXPECT_NE(result.find("TRACE: LastError = 2801 (\"\")\r\n"), std::string::npos) << result;
    EXPECT_EQ(result.find("TRACE: LastError = 0"), std::string::npos) << result;
}

TEST_F(ApplicationLibraryTest, ArgumentErrorsNameTheLocationAndLine)
{
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"result = 'ran'\nApplication.LoadValue('a')", "Project -> On Startup, Line 2: 2 arguments required."},
        {"Application.SaveValue('a', 'b', {})", "Project -> On Startup, Line 1: Argument 3 must be of type string."},
        {"Application.SetRedraw(1)", "Project -> On Startup, Line 1: Argument 1 must be of type boolean."},
        {"Application.RunScriptFile()", "Project -> On Startup, Line 1: 1 arguments required."},
        {"Application.Sleep()", "Project -> On Startup, Line 1: 1 arguments required."},
        // The count comes before the type of the missing argument.
        {"Application.SetMenu()", "Project -> On Startup, Line 1: 1 arguments required."},
        {"Application.SetMenu('menu')", "Project -> On Startup, Line 1: Argument 1 must be of type table."},
        // An optional argument counts as given when passed, nil included.
        {"Application.SetRedraw(nil)", "Project -> On Startup, Line 1: Argument 1 must be of type boolean."},
        {"Application.SetMenuBarActive(nil)", "Project -> On Startup, Line 1: Argument 1 must be of type boolean."},
        {"Application.SetSysTrayTooltip('tip', nil)",
         "Project -> On Startup, Line 1: Argument 2 must be of type boolean."},
        {"Application.SearchKeywords('key', true, nil)",
         "Project -> On Startup, Line 1: Argument 3 must be of type boolean."},
        {"Application.MakeKeywordIndex(nil)", "Project -> On Startup, Line 1: Argument 1 must be of type boolean."},
    };
    for (const auto& c : cases) {
        engine.reports.clear();
        EXPECT_NE(Run(c.script), 0) << c.script;
        ASSERT_EQ(engine.reports.size(), 1u) << c.script;
        // rfind(message, 0) returns 0 only when the report begins with the message, so any text
        // after it is allowed.
        EXPECT_EQ(engine.reports[0].rfind(c.message, 0), 0u) << engine.reports[0];
    }
}

// g_nExitCode is a global that outlives the fixture, so it is set to 0 before the test and again
// afterwards.
TEST_F(ApplicationLibraryTest, ExitAndExitScriptStopSilently)
{
    g_nExitCode = 0;
    // Without a main frame Exit keeps the code, reports 0 and returns.
    ASSERT_EQ(Run("Application.SetLastError(5)\nApplication.Exit(3.7)\nresult = Application.GetLastError()"), 0);
    EXPECT_EQ(Result(), "0");
    EXPECT_EQ(g_nExitCode, 3);
    // A non-number argument raises no error and leaves the stored exit code at 3.
    ASSERT_EQ(Run("Application.Exit('not a number')"), 0);
    EXPECT_EQ(g_nExitCode, 3);
    g_nExitCode = 0;

    // ExitScript stops the script without an error. `result` stays "before", the run returns 0,
    // and the status 1000 set before it is kept.
    ASSERT_EQ(Run("Application.SetLastError(1000)\nresult = 'before'\nApplication.ExitScript()\nresult = 'after'"), 0);
    EXPECT_EQ(Result(), "before");
    // The status is read from C++ on the same state, which shows ExitScript did not reset it.
    lua_State* L = engine.GetState();
    EXPECT_EQ(GetLastErrorCode(L), 1000);
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(ApplicationLibraryTest, RunScriptFileAndLoadScriptReportTheirOutcome)
{
    const std::string good = TempFile("kv_app_test_good.lua", "runs = (runs or 0) + 1");
    const std::string bad = TempFile("kv_app_test_bad.lua", "error('inside the file')");
    const std::string module = TempFile("kv_app_test_module.lua", "loads = (loads or 0) + 1");
    // LoadScript is called only after package.path has been given a leading '?.lua' template.
    ASSERT_EQ(Run(("local codes = {}\n"
                   "local function status() codes[#codes + 1] = Application.GetLastError() end\n"
                   "Application.RunScriptFile([[" + good + "]]) status()\n"
                   "Application.RunScriptFile([[" + good + "]]) status()\n"
                   "Application.RunScriptFile([[" + bad + "]]) status()\n"
                   "Application.RunScriptFile('kv no such file.lua') status()\n"
                   "package.path = '?.lua;' .. package.path\n"
                   "Application.LoadScript([[" + module + "]]) status()\n"
                   "Application.LoadScript([[" + module + "]]) status()\n"
                   "Application.LoadScript('kv no such module.lua') status()\n"
                   "local keep = dofile; dofile = nil\n"
                   "Application.RunScriptFile([[" + good + "]]) status()\n"
                   "dofile = keep\n"
                   "result = table.concat(codes, ' ') .. ' runs ' .. runs .. ' loads ' .. loads")
                      .c_str()),
              0);
    // RunScriptFile runs the file on every call: codes 0 and 0, with `runs` reaching 2. The file
    // that raises an error gives 2901 without a report, and the missing file gives 1000. The
    // second LoadScript gives 0 without loading again, so `loads` stays 1, and the missing module
    // gives 1000. With the global dofile removed, RunScriptFile gives 2900 and the file does not
    // run.
    EXPECT_EQ(Result(), "0 0 2901 1000 0 0 1000 2900 runs 2 loads 1");
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(ApplicationLibraryTest, SleepAndSetRedrawReportSuccess)
{
    // The status is set to 1 before each call, so every 0 shows the call wrote its own success.
    // That holds even for Sleep('soon') and for SetRedraw with no argument.
    ASSERT_EQ(Run("local codes = {}\n"
                  "Application.SetLastError(1) Application.Sleep(5) codes[#codes + 1] = Application.GetLastError()\n"
                  "Application.SetLastError(1) Application.Sleep('soon') codes[#codes + 1] = Application.GetLastError()\n"
                  "Application.SetLastError(1) Application.SetRedraw(false) codes[#codes + 1] = Application.GetLastError()\n"
                  "Application.SetLastError(1) Application.SetRedraw() codes[#codes + 1] = Application.GetLastError()\n"
                  "result = table.concat(codes, ' ')"),
              0);
    EXPECT_EQ(Result(), "0 0 0 0");
}

TEST_F(ApplicationLibraryTest, WithoutAMainWindowTheHandleIsMinusOne)
{
    ASSERT_EQ(Run("result = Application.GetWndHandle() .. ' ' .. Application.GetLastError()"), 0);
    // Without a main window the handle is -1 and the status is 2803.
    EXPECT_EQ(Result(), "-1 2803");
}

TEST_F(ApplicationLibraryTest, LoadActionPluginMapsTheLoadersResult)
{
    char szProgram[MAX_PATH];
    GetModuleFileNameA(nullptr, szProgram, MAX_PATH);
    std::string folder(szProgram);
    // The plugins folder sits beside the test program. A program at ...\bin\tests.exe gives
    // ...\bin\test-plugins\.
    folder = folder.substr(0, folder.find_last_of('\\')) + "\\test-plugins\\";
    std::string upper = folder + "TESTACTION.DLL";
    ASSERT_EQ(Run(("local codes = {}\n"
                   "local function status() codes[#codes + 1] = Application.GetLastError() end\n"
                   "Application.LoadActionPlugin([[" + folder + "TestAction.dll]]) status()\n"
                   "Application.LoadActionPlugin([[" + upper + "]]) status()\n"
                   "Application.LoadActionPlugin([[" + folder + "TestActionOldVersion.dll]]) status()\n"
                   "Application.LoadActionPlugin([[" + folder + "TestActionNoVersion.dll]]) status()\n"
                   "Application.LoadActionPlugin('kv no such plugin.dll') status()\n"
                   "result = table.concat(codes, ' ') .. ' sum ' .. TestAction.Add(2, 3)")
                      .c_str()),
              0);
    // The same DLL named in upper case gives 0 again. A plugin with an older version gives 1140,
    // one without a version 1100, and a missing file 1000. TestAction.Add answering 5 shows the
    // plugin registered its functions with the script.
    EXPECT_EQ(Result(), "0 0 1140 1100 1000 sum 5");
    // Loading the same DLL twice, by either spelling, still leaves a single module in the loader.
    EXPECT_EQ(engine.GetActionPluginLoader().GetModules().GetCount(), 1);
}

}  // namespace
