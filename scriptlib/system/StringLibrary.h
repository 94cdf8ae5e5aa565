// The String script library: lengths, case, searching, slicing, replacing, trimming, comparing,
// versions, paths and byte sizes.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_StringLibrary[];
