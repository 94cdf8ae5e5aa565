// The script engine, the runner and the binding helpers over the engine's real interpreter.
#include <gtest/gtest.h>

#include <float.h>
#include <windows.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/LibraryCall.h"
#include "core/LuaEngine.h"
#include "core/ScriptBinding.h"
#include "program/PlayerLibraries.h"
#include "core/ScriptRunner.h"
#include "core/ScriptGlobals.h"
#include "util/ScriptHold.h"
#include "core/ScriptTraceback.h"
#include "tests/core/RecordingEngine.h"

// Every engine of the test opens the player's libraries.
const bool g_bPlayerLibraries = (UsePlayerScriptLibraries(), true);

namespace {

// An engine whose error box records the messages instead of showing them.
std::vector<std::string>* g_pPrinted = nullptr;

int RecordPrint(lua_State* L)
{
    if (g_pPrinted != nullptr)
        g_pPrinted->emplace_back(luaL_checkstring(L, 1));
    return 0;
}

int TraceOn(lua_State* L)
{
    lua_pushboolean(L, 1);
    return 1;
}

// Debug.Print replaced by the C function that records what the engine prints.
void RecordDebugPrints(lua_State* L)
{
    lua_getglobal(L, "Debug");
    lua_pushcfunction(L, RecordPrint);
    lua_setfield(L, -2, "Print");
    lua_pop(L, 1);
}

// The same with Debug.GetTraceMode always true.
void ReplaceDebugFunctions(lua_State* L)
{
    RecordDebugPrints(L);
    lua_getglobal(L, "Debug");
    lua_pushcfunction(L, TraceOn);
    lua_setfield(L, -2, "GetTraceMode");
    lua_pop(L, 1);
}

TEST(ScriptEngine, RegistersThe49LibraryTablesInOrder)
{
    const char* const names[] = {
        "Application", "Audio", "Button", "CheckBox", "ComboBox", "Crypto", "Grid", "Debug", "Dialog",
        "DialogEx", "DLL", "Drive", "File", "Flash", "Folder", "HTTP", "FTPWI", "Hotspot", "Image",
        "INIFile", "Input", "Label", "ListBox", "Math", "Paragraph", "Page", "PDF", "Plugin", "Progress",
        "QuickTime", "RadioButton", "Registry", "RichText", "Service", "Shell", "SlideShow", "StatusDlg",
        "String", "System", "Table", "TextFile", "Tree", "Video", "Web", "Window", "XML", "xButton", "Zip",
        "MSI"};
    static_assert(sizeof(names) / sizeof(names[0]) == kPlayerScriptLibraryCount);
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    for (int i = 0; i < kPlayerScriptLibraryCount; ++i) {
        EXPECT_STREQ(g_PlayerScriptLibraries[i].pszName, names[i]);
        lua_getglobal(L, names[i]);
        EXPECT_TRUE(lua_istable(L, -1)) << names[i];
        lua_pop(L, 1);
    }
    // The standard libraries are there too, apart from the script libraries of similar names.
    EXPECT_EQ(engine.DoString("assert(string.upper and math.floor and table.insert and debug.traceback)\r\n"
                              "assert(string ~= String and math ~= Math and table ~= Table)"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(CLUAEngine::FromState(L), &engine);
}

TEST(ScriptEngine, DoStringReturnsZeroOrTheErrorCodeAndReports)
{
    struct Case {
        const char* pszChunk;
        int nResult;
        const char* pszReported;  // null: nothing reported
    } const cases[] = {
        {"x = 1 + 1", 0, nullptr},
        {"error('__NOREPORT__', 0)", 0, nullptr},
        {"error('__NOREPORT__ ', 0)", LUA_ERRRUN, "__NOREPORT__ \n\nStack Traceback:\n"},
        {"x = = 1", LUA_ERRSYNTAX, "[string \"x = = 1\"]:1: unexpected symbol near '='"},
        {"local t = nil\r\nreturn t.x", LUA_ERRRUN, "[string \"local t = nil...\"]:2: attempt to index local 't'"},
    };
    for (const Case& c : cases) {
        RecordingEngine engine;
        EXPECT_EQ(engine.DoString(c.pszChunk), c.nResult) << c.pszChunk;
        if (c.pszReported == nullptr) {
            EXPECT_TRUE(engine.reports.empty()) << c.pszChunk;
        } else {
            ASSERT_EQ(engine.reports.size(), 1u) << c.pszChunk;
            EXPECT_EQ(engine.reports[0].rfind(c.pszReported, 0), 0u) << engine.reports[0];
        }
        EXPECT_EQ(engine.GetNestingDepth(), 0);
        EXPECT_EQ(lua_gettop(engine.GetState()), 0);
    }
}

// A component of the process (the system's Direct3D, made by a video renderer) may leave the 32-bit
// player's thread computing in single precision; every chunk computes with doubles all the same.
TEST(ScriptEngine, AChunkComputesWithDoublesWhateverPrecisionItFinds)
{
    RecordingEngine engine;
#if defined(__i386__)
    _controlfp(_PC_24, _MCW_PC);
#endif
    ASSERT_EQ(engine.DoString("exact = (16777216 + 1 == 16777217) and (85^4 * 5 + 1) % 2 == 0"), 0);
    lua_getglobal(engine.GetState(), "exact");
    EXPECT_TRUE(lua_toboolean(engine.GetState(), -1));
    lua_pop(engine.GetState(), 1);
}

TEST(ScriptEngine, SyntaxErrorsCarryNoTraceback)
{
    RecordingEngine engine;
    EXPECT_EQ(RunScript(engine, "x = = 1", "Page1 -> On Show", ""), LUA_ERRSYNTAX);
    ASSERT_EQ(engine.reports.size(), 1u);
    EXPECT_EQ(engine.reports[0].find("Stack Traceback"), std::string::npos);
    EXPECT_NE(engine.reports[0].find(":2: unexpected symbol near '='"), std::string::npos) << engine.reports[0];
}

int NestedRun(lua_State* L)
{
    CLUAEngine* pEngine = CLUAEngine::FromState(L);
    lua_pushinteger(L, pEngine->GetNestingDepth());
    lua_setglobal(L, "outerDepth");
    RunScript(*pEngine, "innerDepth = DepthNow()", "Dialog1 -> On Show", "");
    return 0;
}

int DepthNow(lua_State* L)
{
    lua_pushinteger(L, CLUAEngine::FromState(L)->GetNestingDepth());
    return 1;
}

TEST(ScriptRunner, RunsWithHeaderCountsNestingAndKeepsTheLastContext)
{
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    lua_register(L, "NestedRun", NestedRun);
    lua_register(L, "DepthNow", DepthNow);

    EXPECT_EQ(RunScript(engine, "", "Page1 -> On Show", "local this=\"Page1\";"), 0);
    EXPECT_STREQ(engine.GetEventContext(), "");

    EXPECT_EQ(RunScript(engine, "seen = this\r\nNestedRun()", "Page1 -> Button1 -> On Click",
                        "local this=\"Button1\";"), 0);
    EXPECT_TRUE(engine.reports.empty());
    lua_getglobal(L, "seen");
    lua_getglobal(L, "outerDepth");
    lua_getglobal(L, "innerDepth");
    EXPECT_STREQ(lua_tostring(L, 1), "Button1");
    EXPECT_EQ(lua_tointeger(L, 2), 1);
    EXPECT_EQ(lua_tointeger(L, 3), 2);
    lua_settop(L, 0);
    EXPECT_EQ(engine.GetNestingDepth(), 0);
    // The nested run's context stays.
    EXPECT_STREQ(engine.GetEventContext(), "Dialog1 -> On Show");
}

// While a hold lives (a media graph's release or build waits on other threads), neither an event
// script nor a hook of the scripts runs; both run again once it ends, holds nested included.
TEST(ScriptRunner, NothingRunsWhileScriptsAreHeld)
{
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    ASSERT_EQ(RunScript(engine, "function Hook(n) hooked = n; return n + 1 end", "Globals", ""), 0);
    const unsigned nRuns = GetScriptRunCount();
    {
        const CScriptHold outer;
        {
            const CScriptHold inner;
        }
        EXPECT_EQ(RunScript(engine, "ran = true", "Page1 -> On Show", ""), 0);
        lua_pushinteger(L, 1);
        EXPECT_EQ(CallGlobalFunction(L, "Hook", 1, 1), kNoGlobalFunction);
        EXPECT_EQ(lua_gettop(L), 0) << "the hook's argument was left behind";
        lua_getglobal(L, "ran");
        lua_getglobal(L, "hooked");
        EXPECT_TRUE(lua_isnil(L, -1) && lua_isnil(L, -2)) << "a script ran while held";
        lua_settop(L, 0);
        EXPECT_EQ(GetScriptRunCount(), nRuns);
    }
    EXPECT_EQ(RunScript(engine, "ran = true", "Page1 -> On Show", ""), 0);
    lua_pushinteger(L, 1);
    ASSERT_EQ(CallGlobalFunction(L, "Hook", 1, 1), 0);
    EXPECT_EQ(lua_tointeger(L, -1), 2);
    lua_settop(L, 0);
    lua_getglobal(L, "ran");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_settop(L, 0);
}

TEST(ScriptRunner, RunTimeErrorsNameTheScriptLocationAndLine)
{
    RecordingEngine engine;
    EXPECT_EQ(RunScript(engine, "local a = 1\r\n\r\nerror('boom')", "Page1 -> Button1 -> On Click",
                        "local this=\"Button1\";"), LUA_ERRRUN);
    ASSERT_EQ(engine.reports.size(), 1u);
    EXPECT_NE(engine.reports[0].find(":4: boom\n\nStack Traceback:\n\n1: [Page1 -> Button1 -> On Click] Line: 3 in main chunk"),
              std::string::npos) << engine.reports[0];
}

TEST(ScriptEngine, TraceModePrintsLocationsAndLinesButNeverTheHeader)
{
    std::vector<std::string> printed;
    g_pPrinted = &printed;
    RecordingEngine engine;
    ReplaceDebugFunctions(engine.GetState());
    EXPECT_EQ(RunScript(engine, "local a = 1\r\n  local b = 2  ", "Page1 -> On Show", "local this=\"Page1\";"), 0);
    EXPECT_EQ(RunScript(engine, "local c = 3", "Page1 -> On Show", ""), 0);
    g_pPrinted = nullptr;
    const std::vector<std::string> expected = {
        "\r\n", "*** LOCATION: Page1 -> On Show\r\n", "[1]: local a = 1\r\n", "[2]: local b = 2\r\n",
        // The last traced location is emptied for every chunk: the location is printed again.
        "\r\n", "*** LOCATION: Page1 -> On Show\r\n", "[1]: local c = 3\r\n"};
    EXPECT_EQ(printed, expected);
}

// The library's own GetTraceMode is read without a call. A script's own, put in place, is seen at
// the start of the next script; from then on it is asked at every line and for every status, and
// one that puts the library's back hands the answer to the flag again from the next line. (TraceOn
// is a C function: a script function asked outside the hook would have its own line traced.)
TEST(ScriptEngine, TracingFollowsTheScriptsGetTraceModeFromTheNextScript)
{
    std::vector<std::string> printed;
    g_pPrinted = &printed;
    RecordingEngine engine;
    RecordDebugPrints(engine.GetState());
    lua_register(engine.GetState(), "TraceOn", TraceOn);
    EXPECT_EQ(RunScript(engine,
                        "own = Debug.GetTraceMode\r\n"
                        "Debug.GetTraceMode = TraceOn\r\n"
                        "String.Length('x')",
                        "Page1 -> On Show", ""),
              0);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(RunScript(engine,
                        "String.Length('x')\r\n"
                        "Debug.GetTraceMode = own\r\n"
                        "local c = 3\r\n"
                        "Debug.SetTraceMode(true)\r\n"
                        "local d = 4\r\n"
                        "Debug.SetTraceMode(false)\r\n"
                        "local e = 5",
                        "Page1 -> On Click", ""),
              0);
    g_pPrinted = nullptr;
    const std::vector<std::string> expected = {
        "\r\n", "*** LOCATION: Page1 -> On Click\r\n", "[1]: String.Length('x')\r\n",
        "TRACE: LastError = 0 (\"\")\r\n", "[2]: Debug.GetTraceMode = own\r\n", "[5]: local d = 4\r\n",
        "[6]: Debug.SetTraceMode(false)\r\n"};
    EXPECT_EQ(printed, expected);
}

// The libraries' status reports reach a script's own SetLastError and ResetLastError, and go
// back to the library's own when the script puts them back.
TEST(ScriptEngine, StatusReportsFollowTheScriptsApplicationFunctions)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("seen = {}\r\n"
                              "local set, reset = Application.SetLastError, Application.ResetLastError\r\n"
                              "String.Length('abc')\r\n"
                              "Application.SetLastError = function(code) seen[#seen + 1] = 'set ' .. code end\r\n"
                              "Application.ResetLastError = function() seen[#seen + 1] = 'reset' end\r\n"
                              "String.Length('abc')\r\n"
                              "Application.SetLastError, Application.ResetLastError = set, reset\r\n"
                              "Application.SetLastError(7)\r\n"
                              "String.Length('abc')\r\n"
                              "result = table.concat(seen, ',') .. ' last ' .. Application.GetLastError()"),
              0);
    EXPECT_EQ(engine.GlobalText("result"), "reset,set 0 last 0");
}

// The line hook is there only while tracing can be on (trace mode, or a script's own
// GetTraceMode, seen from the next script on), so that a line costs nothing else; a hook a script
// set itself is left alone.
TEST(ScriptEngine, TheLineHookRunsOnlyWhileTracingCanBeOn)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("seen = {}\r\n"
                              "function hooked() seen[#seen + 1] = tostring(debug.gethook() ~= nil) end\r\n"
                              "hooked()\r\n"
                              "Debug.SetTraceMode(true) hooked()\r\n"
                              "Debug.SetTraceMode(false) hooked()\r\n"
                              "own = Debug.GetTraceMode\r\n"
                              "Debug.GetTraceMode = function() return false end hooked()"),
              0);
    ASSERT_EQ(engine.DoString("hooked()\r\nDebug.GetTraceMode = own"), 0);
    ASSERT_EQ(engine.DoString("hooked()\r\n"
                              "local function mine() end\r\n"
                              "debug.sethook(mine, 'l')\r\n"
                              "Debug.SetTraceMode(true) Debug.SetTraceMode(false)\r\n"
                              "seen[#seen + 1] = tostring(debug.gethook() == mine)\r\n"
                              "debug.sethook()\r\n"
                              "result = table.concat(seen, ' ')"),
              0);
    EXPECT_EQ(engine.GlobalText("result"), "false true false false true false true");
    EXPECT_EQ(lua_gethook(engine.GetState()), nullptr);
}

