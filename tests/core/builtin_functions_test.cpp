// The scripts' Application.ResetLastError, Application.SetLastError and Debug.GetTraceMode over a
// bare interpreter with stand-in library functions: the tables are plain tables that list the
// functions, and each check finds by raw lookup whether the fields hold the library's own
// functions, whatever the scripts did to the tables in between.
#include <gtest/gtest.h>

#include <lua.hpp>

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

// An interpreter with the two stand-in library tables. Counts the calls that tell the engine
// tracing may have changed.
class Interpreter : public CScriptContext {
public:
    Interpreter() : L(NewAttachedState())
    {
        luaL_openlibs(L);
        static const luaL_Reg application[] = {
            {"ResetLastError", OwnResetLastError}, {"SetLastError", OwnSetLastError}, {nullptr, nullptr}};
        static const luaL_Reg debug[] = {{"GetTraceMode", OwnGetTraceMode}, {nullptr, nullptr}};
        luaL_register(L, "Application", application);
        luaL_register(L, "Debug", debug);
        lua_settop(L, 0);
        RegisterBuiltIn(L, BuiltIn::ResetLastError, OwnResetLastError);
        RegisterBuiltIn(L, BuiltIn::SetLastError, OwnSetLastError);
        RegisterBuiltIn(L, BuiltIn::GetTraceMode, OwnGetTraceMode);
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
    // Which of ResetLastError, SetLastError and GetTraceMode were in place at the last checks:
    // "rst", "-" for one that was not.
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

// Whatever the scripts do to the tables, the next check finds what their fields hold, and only
// then: between checks the answer stays.
TEST(BuiltInFunctions, EachCheckFindsWhatTheFieldsHold)
{
    const struct {
        const char* pszChunk;
        const char* pszInPlace;  // after the next check
    } cases[] = {
        {"", "rst"},
        {"Application.SetLastError = function() end", "r-t"},
        {"local saved = Application.SetLastError\nApplication.SetLastError = print\nApplication.SetLastError = saved",
         "rst"},
        {"Application.ResetLastError = nil", "-st"},
        {"Debug.GetTraceMode = function() return true end", "rs-"},
        {"Debug.GetTraceMode = 'no'", "rs-"},
        {"rawset(Debug, 'GetTraceMode', function() return true end)", "rs-"},
        {"Debug = {GetTraceMode = function() return true end}", "rs-"},
        // The library's own functions in another table, under the global names, are in place.
        {"Application = {ResetLastError = Application.ResetLastError, SetLastError = Application.SetLastError}",
         "rst"},
        {"Application = nil", "--t"},
        {"Debug = 'gone'", "rs-"},
        // A metatable of the scripts' own changes nothing of what the fields hold.
        {"setmetatable(Application, {__index = function() end, __newindex = function() end})", "rst"},
        // A function the table lacks but its metatable gives is not the table's own field.
        {"local own = Application.SetLastError\nApplication.SetLastError = nil\n"
         "setmetatable(Application, {__index = {SetLastError = own}})",
         "r-t"},
        // A function of the same name in another table is not the scripts' one.
        {"Debug.Copy = {GetTraceMode = Debug.GetTraceMode}", "rst"},
    };
    for (const auto& c : cases) {
        Interpreter interpreter;
        ASSERT_EQ(interpreter.Run(c.pszChunk), "") << c.pszChunk;
        EXPECT_EQ(interpreter.InPlace(), "rst") << c.pszChunk;
        interpreter.CheckBuiltIns(interpreter.L);
        EXPECT_EQ(interpreter.InPlace(), c.pszInPlace) << c.pszChunk;
        EXPECT_EQ(lua_gettop(interpreter.L), 0) << c.pszChunk;
    }
}

// The status check looks at the two Application fields only, the trace check at Debug's.
TEST(BuiltInFunctions, TheStatusAndTraceChecksLookAtTheirOwnFields)
{
    Interpreter interpreter;
    ASSERT_EQ(interpreter.Run("Application.SetLastError = print\nDebug.GetTraceMode = print"), "");
    interpreter.CheckStatusFunctions(interpreter.L);
    EXPECT_EQ(interpreter.InPlace(), "r-t");
    interpreter.CheckTraceFunction(interpreter.L);
    EXPECT_EQ(interpreter.InPlace(), "r--");
}

// The tables stay plain: the scripts list, read and write the functions as any other field.
TEST(BuiltInFunctions, TheTablesArePlainTables)
{
    Interpreter interpreter;
    interpreter.CheckBuiltIns(interpreter.L);
    EXPECT_EQ(interpreter.Run("assert(getmetatable(Application) == nil and getmetatable(Debug) == nil)\n"
                              "local names = {}\n"
                              "for name in pairs(Application) do names[#names + 1] = name end\n"
                              "for name in pairs(Debug) do names[#names + 1] = name end\n"
                              "table.sort(names)\n"
                              "assert(table.concat(names, ',') == 'GetTraceMode,ResetLastError,SetLastError')\n"
                              "assert(type(rawget(Application, 'SetLastError')) == 'function')\n"
                              "assert(type(rawget(Debug, 'GetTraceMode')) == 'function')\n"
                              "local own = Application.SetLastError\n"
                              "Application.SetLastError = 5\n"
                              "assert(rawget(Application, 'SetLastError') == 5)\n"
                              "Application.SetLastError = own"),
              "");
    EXPECT_EQ(interpreter.InPlace(), "rst");
}

// Only Debug.GetTraceMode can change whether tracing can be on; the engine is told when it did.
TEST(BuiltInFunctions, TheEngineHearsWhenTracingCanChange)
{
    Interpreter interpreter;
    EXPECT_FALSE(interpreter.CanTrace());
    ASSERT_EQ(interpreter.Run("own = Debug.GetTraceMode\nDebug.GetTraceMode = print"), "");
    EXPECT_FALSE(interpreter.CanTrace());
    interpreter.CheckBuiltIns(interpreter.L);
    EXPECT_TRUE(interpreter.CanTrace());
    EXPECT_EQ(interpreter.nChanges, 1);
    interpreter.CheckBuiltIns(interpreter.L);
    EXPECT_EQ(interpreter.nChanges, 1);
    ASSERT_EQ(interpreter.Run("Debug.GetTraceMode = own\nApplication.SetLastError = print"), "");
    interpreter.CheckBuiltIns(interpreter.L);
    EXPECT_FALSE(interpreter.CanTrace());
    EXPECT_EQ(interpreter.nChanges, 2);
    interpreter.SetTraceMode(interpreter.L, true);
    EXPECT_TRUE(interpreter.CanTrace());
    EXPECT_EQ(interpreter.nChanges, 3);
}

}  // namespace
