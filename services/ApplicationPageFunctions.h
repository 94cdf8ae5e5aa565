// The Application library's page and keyword functions: the current page, the pages' names,
// background properties, descriptions, keywords and event scripts, the keyword search and index.
#pragma once

struct luaL_Reg;
struct lua_State;

inline constexpr int kStatusApplicationNoCurrentPage = 2800;

extern const luaL_Reg g_ApplicationPageFunctions[];
// Adds these and the menu functions (services/ApplicationMenuFunctions.h) to the Application
// table on top of the stack.
void AddApplicationLibraryGroups(lua_State* L);
