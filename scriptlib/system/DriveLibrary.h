// The Drive script library: the drives, their types, sizes, free and used space and volume
// information, and the CD door.
#pragma once

#include <lua.hpp>

extern const luaL_Reg g_DriveLibrary[];

inline constexpr int kStatusCDNotOpened = 2100;
inline constexpr int kStatusFreeSpaceUnreadable = 2101;
inline constexpr int kStatusSizeUnreadable = 2102;
inline constexpr int kStatusUsedSpaceUnreadable = 2103;
inline constexpr int kStatusVolumeUnreadable = 2104;
