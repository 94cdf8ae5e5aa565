// The QuickTime script library: project scripts load, play, pause, seek, sound and show full screen
// the movies of the QuickTime objects of pages and dialogs, read or set their property tables and
// move, show and enable them. The object does the work and gives the status (7000 without a
// control, 7001 without a movie, 1115 for a call the control refused); the functions read their
// arguments, find the object, push the result and report.
#include "scriptlib/objects/QuickTimeLibrary.h"

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/QuickTimeObject.h"
#include "objects/VideoPlayerRules.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindQuickTime, true>;
// ApplyQuickTimeProperties returns this status when it is given no object, no Lua state or no
// table at the index.
constexpr int kStatusQuickTimeNoObjectOrState = 1126;

CKivoraQuickTimeObject* FindMovie(CScriptArgs args, const char* pszName)
{
    // The name is looked up together with kKindQuickTime, so a null result covers both a missing
    // object and an object of another kind.
    return args.Object<CKivoraQuickTimeObject>(pszName, kKindQuickTime);
}

// The work on the named object pushes one result and gives the status; 1100 for a missing object.
template <class Work>
int OnMovie(CScriptArgs args, const char* pszName, Work work)
{
    CKivoraQuickTimeObject* pMovie = FindMovie(args, pszName);
    if (pMovie == nullptr)
        return kStatusObjectNotFound;
    // The status starts at 0 and only the work can change it, through its reference argument. On a
    // missing object nothing is pushed.
    int nStatus = 0;
    work(*pMovie, nStatus);
    return nStatus;
}

int LoadFile(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszFile = args.Text(2);
    const bool bAutostart = args.BooleanIfPresent(3, false);
    const bool bLoop = args.BooleanIfPresent(4, false);
    // The path is resolved before the object is looked up. The lambda below captures it by
    // reference, which holds because OnMovie calls the lambda before returning.
    const CString strPath = ResolveRelativePath(pszFile);
    return OnMovie(args, pszName, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        // LoadMovie writes its status through the pointer, and the boolean it returns is the
        // script's result.
        lua_pushboolean(L, movie.LoadMovie(strPath, bAutostart, bLoop, &nStatus) ? 1 : 0);
    });
}

int GetFile(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int&) {
        // The stored file is resolved on every read, so a relative path comes back resolved. The
        // status is never set here.
        PushText(L, ResolveRelativePath(movie.m_strMovieFile));
    });
}

int Play(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Without argument 2 the movie plays at rate 1.0.
    const double dRate = args.NumberIfPresent(2, 1.0);
    return OnMovie(args, pszName, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.Play(dRate, &nStatus) ? 1 : 0);
    });
}

int Pause(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.Pause(&nStatus) ? 1 : 0);
    });
}

int GetLength(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushnumber(L, movie.GetLength(&nStatus));
    });
}

int GetCurrentPos(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushnumber(L, movie.GetCurrentPos(&nStatus));
    });
}

int Seek(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nType = args.Integer(2);
    const double dAmount = args.NumberIfPresent(3, 0.0);
    return OnMovie(args, pszName, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        // The length and position are read with no status pointer, so failures here do not become
        // the call's status.
        const double dLength = movie.GetLength(nullptr);
        const double dPosition = movie.GetCurrentPos(nullptr);
        double dTarget = 0;
        // If ComputeSeekTarget fails, the && skips movie.Seek. False is then pushed and the status
        // stays 0.
        lua_pushboolean(L, ComputeSeekTarget(nType, dAmount, dLength, dPosition, dTarget) && movie.Seek(dTarget, &nStatus));
    });
}

int GetVolume(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushnumber(L, movie.GetVolume(&nStatus));
    });
}

int SetVolume(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const double dVolume = args.Number(2);
    return OnMovie(args, pszName, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.SetVolume(dVolume, &nStatus) ? 1 : 0);
    });
}

int SetMute(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bMute = args.Boolean(2);
    return OnMovie(args, pszName, [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.SetMute(bMute, &nStatus) ? 1 : 0);
    });
}

int GetMute(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int& nStatus) {
        lua_pushboolean(L, movie.GetMute(&nStatus) ? 1 : 0);
    });
}

