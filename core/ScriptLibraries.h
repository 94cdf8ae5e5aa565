// The 49 script libraries in their registration order. Each is one global table of C functions
// under its name; a library whose functions are not built yet has an empty table. A large library
// may keep its functions in a few groups, registered into the one table.
#pragma once

struct lua_State;
struct luaL_Reg;

struct ScriptLibrary {
    const char* pszName;
    const luaL_Reg* pFunctions;  // ended by {nullptr, nullptr}; null: the table stays empty
    void (*pfnAddFields)(lua_State* L) = nullptr;  // sets the library's plain fields in its table (on top)
};

inline constexpr int kScriptLibraryCount = 49;
extern const ScriptLibrary g_ScriptLibraries[kScriptLibraryCount];

// Opens every library's table, in order, clearing the stack after each.
void RegisterScriptLibraries(lua_State* L);