// A coroutine made while tracing could not be on is traced once tracing is switched on.
TEST(ScriptEngine, CoroutinesMadeBeforeTracingIsOnAreTraced)
{
    std::vector<std::string> printed;
    g_pPrinted = &printed;
    RecordingEngine engine;
    RecordDebugPrints(engine.GetState());
    EXPECT_EQ(RunScript(engine,
                        "local co = coroutine.wrap(function()\r\n"
                        "  coroutine.yield()\r\n"
                        "  local a = 1\r\n"
                        "end)\r\n"
                        "co()\r\n"
                        "Debug.SetTraceMode(true)\r\n"
                        "co()\r\n"
                        "Debug.SetTraceMode(false)",
                        "Page1 -> On Show", ""),
              0);
    g_pPrinted = nullptr;
    const std::vector<std::string> expected = {"*** LOCATION: Page1 -> On Show\r\n", "[7]: co()\r\n",
                                               "[3]: local a = 1\r\n", "[4]: end)\r\n",
                                               "[8]: Debug.SetTraceMode(false)\r\n"};
    EXPECT_EQ(printed, expected);
    EXPECT_TRUE(engine.reports.empty());
    // The wrapped functions check as the standard ones do.
    EXPECT_EQ(engine.DoString("local ok, message = pcall(coroutine.create, print)\r\n"
                              "assert(not ok and message:find('bad argument #1 to', 1, true))\r\n"
                              "assert(coroutine.resume(coroutine.create(function() end)))"),
              0);
}

