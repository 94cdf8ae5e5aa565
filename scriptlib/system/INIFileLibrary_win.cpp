// The INIFile library: project scripts list, read, write and delete the sections and values of
// INI files through CKoIniFile. Every function but SetValue needs the file to exist.
#include "scriptlib/system/INIFileLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "util/KoIniFile.h"

namespace {

constexpr int kStatusSectionNotDeleted = 1500;
constexpr int kStatusValueNotDeleted = 1501;
// Also a value refused because it would change the file's structure or could not be kept whole.
constexpr int kStatusValueNotWritten = 1502;
// A value or a list of names that cannot be read whole, or whose section or name the system's
// functions cannot take.
constexpr int kStatusNotRead = 1503;

// The names as a table (keys 1, 2, ...); nothing when there are none.
void PushNames(lua_State* L, const CStringList& names)
{
    if (names.IsEmpty())
        return;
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

// Pushes the names the reader collects from the existing file (nothing when there are none) and
// returns the status: kStatusFileNotFound when there is no such file, kStatusNotRead when the
// names cannot be read whole.
template <class READ>
int PushNamesOf(lua_State* L, const char* pszPath, READ read)
{
    CKoIniFile file;
    CStringList names;
    if (!OpenExisting(file, pszPath))
        return kStatusFileNotFound;
    if (read(file, names) == 0)
        return kStatusNotRead;
    PushNames(L, names);
    return kStatusSuccess;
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

int GetSectionNames(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    return PushNamesOf(L, pszPath, [](CKoIniFile& file, CStringList& names) {
        return file.GetSectionNames(&names);
    });
}

int GetValueNames(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszSection = args.Text(2);
    return PushNamesOf(L, pszPath, [pszSection](CKoIniFile& file, CStringList& names) {
        return file.GetValueNames(pszSection, &names);
    });
}

int GetValue(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszSection = args.Text(2);
    const char* pszName = args.Text(3);
    CKoIniFile file;
    if (!OpenExisting(file, pszPath))
        return kStatusFileNotFound;
    CString strValue;
    const bool bRead = file.GetValue(pszSection, pszName, "", strValue);
    lua_pushstring(L, strValue);
    return bRead ? kStatusSuccess : kStatusNotRead;
}

int SetValue(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszSection = args.Text(2);
    const char* pszName = args.Text(3);
    const char* pszValue = args.Text(4);
    CKoIniFile file;
    if (file.SetFileName(ResolveRelativePath(pszPath), FALSE) != 0 || !file.SetValue(pszSection, pszName, pszValue))
        return kStatusValueNotWritten;
    return kStatusSuccess;
}

int DeleteValue(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszSection = args.Text(2);
    const char* pszName = args.Text(3);
    return ChangeExisting(pszPath, kStatusValueNotDeleted, [=](CKoIniFile& file) {
        return file.DeleteValue(pszSection, pszName);
    });
}

int DeleteSection(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszSection = args.Text(2);
    return ChangeExisting(pszPath, kStatusSectionNotDeleted, [pszSection](CKoIniFile& file) {
        return file.DeleteSection(pszSection);
    });
}

}  // namespace

const luaL_Reg g_INIFileLibrary[] = {
    {"GetSectionNames", LibraryFunction<GetSectionNames, 1, PushNil>},
    {"GetValueNames", LibraryFunction<GetValueNames, 2, PushNil>},
    {"GetValue", LibraryFunction<GetValue, 3, PushEmptyText>},
    {"SetValue", LibraryFunction<SetValue, 4>},
    {"DeleteValue", LibraryFunction<DeleteValue, 3>},
    {"DeleteSection", LibraryFunction<DeleteSection, 2>},
    {nullptr, nullptr},
};
