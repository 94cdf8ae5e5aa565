// The SlideShow script library. Script positions count from 1 and the engine's from 0: a script
// position n is the engine's n - 1, and -1 stays -1 (so 0 names no slide); positions returned are
// the engine's + 1, with -1 for none.
#include "scriptlib/objects/SlideShowLibrary.h"

#include <vector>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/SlideShowObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/FileInfo.h"

namespace {

using Common = CommonFunctions<kKindSlideShow, true>;

CKivoraSlideShowObject* FindShow(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraSlideShowObject>(L, pszName, kKindSlideShow);
}

// A script position as the engine's.
int EnginePosition(int nScriptPosition)
{
    return nScriptPosition == -1 ? -1 : nScriptPosition - 1;
}

int ScriptPosition(int nEnginePosition)
{
    return nEnginePosition >= 0 ? nEnginePosition + 1 : -1;
}

std::vector<CString> FindPictures(const CString& strFolder, const char* pszPattern, bool bRecurse)
{
    CFileInfoArray found;
    found.SetNoPump(true);  // no script runs while a library call searches
    found.SearchDirectory(strFolder, pszPattern, bRecurse, kFileSortNone, false, nullptr);
    std::vector<CString> paths;
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        paths.push_back(found[i].GetFilePath());
    return paths;
}

// The flag defaults to true when absent or nil.
int SetVisible(lua_State* L)
{
    return CommonFunctions<kKindSlideShow, true>::SetVisibleNilAbsent(L);
}

int AddSlide(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszPath = GetStringArg(L, 2);
    const int nPosition = IsArgPresent(L, 3) ? IntArg(L, 3) : -1;
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    int nStatus = kStatusObjectNotFound;
    int nResult = -1;
    if (pShow != nullptr) {
        // A position past the end appends; one below -1 adds nothing.
        const int nAdded = pShow->AddSlide(EnginePosition(nPosition), ResolveRelativePath(pszPath));
        nStatus = nAdded >= 0 ? kStatusSuccess : kStatusSlideShowAddFailed;
        nResult = ScriptPosition(nAdded);
    }
    CallAppSetLastError(L, nStatus);
    lua_pushnumber(L, nResult);
    return 1;
}

int DeleteSlide(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    // Only -1 clears; 0 and anything that is no number name no slide.
    const int nPosition = IntArg(L, 2);
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    if (pShow != nullptr && nPosition != 0)
        pShow->DeleteSlide(EnginePosition(nPosition));
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int GetSlideCount(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraSlideShowObject* pShow = FindShow(L, GetStringArg(L, 1));
    lua_pushnumber(L, pShow != nullptr ? pShow->GetSlideCount() : 0);
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GetCurrentSlide(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraSlideShowObject* pShow = FindShow(L, GetStringArg(L, 1));
    lua_pushnumber(L, pShow != nullptr ? ScriptPosition(pShow->GetCurrentSlide()) : -1);
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GetImagePath(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nPosition = IntArg(L, 2);
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    if (pShow == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        lua_pushstring(L, "");
        return 1;
    }
    PushText(L, nPosition == 0 ? CString() : pShow->GetImagePath(EnginePosition(nPosition)));
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GoToSlide(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nPosition = IntArg(L, 2);
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    const bool bMoved = pShow != nullptr && nPosition > 0 && pShow->GoToSlide(EnginePosition(nPosition));
    lua_pushboolean(L, bMoved ? 1 : 0);
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int Navigate(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    int nHow = IntArg(L, 2);
    if (nHow != 0 && nHow != 1 && nHow != 3 && nHow != 4)
        nHow = 2;  // every other direction goes to the next slide
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    if (pShow != nullptr)
        pShow->Navigate(nHow);
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int FillFromFolder(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszFolder = GetStringArg(L, 2);
    const bool bClear = GetOptBooleanArg(L, 3, false);
    const bool bRecurse = GetOptBooleanArg(L, 4, false);
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    if (pShow != nullptr)
        pShow->FillFromFolder(ResolveRelativePath(pszFolder), bClear, bRecurse, FindPictures);
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int Play(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraSlideShowObject* pShow = FindShow(L, GetStringArg(L, 1));
    if (pShow != nullptr)
        pShow->Play();
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int Pause(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraSlideShowObject* pShow = FindShow(L, GetStringArg(L, 1));
    if (pShow != nullptr)
        pShow->Pause();
    CallAppSetLastError(L, pShow != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int GetProperties(lua_State* L)
{
    CKivoraSlideShowObject* pShow = BeginGetProperties(L, FindShow);
    if (pShow == nullptr)
        return 1;
    lua_newtable(L);
    SetTableNumber(L, "BackgroundStyle", pShow->m_nBackgroundStyle != 0 ? 1 : 0);
    SetTableNumber(L, "BackgroundColor", pShow->m_crBackgroundColor);
    SetTableNumber(L, "BorderStyle", pShow->m_nBorderStyle != 0 ? 1 : 0);
    SetTableNumber(L, "BorderColor", pShow->m_crBorderColor);
    SetTableNumber(L, "Interval", static_cast<unsigned>(pShow->m_nInterval));
    SetTableBoolean(L, "AutoStart", pShow->m_nAutoStart != 0);
    SetTableNumber(L, "ResizeMode", pShow->m_nResizeMode);
    SetTableBoolean(L, "Loop", pShow->m_nLoop != 0);
    SetTableBoolean(L, "Shuffle", pShow->m_nShuffle != 0);
    SetTableBoolean(L, "Transitions", pShow->m_nTransitions != 0);
    SetTableBoolean(L, "NoEnlarge", pShow->m_nNoEnlarge != 0);
    PushCommonProperties(L, pShow, kKeysVisible | kKeysTooltip | kKeysCursor);
    PushSoundProperties(L, pShow->m_nHighlightSound, pShow->m_strHighlightSoundFile, pShow->m_nClickSound,
                        pShow->m_strClickSoundFile);
    const std::vector<CString> slides = pShow->GetImageFiles();
    if (!slides.empty()) {
        lua_newtable(L);
        for (size_t i = 0; i < slides.size(); ++i) {
            PushText(L, slides[i]);
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
        lua_setfield(L, -2, "ImageFiles");
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    if (GetRuntimeDoc(L) == nullptr) {
        CallAppSetLastError(L, kStatusFailure);
        return 0;
    }
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    CKivoraSlideShowObject* pShow = FindShow(L, pszName);
    if (pShow == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    const CRect rectBefore = pShow->m_rect;
    const bool bWasPlaying = pShow->IsPlaying();
    const bool bRedraw = IsObjectRedrawEnabled(*pShow);
    SlideShowApplyResult result;
    const int nStatus = ApplySlideShowProperties(pShow, L, 2, true, result);
    if (result.bSlidesReplaced) {
        if (bWasPlaying)
            pShow->Play();
        else
            pShow->Pause();
    }
    RedrawAfterProperties(*pShow, rectBefore, bRedraw, result.bMoved || result.bResized, result.bAppearanceChanged,
                          result.bGeometryChanged);
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

int ApplySlideShowProperties(CKivoraSlideShowObject* pShow, lua_State* L, int nIndex, bool bFromScript,
                             SlideShowApplyResult& result)
{
    result = SlideShowApplyResult();
    if (pShow == nullptr || L == nullptr)
        return kStatusSlideShowNoObjectOrState;
    CheckTableArg(L, nIndex);
    int nStatus = kStatusSuccess;
    int nNumber = 0;
    bool bFlag = false;
    DWORD dwValue = 0;
    const auto number = [&](lua_State* S, int n) { return ReadNumberValue(S, n, nNumber); };
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto colour = [&](lua_State* S, int n) { return ReadColourValue(S, n, dwValue); };

    WithField(L, nIndex, "BackgroundStyle", number, [&] {
        pShow->SetBackgroundStyle(nNumber);
        result.bAppearanceChanged = true;
    });
    WithField(L, nIndex, "BackgroundColor", colour, [&] {
        pShow->SetBackgroundColor(dwValue);
        result.bAppearanceChanged = true;
    });
    WithField(L, nIndex, "BorderStyle", number, [&] {
        pShow->SetBorderStyle(nNumber);
        result.bAppearanceChanged = true;
    });
    WithField(L, nIndex, "BorderColor", colour, [&] {
        pShow->SetBorderColor(dwValue);
        result.bAppearanceChanged = true;
    });
    WithField(L, nIndex, "Interval", colour, [&] { pShow->SetInterval(static_cast<int>(dwValue)); });
    WithField(L, nIndex, "AutoStart", flag, [&] { pShow->m_nAutoStart = bFlag ? 1 : 0; });
    WithField(L, nIndex, "ResizeMode", number, [&] {
        pShow->SetResizeMode(nNumber);
        result.bAppearanceChanged = true;
    });
    WithField(L, nIndex, "Loop", flag, [&] { pShow->SetLoop(bFlag ? 1 : 0); });
    WithField(L, nIndex, "Shuffle", flag, [&] { pShow->SetShuffle(bFlag ? 1 : 0); });
    WithField(L, nIndex, "Transitions", flag, [&] { pShow->SetTransitions(bFlag ? 1 : 0); });
    WithField(L, nIndex, "NoEnlarge", flag, [&] { pShow->SetNoEnlarge(bFlag ? 1 : 0); });
    WithField(L, nIndex, "Enabled", flag, [&] {
        if (bFromScript)
            nStatus = SetObjectEnabled(L, pShow->m_strObjectName, kKindSlideShow, bFlag, false);
        else
            pShow->m_nEnabled = bFlag ? 1 : 0;
    });
    WithField(L, nIndex, "Visible", flag, [&] {
        if (bFromScript)
            nStatus = SetObjectVisible(L, pShow->m_strObjectName, kKindSlideShow, bFlag, false);
        else
            pShow->m_nVisible = bFlag ? 1 : 0;
        result.bAppearanceChanged = true;
    });
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pShow);
    if (rectChanges.bMoved)
        result.bMoved = result.bGeometryChanged = true;
    if (rectChanges.bResized)
        result.bResized = result.bGeometryChanged = true;
    CString strText;
    const auto text = [&](lua_State* S, int n) { return ReadTextValue(S, n, strText); };
    WithField(L, nIndex, "TooltipText", text, [&] { pShow->m_strTooltipText = strText; });
    WithField(L, nIndex, "Cursor", number, [&] { pShow->m_nCursor = nNumber; });
    ApplySoundKeys(L, nIndex, *pShow);
    ApplyAnchorKeys(L, nIndex, *pShow);

    PushField(L, nIndex, "ImageFiles");
    if (lua_istable(L, -1)) {
        std::vector<CString> paths;
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            const bool bPath = lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER;
            if (bPath)
                paths.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
            if (!bPath)
                break;
        }
        pShow->SetImageFiles(paths);
        result.bSlidesReplaced = true;
    }
    lua_pop(L, 1);
    return nStatus;
}

const luaL_Reg g_SlideShowLibrary[] = {
    {"AddSlide", AddSlide},
    {"DeleteSlide", DeleteSlide},
    {"FillFromFolder", FillFromFolder},
    {"GetCurrentSlide", GetCurrentSlide},
    {"GetImagePath", GetImagePath},
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"GetSize", Common::GetSize},
    {"GetSlideCount", GetSlideCount},
    {"GoToSlide", GoToSlide},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"Navigate", Navigate},
    {"Pause", Pause},
    {"Play", Play},
    {"SetEnabled", Common::SetEnabled},
    {"SetPos", Common::SetPos},
    {"SetProperties", SetProperties},
    {"SetSize", Common::SetSize},
    {"SetVisible", SetVisible},
    {nullptr, nullptr},
};
