// The Grid script library: the grid objects of the script's container by name. Its functions
// come in groups (structure, cells and sizes; colours, fonts and switches; selection, sorting and
// editing; files, printing and properties), registered into the one table: the first group, then
// AddGridLibraryGroups adds the others to the table on top of the stack.
#pragma once

struct lua_State;
struct luaL_Reg;

extern const luaL_Reg g_GridLibrary[];
void AddGridLibraryGroups(lua_State* L);
