// The Application library's page and keyword functions: scripts read and change the project's
// pages (names, backgrounds, descriptions, keywords, event scripts) and search their keywords.
// Changes to pages last for the run only; the project data is never written.
#include "services/ApplicationLibrary.h"
#include "services/ApplicationPageFunctions.h"

#include <lua.hpp>

#include "objects/KoEvent.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/MenuPage.h"
#include "platform/classlib/winapp.h"
#include "scriptlib/objects/ObjectPropertyValues.h"
#include "services/ApplicationDialogFunctions.h"
#include "services/ApplicationMenuFunctions.h"
#include "services/ObjectOperations.h"
#include "services/PageLibrary.h"

namespace {


// Pushes a table 1..n of the list's texts.
void PushStringList(lua_State* L, const CStringList& list)
{
    // An empty list still gives an empty table, not nil; callers that want nil for no entries
    // check the count first, as GetPageProperties does.
    lua_newtable(L);
    int nIndex = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        PushText(L, list.GetNext(pos));
        lua_rawseti(L, -2, ++nIndex);
    }
}

// The first page whose name equals the name byte for byte; null when none.
CKivoraMenuPage* FindPageExact(lua_State* L, const char* pszName)
{
    // The name comparison is case-sensitive, unlike FindPageNoCase, so GetPageScript and
    // SetPageScript need the exact name while the property functions accept any case.
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc == nullptr)
        return nullptr;
    // Null pages are skipped, so a null entry never matches a name.
    for (int i = 0; i < pDoc->GetPageCount(); ++i) {
        CKivoraMenuPage* pPage = pDoc->GetPage(i);
        if (pPage != nullptr && pPage->m_strPageName.Compare(pszName) == 0)
            return pPage;
    }
    return nullptr;
}

// The page of the name without regard to case (the document's lookup); null when none.
CKivoraMenuPage* FindPageNoCase(lua_State* L, const char* pszName)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? pDoc->GetPage(pDoc->FindPageIndex(pszName)) : nullptr;
}

int GetCurrentPage(lua_State* L, CScriptArgs)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CKivoraMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    // On failure nothing is pushed and only the status is returned.
    if (pPage == nullptr)
        return kStatusApplicationNoCurrentPage;
    PushText(L, pPage->m_strPageName);
    return kStatusSuccess;
}

int GetPages(lua_State* L, CScriptArgs)
{
    // The table is created only when the first page is found, so nIndex is both the next index and
    // the mark that a table is on the stack; three pages with a null second one give {first,
    // third} at 1 and 2, with no hole.
    int nIndex = 0;
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    const int nCount = pDoc != nullptr ? pDoc->GetPageCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        CKivoraMenuPage* pPage = pDoc->GetPage(i);
        if (pPage == nullptr)
            continue;
        if (nIndex == 0)
            lua_newtable(L);
        PushText(L, pPage->m_strPageName);
        lua_rawseti(L, -2, ++nIndex);
    }
    // With no document or no pages, nil is pushed instead of an empty table.
    if (nIndex == 0)
        lua_pushnil(L);
    return kStatusSuccess;
}

int GetPageProperties(lua_State* L, CScriptArgs args)
{
    // The lookup ignores case, so "Home" finds the page "home".
    CKivoraMenuPage* pPage = FindPageNoCase(L, args.Text(1));
    if (pPage == nullptr)
        return kStatusNoSuchPage;
    lua_newtable(L);
    SetTableBoolean(L, "UseCustomSettings", pPage->m_bUseCustomSettings);
    SetTableNumber(L, "BackgroundType", pPage->m_nBackgroundType);
    SetTableNumber(L, "BackgroundColor", pPage->m_BackgroundColor);
    SetTableNumber(L, "GradientColorTop", pPage->m_GradientColorTop);
    SetTableNumber(L, "ImageStretchMode", pPage->m_nImageStretchMode);
    // The file name is returned resolved, while SetPageProperties stores the script's text as
    // given, so reading a value back after setting it can give a different string.
    SetTableString(L, "ImageFilename", ResolveRelativePath(pPage->m_strImageFilename));
    SetTableString(L, "Description", pPage->m_strDescription);
    {
        // The count from GetKeywords decides between a table and nil; either way exactly one value
        // is on the stack for the setfield below.
        CStringList keywords;
        if (pPage->GetKeywords(keywords) > 0)
            PushStringList(L, keywords);
        else
            lua_pushnil(L);
    }
    lua_setfield(L, -2, "Keywords");
    return kStatusSuccess;
}

// The marks of SetPageProperties: what changed of the background.
struct BackgroundMarks {
    // One mark covers three keys, so it is combined with |= in ApplyPageEntry; a later unchanged
    // key must not clear an earlier change.
    bool bSettings = false;  // UseCustomSettings, BackgroundType or BackgroundColor
    bool bGradient = false;
    bool bImage = false;
    bool bStretch = false;
};

