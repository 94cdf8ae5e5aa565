/*
 * Converts between a tree node's record and the script table that describes it. Reading walks the
 * table's own entries with lua_next and copies only recognised string keys whose values have the
 * right type, leaving every other field of the record as it was. Writing builds a new table
 * holding all eight keys. The check-box setting gates Checked: without check boxes, reading forces
 * the flag to 0 and ignores the key.
 */
#include "scriptlib/objects/TreeNodeTable.h"

#include <lua.hpp>

#include "objects/TreeData.h"
#include "scriptlib/objects/ObjectPropertyValues.h"

namespace {

void ReadFlag(lua_State* L, int nValue, int& nFlag)
{
    bool bValue = false;
    // A value that is not a boolean leaves the flag unchanged.
    if (ReadBooleanValue(L, nValue, bValue))
        nFlag = bValue ? 1 : 0;
}

void ReadImageIndex(lua_State* L, int nValue, int& nImage)
{
    // Only numbers count; any other value keeps the image index.
    if (lua_type(L, nValue) == LUA_TNUMBER)
        nImage = TruncateToInt(lua_tonumber(L, nValue));
}

}  // namespace

void ReadTreeNodeTable(lua_State* L, int nIndex, CQelTreeData& record, bool bCheckBoxes)
{
    // A negative index is made absolute first, because lua_next pushes a key and a value that
    // would shift it. For example, -1 with 3 items on the stack becomes 3.
    const int nTable = nIndex < 0 ? lua_gettop(L) + nIndex + 1 : nIndex;
    if (!bCheckBoxes)
        record.m_nChecked = 0;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // The value is on top, so its absolute index is the stack top; the key stays at -2 for
        // lua_next.
        const int nValue = lua_gettop(L);
        // Keys that are not strings, such as array entries, are skipped.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const CString strKey = lua_tostring(L, -2);
            CString strText;
            if (strKey == "Text")
                ReadTextValue(L, nValue, record.m_strText);
            else if (strKey == "Data")
                ReadTextValue(L, nValue, record.m_strData);
            else if (strKey == "Selected")
                ReadFlag(L, nValue, record.m_nSelected);
            else if (strKey == "Expanded")
                ReadFlag(L, nValue, record.m_nExpanded);
            else if (strKey == "Checked" && bCheckBoxes)
                ReadFlag(L, nValue, record.m_nChecked);
            else if (strKey == "NodeIndex" && ReadTextValue(L, nValue, strText) && !strText.IsEmpty())
                record.m_strNodeIndex = strText;
            else if (strKey == "ImageIndex")
                ReadImageIndex(L, nValue, record.m_nImageIndex);
            else if (strKey == "SelectedImageIndex")
                ReadImageIndex(L, nValue, record.m_nSelectedImageIndex);
        }
        // Pops only the value, leaving the key for the next lua_next.
        lua_pop(L, 1);
    }
}

void PushTreeNodeTable(lua_State* L, const CQelTreeData& record)
{
    // Reserves hash room for the eight keys set below.
    lua_createtable(L, 0, 8);
    SetTableString(L, "Text", record.m_strText.GetString());
    SetTableString(L, "Data", record.m_strData.GetString());
    SetTableBoolean(L, "Selected", record.m_nSelected != 0);
    SetTableBoolean(L, "Expanded", record.m_nExpanded != 0);
    SetTableString(L, "NodeIndex", record.m_strNodeIndex.GetString());
    SetTableNumber(L, "ImageIndex", record.m_nImageIndex);
    SetTableNumber(L, "SelectedImageIndex", record.m_nSelectedImageIndex);
    SetTableBoolean(L, "Checked", record.m_nChecked != 0);
}
