// The INIFile library over CKoIniFile. Every function but SetValue needs the file to exist.
#include "scriptlib/system/INIFileLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "util/KoIniFile.h"

namespace {

constexpr int kStatusSectionNotDeleted = 1500;
constexpr int kStatusValueNotDeleted = 1501;
constexpr int kStatusValueNotWritten = 1502;

// The names as a table (keys 1, 2, ...), or nil when there are none.
void PushNames(lua_State* L, const CStringList& names)
{
    if (names.IsEmpty()) {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, static_cast<int>(names.GetCount()), 0);
    int nIndex = 0;
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        lua_pushstring(L, names.GetNext(pos));
        lua_rawseti(L, -2, ++nIndex);
    }
}

int GetSectionNames(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus = kStatusSuccess;
    {
        CKoIniFile file;
        CStringList names;
        if (file.SetFileName(ResolveRelativePath(pszPath), TRUE) != 0)
            nStatus = kStatusFileNotFound;
        else if (file.GetSectionNames(&names) == 0)
            names.RemoveAll();
        PushNames(L, names);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int GetValueNames(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    int nStatus = kStatusSuccess;
    {
        CKoIniFile file;
        CStringList names;
        if (file.SetFileName(ResolveRelativePath(pszPath), TRUE) != 0)
            nStatus = kStatusFileNotFound;
        else if (file.GetValueNames(pszSection, &names) == 0)
            names.RemoveAll();
        PushNames(L, names);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int GetValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    int nStatus = kStatusSuccess;
    {
        CKoIniFile file;
        CString strValue;
        if (file.SetFileName(ResolveRelativePath(pszPath), TRUE) != 0)
            nStatus = kStatusFileNotFound;
        else
            strValue = file.GetValue(pszSection, pszName, "");
        lua_pushstring(L, strValue);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int SetValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    const char* pszValue = GetStringArg(L, 4);
    int nStatus = kStatusSuccess;
    {
        CKoIniFile file;
        if (file.SetFileName(ResolveRelativePath(pszPath), FALSE) != 0 || !file.SetValue(pszSection, pszName, pszValue))
            nStatus = kStatusValueNotWritten;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int DeleteValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    int nStatus = kStatusSuccess;
    {
        CKoIniFile file;
        if (file.SetFileName(ResolveRelativePath(pszPath), TRUE) != 0)
            nStatus = kStatusFileNotFound;
        else if (!file.DeleteValue(pszSection, pszName))
            nStatus = kStatusValueNotDeleted;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int DeleteSection(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    int nStatus = kStatusSuccess;
    {
        CKoIniFile file;
        if (file.SetFileName(ResolveRelativePath(pszPath), TRUE) != 0)
            nStatus = kStatusFileNotFound;
        else if (!file.DeleteSection(pszSection))
            nStatus = kStatusSectionNotDeleted;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_INIFileLibrary[] = {
    {"GetSectionNames", GetSectionNames},
    {"GetValueNames", GetValueNames},
    {"GetValue", GetValue},
    {"SetValue", SetValue},
    {"DeleteValue", DeleteValue},
    {"DeleteSection", DeleteSection},
    {nullptr, nullptr},
};
