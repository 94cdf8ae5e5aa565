// The script libraries' functions as the scripts see them: every function of the list is a plain
// field of its library's table, which lists it, and a function that the list does not hold (a
// misspelt name) fails.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "core/LuaEngine.h"
#include "program/PlayerLibraries.h"

// Every engine of the test opens the player's libraries.
const bool g_bPlayerLibraries = (UsePlayerScriptLibraries(), true);

namespace {

// Library name -> its function names, from the list file.
std::map<std::string, std::set<std::string>> ReadFunctionList()
{
    std::map<std::string, std::set<std::string>> list;
    std::ifstream file(KIVORA_SCRIPT_FUNCTIONS);
    std::string strLine;
    while (std::getline(file, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        const size_t nDot = strLine.find('.');
        if (strLine.empty() || strLine[0] == '#' || nDot == std::string::npos)
            continue;
        list[strLine.substr(0, nDot)].insert(strLine.substr(nDot + 1));
    }
    return list;
}

TEST(ScriptFunctions, EveryRegisteredFunctionIsAListedOne)
{
    const auto list = ReadFunctionList();
    size_t nListed = 0;
    for (const auto& [strLibrary, functions] : list)
        nListed += functions.size();
    ASSERT_EQ(nListed, 881u) << "the list file is incomplete";
    ASSERT_EQ(list.size(), static_cast<size_t>(kPlayerScriptLibraryCount));

    CLUAEngine engine;
    lua_State* L = engine.GetState();
    size_t nBuilt = 0;
    size_t nPaired = 0;
    for (const ScriptLibrary& library : g_PlayerScriptLibraries) {
        const auto it = list.find(library.pszName);
        ASSERT_NE(it, list.end()) << library.pszName;
        lua_getglobal(L, library.pszName);
        ASSERT_TRUE(lua_istable(L, -1)) << library.pszName;
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1)) {
                const std::string strName = lua_tostring(L, -2);
                EXPECT_TRUE(it->second.count(strName) != 0) << library.pszName << "." << strName << " is not listed";
                ++nPaired;
            }
            lua_pop(L, 1);
        }
        // Present as plain fields, which pairs and rawget find.
        size_t nPresent = 0;
        for (const std::string& strName : it->second) {
            lua_pushstring(L, strName.c_str());
            lua_rawget(L, -2);
            const bool bPresent = lua_isfunction(L, -1);
            EXPECT_TRUE(bPresent) << library.pszName << "." << strName << " is no field of its table";
            nPresent += bPresent ? 1 : 0;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        nBuilt += nPresent;
    }
    EXPECT_EQ(nBuilt, nListed);
    EXPECT_EQ(nPaired, nListed);
}

}  // namespace
