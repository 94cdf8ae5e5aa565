// The Application library's menu functions: the menu bar as a table, a new menu bar from a table,
// switching the menu bar off and on, and pop-up menus.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ApplicationMenuFunctions[];
