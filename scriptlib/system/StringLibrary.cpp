// The String library. Texts end at their first zero byte; positions count bytes from 1. Eleven
// functions go through the scripts' own `string` table (StandardLibraryCall.h).
#include "scriptlib/system/StringLibrary.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "scriptlib/system/StandardLibraryCall.h"
#include "scriptlib/system/StringText.h"
#include "util/FileInfo.h"
#include "util/KoStringSearch.h"
#include "util/VersionNumbers.h"

namespace {

constexpr int kStatusMidCount = 3000;
constexpr int kStatusPathTooLong = 3001;
const char kWhiteSpace[] = " \t\r\n\v\f";

// Ends a function: the status, then the result count.
int Finish(lua_State* L, int nStatus, int nResults)
{
    CallAppSetLastError(L, nStatus);
    return nResults;
}

// `string.<name>` over the arguments the caller pushed above the function, with one result read
// as an integer; the failure value when the call fails.
int CallForInteger(lua_State* L, int nArgs, int nFailure)
{
    const int nStatus = CallStandardFunction(L, nArgs, 1);
    if (nStatus != 0) {
        lua_pushnumber(L, nFailure);
        return Finish(L, nStatus, 1);
    }
    const int nValue = TruncateToInt(lua_tonumber(L, -1));
    lua_pop(L, 1);
    lua_pushnumber(L, nValue);
    return Finish(L, 0, 1);
}

// The same with one result taken as text; "" when the call fails.
int CallForText(lua_State* L, int nArgs)
{
    const int nStatus = CallStandardFunction(L, nArgs, 1);
    if (nStatus != 0) {
        lua_pushstring(L, "");
        return Finish(L, nStatus, 1);
    }
    if (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER) {
        lua_pop(L, 1);
        lua_pushstring(L, "");
    } else {
        lua_tostring(L, -1);
    }
    return Finish(L, 0, 1);
}

// `string.sub` of the text from nStart to nEnd.
int CallSub(lua_State* L, const char* pszText, double dStart, double dEnd)
{
    if (!PushStandardFunction(L, "string", "sub")) {
        lua_pushstring(L, "");
        return Finish(L, kStatusStandardMissing, 1);
    }
    lua_pushstring(L, pszText);
    lua_pushnumber(L, dStart);
    lua_pushnumber(L, dEnd);
    return CallForText(L, 3);
}

// Pushes string.<name> or ends the function with the failure value and 2900.
bool PushStringFunction(lua_State* L, const char* pszName)
{
    return PushStandardFunction(L, "string", pszName);
}

int MissingWithInteger(lua_State* L, int nFailure)
{
    lua_pushnumber(L, nFailure);
    return Finish(L, kStatusStandardMissing, 1);
}

int MissingWithText(lua_State* L)
{
    lua_pushstring(L, "");
    return Finish(L, kStatusStandardMissing, 1);
}

int CompareBytes(const char* pszA, const char* pszB)
{
    const int n = std::strcmp(pszA, pszB);  // compares as unsigned char
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

int Length(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    if (!PushStringFunction(L, "len"))
        return MissingWithInteger(L, -1);
    lua_pushstring(L, pszText);
    return CallForInteger(L, 1, -1);
}

int ChangeCase(lua_State* L, const char* pszFunction)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    if (!PushStringFunction(L, pszFunction))
        return MissingWithText(L);
    lua_pushstring(L, pszText);
    return CallForText(L, 1);
}

int Lower(lua_State* L)
{
    return ChangeCase(L, "lower");
}

int Upper(lua_State* L)
{
    return ChangeCase(L, "upper");
}

int Asc(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    if (!PushStringFunction(L, "byte"))
        return MissingWithInteger(L, -1);
    lua_pushstring(L, pszText);
    return CallForInteger(L, 1, -1);
}

int Char(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const int nCode = TruncateToInt(GetNumberArg(L, 1));
    if (!PushStringFunction(L, "char"))
        return MissingWithText(L);
    lua_pushnumber(L, nCode);
    return CallForText(L, 1);
}

int Repeat(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszText = GetStringArg(L, 1);
    const int nCount = TruncateToInt(GetNumberArg(L, 2));
    if (!PushStringFunction(L, "rep"))
        return MissingWithText(L);
    lua_pushstring(L, pszText);
    lua_pushnumber(L, nCount);
    return CallForText(L, 2);
}

int Left(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    return CallSub(L, pszText, 1, TruncateToInt(GetNumberArg(L, 2)));
}

int Right(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    const auto nLength = static_cast<std::int64_t>(std::strlen(pszText));
    const std::int64_t nCount = TruncateToInt(GetNumberArg(L, 2));
    const std::int64_t nStart = nCount > nLength ? 0 : nLength - nCount + 1;
    return CallSub(L, pszText, static_cast<double>(nStart), static_cast<double>(nLength));
}

int Mid(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszText = GetStringArg(L, 1);
    const std::int64_t nStart = TruncateToInt(GetNumberArg(L, 2));
    const std::int64_t nCount = TruncateToInt(GetNumberArg(L, 3));
    if (nCount < -1) {
        lua_pushstring(L, "");
        return Finish(L, kStatusMidCount, 1);
    }
    const std::int64_t nEnd = nCount == -1 ? -1 : nStart + nCount - 1;
    return CallSub(L, pszText, static_cast<double>(nStart), static_cast<double>(nEnd));
}

// `string.find` as a plain search from the start; the position, or -1.
int PlainFind(lua_State* L, const CString& strText, const CString& strSearch, int nStart)
{
    lua_pushstring(L, strText);
    lua_pushstring(L, strSearch);
    lua_pushnumber(L, nStart);
    lua_pushboolean(L, 1);
    const int nStatus = CallStandardFunction(L, 4, 2);
    if (nStatus != 0)
        return nStatus;
    lua_Number dFound = -1;
    if (!lua_isnil(L, -1))
        dFound = lua_tonumber(L, -2);
    lua_pop(L, 2);
    lua_pushnumber(L, TruncateToInt(dFound));
    return 0;
}

int Find(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszText = GetStringArg(L, 1);
    const char* pszSearch = GetStringArg(L, 2);
    const int nStart = nArgs >= 3 ? TruncateToInt(GetNumberArg(L, 3)) : 1;
    const bool bCase = nArgs >= 4 && GetBooleanArg(L, 4);
    if (!PushStringFunction(L, "find"))
        return MissingWithInteger(L, -1);
    int nStatus;
    {
        CString strText(pszText);
        CString strSearch(pszSearch);
        if (!bCase) {
            strText.MakeUpper();
            strSearch.MakeUpper();
        }
        nStatus = PlainFind(L, strText, strSearch, nStart);
    }
    if (nStatus != 0)
        lua_pushnumber(L, -1);
    return Finish(L, nStatus, 1);
}

int ReverseFind(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszText = GetStringArg(L, 1);
    const char* pszSearch = GetStringArg(L, 2);
    const bool bCase = nArgs >= 3 && GetBooleanArg(L, 3);
    if (!PushStringFunction(L, "find"))
        return MissingWithInteger(L, -1);
    int nStatus;
    {
        CString strText(pszText);
        CString strSearch(pszSearch);
        if (!bCase) {
            strText.MakeUpper();
            strSearch.MakeUpper();
        }
        strText.MakeReverse();
        strSearch.MakeReverse();
        nStatus = PlainFind(L, strText, strSearch, 0);
        if (nStatus == 0) {
            const lua_Number dFound = lua_tonumber(L, -1);
            lua_pop(L, 1);
            lua_pushnumber(L, dFound < 0 ? -1 : strText.GetLength() - strSearch.GetLength() - dFound + 2);
        }
    }
    if (nStatus != 0)
        lua_pushnumber(L, -1);
    return Finish(L, nStatus, 1);
}

int Replace(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 3);
    const char* pszText = GetStringArg(L, 1);
    const char* pszSearch = GetStringArg(L, 2);
    const char* pszReplacement = GetStringArg(L, 3);
    const bool bCase = nArgs >= 4 && GetBooleanArg(L, 4);
    // Many matches and a long replacement can ask for more memory than there is: the text is
    // then empty, and no exception reaches the interpreter.
    int nStatus = 0;
    {
        CString strResult;
        try {
            CKoStringSearchReplace replacer;
            strResult = replacer.Replace(pszSearch, pszText, pszReplacement, bCase ? TRUE : FALSE);
        } catch (const std::exception&) {
            strResult.Empty();
            nStatus = kStatusStandardMemory;
        }
        lua_pushstring(L, strResult);
    }
    return Finish(L, nStatus, 1);
}

