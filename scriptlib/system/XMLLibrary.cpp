// The XML script library over the global CKoXMLDocument and its element paths.
#include "scriptlib/system/XMLLibrary.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/ScriptBinding.h"
#include "util/KoXMLDocument.h"
#include "util/KoXMLElementPath.h"

namespace {

constexpr int kLoadFailed = 37000;
constexpr int kSaveFailed = 37001;
constexpr int kNotWellFormed = 37002;
constexpr int kInvalidPath = 37003;
constexpr int kSetValueFailed = 37004;
constexpr int kSetAttributeFailed = 37005;
constexpr int kInvalidAttributeName = 37006;
constexpr int kRemoveElementFailed = 37007;
constexpr int kRemoveAttributeFailed = 37008;
constexpr int kNoElements = 37009;
constexpr int kNoAttributes = 37010;
constexpr int kInsertFailed = 37011;
constexpr int kInvalidInsertionMode = 37012;

constexpr int kInsertBefore = 0;
constexpr int kInsertAfter = 1;
constexpr int kReplace = 2;

CKoXMLDocument& Doc()
{
    return g_xmlLibraryDocument;
}

// The first character of XML.Delimiter when that is a text or a number and not empty, else ":".
char GetPathDelimiter(lua_State* L)
{
    char chDelimiter = ':';
    lua_getglobal(L, "XML");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "Delimiter");
        const int nType = lua_type(L, -1);
        if (nType == LUA_TSTRING || nType == LUA_TNUMBER) {
            const char* psz = lua_tostring(L, -1);
            if (psz && *psz)
                chDelimiter = *psz;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return chDelimiter;
}

// Reports 37002 and returns false when the document is not well-formed.
bool CheckWellFormed(lua_State* L)
{
    if (Doc().IsWellFormed())
        return true;
    CallAppSetLastError(L, kNotWellFormed);
    return false;
}

bool Walk(lua_State* L, const char* pszPath, bool bCreate)
{
    return WalkElementPath(Doc(), pszPath, GetPathDelimiter(L), bCreate);
}

// Moves the cursor to the first element of the level a path names: the top level for "/",
// else the children of the element the path names.
bool EnterLevel(lua_State* L, const char* pszPath)
{
    if (NormaliseElementPath(pszPath) == "/") {
        Doc().ResetPos();
        return true;
    }
    return Walk(L, pszPath, false) && Doc().IntoElem();
}

// Goes to the element a path names, or with bLevel into the level it names (EnterLevel); on
// failure reports 37002 (not well-formed) or 37003 (no such path) and returns false.
bool Reach(lua_State* L, const char* pszPath, bool bLevel = false)
{
    if (!CheckWellFormed(L))
        return false;
    if (bLevel ? EnterLevel(L, pszPath) : Walk(L, pszPath, false))
        return true;
    CallAppSetLastError(L, kInvalidPath);
    return false;
}

// Puts the fragment in place of the current element: inserted before it, then the old one
// removed, so the new element keeps the old one's position also as a first child.
bool ReplaceCurrentElement(const char* pszFragment)
{
    CKoXMLDocument& doc = Doc();
    return doc.AddSubDoc(pszFragment, CKoXMLDocument::insBefore) && doc.FindElem(nullptr) && doc.RemoveElem();
}


void PushNames(lua_State* L, const std::vector<std::string>& names)
{
    lua_createtable(L, static_cast<int>(names.size()), 0);
    int i = 0;
    for (const std::string& strName : names) {
        lua_pushlstring(L, strName.data(), strName.size());
        lua_rawseti(L, -2, ++i);
    }
}

int Load(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    CallAppSetLastError(L, Doc().Load(pszPath) ? kStatusSuccess : kLoadFailed);
    return 0;
}

int Save(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    CallAppSetLastError(L, Doc().Save(pszPath) ? kStatusSuccess : kSaveFailed);
    return 0;
}

int GetXML(lua_State* L)
{
    CallAppResetLastError(L);
    PushText(L, Doc().GetDoc());
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetXML(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    GetStringArg(L, 1);
    std::size_t nLength = 0;
    const char* pText = lua_tolstring(L, 1, &nLength);
    const bool bWellFormed = Doc().SetDoc(CString(pText, static_cast<int>(nLength)));
    CallAppSetLastError(L, bWellFormed ? kStatusSuccess : kNotWellFormed);
    return 0;
}

// A text of the element the path argument names: "" and the status when there is none.
int PushElementText(lua_State* L, CString (CKoXMLDocument::*pfnText)(int) const)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    if (!Reach(L, pszPath)) {
        lua_pushstring(L, "");
        return 1;
    }
    PushText(L, (Doc().*pfnText)(Doc().GetCurrentPos()));
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetElementXML(lua_State* L)
{
    return PushElementText(L, &CKoXMLDocument::GetSubDoc);
}

int InsertXML(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszFragment = GetStringArg(L, 2);
    const double dMode = GetNumberArg(L, 3);
    // Truncated toward zero; anything outside 0 to 2 (NaN and huge values too) is invalid.
    const int nMode = dMode > -1.0 && dMode < 3.0 ? static_cast<int>(dMode) : -1;
    if (!CheckWellFormed(L))
        return 0;
    int nStatus = kStatusSuccess;
    if (!Walk(L, pszPath, true)) {
        nStatus = kInvalidPath;
    } else if (nMode != kInsertBefore && nMode != kInsertAfter && nMode != kReplace) {
        nStatus = kInvalidInsertionMode;
    } else {
        // The fragment is checked before anything changes, so a bad one neither lands in the
        // document nor costs the element it was to replace.
        const CKoXMLDocument fragment(pszFragment);
        bool bDone = false;
        if (fragment.IsWellFormed()) {
            if (nMode == kReplace)
                bDone = ReplaceCurrentElement(pszFragment);
            else
                bDone = Doc().AddSubDoc(pszFragment, nMode == kInsertBefore ? CKoXMLDocument::insBefore : 0);
        }
        nStatus = bDone ? kStatusSuccess : kInsertFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetValue(lua_State* L)
{
    return PushElementText(L, &CKoXMLDocument::GetData);
}

int SetValue(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszValue = GetStringArg(L, 2);
    const bool bCData = nArgs >= 3 && GetBooleanArg(L, 3);
    if (!CheckWellFormed(L))
        return 0;
    if (!Walk(L, pszPath, true)) {
        CallAppSetLastError(L, kInvalidPath);
        return 0;
    }
    CKoXMLDocument& doc = Doc();
    bool bDone = true;
    if (doc.FindChildElem(nullptr)) {
        // An element with children becomes an empty one of the same name.
        const CString strEmpty = "<" + doc.GetTagName() + "/>";
        bDone = ReplaceCurrentElement(strEmpty);
    }
    bDone = bDone && doc.SetData(doc.GetCurrentPos(), pszValue, bCData);
    CallAppSetLastError(L, bDone ? kStatusSuccess : kSetValueFailed);
    return 0;
}

int RemoveElement(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    if (Reach(L, pszPath))
        CallAppSetLastError(L, Doc().RemoveElem() ? kStatusSuccess : kRemoveElementFailed);
    return 0;
}

int GetAttribute(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    if (!Reach(L, pszPath)) {
        lua_pushstring(L, "");
        return 1;
    }
    PushText(L, Doc().GetAttrib(pszName));
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetAttribute(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    const char* pszValue = GetStringArg(L, 3);
    if (!CheckWellFormed(L))
        return 0;
    int nStatus = kStatusSuccess;
    // A name with a blank or with markup characters would break the start tag.
    if (!IsXmlName(pszName))
        nStatus = kInvalidAttributeName;
    else if (!Walk(L, pszPath, false))
        nStatus = kInvalidPath;
    else if (!Doc().SetAttrib(Doc().GetCurrentPos(), pszName, pszValue))
        nStatus = kSetAttributeFailed;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int RemoveAttribute(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    if (!CheckWellFormed(L))
        return 0;
    int nStatus = kStatusSuccess;
    if (!IsXmlName(pszName))
        nStatus = kInvalidAttributeName;
    else if (!Walk(L, pszPath, false))
        nStatus = kInvalidPath;
    else if (!Doc().RemoveAttrib(Doc().GetCurrentPos(), pszName))
        nStatus = kRemoveAttributeFailed;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int Count(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    if (!Reach(L, pszPath, true)) {
        lua_pushnumber(L, -1);
        return 1;
    }
    // A name is one step: with a "/" the document's search would leave the level (or, with a
    // leading one, start again from the top for ever), and no tag holds one.
    int nCount = 0;
    if (!std::strchr(pszName, '/')) {
        while (Doc().FindElem(*pszName ? pszName : nullptr))
            ++nCount;
    }
    lua_pushnumber(L, nCount);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetElementNames(lua_State* L)
{
    CallAppResetLastError(L);
    const char* pszPath = GetStringArg(L, 1);
    const bool bFullPaths = lua_isboolean(L, 2) && lua_toboolean(L, 2);
    const bool bWithIndex = lua_isboolean(L, 3) && lua_toboolean(L, 3);
    if (!Reach(L, pszPath, true)) {
        lua_pushnil(L);
        return 1;
    }
    const char chDelimiter = GetPathDelimiter(L);
    std::string strPrefix;
    if (bFullPaths) {
        strPrefix = NormaliseElementPath(pszPath);
        if (strPrefix.back() != '/')
            strPrefix += '/';
    }
    std::vector<std::pair<std::string, unsigned>> seen;
    std::vector<std::string> names;
    while (Doc().FindElem(nullptr)) {
        const CString strTag = Doc().GetTagName();
        std::string strName = strPrefix + strTag.GetString();
        if (bWithIndex) {
            unsigned nOccurrence = 1;
            auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == strTag.GetString(); });
            if (it != seen.end())
                nOccurrence = ++it->second;
            else
                seen.emplace_back(strTag.GetString(), 1u);
            strName += chDelimiter + std::to_string(nOccurrence);
        }
        names.push_back(std::move(strName));
    }
    if (names.empty()) {
        lua_pushnil(L);
        CallAppSetLastError(L, kNoElements);
        return 1;
    }
    PushNames(L, names);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetAttributeNames(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    if (!Reach(L, pszPath)) {
        lua_pushnil(L);
        return 1;
    }
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        const CString strName = Doc().GetAttribName(i);
        if (strName.IsEmpty())
            break;
        names.emplace_back(strName.GetString(), static_cast<std::size_t>(strName.GetLength()));
    }
    if (names.empty()) {
        lua_pushnil(L);
        CallAppSetLastError(L, kNoAttributes);
        return 1;
    }
    PushNames(L, names);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

}  // namespace

const luaL_Reg g_XMLLibrary[] = {
    {"Load", Load},
    {"Save", Save},
    {"GetXML", GetXML},
    {"SetXML", SetXML},
    {"GetElementXML", GetElementXML},
    {"InsertXML", InsertXML},
    {"GetValue", GetValue},
    {"SetValue", SetValue},
    {"RemoveElement", RemoveElement},
    {"GetAttribute", GetAttribute},
    {"SetAttribute", SetAttribute},
    {"RemoveAttribute", RemoveAttribute},
    {"Count", Count},
    {"GetElementNames", GetElementNames},
    {"GetAttributeNames", GetAttributeNames},
    {nullptr, nullptr},
};

void AddXMLLibraryFields(lua_State* L)
{
    static const std::pair<const char*, int> kNumbers[] = {
        {"OK", kStatusSuccess},
        {"ERR_LOAD_FAILED", kLoadFailed},
        {"ERR_SAVE_FAILED", kSaveFailed},
        {"ERR_NOT_WELL_FORMED", kNotWellFormed},
        {"ERR_INVALID_PATH", kInvalidPath},
        {"ERR_SET_VALUE_FAILED", kSetValueFailed},
        {"ERR_SET_ATTRIBUTE_FAILED", kSetAttributeFailed},
        {"ERR_INVALID_ATTRIBUTE_NAME", kInvalidAttributeName},
        {"ERR_REMOVE_ELEMENT_FAILED", kRemoveElementFailed},
        {"ERR_REMOVE_ATTRIBUTE_FAILED", kRemoveAttributeFailed},
        {"ERR_NO_ELEMENTS", kNoElements},
        {"ERR_NO_ATTRIBUTES", kNoAttributes},
        {"ERR_INSERT_FAILED", kInsertFailed},
        {"ERR_INVALID_INSERTION_MODE", kInvalidInsertionMode},
        {"INSERT_BEFORE", kInsertBefore},
        {"INSERT_AFTER", kInsertAfter},
        {"REPLACE", kReplace},
    };
    lua_pushstring(L, ":");
    lua_setfield(L, -2, "Delimiter");
    for (const auto& [pszKey, nValue] : kNumbers) {
        lua_pushnumber(L, nValue);
        lua_setfield(L, -2, pszKey);
    }
}
