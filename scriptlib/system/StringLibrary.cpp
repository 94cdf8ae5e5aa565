// The String library: text functions for project scripts (lengths, case, searching, slicing,
// replacing, trimming, comparing, version numbers, paths and byte sizes). Texts end at their first
// zero byte; positions count bytes from 1. Eleven functions go through the scripts' own `string`
// table (StandardLibraryCall.h).
#include "scriptlib/system/StringLibrary.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "core/LibraryCall.h"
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

// `string.<name>` over the arguments the caller pushed above the function, with one result read
// as an integer; the status (the result stays unpushed when the call fails).
int CallForInteger(lua_State* L, int nArgs)
{
    const int nStatus = CallStandardFunction(L, nArgs, 1);
    if (nStatus != 0)
        return nStatus;
    const int nValue = TruncateToInt(lua_tonumber(L, -1));
    lua_pop(L, 1);
    lua_pushnumber(L, nValue);
    return kStatusSuccess;
}

// The same with one result taken as text ("" when it is no text).
int CallForText(lua_State* L, int nArgs)
{
    const int nStatus = CallStandardFunction(L, nArgs, 1);
    if (nStatus != 0)
        return nStatus;
    if (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER) {
        lua_pop(L, 1);
        lua_pushstring(L, "");
    } else {
        lua_tostring(L, -1);
    }
    return kStatusSuccess;
}

// `string.<name>` of the text, with one result as an integer or as text.
int CallOnText(lua_State* L, const char* pszName, const char* pszText, int (*pfnCall)(lua_State*, int))
{
    if (!PushStandardFunction(L, "string", pszName))
        return kStatusStandardMissing;
    lua_pushstring(L, pszText);
    return pfnCall(L, 1);
}

// `string.sub` of the text from nStart to nEnd.
int CallSub(lua_State* L, const char* pszText, double dStart, double dEnd)
{
    if (!PushStandardFunction(L, "string", "sub"))
        return kStatusStandardMissing;
    lua_pushstring(L, pszText);
    lua_pushnumber(L, dStart);
    lua_pushnumber(L, dEnd);
    return CallForText(L, 3);
}

int CompareBytes(const char* pszA, const char* pszB)
{
    const int n = std::strcmp(pszA, pszB);  // compares as unsigned char
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// True when the scripts' string.len is the standard library's own. The upvalues of String.Length
// (AddStringLibraryFields): the names "string" and "len", the standard table and the standard
// function. Raw lookups, without hashing a name: a value found raw is what a lookup with
// metamethods finds too, and any other string table takes the full road.
bool IsStandardLength(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_rawget(L, LUA_GLOBALSINDEX);
    bool bStandard = lua_rawequal(L, -1, lua_upvalueindex(3)) != 0;
    if (bStandard) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_rawget(L, lua_upvalueindex(3));
        bStandard = lua_rawequal(L, -1, lua_upvalueindex(4)) != 0;
        lua_settop(L, -2);
    }
    lua_settop(L, -2);
    return bStandard;
}

int Length(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    // The standard string.len cannot fail on the text (cut at its first zero byte): while the
    // scripts keep it, its answer is taken here, without the call.
    if (IsStandardLength(L)) {
        lua_pushnumber(L, TruncateToInt(static_cast<double>(std::strlen(pszText))));
        return kStatusSuccess;
    }
    return CallOnText(L, "len", pszText, CallForInteger);
}

int Lower(lua_State* L, CScriptArgs args)
{
    return CallOnText(L, "lower", args.Text(1), CallForText);
}

int Upper(lua_State* L, CScriptArgs args)
{
    return CallOnText(L, "upper", args.Text(1), CallForText);
}

int Asc(lua_State* L, CScriptArgs args)
{
    return CallOnText(L, "byte", args.Text(1), CallForInteger);
}

int Char(lua_State* L, CScriptArgs args)
{
    const int nCode = args.Integer(1);
    if (!PushStandardFunction(L, "string", "char"))
        return kStatusStandardMissing;
    lua_pushnumber(L, nCode);
    return CallForText(L, 1);
}

int Repeat(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const int nCount = args.Integer(2);
    if (!PushStandardFunction(L, "string", "rep"))
        return kStatusStandardMissing;
    lua_pushstring(L, pszText);
    lua_pushnumber(L, nCount);
    return CallForText(L, 2);
}

// The count of String.Left and String.Right is read unchecked, a missing one as 0.
int Left(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    return CallSub(L, pszText, 1, args.Integer(2));
}

