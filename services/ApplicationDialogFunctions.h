// The Application library's dialog functions: the open dialog's name, the dialogs' names, their
// properties and their event scripts.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ApplicationDialogFunctions[];
