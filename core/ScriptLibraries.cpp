// The registry of the script libraries.
#include "core/ScriptLibraries.h"

#include <lua.hpp>

namespace {

// Keeps the caller's table pointer, not a copy, together with its count.
struct Registry {
    const ScriptLibrary* pLibraries = nullptr;
    int nCount = 0;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

void SetScriptLibraries(const ScriptLibrary* pLibraries, int nCount)
{
    // A null table gives a count of 0, so RegisterScriptLibraries then opens nothing, whatever
    // nCount says.
    TheRegistry() = Registry{pLibraries, pLibraries != nullptr ? nCount : 0};
}

void RegisterScriptLibraries(lua_State* L)
{
    // A library with no function list still gets its global table, built from this empty list.
    static const luaL_Reg kNoFunctions[] = {{nullptr, nullptr}};
    const Registry& registry = TheRegistry();
    for (int i = 0; i < registry.nCount; ++i) {
        const ScriptLibrary& library = registry.pLibraries[i];
        luaL_register(L, library.pszName, library.pFunctions != nullptr ? library.pFunctions : kNoFunctions);
        if (library.pfnAddFields != nullptr)
            library.pfnAddFields(L);
        // Clearing the whole stack removes anything the caller left on it as well, so the next
        // library's fields are added to its own table.
        lua_settop(L, 0);
    }
}
