// Outside text made fit for generated scripts and the event prefixes built from it, checked by
// loading the results into a real interpreter.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "util/EventPrefix.h"
#include "util/ScriptText.h"

TEST(EscapeLuaString, AwkwardTextsReadBackUnchanged)
{
    const std::string texts[] = {
        "plain",
        "back\\slash \\\\ and \\n as text",
        "\"double\" and 'single' quotes",
        "CR LF\r\nlone LF\nlone CR\rend",
        "tab\tbell\abackspace\b",
        std::string("NUL\0inside", 10),
        std::string("\0" "12", 3),       // a control byte before digits
        "\x01" "9\x1f\x7f" "0",
        "\x80\xe9\xff high bytes",
        "]] ]=] --[[ comment ]]",
        "\"); os.exit(1) --",
        "\\",
        "",
    };
    lua_State* L = luaL_newstate();
    for (const std::string& strText : texts) {
        const CString strEscaped = EscapeLuaString(CString(strText.data(), static_cast<int>(strText.size())));
        for (const char* pszQuote : {"\"", "'"}) {
            const std::string strChunk = std::string("return ") + pszQuote + strEscaped.GetString() + pszQuote;
            ASSERT_EQ(luaL_loadbuffer(L, strChunk.data(), strChunk.size(), "escape"), 0) << strChunk;
            ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
            size_t nLength = 0;
            const char* pch = lua_tolstring(L, -1, &nLength);
            EXPECT_EQ(std::string(pch, nLength), strText) << strChunk;
            lua_settop(L, 0);
        }
        // The escaped text holds no byte that ends or breaks a literal's line.
        for (int i = 0; i < strEscaped.GetLength(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(strEscaped[i]);
            EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << strText;
        }
    }
    lua_close(L);
}

namespace {

// Runs the prefix as the first line of a chunk whose script returns the globals' and locals' values
// asked for; the texts of the values, or the load error.
std::string RunPrefix(const CEventPrefix& prefix, const char* pszReturn)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string strChunk = prefix.GetText().GetString() + std::string("--@@Page -> On Test\r\nreturn ") + pszReturn;
    std::string strResult;
    if (luaL_loadbuffer(L, strChunk.data(), strChunk.size(), "prefix") != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
        strResult = std::string("error: ") + lua_tostring(L, -1);
    } else {
        for (int i = 1; i <= lua_gettop(L); ++i) {
            lua_getglobal(L, "tostring");
            lua_pushvalue(L, i);
            lua_call(L, 1, 1);
            strResult += (i > 1 ? "|" : "") + std::string(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_close(L);
    return strResult;
}

}  // namespace

// The formats keep their exact texts; numbers go in as numbers, words as words, every text
// escaped whatever it holds, and a piece of another prefix as it is.
TEST(EventPrefix, FormatsKeepTheirTextsAndEscapeEveryText)
{
    EXPECT_STREQ(CEventPrefix::This("Page1").GetText(), "local this=\"Page1\";");
    EXPECT_STREQ(CEventPrefix("local e_X = %d; local e_Y = %d;local this=\"%s\";", {-3, 40, "P"}).GetText(),
                 "local e_X = -3; local e_Y = 40;local this=\"P\";");
    EXPECT_STREQ(CEventPrefix("local e_ID=%u;e.ctrl=%s;e.alt=%s;%%", {4000000000u, true, false}).GetText(),
                 "local e_ID=4000000000;e.ctrl=true;e.alt=false;%");

    const char* const hostile[] = {
        "Page\r\nhacked = true --",
        "\"; hacked = true; local x = \"",
        "Name\nhacked = true",
        "back\\slash\\",
        "]] hacked = true --[[",
    };
    for (const char* pszName : hostile) {
        const CEventPrefix prefix("local e_Key=%d;local this=\"%s\";", {13, pszName});
        EXPECT_EQ(prefix.GetText().Find('\n'), -1) << pszName;
        EXPECT_EQ(prefix.GetText().Find('\r'), -1) << pszName;
        EXPECT_EQ(RunPrefix(prefix, "this, e_Key, hacked"), std::string(pszName) + "|13|nil") << pszName;
    }
    // A piece of another prefix goes in as built, its own texts already escaped.
    const CEventPrefix item("e_ItemInfo = {Text=\"%s\"}", {"a\"b"});
    EXPECT_EQ(RunPrefix(CEventPrefix("local e_ID = %u;%s;local this=\"%s\"", {7u, item, "P\nx"}),
                        "e_ID, e_ItemInfo.Text, this"),
              "7|a\"b|P\nx");
    // A missing value leaves its place empty; extra values are unused.
    EXPECT_STREQ(CEventPrefix("a=%d;b=%s;", {1}).GetText(), "a=1;b=;");
    EXPECT_STREQ(CEventPrefix("a=%d;", {1, 2, "x"}).GetText(), "a=1;");
}
