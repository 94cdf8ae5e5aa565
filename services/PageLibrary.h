// The Page script library: page changes and the page history, page timers, redrawing an object,
// the automatic tab order, the view's size, and the object functions on the current page.
#pragma once

struct luaL_Reg;
struct lua_State;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusNoSuchPage = 1300;
inline constexpr int kStatusNoCurrentPage = 1301;
inline constexpr int kStatusDialogOpen = 1303;

// The page-change, timer and view functions.
extern const luaL_Reg g_PageLibrary[];
// The object functions (services/PageObjectFunctions.cpp), added to the same table.
extern const luaL_Reg g_PageObjectFunctions[];
void AddPageLibraryGroups(lua_State* L);
