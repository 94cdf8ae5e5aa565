// The Button script library: button objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ButtonLibrary[];
