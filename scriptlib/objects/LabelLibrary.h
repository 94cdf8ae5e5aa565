// The Label script library: label objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_LabelLibrary[];
