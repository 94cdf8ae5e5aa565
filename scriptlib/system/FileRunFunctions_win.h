// The File functions that start programs and documents or hand work to the system: running
// (also under another account), opening, printing, exploring, addresses, default viewers and
// the operations at the next start of Windows.
#pragma once

#include <lua.hpp>

extern const luaL_Reg g_FileRunFunctions[];

// The status codes of these functions beyond the shell-execute ones.
inline constexpr int kStatusProgramNotStarted = 1013;
inline constexpr int kStatusNoViewerClass = 1015;
inline constexpr int kStatusNoViewerCommand = 1016;
inline constexpr int kStatusNoViewerProgram = 1017;
inline constexpr int kStatusViewerMissing = 1018;
inline constexpr int kStatusDeleteOnRebootFailed = 1025;
inline constexpr int kStatusMoveOnRebootFailed = 1026;
inline constexpr int kStatusRunOnceKeyNotOpened = 1035;
inline constexpr int kStatusRunOnceValueNotWritten = 1036;
inline constexpr int kStatusElevationRequired = 1045;