int Concat(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszA = GetStringArg(L, 1);
    const char* pszB = GetStringArg(L, 2);
    lua_pushstring(L, pszA);
    lua_pushstring(L, pszB);
    lua_concat(L, 2);
    return Finish(L, 0, 1);
}

// The comparison of the two text arguments, as a number.
int CompareWith(lua_State* L, int (*pfnCompare)(const char*, const char*))
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszA = GetStringArg(L, 1);
    const char* pszB = GetStringArg(L, 2);
    lua_pushnumber(L, pfnCompare(pszA, pszB));
    return Finish(L, 0, 1);
}

int Compare(lua_State* L)
{
    return CompareWith(L, CompareBytes);
}

int CompareBytesNoCase(const char* pszA, const char* pszB)
{
    CString strA(pszA);
    CString strB(pszB);
    return CompareBytes(strA.MakeUpper(), strB.MakeUpper());
}

int CompareNoCase(lua_State* L)
{
    return CompareWith(L, CompareBytesNoCase);
}

int CompareFileVersions(lua_State* L)
{
    return CompareWith(L, CompareVersionStrings);
}

int ToNumber(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    lua_pushnumber(L, lua_tonumber(L, 1));
    return Finish(L, 0, 1);
}

int Trim(lua_State* L, bool bLeft)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszText = GetStringArg(L, 1);
    const char* pszSet = GetCheckedOptStringArg(L, 2, kWhiteSpace);
    {
        const CString strResult = bLeft ? TrimLeftOf(pszText, pszSet) : TrimRightOf(pszText, pszSet);
        lua_pushstring(L, strResult);
    }
    return Finish(L, 0, 1);
}

