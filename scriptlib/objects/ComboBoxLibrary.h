// The ComboBox script library: combo box objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ComboBoxLibrary[];
