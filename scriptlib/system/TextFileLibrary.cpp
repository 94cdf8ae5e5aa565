// The TextFile library over CKoTextFile.
#include "scriptlib/system/TextFileLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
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

int ReadToString(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus;
    {
        CKoTextFile file;
        nStatus = LoadStatus(file.Load(ResolvePath(pszPath)));
        const CString strText = nStatus == 0 ? file.GetText() : CString();
        lua_pushlstring(L, strText.GetString(), static_cast<size_t>(strText.GetLength()));
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int ReadToTable(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus;
    {
        CKoTextFile file;
        nStatus = LoadStatus(file.Load(ResolvePath(pszPath)));
        const int nLines = nStatus == 0 ? file.GetLineCount() : 0;
        if (nLines == 0) {
            lua_pushnil(L);
        } else {
            lua_createtable(L, nLines, 0);
            for (int i = 0; i < nLines; ++i) {
                const CString strLine = file.GetLine(i);
                lua_pushlstring(L, strLine.GetString(), static_cast<size_t>(strLine.GetLength()));
                lua_rawseti(L, -2, i + 1);
            }
        }
    }
    CallAppSetLastError(L, nStatus);
    return 1;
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

int WriteFromString(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    const bool bAppend = nArgs >= 3 && GetBooleanArg(L, 3);
    int nStatus;
    {
        const CString strPath = ResolvePath(pszPath);
        CKoTextFile file;
        nStatus = LoadExisting(file, strPath);
        if (nStatus == 0)
            nStatus = WriteText(file, strPath, pszText, bAppend);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int WriteFromTable(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    const bool bAppend = nArgs >= 3 && GetBooleanArg(L, 3);
    lua_settop(L, 2);
    int nStatus;
    {
        const CString strPath = ResolvePath(pszPath);
        CKoTextFile file;
        nStatus = LoadExisting(file, strPath);
        if (nStatus == 0) {
            CString strText;
            lua_pushnil(L);
            while (lua_next(L, 2) != 0) {
                if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
                    strText += lua_tostring(L, -1);
                strText += "\r\n";
                lua_pop(L, 1);
            }
            // The result ends without a line break, also when the lines add nothing to the file.
            strText.TrimRight("\r\n");
            if (bAppend && strText.IsEmpty())
                nStatus = CKoTextFile::TrimTrailingLineBreaks(strPath) == 0 ? kStatusSuccess : kStatusCannotWrite;
            else
                nStatus = WriteText(file, strPath, strText, bAppend);
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_TextFileLibrary[] = {
    {"ReadToString", ReadToString},
    {"ReadToTable", ReadToTable},
    {"WriteFromString", WriteFromString},
    {"WriteFromTable", WriteFromTable},
    {nullptr, nullptr},
};
