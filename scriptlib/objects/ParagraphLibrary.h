// The Paragraph script library: paragraph objects by name.
#pragma once

struct luaL_Reg;

extern const luaL_Reg g_ParagraphLibrary[];
