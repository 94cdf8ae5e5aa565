// The Web script library: web objects by name (addresses, HTML text, history, printing, silent
// mode and their property tables).
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusWebObjectDisabled = 1118;
inline constexpr int kStatusWebNoBrowserWindow = 2000;

extern const luaL_Reg g_WebLibrary[];
