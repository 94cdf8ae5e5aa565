// The FTPWI script library (Windows): download of one file from an FTP server, the size of a
// remote file, and the last FTP error.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_FTPWILibrary[];
