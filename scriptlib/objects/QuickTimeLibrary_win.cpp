// The QuickTime script library. The object does the work and gives the status (7000 without a
// control, 7001 without a movie, 1115 for a call the control refused); the functions read their
// arguments, find the object, push the result and report.
#include "scriptlib/objects/QuickTimeLibrary.h"

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/QuickTimeObject.h"
#include "objects/VideoPlayerRules.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindQuickTime, true>;
constexpr int kStatusQuickTimeNoObjectOrState = 1126;

CKivoraQuickTimeObject* FindMovie(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraQuickTimeObject>(L, pszName, kKindQuickTime);
}

// An optional argument taken only when present and not nil.
bool HasArg(lua_State* L, int n)
{
    return !lua_isnoneornil(L, n);
}

// The work on the named object gives the status and pushes one result; a missing object reports
// 1100 and pushes the failure result.
template <class Work>
int OnMovie(lua_State* L, const char* pszName, void (*pushFailure)(lua_State*), Work work)
{
    CKivoraQuickTimeObject* pMovie = FindMovie(L, pszName);
    if (pMovie == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        pushFailure(L);
        return 1;
    }
    int nStatus = 0;
    work(*pMovie, nStatus);
    CallAppSetLastError(L, nStatus);
    return 1;
}

void PushZero(lua_State* L)
{
    lua_pushnumber(L, 0);
}

int LoadFile(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strPath = ResolveRelativePath(GetStringArg(L, 2));
    const bool bAutostart = HasArg(L, 3) && GetBooleanArg(L, 3);
    const bool bLoop = HasArg(L, 4) && GetBooleanArg(L, 4);
    return OnMovie(L, pszName, PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.LoadMovie(strPath, bAutostart, bLoop, &nStatus) ? 1 : 0);
    });
}

int GetFile(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushEmptyText, [&](CKivoraQuickTimeObject& movie, int&) {
        PushText(L, ResolveRelativePath(movie.m_strMovieFile));
    });
}

int Play(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const double dRate = HasArg(L, 2) ? GetNumberArg(L, 2) : 1.0;
    return OnMovie(L, pszName, PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.Play(dRate, &nStatus) ? 1 : 0);
    });
}

int Pause(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.Pause(&nStatus) ? 1 : 0);
    });
}

int GetLength(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushZero, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushnumber(L, movie.GetLength(&nStatus));
    });
}

int GetCurrentPos(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushZero, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushnumber(L, movie.GetCurrentPos(&nStatus));
    });
}

int Seek(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nType = IntArg(L, 2);
    const double dAmount = HasArg(L, 3) ? GetNumberArg(L, 3) : 0.0;
    return OnMovie(L, pszName, PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        const double dLength = movie.GetLength(nullptr);
        const double dPosition = movie.GetCurrentPos(nullptr);
        double dTarget = 0;
        lua_pushboolean(L, ComputeSeekTarget(nType, dAmount, dLength, dPosition, dTarget) && movie.Seek(dTarget, &nStatus));
    });
}

int GetVolume(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushZero, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushnumber(L, movie.GetVolume(&nStatus));
    });
}

int SetVolume(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const double dVolume = GetNumberArg(L, 2);
    return OnMovie(L, pszName, PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.SetVolume(dVolume, &nStatus) ? 1 : 0);
    });
}

int SetMute(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bMute = GetBooleanArg(L, 2);
    return OnMovie(L, pszName, PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.SetMute(bMute, &nStatus) ? 1 : 0);
    });
}

int GetMute(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushFalse, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.GetMute(&nStatus) ? 1 : 0);
    });
}

int GetFullScreen(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnMovie(L, GetStringArg(L, 1), PushFalse, [&](CKivoraQuickTimeObject& movie, int&) {
        lua_pushboolean(L, movie.m_bFullScreen ? 1 : 0);
    });
}

