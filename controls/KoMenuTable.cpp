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

// Sub-menus deeper than this are left out: the reading recurses once per level.
constexpr int kMaxMenuDepth = 32;

// Pushes the table's field without running a metamethod: reading a menu table runs no script and
// raises no error, so no script can change the menus while they are read.
void PushRawField(lua_State* L, const char* pszKey)
{
    lua_pushstring(L, pszKey);
    lua_rawget(L, -2);
}

// The tables being read, outermost first; a sub-menu that is one of them is a cycle.
struct MenuPath {
    const void* tables[kMaxMenuDepth] = {};
    int nDepth = 0;

    bool Contains(const void* pTable) const
    {
        for (int i = 0; i < nDepth; ++i) {
            if (tables[i] == pTable)
                return true;
        }
        return false;
    }
};

void ReadMenuLevel(lua_State* L, CObList& items, MenuPath& path)
{
    if (!lua_istable(L, -1) || path.nDepth >= kMaxMenuDepth || path.Contains(lua_topointer(L, -1)) ||
        !lua_checkstack(L, 3))
        return;
    path.tables[path.nDepth++] = lua_topointer(L, -1);
    for (int n = 1;; ++n) {
        lua_rawgeti(L, -1, n);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        // In the list at once, so that the list owns it whatever happens next.
        auto* pItem = new CKoMenuItem;
        items.AddTail(pItem);
        PushRawField(L, "Text");
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
            pItem->m_strText = lua_tostring(L, -1);
        lua_pop(L, 1);
        PushRawField(L, "ID");
        if (lua_type(L, -1) == LUA_TNUMBER)
            pItem->m_nID = TruncateNumber(lua_tonumber(L, -1), 1);
        lua_pop(L, 1);
        PushRawField(L, "IconID");
        if (lua_type(L, -1) == LUA_TNUMBER)
            pItem->m_nIconID = TruncateNumber(lua_tonumber(L, -1), -1);
        lua_pop(L, 1);
        PushRawField(L, "Checked");
        if (lua_type(L, -1) == LUA_TBOOLEAN)
            pItem->m_nChecked = lua_toboolean(L, -1) ? 1 : 0;
        lua_pop(L, 1);
        PushRawField(L, "Enabled");
        if (lua_type(L, -1) == LUA_TBOOLEAN)
            pItem->m_nEnabled = lua_toboolean(L, -1) ? 1 : 0;
        lua_pop(L, 1);
        PushRawField(L, "SubMenu");
        ReadMenuLevel(L, pItem->m_SubItems, path);
        lua_pop(L, 1);
        lua_pop(L, 1);
    }
    --path.nDepth;
}

}  // namespace

void ReadMenuTable(lua_State* L, CObList& items)
{
    MenuPath path;
    ReadMenuLevel(L, items, path);
}
