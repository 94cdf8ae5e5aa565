// The CheckBox script library: check box objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_CheckBoxLibrary[];
