// The TextFile library: project scripts read and write whole text files, as one string or as a
// table of lines, through CKoTextFile.
#include "scriptlib/system/TextFileLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "util/KoTextFile.h"

namespace {

constexpr int kStatusCannotOpen = 1900;
constexpr int kStatusTooLarge = 1901;
constexpr int kStatusCannotWrite = 1902;

// A project-relative path below the project's source folder; the host build has no project.
CString ResolvePath(const char* pszPath)
{
#ifdef _WIN32
    return ResolveRelativePath(pszPath);
#else
    return CString(pszPath);
#endif
}

int LoadStatus(int nResult)
{
    switch (nResult) {
    case CKoTextFile::loadOK: return kStatusSuccess;
    case CKoTextFile::loadMissing: return kStatusFileNotFound;
    case CKoTextFile::loadTooLarge: return kStatusTooLarge;
    default: return kStatusCannotOpen;
    }
}

int ReadToString(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    CKoTextFile file;
    const int nStatus = LoadStatus(file.Load(ResolvePath(pszPath)));
    if (nStatus == kStatusSuccess)
        PushText(L, file.GetText());
    return nStatus;
}

int ReadToTable(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    CKoTextFile file;
    const int nStatus = LoadStatus(file.Load(ResolvePath(pszPath)));
    if (nStatus != kStatusSuccess)
        return nStatus;
    const int nLines = file.GetLineCount();
    if (nLines == 0) {
        lua_pushnil(L);
        return kStatusSuccess;
    }
    lua_createtable(L, nLines, 0);
    for (int i = 0; i < nLines; ++i) {
        PushText(L, file.GetLine(i));
        lua_rawseti(L, -2, i + 1);
    }
    return kStatusSuccess;
}

// Loads the existing file as every write does: 0 with its text (empty when it is missing), or the
// status of a file that exists but cannot be read.
int LoadExisting(CKoTextFile& file, const CString& strPath)
{
    const int nResult = file.Load(strPath);
    return nResult == CKoTextFile::loadMissing ? kStatusSuccess : LoadStatus(nResult);
}

// Replaces the file with the text, or adds the text at its end when appending: the existing file
// is never rewritten for an append, so bytes its text does not hold (after a zero byte) survive.
int WriteText(CKoTextFile& file, const CString& strPath, const CString& strText, bool bAppend)
{
    if (bAppend)
        return CKoTextFile::Append(strPath, strText) == 0 ? kStatusSuccess : kStatusCannotWrite;
    file.SetText(strText);
    return file.Save(strPath) == 0 ? kStatusSuccess : kStatusCannotWrite;
}

int WriteFromString(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszText = args.Text(2);
    const bool bAppend = args.BooleanIfGiven(3, false);
    const CString strPath = ResolvePath(pszPath);
    CKoTextFile file;
    const int nStatus = LoadExisting(file, strPath);
    return nStatus == kStatusSuccess ? WriteText(file, strPath, pszText, bAppend) : nStatus;
}

int WriteFromTable(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const int nTable = args.Table(2);
    const bool bAppend = args.BooleanIfGiven(3, false);
    const CString strPath = ResolvePath(pszPath);
    CKoTextFile file;
    const int nStatus = LoadExisting(file, strPath);
    if (nStatus != kStatusSuccess)
        return nStatus;
    CString strText;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
            strText += lua_tostring(L, -1);
        strText += "\r\n";
        lua_pop(L, 1);
    }
    // The result ends without a line break, also when the lines add nothing to the file.
    strText.TrimRight("\r\n");
    if (bAppend && strText.IsEmpty())
        return CKoTextFile::TrimTrailingLineBreaks(strPath) == 0 ? kStatusSuccess : kStatusCannotWrite;
    return WriteText(file, strPath, strText, bAppend);
}

}  // namespace

const luaL_Reg g_TextFileLibrary[] = {
    {"ReadToString", LibraryFunction<ReadToString, 1, PushEmptyText>},
    {"ReadToTable", LibraryFunction<ReadToTable, 1, PushNil>},
    {"WriteFromString", LibraryFunction<WriteFromString, 2>},
    {"WriteFromTable", LibraryFunction<WriteFromTable, 2>},
    {nullptr, nullptr},
};
