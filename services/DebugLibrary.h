// The Debug script library: the player's debug window and its log file, the script tracer and
// the running script's event context. None of its functions touches the last error.
#pragma once

struct luaL_Reg;
struct lua_State;

// Clear, GetEventContext, GetTraceMode, Print, SetTraceMode, GetSyntaxErrorString, ShowWindow,
// SendToFile, in that order; ended by {nullptr, nullptr}.
extern const luaL_Reg g_DebugLibrary[];
// Tells the interpreter's context which GetTraceMode is the library's own.
void AddDebugLibraryFields(lua_State* L);
