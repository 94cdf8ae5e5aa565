// The Service script library: query, start, stop, pause, continue, delete and create Windows
// services (Windows).
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ServiceLibrary[];
