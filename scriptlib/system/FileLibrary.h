// The File library: its functions come in three groups (copying, moving, deleting and installing;
// search, information and attributes; running, opening and system operations), registered into
// the one table: the first group, then AddFileLibraryGroups adds the other two to the table on top
// of the stack.
#pragma once

#include "scriptlib/system/FileCopyFunctions_win.h"

void AddFileLibraryGroups(lua_State* L);