// A Debug table put in place of the library's or a function written into it with rawset counts
// from the next chunk on, or from the next line while the hook runs. (TraceOn is a C function: a
// script function asked outside the hook would have its own line traced.)
TEST(ScriptEngine, TracingFollowsReplacedTablesAndRawWrites)
{
    struct Case {
        std::vector<const char*> chunks;
        std::vector<std::string> printed;
    } const cases[] = {
        {{"Debug = {GetTraceMode = TraceOn, Print = Debug.Print}\r\nlocal a = 1",
          "local b = 2"},
         {"\r\n", "*** LOCATION: Page1 -> On Show\r\n", "[1]: local b = 2\r\n"}},
        {{"Debug.SetTraceMode(true)\r\nlocal a = 1\r\n"
          "Debug = {GetTraceMode = function() return false end, Print = Debug.Print}\r\nlocal b = 2"},
         {"*** LOCATION: Page1 -> On Show\r\n", "[2]: local a = 1\r\n",
          "[3]: Debug = {GetTraceMode = function() return false end, Print = Debug.Print}\r\n"}},
        {{"own = Debug.GetTraceMode\r\nrawset(Debug, 'GetTraceMode', TraceOn)\r\nlocal a = 1",
          "local b = 2\r\nDebug.GetTraceMode = own\r\nlocal c = 3"},
         {"\r\n", "*** LOCATION: Page1 -> On Show\r\n", "[1]: local b = 2\r\n",
          "[2]: Debug.GetTraceMode = own\r\n"}},
        // The statuses of the library calls are traced once a script's GetTraceMode is in place.
        {{"rawset(Debug, 'GetTraceMode', TraceOn)\r\nString.Length('abc')", "String.Length('abc')"},
         {"\r\n", "*** LOCATION: Page1 -> On Show\r\n", "[1]: String.Length('abc')\r\n",
          "TRACE: LastError = 0 (\"\")\r\n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> printed;
        g_pPrinted = &printed;
        RecordingEngine engine;
        RecordDebugPrints(engine.GetState());
        lua_register(engine.GetState(), "TraceOn", TraceOn);
        for (const char* pszChunk : c.chunks)
            EXPECT_EQ(RunScript(engine, pszChunk, "Page1 -> On Show", ""), 0) << pszChunk;
        g_pPrinted = nullptr;
        EXPECT_EQ(printed, c.printed) << c.chunks[0];
        EXPECT_TRUE(engine.reports.empty()) << c.chunks[0];
    }
}

// An Application table put in place of the library's receives the status reports, through its
// metatable too.
TEST(ScriptEngine, StatusReportsFollowAReplacedApplicationTable)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("seen = {}\r\n"
                              "Application = setmetatable({SetLastError = function(code) seen[#seen + 1] = code end},\r\n"
                              "                           {__index = Application})"),
              0);
    ASSERT_EQ(engine.DoString("String.Length('abc')\r\nApplication.SetLastError(7)\r\nString.Length('abc')\r\n"
                              "result = table.concat(seen, ',') .. ' last ' .. Application.GetLastError()"),
              0);
    EXPECT_EQ(engine.GlobalText("result"), "0,7,0 last 0");
}

