// The DLL script library (Windows): calls an exported function of any DLL.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_DLLLibrary[];
