// Running script files and modules for Application.RunScriptFile and Application.LoadScript:
// through the scripts' own `dofile` and `require`, in protected mode, with the outcome as the
// Application library's status code. The error message is not shown to the user.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;

// Status codes of running a script file or module.
inline constexpr int kStatusScriptFunctionMissing = 2900;  // `dofile` or `require` is no function
inline constexpr int kStatusScriptFailed = 2901;           // the file raised an error while it ran
inline constexpr int kStatusScriptOutOfMemory = 2902;

// Calls the global `dofile` with the path. 0 when the file ran, else one of the codes above.
int RunScriptFileInState(lua_State* L, const char* pszPath);
// Calls the global `require` with the path as the module name; when that fails with an error,
// once more with the path cut to its drive, folder and file name without the extension
// (ModuleNameOf), reporting the second call's outcome.
int LoadScriptInState(lua_State* L, const char* pszPath);

// The path without the extension of its file name ("C:\a.b\m.lua" gives "C:\a.b\m").
CString ModuleNameOf(const CString& strPath);