// The library's status functions are the Application table's own fields: a metatable that a script
// gives the table changes nothing of the status reports, in this event or the next.
TEST(ScriptEngine, AMetatableOfTheScriptsLeavesTheStatusReportsOn)
{
    RecordingEngine engine;
    ASSERT_EQ(RunScript(engine,
                        "setmetatable(Application, {__index = function() end})\r\n"
                        "TextFile.ReadToString('no such file.txt')\r\n"
                        "first = Application.GetLastError()",
                        "Page1 -> On Show", ""),
              0);
    ASSERT_EQ(RunScript(engine,
                        "TextFile.ReadToString('no such file.txt')\r\n"
                        "second = Application.GetLastError()\r\n"
                        "String.Length('abc')\r\n"
                        "third = Application.GetLastError()",
                        "Page1 -> On Click", ""),
              0);
    EXPECT_EQ(engine.GlobalText("first"), "1000");
    EXPECT_EQ(engine.GlobalText("second"), "1000");
    EXPECT_EQ(engine.GlobalText("third"), "0");
    EXPECT_TRUE(engine.reports.empty());
}

// RunNested (): runs a script of a dialog as the player runs a nested event, at a moment when the
// next garbage collection check runs a whole cycle, finalizers included, and the global "proxy",
// whose finalizer raises, has just become garbage. The nested run's result.
int RunNestedAtCollection(lua_State* L)
{
    lua_gc(L, LUA_GCSETPAUSE, 0);
    lua_gc(L, LUA_GCSETSTEPMUL, 0);
    lua_gc(L, LUA_GCSTEP, 0);
    lua_pushnil(L);
    lua_setglobal(L, "proxy");
    CScriptOwner owner;
    owner.kind = CScriptOwner::Kind::Container;
    owner.strEvent = "On Show";
    const int nResult = RunScript(*CLUAEngine::FromState(L), "local t = {}", "Dialog1 -> On Show", "", owner);
    lua_gc(L, LUA_GCSETPAUSE, 200);
    lua_gc(L, LUA_GCSETSTEPMUL, 200);
    lua_pushinteger(L, nResult);
    return 1;
}

