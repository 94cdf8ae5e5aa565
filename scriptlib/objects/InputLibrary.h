// The Input script library: input field objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_InputLibrary[];
