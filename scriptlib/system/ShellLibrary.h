// The Shell script library (Windows): shortcuts, opening files and programs through the shell
// with an optional wait for the started process, and the paths of the special folders.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ShellLibrary[];