// An error at the start of a chunk (here a finalizer that the first garbage collection check runs)
// ends that run like the chunk's own error: the runner's caller gets its result and the nesting
// depth and the script's owner come back.
TEST(ScriptEngine, AnErrorAtAChunksStartLeavesTheRunsRestoresInPlace)
{
    RecordingEngine engine;
    lua_register(engine.GetState(), "RunNested", RunNestedAtCollection);
    ASSERT_EQ(RunScript(engine,
                        "armed = false\r\n"
                        "proxy = newproxy(true)\r\n"
                        "getmetatable(proxy).__gc = function() if armed then armed = false error('boom') end end\r\n"
                        "armed = true\r\n"
                        "nested = RunNested()\r\n"
                        "after = 'yes'",
                        "Page1 -> On Show", ""),
              0);
    EXPECT_NE(engine.GlobalText("nested"), "0");
    EXPECT_EQ(engine.GlobalText("after"), "yes");
    ASSERT_EQ(engine.reports.size(), 1u);
    EXPECT_NE(engine.reports[0].find("boom"), std::string::npos) << engine.reports[0];
    EXPECT_EQ(engine.GetNestingDepth(), 0);
    EXPECT_EQ(engine.GetScriptOwner().kind, CScriptOwner::Kind::None);
    EXPECT_EQ(lua_gettop(engine.GetState()), 0);
}

TEST(ScriptEngine, TracingSurvivesReplacedOrFailingDebugFunctions)
{
    RecordingEngine engine;
    EXPECT_EQ(engine.DoString("Debug = nil"), 0);
    EXPECT_FALSE(CallDebugGetTraceMode(engine.GetState()));
    EXPECT_EQ(engine.DoString("Debug = {GetTraceMode = function() error('no') end, Print = function() error('no') end}"), 0);
    EXPECT_FALSE(CallDebugGetTraceMode(engine.GetState()));
    EXPECT_EQ(engine.DoString("Debug = {GetTraceMode = function() return true end, Print = function() error('no') end}\r\n"
                              "x = 1"), 0);
    EXPECT_EQ(engine.DoString("y = 2"), 0);
    EXPECT_TRUE(engine.reports.empty());
    EXPECT_EQ(lua_gettop(engine.GetState()), 0);
}

TEST(ScriptEngine, GlobalsAndPackagePaths)
{
    RecordingEngine engine;
    engine.SetGlobalString("_SourceFolder", "C:\\Apps\\Demo");
    engine.SetGlobalBoolean("_AutoTabOrder", true);
    engine.SetGlobalString("_Gone", "x");
    engine.SetGlobalNil("_Gone");
    EXPECT_TRUE(engine.GetGlobalBoolean("_AutoTabOrder"));
    EXPECT_FALSE(engine.GetGlobalBoolean("_SourceFolder"));
    EXPECT_FALSE(engine.GetGlobalBoolean("_Gone"));
    EXPECT_EQ(engine.DoString("assert(_SourceFolder == 'C:\\\\Apps\\\\Demo' and _Gone == nil)"), 0);

    // A folder name with quotes and a line break stays one literal.
    engine.SetPackagePaths("My \"App\"\n");
    EXPECT_EQ(engine.DoString("assert(package.path:find('.\\\\My \"App\"\\n\\\\Scripts\\\\?;?;.\\\\My \"App\"\\n\\\\Scripts\\\\?.lua;?.lua;', 1, true) == 1)\r\n"
                              "assert(package.cpath:find('.\\\\My \"App\"\\n\\\\Scripts\\\\?.dll;?.dll;.\\\\My', 1, true) == 1)"),
              0);
    EXPECT_TRUE(engine.reports.empty()) << engine.reports[0];
}

// The player's own globals are written and read raw: a guard the scripts put on their globals
// (here one that raises for every read and write of a name not there, and counts its calls) is
// never run, so a switch that is not set reads false and a built-in variable is published, with
// no error. They run protected here only to see an error that would leave them.
TEST(ScriptEngine, BuiltInGlobalsPassAGuardOfTheScripts)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("guarded = 0\r\n"
                              "setmetatable(_G, {__index = function(_, k) guarded = guarded + 1; error('undeclared ' .. k, 2) end,\r\n"
                              "  __newindex = function(_, k) guarded = guarded + 1; error('new global ' .. k, 2) end})"),
              0);
    struct Switches {
        CLUAEngine* pEngine;
        bool bIgnoreCertificate;
        bool bShowIntro;
    };
    const lua_CFunction publish = [](lua_State* L) -> int {
        auto* pSwitches = static_cast<Switches*>(lua_touserdata(L, 1));
        CLUAEngine& engine = *pSwitches->pEngine;
        engine.SetGlobalString("_PageCurrent", "Home");
        engine.SetGlobalBoolean("_ShowIntroVideo", true);
        engine.SetGlobalNil("_LastErrorCode");
        pSwitches->bIgnoreCertificate = engine.GetGlobalBoolean("_IgnoreInvalidCertificate");
        pSwitches->bShowIntro = engine.GetGlobalBoolean("_ShowIntroVideo");
        return 0;
    };
    Switches switches{&engine, true, false};
    lua_State* L = engine.GetState();
    EXPECT_EQ(lua_cpcall(L, publish, &switches), 0) << lua_tostring(L, -1);
    lua_settop(L, 0);
    EXPECT_FALSE(switches.bIgnoreCertificate);
    EXPECT_TRUE(switches.bShowIntro);
    EXPECT_EQ(engine.DoString("assert(rawget(_G, '_PageCurrent') == 'Home' and rawget(_G, 'guarded') == 0)"), 0);
    EXPECT_TRUE(engine.reports.empty()) << engine.reports[0];
}

