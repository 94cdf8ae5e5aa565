// The Video script library: video objects by name (loading, playing, seeking, volume, full screen
// and their property tables), working on the object's player window while it is shown.
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusVideoLoadFailed = 1001;
inline constexpr int kStatusVideoFullScreenFailed = 1032;
inline constexpr int kStatusVideoPlayFailed = 1101;
inline constexpr int kStatusVideoPauseFailed = 1102;
inline constexpr int kStatusVideoCannotSeek = 1103;
inline constexpr int kStatusVideoSeekFailed = 1104;
inline constexpr int kStatusVideoStopFailed = 1105;

extern const luaL_Reg g_VideoLibrary[];
