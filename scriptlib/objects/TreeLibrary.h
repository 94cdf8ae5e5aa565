// The Tree script library: tree objects by name, their nodes and properties.
#pragma once

struct luaL_Reg;
struct lua_State;
class CKivoraTreeObject;

extern const luaL_Reg g_TreeLibrary[];

// Applies one entry of a property table that is a tree's own key (the flags, colours, border
// mode, reading order and image list); false for another key. bChanged tells that the control
// must be made again for the entry to show.
bool ApplyTreePropertyKey(lua_State* L, CKivoraTreeObject& tree, const char* pszKey, int nValueIndex, bool& bChanged);
