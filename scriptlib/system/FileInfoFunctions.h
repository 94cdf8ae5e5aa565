// The File library's search, information and attribute functions: Find, DoesExist, GetSize,
// GetAttributes, SetAttributes, GetVersionInfo, GetCRC, GetShortName, IsInUse and SetPermissions.
// Joined with the library's other groups into the File table.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_FileInfoFunctions[];
