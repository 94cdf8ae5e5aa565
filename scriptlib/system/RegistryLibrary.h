// The Registry script library (Windows): create, test, list, read, write and delete registry keys
// and values.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_RegistryLibrary[];