int GetFullScreen(lua_State* L, CScriptArgs args)
{
    return OnMovie(args, args.Text(1), [&](CKivoraQuickTimeObject& movie, int&) {
        // This reports the object's stored flag; the control is not asked.
        lua_pushboolean(L, movie.m_bFullScreen ? 1 : 0);
    });
}

int SetFullScreen(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bOn = args.Boolean(2);
    // Argument 3 defaults to true and selects flags 7 or 6. The sizing defaults to 2 and the
    // option to 0.
    const bool bFlag = args.BooleanIfPresent(3, true);
    const int nSizing = args.IntegerIfPresent(4, 2);
    const int nOption = args.IntegerIfPresent(5, 0);
    CKivoraQuickTimeObject* pMovie = FindMovie(args, pszName);
    if (pMovie == nullptr)
        return kStatusObjectNotFound;
    // Every step runs; the first refused call is the status.
    const int statuses[] = {pMovie->SetFullScreenFlags(bFlag ? 7 : 6), pMovie->SetFullScreenSizing(nSizing),
                            pMovie->SetFullScreenOption(nOption), pMovie->SetFullScreen(bOn)};
    int nStatus = 0;
    // The braced initialiser above ran the four calls left to right, so flags, sizing and option
    // were set before full screen was switched. For example, statuses {0, 1115, 0, 7000} give
    // 1115.
    for (int nStep : statuses) {
        if (nStatus == 0)
            nStatus = nStep;
    }
    return nStatus;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraQuickTimeObject* pMovie = FindMovie(args, args.Text(1));
    if (pMovie == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    // The movie file is reported resolved, as GetFile does.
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
    // The window pointer may be null; SetTableWindowHandle receives it either way.
    SetTableWindowHandle(L, pWnd);
    return kStatusSuccess;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraQuickTimeObject* pMovie = FindMovie(args, pszName);
    if (pMovie == nullptr)
        return kStatusObjectNotFound;
    const CRect rectBefore = pMovie->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pMovie);
    // The rate is taken before the table is applied, so a newly opened movie can resume the way
    // the old one was running.
    const double dRate = pMovie->GetRate();
    QuickTimePropertyChanges changes;
    // true routes Enabled and Visible through the common setters.
    int nStatus = ApplyQuickTimeProperties(pMovie, L, nTable, true, changes);
    // The common setters may run scripts: the object is looked up again.
    pMovie = FindMovie(args, pszName);
    if (pMovie != nullptr) {
        int nPlayStatus = 0;
        // A new movie opened while Autostart is on plays at the old rate if the old movie was
        // running, for example Play(1.5), and is paused if the rate was 0.
        if (changes.bResumePlay && dRate != 0.0)
            pMovie->Play(dRate, &nPlayStatus);
        else if (changes.bResumePlay)
            pMovie->Pause(&nPlayStatus);
        // Of the play or pause results, only a refused control call replaces a successful status;
        // other play statuses are dropped.
        if (nStatus == 0 && nPlayStatus == kStatusControlCallFailed)
            nStatus = nPlayStatus;
        // The redraw is skipped when the object could not be found again, and then only the apply
        // status is returned.
        RedrawAfterProperties(*pMovie, rectBefore, bRedraw, changes.bMoved || changes.bResized, changes.bRedraw,
                              changes.bLayout);
    }
    return nStatus;
}

}  // namespace

