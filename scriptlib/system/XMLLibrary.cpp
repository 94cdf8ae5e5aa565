// The XML library: one XML document that project scripts load, save, read and change by element
// paths (values, attributes, fragments, counts and names), kept in the global CKoXMLDocument.
#include "scriptlib/system/XMLLibrary.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/LibraryCall.h"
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

// Goes to the element a path names, or with bLevel into the level it names (EnterLevel): 0, or
// 37002 (not well-formed) or 37003 (no such path).
int Reach(lua_State* L, const char* pszPath, bool bLevel = false)
{
    if (!Doc().IsWellFormed())
        return kNotWellFormed;
    return (bLevel ? EnterLevel(L, pszPath) : Walk(L, pszPath, false)) ? kStatusSuccess : kInvalidPath;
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

int Load(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    return Doc().Load(pszPath) ? kStatusSuccess : kLoadFailed;
}

int Save(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    return Doc().Save(pszPath) ? kStatusSuccess : kSaveFailed;
}

int GetXML(lua_State* L, CScriptArgs)
{
    PushText(L, Doc().GetDoc());
    return kStatusSuccess;
}

int SetXML(lua_State* L, CScriptArgs args)
{
    args.Text(1);
    std::size_t nLength = 0;
    const char* pText = lua_tolstring(L, 1, &nLength);
    return Doc().SetDoc(CString(pText, static_cast<int>(nLength))) ? kStatusSuccess : kNotWellFormed;
}

// A text of the element the path argument names (GetElementXML, GetValue).
template <CString (CKoXMLDocument::*pfnText)(int) const>
int PushElementText(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const int nStatus = Reach(L, pszPath);
    if (nStatus != kStatusSuccess)
        return nStatus;
    PushText(L, (Doc().*pfnText)(Doc().GetCurrentPos()));
    return kStatusSuccess;
}

int InsertXML(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszFragment = args.Text(2);
    const double dMode = args.Number(3);
    // Truncated toward zero; anything outside 0 to 2 (NaN and huge values too) is invalid.
    const int nMode = dMode > -1.0 && dMode < 3.0 ? static_cast<int>(dMode) : -1;
    if (!Doc().IsWellFormed())
        return kNotWellFormed;
    if (!Walk(L, pszPath, true))
        return kInvalidPath;
    if (nMode != kInsertBefore && nMode != kInsertAfter && nMode != kReplace)
        return kInvalidInsertionMode;
    // The fragment is checked before anything changes, so a bad one neither lands in the document
    // nor costs the element it was to replace.
    const CKoXMLDocument fragment(pszFragment);
    if (!fragment.IsWellFormed())
        return kInsertFailed;
    const bool bDone = nMode == kReplace
                           ? ReplaceCurrentElement(pszFragment)
                           : Doc().AddSubDoc(pszFragment, nMode == kInsertBefore ? CKoXMLDocument::insBefore : 0);
    return bDone ? kStatusSuccess : kInsertFailed;
}

int SetValue(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszValue = args.Text(2);
    const bool bCData = args.BooleanIfGiven(3, false);
    if (!Doc().IsWellFormed())
        return kNotWellFormed;
    if (!Walk(L, pszPath, true))
        return kInvalidPath;
    CKoXMLDocument& doc = Doc();
    bool bDone = true;
    if (doc.FindChildElem(nullptr)) {
        // An element with children becomes an empty one of the same name.
        const CString strEmpty = "<" + doc.GetTagName() + "/>";
        bDone = ReplaceCurrentElement(strEmpty);
    }
    bDone = bDone && doc.SetData(doc.GetCurrentPos(), pszValue, bCData);
    return bDone ? kStatusSuccess : kSetValueFailed;
}

int RemoveElement(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const int nStatus = Reach(L, pszPath);
    if (nStatus != kStatusSuccess)
        return nStatus;
    return Doc().RemoveElem() ? kStatusSuccess : kRemoveElementFailed;
}

int GetAttribute(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszName = args.Text(2);
    const int nStatus = Reach(L, pszPath);
    if (nStatus != kStatusSuccess)
        return nStatus;
    PushText(L, Doc().GetAttrib(pszName));
    return kStatusSuccess;
}

int SetAttribute(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszName = args.Text(2);
    const char* pszValue = args.Text(3);
    if (!Doc().IsWellFormed())
        return kNotWellFormed;
    // A name with a blank or with markup characters would break the start tag.
    if (!IsXmlName(pszName))
        return kInvalidAttributeName;
    if (!Walk(L, pszPath, false))
        return kInvalidPath;
    return Doc().SetAttrib(Doc().GetCurrentPos(), pszName, pszValue) ? kStatusSuccess : kSetAttributeFailed;
}

int RemoveAttribute(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszName = args.Text(2);
    if (!Doc().IsWellFormed())
        return kNotWellFormed;
    if (!IsXmlName(pszName))
        return kInvalidAttributeName;
    if (!Walk(L, pszPath, false))
        return kInvalidPath;
    return Doc().RemoveAttrib(Doc().GetCurrentPos(), pszName) ? kStatusSuccess : kRemoveAttributeFailed;
}

int Count(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszName = args.Text(2);
    const int nStatus = Reach(L, pszPath, true);
    if (nStatus != kStatusSuccess)
        return nStatus;
    // A name is one step: with a "/" the document's search would leave the level (or, with a
    // leading one, start again from the top for ever), and no tag holds one.
    int nCount = 0;
    if (!std::strchr(pszName, '/')) {
        while (Doc().FindElem(*pszName ? pszName : nullptr))
            ++nCount;
    }
    lua_pushnumber(L, nCount);
    return kStatusSuccess;
}

int GetElementNames(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const bool bFullPaths = args.BooleanIfBoolean(2, false);
    const bool bWithIndex = args.BooleanIfBoolean(3, false);
    const int nStatus = Reach(L, pszPath, true);
    if (nStatus != kStatusSuccess)
        return nStatus;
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
    if (names.empty())
        return kNoElements;
    PushNames(L, names);
    return kStatusSuccess;
}

int GetAttributeNames(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const int nStatus = Reach(L, pszPath);
    if (nStatus != kStatusSuccess)
        return nStatus;
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        const CString strName = Doc().GetAttribName(i);
        if (strName.IsEmpty())
            break;
        names.emplace_back(strName.GetString(), static_cast<std::size_t>(strName.GetLength()));
    }
    if (names.empty())
        return kNoAttributes;
    PushNames(L, names);
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_XMLLibrary[] = {
    {"Load", LibraryFunction<Load, 1>},
    {"Save", LibraryFunction<Save, 1>},
    {"GetXML", LibraryFunction<GetXML, 0, PushEmptyText>},
    {"SetXML", LibraryFunction<SetXML, 1>},
    {"GetElementXML", LibraryFunction<PushElementText<&CKoXMLDocument::GetSubDoc>, 1, PushEmptyText>},
    {"InsertXML", LibraryFunction<InsertXML, 3>},
    {"GetValue", LibraryFunction<PushElementText<&CKoXMLDocument::GetData>, 1, PushEmptyText>},
    {"SetValue", LibraryFunction<SetValue, 2>},
    {"RemoveElement", LibraryFunction<RemoveElement, 1>},
    {"GetAttribute", LibraryFunction<GetAttribute, 2, PushEmptyText>},
    {"SetAttribute", LibraryFunction<SetAttribute, 3>},
    {"RemoveAttribute", LibraryFunction<RemoveAttribute, 2>},
    {"Count", LibraryFunction<Count, 2, PushMinusOne>},
    {"GetElementNames", LibraryFunction<GetElementNames, 0, PushNil>},
    {"GetAttributeNames", LibraryFunction<GetAttributeNames, 1, PushNil>},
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