int SetFullScreen(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const bool bOn = GetBooleanArg(L, 2);
    const bool bFlag = !HasArg(L, 3) || GetBooleanArg(L, 3);
    const int nSizing = HasArg(L, 4) ? IntArg(L, 4) : 2;
    const int nOption = HasArg(L, 5) ? IntArg(L, 5) : 0;
    CKivoraQuickTimeObject* pMovie = FindMovie(L, pszName);
    if (pMovie == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    // Every step runs; the first refused call is the status.
    const int statuses[] = {pMovie->SetFullScreenFlags(bFlag ? 7 : 6), pMovie->SetFullScreenSizing(nSizing),
                            pMovie->SetFullScreenOption(nOption), pMovie->SetFullScreen(bOn)};
    int nStatus = 0;
    for (int nStep : statuses) {
        if (nStatus == 0)
            nStatus = nStep;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetProperties(lua_State* L)
{
    CKivoraQuickTimeObject* pMovie = BeginGetProperties(L, FindMovie);
    if (pMovie == nullptr)
        return 1;
    lua_newtable(L);
    SetTableString(L, "MovieFile", ResolveRelativePath(pMovie->m_strMovieFile));
    SetTableNumber(L, "SizingMode", pMovie->m_nSizingMode);
    SetTableNumber(L, "BorderStyle", pMovie->m_nBorderStyle);
    SetTableBoolean(L, "Autostart", pMovie->m_bAutostart);
    SetTableBoolean(L, "Loop", pMovie->m_bLoop);
    SetTableBoolean(L, "ShowControls", pMovie->m_bShowControls);
    SetTableBoolean(L, "UseBackgroundColor", pMovie->m_bUseBackgroundColor);
    SetTableNumber(L, "BackgroundColor", pMovie->m_crBackgroundColor);
    PushCommonProperties(L, pMovie, kKeysVisible | kKeysTooltip);
    PushSoundProperties(L, pMovie->m_nHighlightSound, pMovie->m_strHighlightSoundFile, pMovie->m_nClickSound,
                        pMovie->m_strClickSoundFile);
    const CWnd* pWnd = pMovie->GetWnd(true);
    SetTableWindowHandle(L, pWnd);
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
    CKivoraQuickTimeObject* pMovie = BeginSetProperties(L, FindMovie);
    if (pMovie == nullptr)
        return 0;
    const CRect rectBefore = pMovie->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pMovie);
    const double dRate = pMovie->GetRate();
    QuickTimePropertyChanges changes;
    int nStatus = ApplyQuickTimeProperties(pMovie, L, 2, true, changes);
    // The common setters may run scripts: the object is looked up again.
    pMovie = FindMovie(L, lua_tostring(L, 1));
    if (pMovie != nullptr) {
        int nPlayStatus = 0;
        if (changes.bResumePlay && dRate != 0.0)
            pMovie->Play(dRate, &nPlayStatus);
        else if (changes.bResumePlay)
            pMovie->Pause(&nPlayStatus);
        if (nStatus == 0 && nPlayStatus == kStatusControlCallFailed)
            nStatus = nPlayStatus;
        RedrawAfterProperties(*pMovie, rectBefore, bRedraw, changes.bMoved || changes.bResized, changes.bRedraw,
                              changes.bLayout);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

int ApplyQuickTimeProperties(CKivoraQuickTimeObject* pMovie, lua_State* L, int nIndex, bool bSharedOperations,
                             QuickTimePropertyChanges& changes)
{
    changes = QuickTimePropertyChanges();
    if (pMovie == nullptr || L == nullptr || !lua_istable(L, nIndex))
        return kStatusQuickTimeNoObjectOrState;
    if (nIndex < 0)
        nIndex = lua_gettop(L) + nIndex + 1;
    int nStatus = kStatusSuccess;
    const auto keep = [&](int nKeyStatus) {
        if (nStatus == kStatusSuccess)
            nStatus = nKeyStatus;  // the first failure is the one reported
    };
    CString strText;
    int nNumber = 0;
    bool bFlag = false;
    DWORD dwColour = 0;
    const auto text = [&](lua_State* S, int n) { return lua_type(S, n) == LUA_TSTRING && ReadTextValue(S, n, strText); };
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto number = [&](lua_State* S, int n) {
        return lua_type(S, n) == LUA_TNUMBER && ReadNumberValue(S, n, nNumber);
    };
    const auto colour = [&](lua_State* S, int n) { return lua_type(S, n) == LUA_TNUMBER && ReadColourValue(S, n, dwColour); };

    WithField(L, nIndex, "MovieFile", text, [&] {
        changes.bResumePlay = pMovie->m_bAutostart;
        if (!pMovie->SetMovieFile(strText))
            keep(kStatusControlCallFailed);
        changes.bRedraw = true;
    });
    WithField(L, nIndex, "SizingMode", number, [&] {
        if (nNumber >= 0 && nNumber <= 4) {
            pMovie->SetSizingMode(nNumber);
            changes.bRedraw = true;
        }
    });
    WithField(L, nIndex, "BorderStyle", number, [&] {
        if (nNumber >= 0 && nNumber <= 2) {
            pMovie->SetBorderStyle(nNumber);
            changes.bRedraw = true;
        }
    });
    WithField(L, nIndex, "Autostart", flag, [&] {
        pMovie->m_bAutostart = bFlag;
        if (changes.bResumePlay)
            changes.bResumePlay = bFlag;
    });
    WithField(L, nIndex, "Loop", flag, [&] { pMovie->m_bLoop = bFlag; });
    WithField(L, nIndex, "ShowControls", flag, [&] {
        keep(pMovie->SetShowControls(bFlag));
        changes.bRedraw = true;
    });
    WithField(L, nIndex, "UseBackgroundColor", flag, [&] {
        pMovie->m_bUseBackgroundColor = bFlag;
        changes.bRedraw = true;
    });
    WithField(L, nIndex, "BackgroundColor", colour, [&] {
        pMovie->m_crBackgroundColor = dwColour;
        changes.bRedraw = true;
    });
    if (ApplyStateKeys(L, nIndex, *pMovie, bSharedOperations, nStatus))
        changes.bRedraw = true;
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pMovie);
    if (rectChanges.bMoved)
        changes.bMoved = changes.bLayout = true;
    if (rectChanges.bResized)
        changes.bResized = changes.bLayout = true;
    WithField(L, nIndex, "TooltipText", text, [&] { pMovie->m_strTooltipText = strText; });
    ApplySoundKeys(L, nIndex, *pMovie);
    ApplyAnchorKeys(L, nIndex, *pMovie);
    return nStatus;
}

const luaL_Reg g_QuickTimeLibrary[] = {
    {"GetCurrentPos", GetCurrentPos},
    {"GetFile", GetFile},
    {"GetFullScreen", GetFullScreen},
    {"GetLength", GetLength},
    {"GetMute", GetMute},
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"GetSize", Common::GetSize},
    {"GetVolume", GetVolume},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"LoadFile", LoadFile},
    {"Pause", Pause},
    {"Play", Play},
    {"Seek", Seek},
    {"SetEnabled", Common::SetEnabled},
    {"SetFullScreen", SetFullScreen},
    {"SetMute", SetMute},
    {"SetPos", Common::SetPos},
    {"SetProperties", SetProperties},
    {"SetSize", Common::SetSize},
    {"SetVisible", CommonFunctions<kKindQuickTime, true>::SetVisibleNilAbsent},
    {"SetVolume", SetVolume},
    {nullptr, nullptr},
};