// The keyword text of a table: its string and number values in traversal order, joined by ",".
CString JoinKeywordTable(lua_State* L, int nTable)
{
    // Only values are joined, never keys; values that ReadTextValue rejects are skipped with no
    // comma, so {"a", "b"} gives "a,b".
    CString strKeywords;
    bool bFirst = true;
    // The starting nil key is needed by lua_next; each loop pops only the value and leaves the key
    // for the next call.
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        CString strKeyword;
        if (ReadTextValue(L, -1, strKeyword)) {
            if (!bFirst)
                strKeywords += ",";
            strKeywords += strKeyword;
            bFirst = false;
        }
        lua_pop(L, 1);
    }
    return strKeywords;
}

void ApplyPageEntry(lua_State* L, CKivoraMenuPage& page, const CString& strKey, int nValue, BackgroundMarks& marks)
{
    // nValue must be an absolute stack index, because JoinKeywordTable pushes more values. Unknown
    // keys, wrong types and failed reads leave the page unchanged.
    bool bFlag = false;
    int nNumber = 0;
    DWORD crColour = 0;
    CString strText;
    if (strKey == "UseCustomSettings") {
        if (ReadBooleanValue(L, nValue, bFlag)) {
            marks.bSettings |= bFlag != page.m_bUseCustomSettings;
            page.m_bUseCustomSettings = bFlag;
        }
    } else if (strKey == "BackgroundType") {
        // Only types 0 to 2 are accepted; any other number is ignored without a status.
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2) {
            marks.bSettings |= nNumber != page.m_nBackgroundType;
            page.m_nBackgroundType = nNumber;
        }
    } else if (strKey == "BackgroundColor") {
        // lua_type requires a real number, so a numeric string is refused before ReadColourValue
        // sees it.
        if (lua_type(L, nValue) == LUA_TNUMBER && ReadColourValue(L, nValue, crColour)) {
            marks.bSettings |= crColour != page.m_BackgroundColor;
            page.m_BackgroundColor = crColour;
        }
    } else if (strKey == "GradientColorTop") {
        if (lua_type(L, nValue) == LUA_TNUMBER && ReadColourValue(L, nValue, crColour)) {
            // Plain assignment is enough here and in the next two keys: a Lua table holds each key
            // only once, so no earlier change can be overwritten.
            marks.bGradient = crColour != page.m_GradientColorTop;
            page.m_GradientColorTop = crColour;
        }
    } else if (strKey == "ImageFilename") {
        if (lua_type(L, nValue) == LUA_TSTRING && ReadTextValue(L, nValue, strText)) {
            // The comparison ignores case, so a name that differs only in case does not count as a
            // new picture, though the new text is still stored.
            marks.bImage = strText.CompareNoCase(page.m_strImageFilename) != 0;
            page.m_strImageFilename = strText;
        }
    } else if (strKey == "ImageStretchMode") {
        if (lua_type(L, nValue) == LUA_TNUMBER && ReadNumberValue(L, nValue, nNumber)) {
            marks.bStretch = nNumber != page.m_nImageStretchMode;
            page.m_nImageStretchMode = nNumber;
        }
    } else if (strKey == "Description") {
        // Description and Keywords set no mark: they do not affect the drawn background.
        if (lua_type(L, nValue) == LUA_TSTRING && ReadTextValue(L, nValue, strText))
            page.m_strDescription = strText;
    } else if (strKey == "Keywords") {
        // Only a table is accepted; it replaces the whole keyword text, and an empty table gives
        // an empty text.
        if (lua_type(L, nValue) == LUA_TTABLE)
            page.m_strKeywords = JoinKeywordTable(L, nValue);
    }
}

int SetPageProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraMenuPage* pPage = FindPageNoCase(L, pszName);
    if (pPage == nullptr)
        return kStatusNoSuchPage;
    BackgroundMarks marks;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // Keys that are not strings are skipped; lua_tostring on a number key would turn it into a
        // string in place and break the lua_next traversal.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const CString strKey(lua_tostring(L, -2));
            // lua_gettop is the value's absolute index, so ApplyPageEntry can push onto the stack
            // without losing it.
            ApplyPageEntry(L, *pPage, strKey, lua_gettop(L), marks);
        }
        lua_pop(L, 1);
    }
    // A page was found, so GetRuntimeDoc returned a document here.
    const bool bCurrent = GetRuntimeDoc(L)->GetCurrentPage() == pPage;
    const int nType = pPage->m_nBackgroundType;
    // Redraws only when the shown background changes: any settings change always; a gradient
    // change only on a gradient page; a picture or stretch change only on a picture page. Changing
    // GradientColorTop on a shown picture page therefore draws nothing.
    if (bCurrent && (marks.bSettings || (marks.bGradient && nType == CKivoraMenuPage::kBackgroundGradient) ||
                     ((marks.bImage || marks.bStretch) && nType == CKivoraMenuPage::kBackgroundImage))) {
        // The picture is reloaded only when the file changed; a stretch change alone redraws with
        // the picture already loaded.
        if (marks.bImage)
            pPage->LoadBackgroundImage();
        RedrawWindowNow(AfxGetMainWnd());
    } else if (!bCurrent && marks.bImage) {
        // A page not shown takes its new picture the next time it is shown.
        pPage->ReleaseBackgroundImage();
    }
    return kStatusSuccess;
}

