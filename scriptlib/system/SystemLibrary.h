// The System library (Windows): dates and times, facts of the system and the user, display and
// mouse, restart, registration of COM servers, type libraries and fonts, restore points and
// processes. Its functions come in three groups registered into the one table: the information
// functions, then AddSystemLibraryFields adds the user and action groups and the field
// `UserSIDError` (0) to the table on top of the stack.
#pragma once

struct luaL_Reg;
struct lua_State;

extern const luaL_Reg g_SystemInfoFunctions[];
extern const luaL_Reg g_SystemUserFunctions[];
extern const luaL_Reg g_SystemActionFunctions[];

void AddSystemLibraryFields(lua_State* L);