int Right(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const auto nLength = static_cast<std::int64_t>(std::strlen(pszText));
    const std::int64_t nCount = args.Integer(2);
    const std::int64_t nStart = nCount > nLength ? 0 : nLength - nCount + 1;
    return CallSub(L, pszText, static_cast<double>(nStart), static_cast<double>(nLength));
}

int Mid(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const std::int64_t nStart = args.Integer(2);
    const std::int64_t nCount = args.Integer(3);
    if (nCount < -1)
        return kStatusMidCount;
    const std::int64_t nEnd = nCount == -1 ? -1 : nStart + nCount - 1;
    return CallSub(L, pszText, static_cast<double>(nStart), static_cast<double>(nEnd));
}

// A text of a search: upper-cased unless the search heeds case.
CString SearchText(const char* pszText, bool bCase)
{
    CString strText(pszText);
    if (!bCase)
        strText.MakeUpper();
    return strText;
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

int Find(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszSearch = args.Text(2);
    const int nStart = args.IntegerIfGiven(3, 1);
    const bool bCase = args.BooleanIfGiven(4, false);
    if (!PushStandardFunction(L, "string", "find"))
        return kStatusStandardMissing;
    const CString strText = SearchText(pszText, bCase);
    return PlainFind(L, strText, SearchText(pszSearch, bCase), nStart);
}

int ReverseFind(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszSearch = args.Text(2);
    const bool bCase = args.BooleanIfGiven(3, false);
    if (!PushStandardFunction(L, "string", "find"))
        return kStatusStandardMissing;
    CString strText = SearchText(pszText, bCase);
    CString strSearch = SearchText(pszSearch, bCase);
    strText.MakeReverse();
    strSearch.MakeReverse();
    const int nStatus = PlainFind(L, strText, strSearch, 0);
    if (nStatus == 0) {
        const lua_Number dFound = lua_tonumber(L, -1);
        lua_pop(L, 1);
        lua_pushnumber(L, dFound < 0 ? -1 : strText.GetLength() - strSearch.GetLength() - dFound + 2);
    }
    return nStatus;
}

int Replace(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszSearch = args.Text(2);
    const char* pszReplacement = args.Text(3);
    const bool bCase = args.BooleanIfGiven(4, false);
    // Many matches and a long replacement can ask for more memory than there is: the text is
    // then empty, and no exception reaches the interpreter.
    CString strResult;
    try {
        CKoStringSearchReplace replacer;
        strResult = replacer.Replace(pszSearch, pszText, pszReplacement, bCase ? TRUE : FALSE);
    } catch (const std::exception&) {
        return kStatusStandardMemory;
    }
    lua_pushstring(L, strResult);
    return kStatusSuccess;
}

int Concat(lua_State* L, CScriptArgs args)
{
    const char* pszA = args.Text(1);
    const char* pszB = args.Text(2);
    lua_pushstring(L, pszA);
    lua_pushstring(L, pszB);
    lua_concat(L, 2);
    return kStatusSuccess;
}

// The comparison of the two text arguments, as a number.
template <int (*Compare)(const char*, const char*)>
int CompareTexts(lua_State* L, CScriptArgs args)
{
    const char* pszA = args.Text(1);
    const char* pszB = args.Text(2);
    lua_pushnumber(L, Compare(pszA, pszB));
    return kStatusSuccess;
}

int CompareBytesNoCase(const char* pszA, const char* pszB)
{
    CString strA(pszA);
    CString strB(pszB);
    return CompareBytes(strA.MakeUpper(), strB.MakeUpper());
}

int ToNumber(lua_State* L, CScriptArgs args)
{
    lua_pushnumber(L, args.Number(1));
    return kStatusSuccess;
}

template <bool bLeft>
int Trim(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszSet = args.TextIfPresent(2, kWhiteSpace);
    const CString strResult = bLeft ? TrimLeftOf(pszText, pszSet) : TrimRightOf(pszText, pszSet);
    lua_pushstring(L, strResult);
    return kStatusSuccess;
}

int SplitPath(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    PathParts parts;
    const bool bSplit = SplitPathParts(pszPath, parts);
    lua_newtable(L);
    SetTextField(L, "Drive", parts.strDrive);
    SetTextField(L, "Folder", parts.strFolder);
    SetTextField(L, "Filename", parts.strFilename);
    SetTextField(L, "Extension", parts.strExtension);
    return bSplit ? kStatusSuccess : kStatusPathTooLong;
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

int MakePath(lua_State* L, CScriptArgs args)
{
    args.Table(1);
    PathParts parts;
    parts.strDrive = GetTextField(L, "Drive");
    parts.strFolder = GetTextField(L, "Folder");
    parts.strFilename = GetTextField(L, "Filename");
    parts.strExtension = GetTextField(L, "Extension");
    CString strPath;
    const bool bMade = MakePathFromParts(parts, strPath);
    lua_pushstring(L, strPath);
    return bMade ? kStatusSuccess : kStatusPathTooLong;
}

int AbbreviateFilePath(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const int nMax = args.Integer(2);
    const CString strResult = CFileInfoArray::AbbreviatePath(pszPath, nMax);
    lua_pushstring(L, strResult);
    return kStatusSuccess;
}

int GetFormattedSize(lua_State* L, CScriptArgs args)
{
    static const char* const kCaptionKeys[] = {"MSG_SIZE_BYTES", "MSG_SIZE_KILOBYTES", "MSG_SIZE_MEGABYTES",
                                               "MSG_SIZE_GIGABYTES"};
    const double dSize = args.Number(1);
    const int nUnit = std::clamp(args.IntegerIfNumber(2, 1), 1, 5);
    const bool bSeparators = args.BooleanIfBoolean(3, true);
    const SizeUnit unit = nUnit == kSizeAuto ? ChooseSizeUnit(dSize) : static_cast<SizeUnit>(nUnit);
    const CString strText = FormatSizeNumber(dSize, unit, bSeparators) + " " +
                            GetNotificationMessage(L, kCaptionKeys[unit - kSizeBytes]);
    lua_pushstring(L, strText);
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_StringLibrary[] = {
    {"Length", LibraryFunction<Length, 1, PushMinusOne>},
    {"Lower", LibraryFunction<Lower, 1, PushEmptyText>},
    {"Upper", LibraryFunction<Upper, 1, PushEmptyText>},
    {"Asc", LibraryFunction<Asc, 1, PushMinusOne>},
    {"Char", LibraryFunction<Char, 1, PushEmptyText>},
    {"Repeat", LibraryFunction<Repeat, 2, PushEmptyText>},
    {"Left", LibraryFunction<Left, 1, PushEmptyText>},
    {"Right", LibraryFunction<Right, 1, PushEmptyText>},
    {"Mid", LibraryFunction<Mid, 3, PushEmptyText>},
    {"Find", LibraryFunction<Find, 2, PushMinusOne>},
    {"ReverseFind", LibraryFunction<ReverseFind, 2, PushMinusOne>},
    {"Replace", LibraryFunction<Replace, 3, PushEmptyText>},
    {"Concat", LibraryFunction<Concat, 2, PushEmptyText>},
    {"Compare", LibraryFunction<CompareTexts<CompareBytes>, 2, PushZero>},
    {"CompareNoCase", LibraryFunction<CompareTexts<CompareBytesNoCase>, 2, PushZero>},
    {"CompareFileVersions", LibraryFunction<CompareTexts<CompareVersionStrings>, 2, PushZero>},
    {"ToNumber", LibraryFunction<ToNumber, 1, PushZero>},
    {"TrimLeft", LibraryFunction<Trim<true>, 1, PushEmptyText>},
    {"TrimRight", LibraryFunction<Trim<false>, 1, PushEmptyText>},
    {"SplitPath", LibraryFunction<SplitPath, 1, PushNil>},
    {"MakePath", LibraryFunction<MakePath, 1, PushEmptyText>},
    {"AbbreviateFilePath", LibraryFunction<AbbreviateFilePath, 2, PushEmptyText>},
    {"GetFormattedSize", LibraryFunction<GetFormattedSize, 1, PushEmptyText>},
    {nullptr, nullptr},
};

void AddStringLibraryFields(lua_State* L)
{
    // String.Length becomes a closure over the names "string" and "len", the standard table and
    // the standard function. Without them: a table of its own that no script can see, so that the
    // function always takes the full road.
    lua_pushliteral(L, "string");
    lua_pushliteral(L, "len");
    lua_getglobal(L, "string");
    if (lua_istable(L, -1))
        lua_getfield(L, -1, "len");
    else
        lua_pushnil(L);
    if (!lua_iscfunction(L, -1)) {
        lua_pop(L, 2);
        lua_newtable(L);
        lua_pushnil(L);
    }
    lua_pushcclosure(L, LibraryFunction<Length, 1, PushMinusOne>, 4);
    lua_setfield(L, -2, "Length");
}
