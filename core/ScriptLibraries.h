// The registry of the script libraries: the program fills it with its libraries, in their
// registration order, before the first engine is made, and every engine opens them. Each library
// is one global table of C functions under its name.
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

// The libraries engines made from now on open; the table must outlive them.
void SetScriptLibraries(const ScriptLibrary* pLibraries, int nCount);
// Opens every registered library's table, in order, clearing the stack after each.
void RegisterScriptLibraries(lua_State* L);