int GetPageScript(lua_State* L, CScriptArgs args)
{
    // Pages for scripts are matched by exact name.
    return GetContainerScript(L, args, FindPageExact, kStatusNoSuchPage);
}

int SetPageScript(lua_State* L, CScriptArgs args)
{
    return SetContainerScript(L, args, FindPageExact, kStatusNoSuchPage);
}

int SearchKeywords(lua_State* L, CScriptArgs args)
{
    const char* pszSearch = args.Text(1);
    // Partial and case-sensitive matching are both on unless the script passes false.
    const bool bPartial = args.BooleanIfGiven(2, true);
    const bool bCase = args.BooleanIfGiven(3, true);
    // The result table is created on the first page with a match; its keys are page names and its
    // values are lists of the keywords found.
    bool bAny = false;
    {
        CStringList found;
        const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
        const int nCount = pDoc != nullptr ? pDoc->GetPageCount() : 0;
        for (int i = 0; i < nCount; ++i) {
            CKivoraMenuPage* pPage = pDoc->GetPage(i);
            if (pPage == nullptr || pPage->FindKeywords(found, pszSearch, bPartial, bCase) == 0)
                continue;
            if (!bAny)
                lua_newtable(L);
            bAny = true;
            PushText(L, pPage->m_strPageName);
            PushStringList(L, found);
            // The result table is at -3, under the page name and its keyword list.
            lua_settable(L, -3);
        }
    }
    if (!bAny)
        lua_pushnil(L);
    return kStatusSuccess;
}

// Index is anything that iterates as pairs of a keyword and a list; names turns that list into a
// CStringList, so both index kinds share this loop.
template <class Index, class Names>
void PushKeywordIndex(lua_State* L, const Index& index, const Names& names)
{
    lua_newtable(L);
    for (const auto& [strKeyword, list] : index) {
        PushText(L, strKeyword);
        PushStringList(L, names(list));
        lua_settable(L, -3);
    }
}

int MakeKeywordIndex(lua_State* L, CScriptArgs args)
{
    // The index is unsorted unless the script passes true; only one of the two indexes is filled.
    const bool bSorted = args.BooleanIfGiven(1, false);
    {
        const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
        const int nCount = pDoc != nullptr ? pDoc->GetPageCount() : 0;
        KeywordIndex index;
        SortedKeywordIndex sortedIndex;
        for (int i = 0; i < nCount; ++i) {
            if (CKivoraMenuPage* pPage = pDoc->GetPage(i)) {
                if (bSorted)
                    pPage->AddToSortedKeywordIndex(sortedIndex);
                else
                    pPage->AddToKeywordIndex(index);
            }
        }
        // An empty index gives nil rather than an empty table.
        if (bSorted && !sortedIndex.empty())
            PushKeywordIndex(L, sortedIndex, [](const CKoStringList& list) -> const CStringList& { return list.m_strings; });
        else if (!bSorted && !index.empty())
            PushKeywordIndex(L, index, [](const CStringList& list) -> const CStringList& { return list; });
        else
            lua_pushnil(L);
    }
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_ApplicationPageFunctions[] = {
    {"GetCurrentPage", LibraryFunction<GetCurrentPage, 0, PushEmptyText>},
    {"GetPages", LibraryFunction<GetPages, 0, PushNil>},
    {"GetPageProperties", LibraryFunction<GetPageProperties, 1, PushNil>},
    {"SetPageProperties", LibraryFunction<SetPageProperties, 2>},
    {"GetPageScript", LibraryFunction<GetPageScript, 2, PushEmptyText>},
    {"SetPageScript", LibraryFunction<SetPageScript, 3>},
    {"SearchKeywords", LibraryFunction<SearchKeywords, 1, PushNil>},
    {"MakeKeywordIndex", LibraryFunction<MakeKeywordIndex, 0, PushNil>},
    {nullptr, nullptr},
};

// luaL_register with a null name writes into the table on top of the stack; a later group
// overwrites any field of the same name from an earlier one.
void AddApplicationLibraryGroups(lua_State* L)
{
    luaL_register(L, nullptr, g_ApplicationPageFunctions);
    luaL_register(L, nullptr, g_ApplicationMenuFunctions);
    luaL_register(L, nullptr, g_ApplicationDialogFunctions);
    RegisterApplicationBuiltIns(L);
}
