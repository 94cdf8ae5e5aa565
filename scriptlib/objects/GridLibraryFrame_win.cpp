// The Grid library's shared frame and the joining of its groups.
#include "scriptlib/objects/GridLibraryFrame_win.h"

#include "scriptlib/objects/GridLibrary.h"

CKivoraDataGridObject* FindGrid(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraDataGridObject>(pszName, kKindGrid);
}

DWORD Low32Arg(CScriptArgs args, int n)
{
    return ColourFromNumber(args.Number(n));
}

// The new table is left on the top of the stack for the caller to return.
void PushCellTable(lua_State* L, const CCellID& cell)
{
    lua_newtable(L);
    SetTableNumber(L, "Row", cell.row);
    SetTableNumber(L, "Column", cell.col);
}

// With no name, luaL_register adds each group's entries to the table on the stack top, which must
// be there; a name repeated in a later group keeps that group's function.
void AddGridLibraryGroups(lua_State* L)
{
    luaL_register(L, nullptr, g_GridLookFunctions);
    luaL_register(L, nullptr, g_GridSelectionFunctions);
    luaL_register(L, nullptr, g_GridFileFunctions);
}
