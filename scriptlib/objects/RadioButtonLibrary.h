// The RadioButton script library: radio button objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_RadioButtonLibrary[];
