// Script locations and the engine's error texts, over a real interpreter.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "core/ScriptLocation.h"
#include "core/ScriptTraceback.h"
#include "tests/support/CallerLocation.h"
#include "util/ScriptText.h"

namespace {

std::string ChunkLocation(const char* pszChunk)
{
    size_t nLength = 0;
    const char* pszLocation = FindChunkLocation(pszChunk, nLength);
    return pszLocation != nullptr ? std::string(pszLocation, nLength) : std::string();
}

class LuaState {
public:
    LuaState() : m_L(luaL_newstate()) { luaL_openlibs(m_L); }
    ~LuaState() { lua_close(m_L); }
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;
    operator lua_State*() const { return m_L; }

    // Runs the chunk, named by its own text as the engine names it, with the traceback handler;
    // the error message, or "" on success.
    std::string Run(const std::string& strChunk)
    {
        lua_pushcfunction(m_L, TracebackHandler);
        if (luaL_loadbuffer(m_L, strChunk.data(), strChunk.size(), strChunk.c_str()) != 0 ||
            lua_pcall(m_L, 0, 0, -2) != 0) {
            std::string strMessage = lua_tostring(m_L, -1) != nullptr ? lua_tostring(m_L, -1) : "?";
            lua_settop(m_L, 0);
            return strMessage;
        }
        lua_settop(m_L, 0);
        return std::string();
    }

private:
    lua_State* m_L;
};

TEST(ChunkLocation, ReadsTheTextAfterTheMarkerOfTheFirstLine)
{
    struct Case {
        const char* pszChunk;
        const char* pszLocation;
    } const cases[] = {
        {"local this=\"B\";--@@Page1 -> B -> On Click\r\nx=1", "Page1 -> B -> On Click"},
        {"--@@Startup\r\n", "Startup"},
        {"--@@Globals\r\nx=1\r\n--@@Other\r\n", "Globals"},
        {"--@@A--@@B\r\n", "A--@@B"},
        {"--@@\r\nx", ""},             // fewer than 5 characters
        {"--@@Startup", ""},           // no line end
        {"--@@Startup\nx=1", ""},      // a lone line feed is no line end
        {"x=1 -- Startup\r\n", ""},    // no marker
        {"x=1\r\n--@@Startup\r\n", ""},  // marker past the first line
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChunkLocation(c.pszChunk), c.pszLocation) << c.pszChunk;
    EXPECT_EQ(ChunkLocation(nullptr), "");
}

TEST(ChunkLocation, CallerLocationsNameTheCallingChunk)
{
    LuaState L;
    lua_register(L, "Where", PushCallerLocation);
    EXPECT_EQ(L.Run("local this=\"Button1\";--@@Dialog1 -> Button1 -> On Click\r\na = Where()\r\n"), "");
    lua_getglobal(L, "a");
    EXPECT_STREQ(lua_tostring(L, 1), "Dialog1 -> Button1 -> On Click");
    lua_settop(L, 0);

    // A chunk loaded by a script without a header has no location.
    EXPECT_EQ(L.Run("--@@Page1 -> On Show\r\nloadstring('a = Where()')()\r\n"), "");
    lua_getglobal(L, "a");
    EXPECT_STREQ(lua_tostring(L, 1), "");
    lua_settop(L, 0);
}

// A name with line breaks stays inside the header line: nothing of it runs as script.
TEST(ChunkLocation, NamePartsKeepTheHeaderOneLine)
{
    LuaState L;
    lua_register(L, "Where", PushCallerLocation);
    const CString strName = LocationPart("Page\nran = true\r\nx");
    EXPECT_STREQ(strName, "Page ran = true  x");
    EXPECT_EQ(L.Run("--@@" + std::string(strName.GetString()) + " -> On Show\r\na = Where()\r\n"), "");
    lua_getglobal(L, "ran");
    lua_getglobal(L, "a");
    EXPECT_TRUE(lua_isnil(L, 1));
    EXPECT_STREQ(lua_tostring(L, 2), "Page ran = true  x -> On Show");
    lua_settop(L, 0);
}

TEST(Traceback, NumbersScriptLevelsWithTheirLocationAndLine)
{
    LuaState L;
    const std::string strMessage =
        L.Run("local this=\"Button1\";--@@Page1 -> Button1 -> On Click\r\nlocal a = 1\r\n\r\nerror('boom')\r\n");
    // The error function itself is a C level: skipped, no number.
    EXPECT_NE(strMessage.find("boom\n\nStack Traceback:\n\n1: [Page1 -> Button1 -> On Click] Line: 3 in main chunk"),
              std::string::npos) << strMessage;
    EXPECT_EQ(strMessage.find("\n2:"), std::string::npos) << strMessage;
    EXPECT_EQ(strMessage.find("[C]"), std::string::npos) << strMessage;
}

TEST(Traceback, CLevelsBetweenScriptLevelsTakeNoNumber)
{
    LuaState L;
    const std::string strMessage = L.Run(
        "--@@Globals\r\nfunction Fail()\r\n  error('x')\r\nend\r\nstring.gsub('a', 'a', function() Fail() end)\r\n");
    EXPECT_NE(strMessage.find("\n1: [Globals] Line: 2 in function 'Fail'"
                              "\n2: [Globals] Line: 4 in function <"),
              std::string::npos) << strMessage;
    EXPECT_NE(strMessage.find("\n3: [Globals] Line: 4 in main chunk"), std::string::npos) << strMessage;
    EXPECT_EQ(strMessage.find("\n4:"), std::string::npos) << strMessage;
}

TEST(Traceback, ChunksWithoutLocationShowTheirShortSource)
{
    LuaState L;
    const std::string strMessage = L.Run("local x = nil\r\nreturn x.y\r\n");
    EXPECT_NE(strMessage.find("\n1: [[string \"local x = nil...\"]] Line: 2 in main chunk"), std::string::npos)
        << strMessage;
}

// Counts the numbered lines of a traceback and whether it holds the gap.
int CountLevels(const std::string& strMessage, bool& bGap)
{
    bGap = strMessage.find("\n\t...") != std::string::npos;
    int nLevels = 0;
    while (strMessage.find("\n" + std::to_string(nLevels + 1) + ": [") != std::string::npos)
        ++nLevels;
    return nLevels;
}

TEST(Traceback, DeepStacksListTheFirstElevenAndTheLastTenLevels)
{
    struct Case {
        int nDepth;  // calls of R; with the main chunk and the error function depth + 2 levels
        int nLevels;
        bool bGap;
    } const cases[] = {{5, 6, false}, {20, 21, false}, {21, 20, true}, {200, 20, true}};
    for (const Case& c : cases) {
        LuaState L;
        const std::string strMessage = L.Run(
            "--@@Deep\r\nfunction R(n)\r\n  if n == 1 then error('deep') end\r\n  R(n - 1)\r\n  return 0\r\nend\r\n"
            "R(" + std::to_string(c.nDepth) + ")\r\n");
        bool bGap = false;
        EXPECT_EQ(CountLevels(strMessage, bGap), c.nLevels) << c.nDepth << strMessage;
        EXPECT_EQ(bGap, c.bGap) << c.nDepth;
        EXPECT_NE(strMessage.find("[Deep] Line: 6 in main chunk"), std::string::npos) << c.nDepth;
        if (c.bGap) {
            // The gap follows the eleventh level (the error function's takes no number) and the
            // last ten levels follow it.
            EXPECT_NE(strMessage.find("\n10: [Deep] Line: 3 in function 'R'\n\t...\n11: [Deep]"),
                      std::string::npos) << strMessage;
        }
    }
}

TEST(Traceback, SilentStopAndOtherValuesPassUnchanged)
{
    LuaState L;
    EXPECT_EQ(L.Run("--@@Page1 -> On Show\r\nerror('__NOREPORT__', 0)\r\n"), "__NOREPORT__");
    EXPECT_EQ(L.Run("--@@Page1 -> On Show\r\nerror({}, 0)\r\n"), "?");
    EXPECT_NE(L.Run("--@@Page1 -> On Show\r\nerror('__NOREPORT__ ', 0)\r\n").find("Stack Traceback:"),
              std::string::npos);
}

TEST(ErrorReport, ShowsTheMessageAfterThePositionHead)
{
    struct Case {
        const char* pszMessage;
        const char* pszShown;
    } const cases[] = {
        {"ab", "ab"},
        {"x", "x"},
        {"", ""},
        {"Page1 -> On Show, Line 2: Argument 1 must be of type string.",
         "Error: Page1 -> On Show, Line 2: Argument 1 must be of type string."},
        {"[string \"--@@Page1 -> On Show...\"]:3: '=' expected near 'x'", "Error: '=' expected near 'x'"},
        {"[string \"local this=\"a]b\";--@@...\"]:12: boom", "Error: boom"},
        {"[string \"x\"]:1:   :spaced", "Error: spaced"},
        {"[no position", "Error: Unknown error"},
        {"[string]: no line", "Error: Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatErrorReport(c.pszMessage), c.pszShown) << c.pszMessage;
}

}  // namespace
