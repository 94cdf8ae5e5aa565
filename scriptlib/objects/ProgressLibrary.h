// The Progress script library: progress bar objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ProgressLibrary[];
