// The SlideShow script library: project scripts fill, play, pause and page through the slide shows
// of pages and dialogs, read or set their property tables and move, show and enable them. Script
// positions count from 1 and the engine's from 0: a script
// position n is the engine's n - 1, and -1 stays -1 (so 0 names no slide); positions returned are
// the engine's + 1, with -1 for none.
#include "scriptlib/objects/SlideShowLibrary.h"

#include <vector>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/SlideShowObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/FileInfo.h"

namespace {

using Common = CommonFunctions<kKindSlideShow, true>;

// Resolves the name to a slide-show object through the argument helper, asking for the slide-show
// kind. Every caller below turns a null result into kStatusObjectNotFound before it touches the
// show.
CKivoraSlideShowObject* FindShow(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraSlideShowObject>(pszName, kKindSlideShow);
}

// A script position as the engine's.
int EnginePosition(int nScriptPosition)
{
    // Script 3 becomes 2 and 1 becomes 0. Script 0 also comes out as -1, the same as -1 itself, so
    // callers that must not treat 0 like -1 test for 0 before they call this.
    return nScriptPosition == -1 ? -1 : nScriptPosition - 1;
}

// Engine 0 becomes script 1 and 4 becomes 5. Any negative engine result, such as a failed add,
// reports -1.
int ScriptPosition(int nEnginePosition)
{
    return nEnginePosition >= 0 ? nEnginePosition + 1 : -1;
}

// Collects the full path of every file under the folder that matches the pattern, going into
// subfolders only when bRecurse is set. The result is an empty vector when nothing matches.
// FillFromFolder receives this function as its search callback.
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

// Inserts one image at a script position and returns its script position. The image path is
// resolved as a relative path before the show sees it.
int AddSlide(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszPath = args.Text(2);
    // An absent position defaults to -1, which EnginePosition keeps as -1. Script 0 also maps to
    // -1, so 0 adds like an absent position.
    const int nPosition = args.IntegerIfPresent(3, -1);
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // A position past the end appends; one below -1 adds nothing.
    const int nAdded = pShow->AddSlide(EnginePosition(nPosition), ResolveRelativePath(pszPath));
    // The position is pushed even on failure: a negative engine result becomes -1, alongside
    // status 4400.
    lua_pushnumber(L, ScriptPosition(nAdded));
    return nAdded >= 0 ? kStatusSuccess : kStatusSlideShowAddFailed;
}

// Reports success whenever the show exists, whether or not a slide went.
int DeleteSlide(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Only -1 clears; 0 and anything that is no number name no slide.
    const int nPosition = args.Integer(2);
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // 0 must be screened here because EnginePosition(0) is -1, and -1 is the clearing position.
    if (nPosition != 0)
        pShow->DeleteSlide(EnginePosition(nPosition));
    return kStatusSuccess;
}

int GetSlideCount(lua_State* L, CScriptArgs args)
{
    CKivoraSlideShowObject* pShow = FindShow(args, args.Text(1));
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // A count needs no position shift, so it is pushed as the engine gives it.
    lua_pushnumber(L, pShow->GetSlideCount());
    return kStatusSuccess;
}

int GetCurrentSlide(lua_State* L, CScriptArgs args)
{
    CKivoraSlideShowObject* pShow = FindShow(args, args.Text(1));
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // An engine position of 0 reads as 1, and no current slide reads as -1.
    lua_pushnumber(L, ScriptPosition(pShow->GetCurrentSlide()));
    return kStatusSuccess;
}

int GetImagePath(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nPosition = args.Integer(2);
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // Position 0 short-circuits to an empty string instead of asking the engine about -1. Every
    // other position, including -1, goes to the show as an engine position.
    PushText(L, nPosition == 0 ? CString() : pShow->GetImagePath(EnginePosition(nPosition)));
    return kStatusSuccess;
}

int GoToSlide(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nPosition = args.Integer(2);
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // A position of 0 or below pushes false without calling the show, so -1 never reaches
    // GoToSlide. Otherwise the pushed boolean is the show's own answer, and the status stays
    // success either way.
    lua_pushboolean(L, nPosition > 0 && pShow->GoToSlide(EnginePosition(nPosition)) ? 1 : 0);
    return kStatusSuccess;
}

int Navigate(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Only 0, 1, 3 and 4 pass through unchanged. A script 2, 7 or -1 all navigate as 2. The check
    // runs before the lookup, but a missing show still ends the call.
    int nHow = args.Integer(2);
    if (nHow != 0 && nHow != 1 && nHow != 3 && nHow != 4)
        nHow = 2;  // every other direction goes to the next slide
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    pShow->Navigate(nHow);
    return kStatusSuccess;
}

int FillFromFolder(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszFolder = args.Text(2);
    // Clear and recurse each default to false when absent.
    const bool bClear = args.BooleanIfPresent(3, false);
    const bool bRecurse = args.BooleanIfPresent(4, false);
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // The folder is resolved first, then the show fills itself by calling FindPictures. Whatever
    // the fill finds, the status is success once the show exists.
    pShow->FillFromFolder(ResolveRelativePath(pszFolder), bClear, bRecurse, FindPictures);
    return kStatusSuccess;
}

// Play and Pause.
template <void (CKivoraSlideShowObject::*Operation)()>
int ShowCommand(lua_State*, CScriptArgs args)
{
    // One body serves both commands: the member pointer picks which one is called, and the library
    // table registers Pause and Play as two instantiations.
    CKivoraSlideShowObject* pShow = FindShow(args, args.Text(1));
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    (pShow->*Operation)();
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraSlideShowObject* pShow = FindShow(args, args.Text(1));
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // Builds a fresh table on the stack. The two style fields are folded to 0 or 1 and the flag
    // fields to booleans, so any nonzero stored value reads as 1 or true.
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
    // Shared visibility, tooltip and cursor keys are chosen by the flag mask; the sound keys
    // follow.
    PushCommonProperties(L, pShow, kKeysVisible | kKeysTooltip | kKeysCursor);
    PushSoundProperties(L, pShow->m_nHighlightSound, pShow->m_strHighlightSoundFile, pShow->m_nClickSound,
                        pShow->m_strClickSoundFile);
    const std::vector<CString> slides = pShow->GetImageFiles();
    // ImageFiles is left out altogether when the show has no slides, rather than set to an empty
    // table. The array counts from 1, like script positions.
    if (!slides.empty()) {
        lua_newtable(L);
        for (size_t i = 0; i < slides.size(); ++i) {
            PushText(L, slides[i]);
            // Each path is pushed on top of the subtable, so the subtable sits at -2. lua_setfield
            // then hangs the finished subtable on the outer table.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
        lua_setfield(L, -2, "ImageFiles");
    }
    return kStatusSuccess;
}

// The status returned is the applier's, which carries the last Enabled or Visible setter's result
// when one ran.
int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraSlideShowObject* pShow = FindShow(args, pszName);
    if (pShow == nullptr)
        return kStatusObjectNotFound;
    // The rect, playing state and redraw flag are captured before the apply because the apply can
    // move the show, replace its slides and change what must be repainted.
    const CRect rectBefore = pShow->m_rect;
    const bool bWasPlaying = pShow->IsPlaying();
    const bool bRedraw = IsObjectRedrawEnabled(*pShow);
    SlideShowApplyResult result;
    const int nStatus = ApplySlideShowProperties(pShow, L, nTable, true, result);
    // After ImageFiles replaces the slides, a show that was playing is set playing again and any
    // other show is paused, so the playing state survives the new slides.
    if (result.bSlidesReplaced) {
        if (bWasPlaying)
            pShow->Play();
        else
            pShow->Pause();
    }
    // The redraw gets the rect from before the apply together with the captured redraw flag. Being
    // moved and being resized count as one.
    RedrawAfterProperties(*pShow, rectBefore, bRedraw, result.bMoved || result.bResized, result.bAppearanceChanged,
                          result.bGeometryChanged);
    return nStatus;
}

}  // namespace

