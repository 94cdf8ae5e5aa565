// CBuiltInFunctions: the functions of the scripts' library tables that the player calls by name at
// every library call or script line (Application.ResetLastError, Application.SetLastError,
// Debug.GetTraceMode). While the scripts' table holds the library's own function, the player does
// the same work directly, and knows it without a lookup: the function is kept out of the table's
// own fields, in a store that the table's metatable reaches (__index), so every assignment to the
// name passes the metatable's __newindex, which finds the answers again at once.
//
// What no assignment shows (a rawset, another table under the library's global name, a replaced
// metatable) is found by Refresh, which the engine calls when each chunk starts: until then the
// player keeps the answer it had. No Win32: it works over any interpreter state.
#pragma once

#include <array>
#include <cstddef>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

class CBuiltInFunctions {
public:
    enum class Which { ResetLastError, SetLastError, GetTraceMode, Count };
    // The work a function does, done directly (for the last-error functions: the code given).
    using DirectWork = void (*)(lua_State* L, int nCode);

    // With the library's table (Application or Debug) on top of the stack: puts the library's
    // function under watch. The function must be in the table.
    void Watch(lua_State* L, Which which, lua_CFunction pfnFunction, DirectWork pfnDirect);

    // True while the scripts' table holds the library's own function.
    bool IsInPlace(Which which) const { return Entry(which).bInPlace; }
    // The direct work; null when the function has none.
    DirectWork GetDirectWork(Which which) const { return Entry(which).pfnDirect; }

    // Finds every answer again from the scripts' globals, raw (no metamethod runs), and puts a
    // function written raw into a watched table back into its store, so that later assignments
    // are seen again.
    void Refresh(lua_State* L);

private:
    struct Function {
        lua_CFunction pfnFunction = nullptr;
        DirectWork pfnDirect = nullptr;
        int nMetatableRef = -2;  // registry reference of the watching metatable
        bool bInPlace = false;
    };

    const Function& Entry(Which which) const { return m_functions[static_cast<size_t>(which)]; }
    // The metatable that watches the table on top of the stack, made when it has none of ours.
    int WatchingMetatable(lua_State* L);
    void RefreshOne(lua_State* L, Which which);

    std::array<Function, static_cast<size_t>(Which::Count)> m_functions{};
};
