// The Folder script library: create, delete, delete a tree, test, the current folder, rename and
// search.
#pragma once

#include <lua.hpp>

extern const luaL_Reg g_FolderLibrary[];
