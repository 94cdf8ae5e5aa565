// The value rules of the object libraries' property tables: fields read raw, which script values
// each key type takes, truncation and colours, and the sound files that depend on the final sound
// kind.
#include "scriptlib/objects/ObjectPropertyValues.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {

struct LuaCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

class PropertyValues : public ::testing::Test {
protected:
    // Evaluates the expression and leaves its value on top of the stack.
    void Push(const char* pszExpression)
    {
        lua_settop(m_L.get(), 0);
        const std::string chunk = std::string("return ") + pszExpression;
        ASSERT_EQ(luaL_loadstring(m_L.get(), chunk.c_str()), 0);
        ASSERT_EQ(lua_pcall(m_L.get(), 0, 1, 0), 0);
    }
    lua_State* L() { return m_L.get(); }

private:
    std::unique_ptr<lua_State, LuaCloser> m_L{luaL_newstate()};
};

TEST(TruncateToInt, TowardZeroAndClampedToTheRange)
{
    EXPECT_EQ(TruncateToInt(10.9), 10);
    EXPECT_EQ(TruncateToInt(-3.2), -3);
    EXPECT_EQ(TruncateToInt(1e12), 2147483647);
    EXPECT_EQ(TruncateToInt(-1e12), -2147483647 - 1);
    EXPECT_EQ(TruncateToInt(0.0 / 0.0), 0);
}

TEST(ColourFromNumber, KeepsTheLowThirtyTwoBitsOfTheTruncatedValue)
{
    EXPECT_EQ(ColourFromNumber(0x00FF8040), 0x00FF8040u);
    EXPECT_EQ(ColourFromNumber(-1.0), 0xFFFFFFFFu);
    EXPECT_EQ(ColourFromNumber(4294967296.0 + 255.7), 255u);
    EXPECT_EQ(ColourFromNumber(1e300), 0u);
}

TEST_F(PropertyValues, EachKeyTypeTakesOnlyItsValues)
{
    struct Case {
        const char* pszValue;
        bool bText, bNumber, bBoolean;
        const char* pszText;
        int nNumber;
    };
    const Case cases[] = {
        {"'abc'", true, false, false, "abc", 0},
        {"'120'", true, true, false, "120", 120},
        {"' -7.9 '", true, true, false, " -7.9 ", -7},
        {"42.5", true, true, false, "42.5", 42},
        {"true", false, false, true, "", 0},
        {"nil", false, false, false, "", 0},
        {"{}", false, false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszValue);
        Push(c.pszValue);
        CString strText = "unchanged";
        int nNumber = -99;
        bool bValue = false;
        EXPECT_EQ(ReadTextValue(L(), -1, strText), c.bText);
        EXPECT_STREQ(strText, c.bText ? c.pszText : "unchanged");
        EXPECT_EQ(ReadNumberValue(L(), -1, nNumber), c.bNumber);
        EXPECT_EQ(nNumber, c.bNumber ? c.nNumber : -99);
        EXPECT_EQ(ReadBooleanValue(L(), -1, bValue), c.bBoolean);
        // The value on the stack keeps its type (a number is not turned into text in place).
        EXPECT_EQ(lua_gettop(L()), 1);
    }
    Push("12");
    CString strText;
    ReadTextValue(L(), -1, strText);
    EXPECT_EQ(lua_type(L(), -1), LUA_TNUMBER);
}

TEST_F(PropertyValues, ColoursComeFromNumbersAndNumericTexts)
{
    DWORD crColour = 7;
    Push("'255'");
    EXPECT_TRUE(ReadColourValue(L(), -1, crColour));
    EXPECT_EQ(crColour, 255u);
    Push("'red'");
    EXPECT_FALSE(ReadColourValue(L(), -1, crColour));
    EXPECT_EQ(crColour, 255u);
}

// PushField called with the table as argument 1 and a filler as argument 2, the key and the index
// it names the table by as upvalues; returns the value pushed.
int CallPushField(lua_State* L)
{
    PushField(L, static_cast<int>(lua_tointeger(L, lua_upvalueindex(2))), lua_tostring(L, lua_upvalueindex(1)));
    return 1;
}

// An __index that notes the key in the global READ and raises.
int RaisingIndex(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_setglobal(L, "READ");
    return luaL_error(L, "read %s", lua_tostring(L, 2));
}

TEST_F(PropertyValues, FieldsAreReadRawSoTheTablesMetamethodsNeverRun)
{
    Push("{ Own = 5 }");
    lua_newtable(L());
    lua_pushcfunction(L(), RaisingIndex);
    lua_setfield(L(), -2, "__index");
    lua_setmetatable(L(), 1);
    struct Case {
        const char* pszKey;
        int nIndex;
        int nType;
    };
    const Case cases[] = {
        {"Own", 1, LUA_TNUMBER},
        {"Own", -2, LUA_TNUMBER},
        {"Missing", 1, LUA_TNIL},
        {"Missing", -2, LUA_TNIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszKey) + " at " + std::to_string(c.nIndex));
        lua_settop(L(), 1);
        lua_pushstring(L(), c.pszKey);
        lua_pushinteger(L(), c.nIndex);
        lua_pushcclosure(L(), CallPushField, 2);
        lua_pushvalue(L(), 1);
        lua_pushboolean(L(), 1);
        ASSERT_EQ(lua_pcall(L(), 2, 1, 0), 0) << lua_tostring(L(), -1);
        EXPECT_EQ(lua_type(L(), -1), c.nType);
        lua_getglobal(L(), "READ");
        EXPECT_TRUE(lua_isnil(L(), -1));
    }
}

TEST(PendingSoundFiles, KeptOnlyWhenTheirKindEndsAsTheObjectsOwnFile)
{
    struct Case {
        bool bGiveHighlight;
        int nHighlightKind;
        int nClickKind;
        const char* pszHighlight;
        const char* pszClick;
    };
    const Case cases[] = {
        {true, 2, 2, "new-high.wav", "new-click.wav"},
        {true, 1, 2, "old-high.wav", "new-click.wav"},
        {false, 2, 0, "old-high.wav", "old-click.wav"},
    };
    for (const Case& c : cases) {
        CPendingSoundFiles pending;
        if (c.bGiveHighlight)
            pending.SetHighlightFile("new-high.wav");
        pending.SetClickFile("new-click.wav");
        CString strHighlight = "old-high.wav";
        CString strClick = "old-click.wav";
        pending.Apply(c.nHighlightKind, strHighlight, c.nClickKind, strClick);
        EXPECT_STREQ(strHighlight, c.pszHighlight);
        EXPECT_STREQ(strClick, c.pszClick);
    }
}

}  // namespace
