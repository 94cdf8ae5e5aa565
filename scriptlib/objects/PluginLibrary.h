// The Plugin script library: plug-in objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_PluginLibrary[];
