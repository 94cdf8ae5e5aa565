// The Image script library: image objects by name, and the size and depth of picture files.
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusImageLoadFailed = 1108;
inline constexpr int kStatusImageFileMissing = 1109;

extern const luaL_Reg g_ImageLibrary[];
