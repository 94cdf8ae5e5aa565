// The File library's groups joined into its table.
#include "scriptlib/system/FileLibrary.h"

#include <lua.hpp>

#include "scriptlib/system/FileInfoFunctions.h"
#include "scriptlib/system/FileRunFunctions_win.h"

void AddFileLibraryGroups(lua_State* L)
{
    luaL_register(L, nullptr, g_FileInfoFunctions);
    luaL_register(L, nullptr, g_FileRunFunctions);
}