int TrimLeft(lua_State* L)
{
    return Trim(L, true);
}

int TrimRight(lua_State* L)
{
    return Trim(L, false);
}

int SplitPath(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    bool bSplit;
    {
        PathParts parts;
        bSplit = SplitPathParts(pszPath, parts);
        lua_newtable(L);
        SetTextField(L, "Drive", parts.strDrive);
        SetTextField(L, "Folder", parts.strFolder);
        SetTextField(L, "Filename", parts.strFilename);
        SetTextField(L, "Extension", parts.strExtension);
    }
    return Finish(L, bSplit ? 0 : kStatusPathTooLong, 1);
}

// The field of the table at stack index 1 as text; "" when it is no text or number.
CString GetTextField(lua_State* L, const char* pszKey)
{
    lua_pushstring(L, pszKey);
    lua_rawget(L, 1);
    CString strValue;
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)
        strValue = lua_tostring(L, -1);
    lua_pop(L, 1);
    return strValue;
}

int MakePath(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CheckTableArg(L, 1);
    bool bMade;
    {
        PathParts parts;
        parts.strDrive = GetTextField(L, "Drive");
        parts.strFolder = GetTextField(L, "Folder");
        parts.strFilename = GetTextField(L, "Filename");
        parts.strExtension = GetTextField(L, "Extension");
        CString strPath;
        bMade = MakePathFromParts(parts, strPath);
        lua_pushstring(L, strPath);
    }
    return Finish(L, bMade ? 0 : kStatusPathTooLong, 1);
}

int AbbreviateFilePath(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const int nMax = TruncateToInt(GetNumberArg(L, 2));
    {
        const CString strResult = CFileInfoArray::AbbreviatePath(pszPath, nMax);
        lua_pushstring(L, strResult);
    }
    return Finish(L, 0, 1);
}

int GetFormattedSize(lua_State* L)
{
    static const char* const kCaptionKeys[] = {"MSG_SIZE_BYTES", "MSG_SIZE_KILOBYTES", "MSG_SIZE_MEGABYTES",
                                               "MSG_SIZE_GIGABYTES"};
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const double dSize = GetNumberArg(L, 1);
    const int nUnit = lua_type(L, 2) == LUA_TNUMBER ? std::clamp(TruncateToInt(lua_tonumber(L, 2)), 1, 5) : 1;
    const bool bSeparators = lua_type(L, 3) == LUA_TBOOLEAN ? lua_toboolean(L, 3) != 0 : true;
    {
        const SizeUnit unit = nUnit == kSizeAuto ? ChooseSizeUnit(dSize) : static_cast<SizeUnit>(nUnit);
        const CString strText = FormatSizeNumber(dSize, unit, bSeparators) + " " +
                                GetNotificationMessage(L, kCaptionKeys[unit - kSizeBytes]);
        lua_pushstring(L, strText);
    }
    return Finish(L, 0, 1);
}

}  // namespace

const luaL_Reg g_StringLibrary[] = {
    {"Length", Length},
    {"Lower", Lower},
    {"Upper", Upper},
    {"Asc", Asc},
    {"Char", Char},
    {"Repeat", Repeat},
    {"Left", Left},
    {"Right", Right},
    {"Mid", Mid},
    {"Find", Find},
    {"ReverseFind", ReverseFind},
    {"Replace", Replace},
    {"Concat", Concat},
    {"Compare", Compare},
    {"CompareNoCase", CompareNoCase},
    {"CompareFileVersions", CompareFileVersions},
    {"ToNumber", ToNumber},
    {"TrimLeft", TrimLeft},
    {"TrimRight", TrimRight},
    {"SplitPath", SplitPath},
    {"MakePath", MakePath},
    {"AbbreviateFilePath", AbbreviateFilePath},
    {"GetFormattedSize", GetFormattedSize},
    {nullptr, nullptr},
};