TEST(ScriptEngine, LuaPathVariablesPutTheProjectScriptsFirst)
{
    RecordingEngine engine;
    _putenv("LUA_DEV=");
    _putenv("LUA_PATH=");
    _putenv("LUA_CPATH=");
    EXPECT_TRUE(engine.SetLuaPathVariable("Demo"));
    EXPECT_STREQ(getenv("LUA_PATH"),
                 "!\\Demo\\Scripts\\?;!\\Demo\\Scripts\\?.lua;.\\?.lua;!\\lua\\?.lua;!\\lua\\?\\init.lua;!\\?.lua;"
                 "!\\?\\init.lua;\\Kivora\\Scripts\\?.lua;;!\\?.lua;!\\?;?;?.lua;");
    _putenv("LUA_DEV=C:\\Lua");
    _putenv("LUA_CPATH=x.dll");
    EXPECT_TRUE(engine.SetLuaCPathVariable("Demo"));
    EXPECT_STREQ(getenv("LUA_CPATH"),
                 "!\\Demo\\Scripts\\?;!\\Demo\\Scripts\\?.dll;x.dll;C:\\Lua\\clibs\\?.dll;!\\?.dll;!\\?;");
    _putenv("LUA_DEV=");
    _putenv("LUA_CPATH=");
}

// Library functions over the argument words.
int TakeString(lua_State* L)
{
    CheckArgCount(L, 1);
    lua_pushstring(L, CScriptArgs(L).Text(1));
    return 1;
}

// A value of the kind, else the default; never an error.
int TakeOptional(lua_State* L)
{
    const CScriptArgs args(L);
    const char* pszText = args.TextIfText(1, "default");
    const bool bFlag = args.BooleanIfPresent(2, true);
    const double dNumber = args.NumberIfPresent(3, 7);
    lua_pushstring(L, pszText);
    lua_pushboolean(L, bFlag);
    lua_pushnumber(L, dNumber);
    return 3;
}

// The same positions read by the checked text reader and by the readers that take a nil as given.
int TakeChecked(lua_State* L)
{
    lua_pushstring(L, CScriptArgs(L).TextIfPresent(1, "default"));
    return 1;
}

int TakeGiven(lua_State* L)
{
    const CScriptArgs args(L);
    const char* pszText = args.TextIfGiven(1, "default");
    const bool bFlag = args.BooleanIfGiven(2, true);
    const int nNumber = args.IntegerIfGiven(3, 7);
    lua_pushstring(L, pszText);
    lua_pushboolean(L, bFlag);
    lua_pushnumber(L, nNumber);
    return 3;
}

int TakeTwo(lua_State* L)
{
    CheckArgCount(L, 2);
    const CScriptArgs args(L);
    const bool bFlag = args.Boolean(1);
    args.Table(2);
    const double dNumber = args.Number(3);
    const bool bPresent = args.IsPresent(3);
    lua_pushboolean(L, bFlag);
    lua_pushnumber(L, dNumber);
    lua_pushboolean(L, bPresent);
    return 3;
}

int Status(lua_State* L)
{
    CScriptContext* pContext = CallAppResetLastError(L);
    CallAppSetLastError(L, pContext, static_cast<int>(lua_tonumber(L, 1)));
    return 0;
}

void RegisterTestLibrary(lua_State* L)
{
    static const luaL_Reg functions[] = {{"TakeString", TakeString}, {"TakeOptional", TakeOptional},
                                         {"TakeChecked", TakeChecked}, {"TakeGiven", TakeGiven},
                                         {"TakeTwo", TakeTwo}, {"Status", Status}, {nullptr, nullptr}};
    luaL_register(L, "T", functions);
    lua_pop(L, 1);
}