int ApplySlideShowProperties(CKivoraSlideShowObject* pShow, lua_State* L, int nIndex, bool bFromScript,
                             SlideShowApplyResult& result)
{
    // The result is reset first, so the caller sees only this call's changes, even on the early
    // 1126 return.
    result = SlideShowApplyResult();
    if (pShow == nullptr || L == nullptr)
        return kStatusSlideShowNoObjectOrState;
    CheckTableArg(L, nIndex);
    int nStatus = kStatusSuccess;
    int nNumber = 0;
    bool bFlag = false;
    DWORD dwValue = 0;
    // Each reader writes into a shared scratch variable. Each action runs only when its reader
    // accepted the value, so the action reads what its reader just stored.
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
    // AutoStart is written to the field directly, with no setter and no change flag.
    WithField(L, nIndex, "AutoStart", flag, [&] { pShow->m_nAutoStart = bFlag ? 1 : 0; });
    WithField(L, nIndex, "ResizeMode", number, [&] {
        pShow->SetResizeMode(nNumber);
        result.bAppearanceChanged = true;
    });
    WithField(L, nIndex, "Loop", flag, [&] { pShow->SetLoop(bFlag ? 1 : 0); });
    WithField(L, nIndex, "Shuffle", flag, [&] { pShow->SetShuffle(bFlag ? 1 : 0); });
    WithField(L, nIndex, "Transitions", flag, [&] { pShow->SetTransitions(bFlag ? 1 : 0); });
    WithField(L, nIndex, "NoEnlarge", flag, [&] { pShow->SetNoEnlarge(bFlag ? 1 : 0); });
    // Both Enabled and Visible assign nStatus, and Visible runs later. When a table holds both
    // keys, Visible's status is the one returned.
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
        // Visible marks the appearance as changed whichever path stored it; Enabled marks nothing.
        result.bAppearanceChanged = true;
    });
    // Position and size keys go through the shared rect helper after the flags. Either change also
    // sets bGeometryChanged.
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pShow);
    if (rectChanges.bMoved)
        result.bMoved = result.bGeometryChanged = true;
    if (rectChanges.bResized)
        result.bResized = result.bGeometryChanged = true;
    CString strText;
    const auto text = [&](lua_State* S, int n) { return ReadTextValue(S, n, strText); };
    WithField(L, nIndex, "TooltipText", text, [&] { pShow->m_strTooltipText = strText; });
    WithField(L, nIndex, "Cursor", number, [&] { pShow->m_nCursor = nNumber; });
    // Sound and anchor keys go through shared helpers whose outcome adds nothing to the result or
    // to the status.
    ApplySoundKeys(L, nIndex, *pShow);
    ApplyAnchorKeys(L, nIndex, *pShow);

    // ImageFiles is handled last. A key that holds anything but a table leaves the slides
    // untouched.
    PushField(L, nIndex, "ImageFiles");
    if (lua_istable(L, -1)) {
        std::vector<CString> paths;
        // Reads entries 1, 2, 3 and so on, stopping at the first that is neither string nor
        // number. For example, {"a.jpg", "b.jpg", nil, "c.jpg"} yields two paths. Numbers are
        // taken in their text form.
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            const bool bPath = lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER;
            if (bPath)
                paths.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
            if (!bPath)
                break;
        }
        // An empty table, or one whose first entry is not text, still replaces the slides with
        // none and reports bSlidesReplaced.
        pShow->SetImageFiles(paths);
        result.bSlidesReplaced = true;
    }
    // Pops the value that PushField left, whether or not it was a table, so the stack ends as it
    // began.
    lua_pop(L, 1);
    return nStatus;
}

