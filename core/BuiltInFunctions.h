// CBuiltInFunctions: the functions of the scripts' library tables that the player calls by name at
// every library call or script line (Application.ResetLastError, Application.SetLastError,
// Debug.GetTraceMode). The tables are plain tables and the functions plain fields, which scripts
// read, replace and list like any other. While a field still holds the library's own function, the
// player does that function's work directly instead of calling it through the table.
//
// Whether a field holds the library's own function is found by raw lookups (no metamethod runs)
// where the player looks the function up anyway: the two Application fields at each library call's
// reset, all three at each chunk's start, Debug.GetTraceMode at each line while tracing can be on
// and at a script's own call of Application.SetLastError.
// Between two such checks the player keeps the answer it had. No Win32: it works over any
// interpreter state.
#pragma once

#include <array>
#include <cstddef>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

class CBuiltInFunctions {
public:
    enum class Which { ResetLastError, SetLastError, GetTraceMode, Count };

    // The library's own function of the field.
    void Register(lua_State* L, Which which, lua_CFunction pfnFunction);

    // True when the field held the library's own function at the last check.
    bool IsInPlace(Which which) const { return Entry(which).bInPlace; }

    // Check Application.ResetLastError and Application.SetLastError; Debug.GetTraceMode.
    void CheckStatusFunctions(lua_State* L);
    void CheckTraceFunction(lua_State* L);

private:
    struct Function {
        lua_CFunction pfnFunction = nullptr;
        bool bInPlace = false;
    };
    // The registry references of the five names ("Application", "ResetLastError", "SetLastError",
    // "Debug", "GetTraceMode"): pushed from there, a name costs no hashing.
    enum Name { kApplication, kResetLastError, kSetLastError, kDebug, kGetTraceMode, kNameCount };

    const Function& Entry(Which which) const { return m_functions[static_cast<size_t>(which)]; }
    Function& Entry(Which which) { return m_functions[static_cast<size_t>(which)]; }
    // Pushes the library table of the global name raw; true when it is a table.
    bool PushTable(lua_State* L, Name table) const;
    // Pushes the field of the table at the index (counted with the name pushed) raw; true when it
    // holds the function.
    bool PushFieldHolding(lua_State* L, int nTable, Name field, lua_CFunction pfnFunction) const;

    std::array<Function, static_cast<size_t>(Which::Count)> m_functions{};
    std::array<int, kNameCount> m_nNameRefs{};
    bool m_bNamesKept = false;
};
