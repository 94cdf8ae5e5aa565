// The Grid library's shared frame and the joining of its groups.
#include "scriptlib/objects/GridLibraryFrame_win.h"

#include "scriptlib/objects/GridLibrary.h"

CKivoraDataGridObject* FindGrid(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraDataGridObject>(L, pszName, kKindGrid);
}

bool OptBooleanOnly(lua_State* L, int n, bool bDefault)
{
    return lua_type(L, n) == LUA_TBOOLEAN ? lua_toboolean(L, n) != 0 : bDefault;
}

int OptNumberOnly(lua_State* L, int n, int nDefault)
{
    return lua_type(L, n) == LUA_TNUMBER ? TruncateToInt(lua_tonumber(L, n)) : nDefault;
}

DWORD Low32Arg(lua_State* L, int n)
{
    return ColourFromNumber(GetNumberArg(L, n));
}

void PushCellTable(lua_State* L, const CCellID& cell)
{
    lua_newtable(L);
    SetTableNumber(L, "Row", cell.row);
    SetTableNumber(L, "Column", cell.col);
}

void AddGridLibraryGroups(lua_State* L)
{
    luaL_register(L, nullptr, g_GridLookFunctions);
    luaL_register(L, nullptr, g_GridSelectionFunctions);
    luaL_register(L, nullptr, g_GridFileFunctions);
}
