#include <lua.hpp>

#include "controls/KoMenuManager.h"

namespace {

// The number with its fraction cut, held to the range of int (a NaN gives the fallback).
int TruncateNumber(lua_Number value, int nFallback)
{
    if (!(value == value))
        return nFallback;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

void ReadMenuTable(lua_State* L, CObList& items)
{
    if (!lua_istable(L, -1))
        return;
    for (int n = 1;; ++n) {
        lua_rawgeti(L, -1, n);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        auto* pItem = new CKoMenuItem;
        lua_getfield(L, -1, "Text");
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
            pItem->m_strText = lua_tostring(L, -1);
        lua_pop(L, 1);
        lua_getfield(L, -1, "ID");
        if (lua_type(L, -1) == LUA_TNUMBER)
            pItem->m_nID = TruncateNumber(lua_tonumber(L, -1), 1);
        lua_pop(L, 1);
        lua_getfield(L, -1, "IconID");
        if (lua_type(L, -1) == LUA_TNUMBER)
            pItem->m_nIconID = TruncateNumber(lua_tonumber(L, -1), -1);
        lua_pop(L, 1);
        lua_getfield(L, -1, "Checked");
        if (lua_type(L, -1) == LUA_TBOOLEAN)
            pItem->m_nChecked = lua_toboolean(L, -1) ? 1 : 0;
        lua_pop(L, 1);
        lua_getfield(L, -1, "Enabled");
        if (lua_type(L, -1) == LUA_TBOOLEAN)
            pItem->m_nEnabled = lua_toboolean(L, -1) ? 1 : 0;
        lua_pop(L, 1);
        lua_getfield(L, -1, "SubMenu");
        ReadMenuTable(L, pItem->m_SubItems);
        lua_pop(L, 1);
        items.AddTail(pItem);
        lua_pop(L, 1);
    }
}
