// Page.Print and DialogEx.Print: the current page, or the dialog open on top, printed by a print
// job (with or without the print dialog, fitted to the paper or not). The status tells how the
// job ended: 0 printed, else the library's print codes (services/PrintLayout.h).
#pragma once

// The bodies of the two library functions (core/LibraryCall.h).
struct lua_State;
class CScriptArgs;

int PagePrint(lua_State* L, CScriptArgs args);
int DialogExPrint(lua_State* L, CScriptArgs args);
