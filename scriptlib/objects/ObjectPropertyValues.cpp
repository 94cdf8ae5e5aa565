// The value rules shared by the object libraries.
#include "scriptlib/objects/ObjectPropertyValues.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>

// NaN is refused before any cast, because converting NaN to a 64-bit integer is undefined
// behaviour; it gives colour 0.
DWORD ColourFromNumber(double dValue)
{
    if (std::isnan(dValue))
        return 0;
    // 2^63 bounds the 64-bit truncation; beyond it the low 32 bits of the bound are 0 anyway.
    constexpr double kLimit = 9223372036854775808.0;
    // Values at or beyond ±2^63 cannot be converted to int64 without undefined behaviour, so they
    // give 0. For example, 1e20 gives 0.
    if (dValue >= kLimit || dValue <= -kLimit)
        return 0;
    // Truncation is toward zero and the low 32 bits of the two's complement value are kept. For
    // example, -1.7 becomes -1, which gives 0xFFFFFFFF, and 4294967297.0 (2^32 + 1) gives 1.
    return static_cast<DWORD>(static_cast<uint64_t>(static_cast<int64_t>(dValue)) & 0xFFFFFFFFu);
}

void PushField(lua_State* L, int nTable, const char* pszKey)
{
    // A relative index is made absolute before the key is pushed, since the push moves the top.
    // Without this, -1 would then name the key instead of the table. Pseudo-indices at or below
    // LUA_REGISTRYINDEX are left unchanged.
    if (nTable < 0 && nTable > LUA_REGISTRYINDEX)
        nTable = lua_gettop(L) + nTable + 1;
    lua_pushstring(L, pszKey);
    // The key is popped and the value, or nil when the key is absent, takes its place, so the
    // stack grows by exactly one.
    lua_rawget(L, nTable);
}

bool ReadTextValue(lua_State* L, int nIndex, CString& strValue)
{
    // Booleans, tables, nil and other types return false and leave strValue untouched.
    if (lua_type(L, nIndex) != LUA_TSTRING && lua_type(L, nIndex) != LUA_TNUMBER)
        return false;
    // lua_tolstring would turn a number key into a string in place; copy the value first.
    lua_pushvalue(L, nIndex);
    size_t nLength = 0;
    const char* pszText = lua_tolstring(L, -1, &nLength);
    strValue = CString(pszText, static_cast<int>(nLength));
    // Pops the copy, so the stack is as it was on entry.
    lua_pop(L, 1);
    return true;
}

bool ReadNumberValue(lua_State* L, int nIndex, int& nValue)
{
    // lua_isnumber accepts numbers and strings that read as numbers.
    if (!lua_isnumber(L, nIndex))
        return false;
    // lua_tonumber also converts a numeric string, so "12.7" reads as 12.7 before TruncateToInt is
    // applied.
    nValue = TruncateToInt(lua_tonumber(L, nIndex));
    return true;
}

bool ReadBooleanValue(lua_State* L, int nIndex, bool& bValue)
{
    // Only a true boolean is accepted, so 0, nil or a string never count as false here, unlike
    // Lua's own truth test.
    if (lua_type(L, nIndex) != LUA_TBOOLEAN)
        return false;
    bValue = lua_toboolean(L, nIndex) != 0;
    return true;
}

bool ReadColourValue(lua_State* L, int nIndex, DWORD& crValue)
{
    // A numeric string is accepted too, so "255" becomes colour 255.
    if (!lua_isnumber(L, nIndex))
        return false;
    crValue = ColourFromNumber(lua_tonumber(L, nIndex));
    return true;
}

void SetTableString(lua_State* L, const char* pszKey, const char* pszValue)
{
    lua_pushstring(L, pszValue);
    // The table must be on top before the call. lua_setfield pops the pushed value, so the stack
    // ends as it began.
    lua_setfield(L, -2, pszKey);
}

void SetTableNumber(lua_State* L, const char* pszKey, double dValue)
{
    lua_pushnumber(L, dValue);
    lua_setfield(L, -2, pszKey);
}

void SetTableBoolean(lua_State* L, const char* pszKey, bool bValue)
{
    lua_pushboolean(L, bValue ? 1 : 0);
    lua_setfield(L, -2, pszKey);
}

void CPendingSoundFiles::SetHighlightFile(const CString& strFile)
{
    // The flag records that a file was given, even an empty one, so Apply can tell "given as
    // empty" from "not given".
    m_bHighlightGiven = true;
    m_strHighlightFile = strFile;
}

void CPendingSoundFiles::SetClickFile(const CString& strFile)
{
    m_bClickGiven = true;
    m_strClickFile = strFile;
}

void CPendingSoundFiles::Apply(int nHighlightSound, CString& strHighlightFile, int nClickSound,
                               CString& strClickFile) const
{
    // A file is copied only when the final sound kind is 2; otherwise the destination is left as
    // it was.
    if (m_bHighlightGiven && nHighlightSound == 2)
        strHighlightFile = m_strHighlightFile;
    if (m_bClickGiven && nClickSound == 2)
        strClickFile = m_strClickFile;
}
