// The RichText script library: rich text objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_RichTextLibrary[];
