// The HTTP script library (Windows): downloads, form submissions, size queries and connection
// tests over HTTP and HTTPS, the machine's connection state and the last HTTP error.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_HTTPLibrary[];
