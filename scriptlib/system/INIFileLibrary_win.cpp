// The INIFile library over CKoIniFile. Every function but SetValue needs the file to exist.
#include "scriptlib/system/INIFileLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "util/KoIniFile.h"

namespace {

constexpr int kStatusSectionNotDeleted = 1500;
constexpr int kStatusValueNotDeleted = 1501;
// Also a value refused because it would change the file's structure or could not be kept whole.
constexpr int kStatusValueNotWritten = 1502;
// A value or a list of names that cannot be read whole, or whose section or name the system's
// functions cannot take.
constexpr int kStatusNotRead = 1503;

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

// Opens the file at a path relative to the application for reading and changing; false when it
// does not exist.
bool OpenExisting(CKoIniFile& file, const char* pszPath)
{
    return file.SetFileName(ResolveRelativePath(pszPath), TRUE) == 0;
}

// Pushes the names the reader collects from the existing file (nil when there are none) and
// returns the status: kStatusFileNotFound when there is no such file, kStatusNotRead when the
// names cannot be read whole.
template <class READ>
int PushNamesOf(lua_State* L, const char* pszPath, READ read)
{
    CKoIniFile file;
    CStringList names;
    int nStatus = kStatusSuccess;
    if (!OpenExisting(file, pszPath))
        nStatus = kStatusFileNotFound;
    else if (read(file, names) == 0) {
        names.RemoveAll();
        nStatus = kStatusNotRead;
    }
    PushNames(L, names);
    return nStatus;
}

// Makes a change to the existing file; the status: kStatusFileNotFound when there is no such
// file, nFailure when the change fails.
template <class CHANGE>
int ChangeExisting(const char* pszPath, int nFailure, CHANGE change)
{
    CKoIniFile file;
    if (!OpenExisting(file, pszPath))
        return kStatusFileNotFound;
    return change(file) ? kStatusSuccess : nFailure;
}

int GetSectionNames(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    const int nStatus = PushNamesOf(L, pszPath, [](CKoIniFile& file, CStringList& names) {
        return file.GetSectionNames(&names);
    });
    CallAppSetLastError(L, nStatus);
    return 1;
}

int GetValueNames(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    const int nStatus = PushNamesOf(L, pszPath, [pszSection](CKoIniFile& file, CStringList& names) {
        return file.GetValueNames(pszSection, &names);
    });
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
        if (!OpenExisting(file, pszPath))
            nStatus = kStatusFileNotFound;
        else if (!file.GetValue(pszSection, pszName, "", strValue))
            nStatus = kStatusNotRead;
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
    const int nStatus = ChangeExisting(pszPath, kStatusValueNotDeleted, [=](CKoIniFile& file) {
        return file.DeleteValue(pszSection, pszName);
    });
    CallAppSetLastError(L, nStatus);
    return 0;
}

int DeleteSection(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszSection = GetStringArg(L, 2);
    const int nStatus = ChangeExisting(pszPath, kStatusSectionNotDeleted, [pszSection](CKoIniFile& file) {
        return file.DeleteSection(pszSection);
    });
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
