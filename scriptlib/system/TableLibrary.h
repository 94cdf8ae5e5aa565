// The Table script library: joining, counting, sorting, inserting and removing.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_TableLibrary[];
