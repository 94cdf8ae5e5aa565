// The ListBox script library: list box objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ListBoxLibrary[];
