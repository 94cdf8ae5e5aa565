// The Hotspot script library: hotspot objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_HotspotLibrary[];
