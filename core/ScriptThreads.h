// The coroutines the scripts make, remembered (weakly) so that the engine can give each its line
// hook when tracing is switched on after the coroutine was made: a coroutine takes its creator's
// hook only when it is made. No Win32: it works over any interpreter state.
#pragma once

struct lua_State;

// Wraps the scripts' coroutine.create and coroutine.wrap (the standard library is open): the same
// checks, errors and results, and every coroutine made is remembered.
void TrackScriptThreads(lua_State* L);
// Calls the function for each coroutine the scripts made that is still referenced (a finished one
// may still be among them until it is collected).
void ForEachScriptThread(lua_State* L, void (*pfnVisit)(lua_State* pThread, void* pData), void* pData);
