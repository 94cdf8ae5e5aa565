// The helpers every script library function uses: the argument count and the two argument errors
// (the words that read each argument are in core/LibraryCall.h), the status codes reported through
// the scripts' own Application table, and the resolution of project-relative paths.
//
// Argument errors end the calling script with a Lua error (longjmp): a library function keeps no
// C++ object with a destructor alive across these calls. The text getters therefore give pointers
// into the interpreter's stack, valid while the argument stays there.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"

struct lua_State;
class CScriptContext;

// Status codes shared by every library; each library has its own range besides.
inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusFileNotFound = 1000;
inline constexpr int kStatusObjectNotFound = 1100;
inline constexpr int kStatusFailure = 9999;

// The number of arguments passed; fewer than n raises "%d arguments required.".
int CheckArgCount(lua_State* L, int n);
// Raises "Argument %d must be of type table." unless argument n is a table.
void CheckTableArg(lua_State* L, int n);

// Addresses that scripts hold as numbers (plug-in objects). A number holds every integer below
// 2^53 exactly, and every user-space address is below that, so an address makes the round trip
// unchanged. Pushes the address as a number; nil for one at or above 2^53.
void PushAddressNumber(lua_State* L, std::uintptr_t nAddress);
// Argument n as an address, truncated toward zero; 0 (no address) for a number that no address
// handed out can be: negative, not finite, or 2^53 or more.
std::uintptr_t GetAddressArg(lua_State* L, int n);

// Raises the message as "%s, Line %d: %s" with the engine's event context and current line.
[[noreturn]] void RaiseArgumentError(lua_State* L, const char* pszMessage);
// Raises "Argument %d must be of type %s." for argument n and the type word.
[[noreturn]] void RaiseArgumentTypeError(lua_State* L, int n, const char* pszType);
// "%s, Line %d: %s" with the current event's name (the context after its last "> ", "Unknown"
// when empty), the current line and the message; empty when no script runs.
CString FormatSyntaxErrorString(lua_State* L, const char* pszMessage);

// Pushes the text with its length (it may hold zero bytes).
void PushText(lua_State* L, const CString& strText);
// Fields of the table on top of the stack.
void SetNumberField(lua_State* L, const char* pszKey, double dValue);
void SetStringField(lua_State* L, const char* pszKey, const char* pszValue);
void SetTextField(lua_State* L, const char* pszKey, const CString& strValue);
void SetBooleanField(lua_State* L, const char* pszKey, bool bValue);

// Call Application.ResetLastError () and Application.SetLastError (code) in protected mode when
// they are functions; anything else and any error are dropped silently. While the scripts' fields
// hold the library's own functions, their work is done without the calls. The reset looks at the
// fields (a change counts from that call on) and gives the interpreter's context (null for a state
// without one), which the same call's report may take.
CScriptContext* CallAppResetLastError(lua_State* L);
void CallAppSetLastError(lua_State* L, CScriptContext* pContext, int nCode);

// A script number truncated toward zero into the int range; NaN gives 0.
int TruncateToInt(double d);

// The status code of a shell-execute or system error (2 file not found -> 1000, ...; 9999 else).
int MapShellErrorCode(int nError);

// Paths (Windows only: they look at the file system). The source folder is the program's folder.
// A project-relative path made absolute below the source folder when that exists (a wildcard
// pattern when its folder exists); else the path unchanged.
CString ResolveRelativePath(const CString& strPath);
// The path of a script file or action plug-in: as given, below the source folder, or in the
// "Scripts" folder of the project of the interpreter's document, whichever exists first; empty
// when none does.
CString ResolveScriptPath(lua_State* L, const CString& strPath);
// The same against an explicit source folder and project folder name (the document's).
CString ResolveRelativePathIn(const CString& strSourceFolder, const CString& strPath);
CString ResolveScriptPathIn(const CString& strSourceFolder, const CString& strProjectFolder,
                            const CString& strPath);
