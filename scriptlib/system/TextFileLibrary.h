// The TextFile script library: whole text files read and written as one string or as a table of
// lines separated by carriage return and line feed.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_TextFileLibrary[];
