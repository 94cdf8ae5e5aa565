// The MSI script library (Windows): the Windows Installer's functions, looked up in the installer
// library at every call, and the installer's own program.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_MSILibrary[];
