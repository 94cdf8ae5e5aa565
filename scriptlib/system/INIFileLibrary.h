// The INIFile script library (Windows): section and value names, values, writing and deleting.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_INIFileLibrary[];