TEST(ScriptBinding, GettersConvertAndAcceptOptionalArguments)
{
    RecordingEngine engine;
    RegisterTestLibrary(engine.GetState());
    EXPECT_EQ(RunScript(engine,
                        "assert(T.TakeString(12) == '12' and T.TakeString('a', 'extra') == 'a')\r\n"
                        "local s, b, n = T.TakeOptional()\r\n"
                        "assert(s == 'default' and b == true and n == 7)\r\n"
                        "s, b, n = T.TakeOptional(nil, nil, nil)\r\n"
                        "assert(s == 'default' and b == true and n == 7)\r\n"
                        "s, b, n = T.TakeOptional(5, false, '2.5')\r\n"
                        "assert(s == '5' and b == false and n == 2.5)\r\n"
                        // A present value of another kind gives the default, not an error.
                        "assert(T.TakeOptional({}) == 'default' and T.TakeOptional(true) == 'default')\r\n"
                        "assert(T.TakeChecked() == 'default' and T.TakeChecked(nil) == 'default')\r\n"
                        "assert(T.TakeChecked(12) == '12')\r\n"
                        "s, b, n = T.TakeGiven()\r\n"
                        "assert(s == 'default' and b == true and n == 7)\r\n"
                        "s, b, n = T.TakeGiven('x', false, 'abc')\r\n"
                        "assert(s == 'x' and b == false and n == 0)\r\n"
                        "assert(select(3, T.TakeGiven('x', true, nil)) == 0)\r\n"
                        "local ok, t, x, present = true, T.TakeTwo(true, {}, 'abc')\r\n"
                        "assert(t == true and x == 0 and present == true)\r\n"
                        "t, x, present = T.TakeTwo(false, {})\r\n"
                        "assert(x == 0 and present == false)",
                        "Page1 -> On Show", ""), 0);
    EXPECT_TRUE(engine.reports.empty()) << engine.reports[0];
}

TEST(ScriptBinding, ArgumentErrorsNameTheLocationAndLine)
{
    struct Case {
        const char* pszCall;
        const char* pszMessage;
    } const cases[] = {
        {"T.TakeString()", "1 arguments required."},
        {"T.TakeString(true)", "Argument 1 must be of type string."},
        {"T.TakeString(nil)", "Argument 1 must be of type string."},
        {"T.TakeOptional('a', 1)", "Argument 2 must be of type boolean."},
        {"T.TakeChecked({})", "Argument 1 must be of type string."},
        {"T.TakeGiven(nil)", "Argument 1 must be of type string."},
        {"T.TakeGiven('a', nil)", "Argument 2 must be of type boolean."},
        {"T.TakeTwo(true)", "2 arguments required."},
        {"T.TakeTwo(1, {})", "Argument 1 must be of type boolean."},
        {"T.TakeTwo(true, 'x')", "Argument 2 must be of type table."},
    };
    for (const Case& c : cases) {
        RecordingEngine engine;
        RegisterTestLibrary(engine.GetState());
        const std::string strScript = std::string("local a = 1\r\n") + c.pszCall;
        EXPECT_EQ(RunScript(engine, strScript.c_str(), "Page1 -> Button1 -> On Click", "local this=\"Button1\";"),
                  LUA_ERRRUN);
        ASSERT_EQ(engine.reports.size(), 1u);
        const std::string strExpected = std::string("Page1 -> Button1 -> On Click, Line 2: ") + c.pszMessage +
                                        "\n\nStack Traceback:\n\n1: [Page1 -> Button1 -> On Click] Line: 2 in main chunk";
        EXPECT_EQ(engine.reports[0], strExpected);
        EXPECT_EQ(FormatErrorReport(engine.reports[0].c_str()).Left(7), "Error: ");
    }
}

// The line an argument error names is the one the running script function executes, also in a
// function of another chunk and in a coroutine.
TEST(ScriptBinding, ArgumentErrorsNameTheLineOfTheRunningFunction)
{
    RecordingEngine engine;
    RegisterTestLibrary(engine.GetState());
    ASSERT_EQ(RunScript(engine, "function Take(x)\r\n  local y = T.TakeString(x)\r\n  return y\r\nend", "Globals", ""), 0);
    const struct {
        const char* pszScript;
        const char* pszMessage;
    } cases[] = {
        {"local a = 1\r\nTake(nil)", "Page1 -> Button1 -> On Click, Line 2: Argument 1 must be of type string."},
        {"local co = coroutine.wrap(function()\r\n  local a = 1\r\n  T.TakeString({})\r\nend)\r\nco()",
         "Page1 -> Button1 -> On Click, Line 3: Argument 1 must be of type string."},
    };
    for (const auto& c : cases) {
        engine.reports.clear();
        EXPECT_EQ(RunScript(engine, c.pszScript, "Page1 -> Button1 -> On Click", ""), LUA_ERRRUN);
        ASSERT_EQ(engine.reports.size(), 1u);
        EXPECT_NE(engine.reports[0].find(c.pszMessage), std::string::npos) << engine.reports[0];
    }
}

TEST(ScriptBinding, StatusCodesGoThroughTheScriptsApplicationTable)
{
    RecordingEngine engine;
    RegisterTestLibrary(engine.GetState());
    EXPECT_EQ(engine.DoString("seen = {}\r\n"
                              "Application.ResetLastError = function() seen[#seen + 1] = 'reset' end\r\n"
                              "Application.SetLastError = function(n) seen[#seen + 1] = n end\r\n"
                              "T.Status(1000) T.Status(0)\r\n"
                              "assert(table.concat(seen, ',') == 'reset,1000,reset,0')\r\n"
                              // Removed, failing or replaced by a non-function: silently skipped.
                              "Application.SetLastError = nil\r\n"
                              "Application.ResetLastError = function() error('no') end\r\n"
                              "T.Status(5)\r\n"
                              "Application.SetLastError = 12\r\n"
                              "T.Status(5)\r\n"
                              "Application = 'gone'\r\n"
                              "T.Status(5)\r\n"
                              "assert(#seen == 4)"),
              0);
    EXPECT_TRUE(engine.reports.empty()) << engine.reports[0];
    EXPECT_EQ(lua_gettop(engine.GetState()), 0);
}