// Each LibraryFunction entry wraps one function above with a count and, for most entries, a
// fallback pusher (-1, empty text, nil, zero or false) that matches that function's result.
// SetProperties alone is wrapped by DocumentFunction.
const luaL_Reg g_SlideShowLibrary[] = {
    {"AddSlide", LibraryFunction<AddSlide, 2, PushMinusOne>},
    {"DeleteSlide", LibraryFunction<DeleteSlide, 2>},
    {"FillFromFolder", LibraryFunction<FillFromFolder, 2>},
    {"GetCurrentSlide", LibraryFunction<GetCurrentSlide, 1, PushMinusOne>},
    {"GetImagePath", LibraryFunction<GetImagePath, 2, PushEmptyText>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetSlideCount", LibraryFunction<GetSlideCount, 1, PushZero>},
    {"GoToSlide", LibraryFunction<GoToSlide, 2, PushFalse>},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"Navigate", LibraryFunction<Navigate, 2>},
    {"Pause", LibraryFunction<ShowCommand<&CKivoraSlideShowObject::Pause>, 1>},
    {"Play", LibraryFunction<ShowCommand<&CKivoraSlideShowObject::Play>, 1>},
    {"SetEnabled", Common::SetEnabled},
    {"SetPos", Common::SetPos},
    {"SetProperties", DocumentFunction<SetProperties, 2>},
    {"SetSize", Common::SetSize},
    // The flag defaults to true when absent or nil.
    {"SetVisible", Common::SetVisibleNilAbsent},
    {nullptr, nullptr},
};
