// The Flash script library: Flash objects by name (movies, playing and seeking, movie variables,
// calls between the movie and the script, their property tables).
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusFlashUnknownSeekType = 1104;

extern const luaL_Reg g_FlashLibrary[];
