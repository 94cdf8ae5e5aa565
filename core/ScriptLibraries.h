// The 49 script libraries in their registration order. Each is one global table of C functions
// under its name; a library whose functions are not built yet has an empty table.
#pragma once

struct lua_State;
struct luaL_Reg;

struct ScriptLibrary {
    const char* pszName;
    const luaL_Reg* pFunctions;  // ended by {nullptr, nullptr}; null: the table stays empty
    // Adds the library's further entries (plain fields, further groups of functions) to its table,
    // which is on top of the stack.
    void (*pfnAddFields)(lua_State* L) = nullptr;
};

inline constexpr int kScriptLibraryCount = 49;
extern const ScriptLibrary g_ScriptLibraries[kScriptLibraryCount];

// Opens every library's table, in order, clearing the stack after each.
void RegisterScriptLibraries(lua_State* L);
