// The String script library: lengths, case, searching, slicing, replacing, trimming, comparing,
// versions, paths and byte sizes.
#pragma once

struct luaL_Reg;
struct lua_State;

extern const luaL_Reg g_StringLibrary[];
// Makes String.Length answer directly while the scripts keep the standard string.len (the table
// is on top; the standard libraries are open).
void AddStringLibraryFields(lua_State* L);
