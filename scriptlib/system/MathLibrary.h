// The Math script library: the interpreter's math functions with status codes instead of script
// errors, random numbers seeded from the clock on first use, colours, hexadecimal texts and
// rounding.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_MathLibrary[];
