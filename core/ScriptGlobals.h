// The built-in script variables that are plain interpreter values: the command-line table, the
// notification-message table and the project's close question, plus the text rules that derive the
// source variables. No Win32: the document and the tests use them over any interpreter state.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;

// The globals the player reads and writes for itself, raw: no metamethod of the scripts' globals
// table runs (a guard against undeclared names raises no error in the middle of the player's work).
// PushRawGlobal pushes the global's value; SetRawGlobal stores the value on top of the stack as the
// global and pops it.
void PushRawGlobal(lua_State* L, const char* pszName);
void SetRawGlobal(lua_State* L, const char* pszName);

// `_CommandLineArgs`: arguments 1 to argc-1 at the indices 1 to argc-1 (argument 0, the program
// path, is left out); an empty table without arguments. Null arguments are skipped.
void SetCommandLineArgsGlobal(lua_State* L, int argc, const char* const* argv);

// `_tblNotificationMessages`: a new, empty table.
void CreateNotificationMessages(lua_State* L);
// Stores the text under the key of `_tblNotificationMessages`; nothing happens when a script
// replaced the table by another kind of value.
void SetNotificationMessage(lua_State* L, const char* pszKey, const char* pszText);
// The text or number under the key of `_tblNotificationMessages`, as text; empty when the key is
// missing, the value is of another kind or the global is no table. The global and the table are
// read raw (no script's metamethod runs), so it raises no script error.
CString GetNotificationMessage(lua_State* L, const char* pszKey);

// Calls the global function of the name with the nArgs arguments on top of the stack. The global
// is looked up as a script would (a metamethod of the globals table runs), inside the same
// protected call as the function, so that nothing a script does raises past the caller. Answers
// kNoGlobalFunction when the global is no function, looking it up raised an error or scripts are
// held off (CScriptHold) (the arguments are removed and nothing is pushed); else lua_pcall's
// result, with the nResults results or the error value pushed.
inline constexpr int kNoGlobalFunction = -1;
int CallGlobalFunction(lua_State* L, const char* pszName, int nArgs, int nResults);
// CallGlobalFunction for a hook of the scripts that the player calls by name: it runs as a script
// of no event, so its library calls address the active container, whatever event runs beneath it.
int CallScriptHook(lua_State* L, const char* pszName, int nArgs, int nResults);

// Calls the global function `QueryAllowProjectClose` in protected mode: only the boolean false
// refuses; a missing function, any other result and an error (also one raised looking the
// function up) allow the close. The stack is left as it was.
bool CallQueryAllowProjectClose(lua_State* L);
// Calls the global QueryAllowDialogClose (dialog name) when it is a function: only the boolean
// false refuses; any other answer, an error (also one raised looking the function up) and a
// missing function allow. The stack is left as it was.
bool CallQueryAllowDialogClose(lua_State* L, const char* pszDialogName);

// `_SourceDrive` of a folder: its first two characters ("C:"); for a network folder "\\server\..."
// the text up to the backslash after the server name ("\\server").
CString SourceDriveOf(const CString& strFolder);
// The file name and extension of a path: the text after its last "\" or "/".
CString FileNameOf(const CString& strPath);
// The process's PATH with the project's scripts folder appended: the old value without trailing
// "\" characters, ";" and the folder.
CString AppendToPathVariable(const CString& strPath, const CString& strFolder);
