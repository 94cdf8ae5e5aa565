// The Debug library over a real engine, without a main window: the tracer switch, the event
// context, the syntax-error text, SendToFile's argument checks, and the last error left alone.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "core/LuaEngine.h"
#include "tests/core/RecordingEngine.h"
#include "core/ScriptRunner.h"

namespace {

// Runs each script as a button's click event with no prelude, so Debug.GetEventContext has a
// three-part location to return.
class DebugLibraryTest : public ::testing::Test {
protected:
    int Run(const char* pszScript) { return RunScript(engine, pszScript, "Page1 -> Button1 -> On Click", ""); }
    std::string Result() { return engine.GlobalText("result"); }
    RecordingEngine engine;
};

// SetTraceMode with no argument switches the tracer on, while nil and false switch it off. As with
// Lua truth, 0 and '' count as on. Debug.Print is silenced while the tracer is on and then
// restored.
TEST_F(DebugLibraryTest, TraceModeFollowsTheArgumentsTruth)
{
    ASSERT_EQ(Run("local modes = {}\n"
                  "local function mode(...) Debug.SetTraceMode(...) modes[#modes + 1] = tostring(Debug.GetTraceMode()) end\n"
                  "local print = Debug.Print\n"
                  "Debug.Print = function() end\n"  // the tracer's lines are not wanted here
                  "mode() mode(false) mode(0) mode(nil) mode('') mode(true) mode(false)\n"
                  "Debug.Print = print\n"
                  "result = table.concat(modes, ' ')"),
              0);
    EXPECT_EQ(Result(), "true false true false true true false");
    // The engine's own switch is the one the script changed, and it ends off after the last
    // mode(false).
    EXPECT_FALSE(engine.GetTraceMode());
}

TEST_F(DebugLibraryTest, EventContextAndSyntaxErrorString)
{
    ASSERT_EQ(Run("local parts = { Debug.GetEventContext() }\n"
                  "parts[#parts + 1] = Debug.GetSyntaxErrorString('bad value')\n"
                  "parts[#parts + 1] = Debug.GetSyntaxErrorString(42)\n"
                  "parts[#parts + 1] = Debug.GetSyntaxErrorString({})\n"
                  "parts[#parts + 1] = Debug.GetSyntaxErrorString()\n"
                  "result = table.concat(parts, '|')"),
              0);
    // GetSyntaxErrorString keeps only the last part of the event, "On Click", and adds the line of
    // its own call. The number 42 comes out as text, while a table or a missing argument gives
    // "Unknown error.".
    EXPECT_EQ(Result(),
              "Page1 -> Button1 -> On Click|On Click, Line 2: bad value|On Click, Line 3: 42|"
              "On Click, Line 4: Unknown error.|On Click, Line 5: Unknown error.");
}

// SetLastError(1000) comes first, so a Debug function that touched the status would change the
// 1000 read back at the end.
TEST_F(DebugLibraryTest, NoFunctionTouchesTheLastError)
{
    ASSERT_EQ(Run("Application.SetLastError(1000)\n"
                  "Debug.Print('x') Debug.Print() Debug.Clear() Debug.ShowWindow(false)\n"
                  "Debug.SetTraceMode(false) Debug.GetTraceMode() Debug.GetEventContext()\n"
                  "Debug.GetSyntaxErrorString('m')\n"
                  "local sent = Debug.SendToFile('log.txt')\n"
                  "result = Application.GetLastError() .. ' ' .. sent"),
              0);
    EXPECT_EQ(Result(), "1000 0");  // SendToFile gives 0 without a main frame
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(DebugLibraryTest, SendToFileChecksItsArguments)
{
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"Debug.SendToFile()", "Page1 -> Button1 -> On Click, Line 1: 1 arguments required."},
        {"Debug.SendToFile({})", "Page1 -> Button1 -> On Click, Line 1: Argument 1 must be of type string."},
        {"Debug.SendToFile('log.txt', 1)", "Page1 -> Button1 -> On Click, Line 1: Argument 2 must be of type boolean."},
    };
    for (const auto& c : cases) {
        engine.reports.clear();
        EXPECT_NE(Run(c.script), 0) << c.script;
        ASSERT_EQ(engine.reports.size(), 1u) << c.script;
        EXPECT_EQ(engine.reports[0].rfind(c.message, 0), 0u) << engine.reports[0];
    }
    engine.reports.clear();
    // A nil second argument and a number as the file name are both taken without a report.
    EXPECT_EQ(Run("Debug.SendToFile('log.txt', nil) Debug.SendToFile(12, false)"), 0);
    EXPECT_TRUE(engine.reports.empty());
}

}  // namespace
