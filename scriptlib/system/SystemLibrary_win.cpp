// The System library's groups and its field joined into its table.
#include "scriptlib/system/SystemLibrary.h"

#include <lua.hpp>

void AddSystemLibraryFields(lua_State* L)
{
    luaL_register(L, nullptr, g_SystemUserFunctions);
    luaL_register(L, nullptr, g_SystemActionFunctions);
    lua_pushnumber(L, 0);
    lua_setfield(L, -2, "UserSIDError");
}
