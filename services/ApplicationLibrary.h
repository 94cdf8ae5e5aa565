// The Application script library: the status-code mechanism of every script library and the
// functions that act on the running program as a whole (ending it or the running script, waiting
// with messages flowing, the main window's handle, saved values, script files and modules, action
// plug-ins, page drawing).
#pragma once

struct luaL_Reg;
struct lua_State;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusPluginNotLoaded = 1100;
inline constexpr int kStatusPluginTooOld = 1140;
inline constexpr int kStatusValueNotRead = 2801;
inline constexpr int kStatusValueNotSaved = 2802;
inline constexpr int kStatusNoMainWindow = 2803;
inline constexpr int kStatusTrayIconFileMissing = 2804;
inline constexpr int kStatusTrayIconNotSet = 2805;  // also: no main frame
inline constexpr int kStatusNotInTrayMode = 2806;
inline constexpr int kStatusTrayTipNotSet = 2807;

// The functions built so far, in the library's order; ended by {nullptr, nullptr}.
extern const luaL_Reg g_ApplicationLibrary[];

// The last-error code of the interpreter: 0 at start; written only by Application.SetLastError
// and Application.ResetLastError.
int GetLastErrorCode(lua_State* L);

// Tells the interpreter's context which ResetLastError and SetLastError are the library's own, so
// that the libraries' status reports do their work directly while the scripts' fields hold them.
void RegisterApplicationBuiltIns(lua_State* L);