int ApplyQuickTimeProperties(CKivoraQuickTimeObject* pMovie, lua_State* L, int nIndex, bool bSharedOperations,
                             QuickTimePropertyChanges& changes)
{
    // The changes are reset first, so the caller's struct reflects only this call, even on the
    // early return.
    changes = QuickTimePropertyChanges();
    if (pMovie == nullptr || L == nullptr || !lua_istable(L, nIndex))
        return kStatusQuickTimeNoObjectOrState;
    // The index is made absolute because WithField pushes values, which would shift a relative
    // index. For example, with 3 values on the stack, -1 becomes 3.
    if (nIndex < 0)
        nIndex = lua_gettop(L) + nIndex + 1;
    int nStatus = kStatusSuccess;
    // Keys keep running after a failure; only the first failing status is kept.
    const auto keep = [&](int nKeyStatus) {
        if (nStatus == kStatusSuccess)
            nStatus = nKeyStatus;  // the first failure is the one reported
    };
    CString strText;
    int nNumber = 0;
    bool bFlag = false;
    DWORD dwColour = 0;
    // Text and numbers require the exact Lua type, so a number is not taken as text and a numeric
    // string is not taken as a number. Flags have no type check here.
    const auto text = [&](lua_State* S, int n) { return lua_type(S, n) == LUA_TSTRING && ReadTextValue(S, n, strText); };
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto number = [&](lua_State* S, int n) {
        return lua_type(S, n) == LUA_TNUMBER && ReadNumberValue(S, n, nNumber);
    };
    const auto colour = [&](lua_State* S, int n) { return lua_type(S, n) == LUA_TNUMBER && ReadColourValue(S, n, dwColour); };

    // MovieFile is applied before Autostart so that bResumePlay starts from the old Autostart
    // value. Autostart below can then only clear it: with old Autostart false, Autostart = true in
    // the same table still gives no resume.
    WithField(L, nIndex, "MovieFile", text, [&] {
        changes.bResumePlay = pMovie->m_bAutostart;
        if (!pMovie->SetMovieFile(strText))
            keep(kStatusControlCallFailed);
        // A redraw is requested even when SetMovieFile fails.
        changes.bRedraw = true;
    });
    WithField(L, nIndex, "SizingMode", number, [&] {
        // A SizingMode outside 0 to 4 is skipped silently, with no redraw.
        if (nNumber >= 0 && nNumber <= 4) {
            pMovie->SetSizingMode(nNumber);
            changes.bRedraw = true;
        }
    });
    WithField(L, nIndex, "BorderStyle", number, [&] {
        // A BorderStyle outside 0 to 2 is skipped the same way.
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
        // The status of the control call takes part in the first-failure rule.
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
    // ApplyStateKeys receives nStatus itself, and any change it makes requests a redraw.
    if (ApplyStateKeys(L, nIndex, *pMovie, bSharedOperations, nStatus))
        changes.bRedraw = true;
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pMovie);
    // Either a move or a resize marks the layout as changed.
    if (rectChanges.bMoved)
        changes.bMoved = changes.bLayout = true;
    if (rectChanges.bResized)
        changes.bResized = changes.bLayout = true;
    // The tooltip, sound and anchor keys request no redraw.
    WithField(L, nIndex, "TooltipText", text, [&] { pMovie->m_strTooltipText = strText; });
    ApplySoundKeys(L, nIndex, *pMovie);
    ApplyAnchorKeys(L, nIndex, *pMovie);
    return nStatus;
}

// SetProperties is wrapped by DocumentFunction instead of LibraryFunction, and SetVisible uses the
// common SetVisibleNilAbsent.
const luaL_Reg g_QuickTimeLibrary[] = {
    {"GetCurrentPos", LibraryFunction<GetCurrentPos, 1, PushZero>},
    {"GetFile", LibraryFunction<GetFile, 1, PushEmptyText>},
    {"GetFullScreen", LibraryFunction<GetFullScreen, 1, PushFalse>},
    {"GetLength", LibraryFunction<GetLength, 1, PushZero>},
    {"GetMute", LibraryFunction<GetMute, 1, PushFalse>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetVolume", LibraryFunction<GetVolume, 1, PushZero>},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"LoadFile", LibraryFunction<LoadFile, 2, PushFalse>},
    {"Pause", LibraryFunction<Pause, 1, PushFalse>},
    {"Play", LibraryFunction<Play, 1, PushFalse>},
    {"Seek", LibraryFunction<Seek, 2, PushFalse>},
    {"SetEnabled", Common::SetEnabled},
    {"SetFullScreen", LibraryFunction<SetFullScreen, 2>},
    {"SetMute", LibraryFunction<SetMute, 2, PushFalse>},
    {"SetPos", Common::SetPos},
    {"SetProperties", DocumentFunction<SetProperties, 2>},
    {"SetSize", Common::SetSize},
    {"SetVisible", Common::SetVisibleNilAbsent},
    {"SetVolume", LibraryFunction<SetVolume, 2, PushFalse>},
    {nullptr, nullptr},
};
