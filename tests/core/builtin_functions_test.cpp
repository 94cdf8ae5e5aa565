// The watch over the scripts' Application.ResetLastError, Application.SetLastError and
// Debug.GetTraceMode, over a bare interpreter with stand-in library functions: every assignment
// is seen at once, what no assignment shows (rawset, a replaced table or metatable) is seen by the
// refresh, and the scripts read and write the tables as before.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "core/ScriptContext.h"

namespace {

int OwnResetLastError(lua_State*) { return 0; }
int OwnSetLastError(lua_State*) { return 0; }
int OwnGetTraceMode(lua_State* L)
{
    lua_pushboolean(L, 0);
    return 1;
}

// An interpreter with the two stand-in library tables under watch. Counts the calls that tell the
// engine tracing may have changed.
class Interpreter : public CScriptContext {
public:
    Interpreter() : L(NewAttachedState())
    {
        luaL_openlibs(L);
        static const luaL_Reg application[] = {
            {"ResetLastError", OwnResetLastError}, {"SetLastError", OwnSetLastError}, {nullptr, nullptr}};
        static const luaL_Reg debug[] = {{"GetTraceMode", OwnGetTraceMode}, {nullptr, nullptr}};
        luaL_register(L, "Application", application);
        WatchBuiltIn(L, BuiltIn::ResetLastError, OwnResetLastError, nullptr);
        WatchBuiltIn(L, BuiltIn::SetLastError, OwnSetLastError, nullptr);
        luaL_register(L, "Debug", debug);
        WatchBuiltIn(L, BuiltIn::GetTraceMode, OwnGetTraceMode, nullptr);
        lua_settop(L, 0);
        nChanges = 0;
    }
    ~Interpreter() override { lua_close(L); }

    // Runs a chunk; its error text, or "" on success.
    std::string Run(const std::string& strChunk)
    {
        if (luaL_dostring(L, strChunk.c_str()) == 0)
            return "";
        std::string strError = lua_tostring(L, -1);
        lua_pop(L, 1);
        return strError;
    }
    // Which of ResetLastError, SetLastError and GetTraceMode are in place: "rst", "-" for one not.
    std::string InPlace() const
    {
        std::string strText;
        strText += IsBuiltInInPlace(BuiltIn::ResetLastError) ? 'r' : '-';
        strText += IsBuiltInInPlace(BuiltIn::SetLastError) ? 's' : '-';
        strText += IsBuiltInInPlace(BuiltIn::GetTraceMode) ? 't' : '-';
        return strText;
    }

    lua_State* L;
    int nChanges = 0;

protected:
    void OnTracingMayChange(lua_State*) override { ++nChanges; }
};

TEST(BuiltInFunctions, EveryAssignmentIsSeenAtOnce)
{
    const struct {
        const char* pszChunk;
        const char* pszInPlace;
    } cases[] = {
        {"", "rst"},
        {"Application.SetLastError = function() end", "r-t"},
        {"local saved = Application.SetLastError\nApplication.SetLastError = print\nApplication.SetLastError = saved",
         "rst"},
        {"Application.ResetLastError = nil", "-st"},
        {"Debug.GetTraceMode = function() return true end", "rs-"},
        {"Debug.GetTraceMode = 'no'", "rs-"},
        // A function of the same name in another table is not the scripts' one.
        {"Debug.Copy = {GetTraceMode = Debug.GetTraceMode}", "rst"},
    };
    for (const auto& c : cases) {
        Interpreter interpreter;
        ASSERT_EQ(interpreter.Run(c.pszChunk), "") << c.pszChunk;
        EXPECT_EQ(interpreter.InPlace(), c.pszInPlace) << c.pszChunk;
    }
}

TEST(BuiltInFunctions, WhatNoAssignmentShowsIsSeenByTheRefresh)
{
    const struct {
        const char* pszChunk;
        const char* pszInPlace;  // after the refresh
    } cases[] = {
        {"rawset(Debug, 'GetTraceMode', function() return true end)", "rs-"},
        {"rawset(Application, 'SetLastError', Application.SetLastError)", "rst"},
        {"Debug = {GetTraceMode = function() return true end}", "rs-"},
        // The library's own function in a table of the scripts' could be replaced unseen.
        {"Application = {ResetLastError = Application.ResetLastError, SetLastError = Application.SetLastError}", "--t"},
        {"setmetatable(Debug, nil)", "rs-"},
        {"Application = nil", "--t"},
    };
    for (const auto& c : cases) {
        Interpreter interpreter;
        ASSERT_EQ(interpreter.Run(c.pszChunk), "") << c.pszChunk;
        EXPECT_EQ(interpreter.InPlace(), "rst") << c.pszChunk;
        interpreter.RefreshBuiltIns(interpreter.L);
        EXPECT_EQ(interpreter.InPlace(), c.pszInPlace) << c.pszChunk;
    }
}

// A function written raw goes back under watch at the refresh: later assignments are seen again.
TEST(BuiltInFunctions, ARawWriteIsWatchedAgainAfterTheRefresh)
{
    Interpreter interpreter;
    ASSERT_EQ(interpreter.Run("own = Debug.GetTraceMode\nrawset(Debug, 'GetTraceMode', print)"), "");
    interpreter.RefreshBuiltIns(interpreter.L);
    EXPECT_EQ(interpreter.InPlace(), "rs-");
    ASSERT_EQ(interpreter.Run("assert(Debug.GetTraceMode == print)\nDebug.GetTraceMode = own"), "");
    EXPECT_EQ(interpreter.InPlace(), "rst");
    ASSERT_EQ(interpreter.Run("Debug.GetTraceMode = print"), "");
    EXPECT_EQ(interpreter.InPlace(), "rs-");
}

// The scripts see the functions and their own assignments as in a plain table.
TEST(BuiltInFunctions, ScriptsReadAndWriteTheTablesAsBefore)
{
    Interpreter interpreter;
    EXPECT_EQ(interpreter.Run("local own = Application.SetLastError\n"
                              "assert(type(own) == 'function' and Debug.GetTraceMode() == false)\n"
                              "Application.SetLastError = 5\n"
                              "assert(Application.SetLastError == 5)\n"
                              "Application.SetLastError = nil\n"
                              "assert(Application.SetLastError == nil)\n"
                              "Application.SetLastError = own\n"
                              "assert(Application.SetLastError == own)\n"
                              "Application.Extra = 1\n"
                              "assert(rawget(Application, 'Extra') == 1)\n"
                              "Application.Extra = 2\n"
                              "assert(Application.Extra == 2)"),
              "");
    EXPECT_EQ(interpreter.InPlace(), "rst");
    EXPECT_NE(interpreter.Run("Application[nil] = 1").find("table index is nil"), std::string::npos);
}

// Only what touches Debug.GetTraceMode can change whether tracing can be on; the engine is told.
TEST(BuiltInFunctions, TheEngineHearsOfEveryChange)
{
    Interpreter interpreter;
    EXPECT_FALSE(interpreter.CanTrace());
    ASSERT_EQ(interpreter.Run("own = Debug.GetTraceMode\nDebug.GetTraceMode = print"), "");
    EXPECT_TRUE(interpreter.CanTrace());
    EXPECT_GE(interpreter.nChanges, 1);
    ASSERT_EQ(interpreter.Run("Debug.GetTraceMode = own"), "");
    EXPECT_FALSE(interpreter.CanTrace());
    const int nBefore = interpreter.nChanges;
    interpreter.SetTraceMode(interpreter.L, true);
    EXPECT_TRUE(interpreter.CanTrace());
    EXPECT_EQ(interpreter.nChanges, nBefore + 1);
}

}  // namespace