int SyntaxText(lua_State* L)
{
    lua_pushstring(L, FormatSyntaxErrorString(L, luaL_checkstring(L, 1)));
    return 1;
}

TEST(ScriptBinding, SyntaxErrorStringNamesTheEvent)
{
    RecordingEngine engine;
    lua_register(engine.GetState(), "SyntaxText", SyntaxText);
    EXPECT_EQ(RunScript(engine, "\r\nassert(SyntaxText('bad') == 'On Click, Line 2: bad')", "Page1 -> Button1 -> On Click",
                        ""), 0);
    EXPECT_EQ(RunScript(engine, "assert(SyntaxText('bad') == 'Startup, Line 1: bad')", "Startup", ""), 0);
    EXPECT_TRUE(engine.reports.empty()) << engine.reports[0];
    EXPECT_STREQ(FormatSyntaxErrorString(engine.GetState(), "bad"), "");
}

TEST(ScriptBinding, ShellErrorsMapToStatusCodes)
{
    const int cases[][2] = {{2, 1000}, {3, 1002}, {5, 1004}, {8, 1012}, {11, 1003}, {26, 1014}, {27, 1005},
                            {28, 1008}, {29, 1007}, {30, 1006}, {31, 1011}, {32, 1009}, {0, 9999}, {33, 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(MapShellErrorCode(c[0]), c[1]) << c[0];
}

// A folder of the test's own below the temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder()
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        m_strPath.Format("%skv_resolve_%lu", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryA(m_strPath, nullptr);
    }
    ~TempFolder()
    {
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
            if (!::DeleteFileA(*it))
                ::RemoveDirectoryA(*it);
        }
        ::RemoveDirectoryA(m_strPath);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void AddFolder(const char* pszName)
    {
        m_created.push_back(m_strPath + "\\" + pszName);
        ::CreateDirectoryA(m_created.back(), nullptr);
    }
    void AddFile(const char* pszName)
    {
        m_created.push_back(m_strPath + "\\" + pszName);
        ::CloseHandle(::CreateFileA(m_created.back(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    const CString& GetPath() const { return m_strPath; }

private:
    CString m_strPath;
    std::vector<CString> m_created;
};

TEST(ScriptBinding, RelativePathsResolveBelowTheSourceFolder)
{
    TempFolder folder;
    folder.AddFolder("Docs");
    folder.AddFile("Docs\\a.txt");
    folder.AddFolder("Demo");
    folder.AddFolder("Demo\\Scripts");
    folder.AddFile("Demo\\Scripts\\s.lua");
    const CString strBase = folder.GetPath();
    struct Case {
        CString strPath;
        CString strResolved;
    } const cases[] = {
        {"", ""},
        {"\\Docs\\a.txt", strBase + "\\Docs\\a.txt"},
        {"Docs\\a.txt", strBase + "\\Docs\\a.txt"},
        {"Docs", strBase + "\\Docs"},
        {"Docs\\*.txt", strBase + "\\Docs\\*.txt"},
        {"\\Docs\\?.doc", strBase + "\\Docs\\?.doc"},
        {"Docs\\b.txt", "Docs\\b.txt"},
        {"Nope\\*.txt", "Nope\\*.txt"},
        // A path that names its drive, share or device is that place, whatever climbs back: it is
        // never looked for below the source folder (where ".." would fold it into the folder).
        {"X:\\..", "X:\\.."},
        {"X:\\..\\Docs\\a.txt", "X:\\..\\Docs\\a.txt"},
        {"X:\\sub\\..\\..\\Docs", "X:\\sub\\..\\..\\Docs"},
        {"X:..\\Docs\\*.txt", "X:..\\Docs\\*.txt"},
        {"\\\\srv\\share\\..\\..\\Docs\\a.txt", "\\\\srv\\share\\..\\..\\Docs\\a.txt"},
        {"\\\\?\\X:\\..\\..\\Docs\\a.txt", "\\\\?\\X:\\..\\..\\Docs\\a.txt"},
        {strBase + "\\Docs\\a.txt", strBase + "\\Docs\\a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ResolveRelativePathIn(strBase, c.strPath), c.strResolved) << c.strPath;
        EXPECT_STREQ(ResolveRelativePathIn(strBase + "\\", c.strPath), c.strResolved) << c.strPath;
    }

    EXPECT_STREQ(ResolveScriptPathIn(strBase, "Demo", "s.lua"), strBase + "\\Demo\\Scripts\\s.lua");
    EXPECT_STREQ(ResolveScriptPathIn(strBase, "Demo", "Docs\\a.txt"), strBase + "\\Docs\\a.txt");
    EXPECT_STREQ(ResolveScriptPathIn(strBase, "Demo", strBase + "\\Docs\\a.txt"), strBase + "\\Docs\\a.txt");
    EXPECT_STREQ(ResolveScriptPathIn(strBase, "Demo", "missing.lua"), "");
    EXPECT_STREQ(ResolveScriptPathIn(strBase, "Demo", "X:\\..\\s.lua"), "");
    // An empty name finds no script, not the Scripts folder itself.
    EXPECT_STREQ(ResolveScriptPathIn(strBase, "Demo", ""), "");
}

}  // namespace
