// The Video script library: project scripts load, play, pause, stop, seek, sound and show full
// screen the clips of the video objects of pages and dialogs, read or set their property tables
// and move, show and enable them. Positions and lengths are
// seconds; volumes are 0..100 for scripts.
#include "scriptlib/objects/VideoLibrary.h"

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/LibraryCall.h"
#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/VideoObject.h"
#include "objects/VideoPlayerRules.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindVideo, true>;

// Every function in this file looks up its object through here, by name and limited to the video
// kind. Each caller turns a null result into kStatusObjectNotFound before anything is changed.
CKivoraVideoObject* FindVideo(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraVideoObject>(pszName, kKindVideo);
}

// Loads the object's file into its player and starts it when asked: 0, 1001 or 1101.
int LoadIntoPlayer(CKivoraVideoObject& video, CDirectShowPlayerWnd& player, bool bPlay)
{
    // The loop flag goes to the player before the load, so the new clip starts with the object's
    // current m_nLoop. Load writes the new flag into m_nLoop just before calling here.
    player.SetLoop(video.m_nLoop);
    // A failed load returns 1001 without trying to play. The caller has already stored the new
    // file name, so that name stays even when the load fails.
    if (!player.LoadMovie(video.GetResolvedFile()))
        return kStatusVideoLoadFailed;
    // Play is only tried when bPlay is set, and a 0 from the player means failure. For example,
    // Load(name, file, true) with a file that loads but will not start gives 1101.
    if (bPlay && player.Play() == 0)
        return kStatusVideoPlayFailed;
    return kStatusSuccess;
}

// The optional booleans are read whenever their position exists (an explicit nil is the type error).
int Load(lua_State*, CScriptArgs args)
{
    // All arguments are read before the lookup, so argument type errors are raised even when the
    // name matches no object.
    const char* pszName = args.Text(1);
    const char* pszFile = args.Text(2);
    const bool bPlay = args.BooleanIfGiven(3, false);
    const bool bLoop = args.BooleanIfGiven(4, false);
    CKivoraVideoObject* pVideo = FindVideo(args, pszName);
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    // The file name is kept on the object whether or not a player window exists, so the object
    // still holds the new name when no player is present.
    pVideo->m_strVideoFile = pszFile;
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    // Without a player window the call succeeds after only storing the file. The loop flag stays
    // as it was.
    if (pPlayer == nullptr)
        return kStatusSuccess;
    // The loop flag reaches the object only on this path, and LoadIntoPlayer then hands it to the
    // player.
    pVideo->m_nLoop = bLoop ? 1 : 0;
    return LoadIntoPlayer(*pVideo, *pPlayer, bPlay);
}

// Play, Pause and Stop: the player's operation, and its failure status when it gives 0.
template <int (CDirectShowPlayerWnd::*Operation)(), int FailureStatus>
int PlayerCommand(lua_State*, CScriptArgs args)
{
    CKivoraVideoObject* pVideo = FindVideo(args, args.Text(1));
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    // A missing player counts as success, so Play, Pause and Stop do nothing on an object with no
    // player. Otherwise a 0 from the member gives the template's status; for example, Pause
    // returning 0 gives 1102.
    return pPlayer == nullptr || (pPlayer->*Operation)() != 0 ? kStatusSuccess : FailureStatus;
}

int Seek(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // nType tells ComputeSeekTarget how to use the amount. The amount is 0 when the third argument
    // is absent.
    const int nType = args.Integer(2);
    const double dAmount = args.NumberIfPresent(3, 0);
    CKivoraVideoObject* pVideo = FindVideo(args, pszName);
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    if (pPlayer == nullptr)
        return kStatusSuccess;
    double dTarget = 0;
    // A player that cannot seek gives 1103 before any target is computed. Every later seek failure
    // shares 1104.
    if (!pPlayer->CanSeek())
        return kStatusVideoCannotSeek;
    // ComputeSeekTarget gets the type, the amount, the clip length and the current position, and
    // writes the target into dTarget. If it refuses the combination, or the player's Seek returns
    // 0, the result is 1104.
    if (!ComputeSeekTarget(nType, dAmount, pPlayer->GetLength(), pPlayer->GetCurrentPos(), dTarget) ||
        pPlayer->Seek(dTarget) == 0)
        return kStatusVideoSeekFailed;
    return kStatusSuccess;
}

// The getters: the value of the player; without a player the row's failure value, with 0.
template <class Value>
int PlayerValue(lua_State* L, CScriptArgs args, Value value)
{
    // The lambda passed in picks which player value is read. Its result is pushed as a Lua number.
    CKivoraVideoObject* pVideo = FindVideo(args, args.Text(1));
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
        lua_pushnumber(L, value(*pPlayer));
    return kStatusSuccess;
}

int GetState(lua_State* L, CScriptArgs args)
{
    return PlayerValue(L, args, [](CDirectShowPlayerWnd& player) { return player.GetState(); });
}

int GetLength(lua_State* L, CScriptArgs args)
{
    return PlayerValue(L, args, [](CDirectShowPlayerWnd& player) { return player.GetLength(); });
}

int GetCurrentPos(lua_State* L, CScriptArgs args)
{
    return PlayerValue(L, args, [](CDirectShowPlayerWnd& player) { return player.GetCurrentPos(); });
}

int GetVolume(lua_State* L, CScriptArgs args)
{
    // The player works in decibels. DecibelsToScriptVolume maps its value into the script's 0..100
    // scale, and SetVolume uses the reverse mapping.
    return PlayerValue(L, args, [](CDirectShowPlayerWnd& player) { return DecibelsToScriptVolume(player.GetVolume()); });
}

int SetVolume(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // The volume is not range-checked here; ScriptVolumeToDecibels receives whatever integer the
    // script gave.
    const int nVolume = args.Integer(2);
    CKivoraVideoObject* pVideo = FindVideo(args, pszName);
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    // Without a player the volume is not kept on the object, so nothing of this call remains.
    if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
        pPlayer->SetVolume(ScriptVolumeToDecibels(nVolume));
    return kStatusSuccess;
}

int GetFilename(lua_State* L, CScriptArgs args)
{
    // Unlike the player getters, this answers even without a player, because it reads the object's
    // stored file.
    CKivoraVideoObject* pVideo = FindVideo(args, args.Text(1));
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    PushText(L, pVideo->GetResolvedFile());
    return kStatusSuccess;
}

int SetFullScreen(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // An omitted flag means switching full screen on, so a script must pass false to leave it.
    const bool bOn = args.BooleanIfGiven(2, true);
    CKivoraVideoObject* pVideo = FindVideo(args, pszName);
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    // Only a player whose SetFullScreen returns 0 gives 1032. A missing player is success.
    if (pPlayer != nullptr && pPlayer->SetFullScreen(bOn) == 0)
        return kStatusVideoFullScreenFailed;
    return kStatusSuccess;
}

int IsFullScreen(lua_State* L, CScriptArgs args)
{
    CKivoraVideoObject* pVideo = FindVideo(args, args.Text(1));
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    // A missing player reads as false rather than as an error.
    lua_pushboolean(L, pPlayer != nullptr && pPlayer->IsFullScreen() != 0 ? 1 : 0);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraVideoObject* pVideo = FindVideo(args, args.Text(1));
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    SetTableString(L, "VideoFile", pVideo->GetResolvedFile());
    SetTableNumber(L, "StageColor", pVideo->m_crStageColor);
    SetTableNumber(L, "ScalingMode", pVideo->m_nScalingMode);
    SetTableNumber(L, "CPStyle", pVideo->m_nCPStyle);
    SetTableString(L, "SkinFile", pVideo->m_strSkinFile);
    SetTableNumber(L, "CPTime", pVideo->m_nCPTime);
    SetTableNumber(L, "PanelColor", pVideo->m_crPanelColor);
    SetTableNumber(L, "TextColor", pVideo->m_crTextColor);
    // The stored integer flags become booleans through != 0, so any nonzero value reads as true.
    // SetProperties writes these flags back as 1 or 0.
    SetTableBoolean(L, "ControlButtons", pVideo->m_nControlButtons != 0);
    SetTableBoolean(L, "Slider", pVideo->m_nSlider != 0);
    SetTableBoolean(L, "AutoStart", pVideo->m_nAutoStart != 0);
    SetTableBoolean(L, "Loop", pVideo->m_nLoop != 0);
    SetTableBoolean(L, "Border", pVideo->m_nBorder != 0);
    // The same key groups are given to the writer in SetProperties, so the common keys read here
    // match the ones that can be set.
    PushCommonProperties(L, pVideo, kKeysVisible | kKeysCursor);
    PushSoundProperties(L, pVideo->m_nHighlightSound, pVideo->m_strHighlightSoundFile, pVideo->m_nClickSound,
                        pVideo->m_strClickSoundFile);
    SetTableString(L, "MaskFile", pVideo->m_strMaskFile);
    SetTableBoolean(L, "ApplyCustomMask", pVideo->m_nApplyCustomMask != 0);
    SetTableBoolean(L, "FitToObject", pVideo->m_nFitToObject != 0);
    // The player may be null when none exists. It is handed on as is.
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    SetTableWindowHandle(L, pPlayer);
    return kStatusSuccess;
}

// What one SetProperties call changed besides the common keys.
struct VideoChanges {
    bool bLook = false;  // the player window is made again
    bool bLoad = false;  // the file is loaded again
    // The skin is held back rather than written, because SetProperties stores it only after every
    // key is read, and only if CPStyle is then 2.
    bool bSkinGiven = false;
    CString strSkin;
};

// Called for each table entry the common writer did not take. A value of the wrong type or out of
// range leaves both the object and the changes untouched, and keys not named here are ignored.
void ApplyVideoKey(lua_State* L, CKivoraVideoObject& video, const CString& strKey, int nValue, VideoChanges& changes)
{
    int nNumber = 0;
    bool bFlag = false;
    DWORD crColour = 0;
    CString strText;
    // The text keys (VideoFile, SkinFile, MaskFile) need a real string. The lua_type check turns
    // away numbers before ReadTextValue sees them.
    const bool bString = lua_type(L, nValue) == LUA_TSTRING;
    if (strKey == "VideoFile" && bString && ReadTextValue(L, nValue, strText)) {
        video.m_strVideoFile = strText;
        // This only marks bLoad. The load itself happens after all keys are read, and only if a
        // player exists.
        changes.bLoad = true;
    } else if ((strKey == "StageColor" || strKey == "PanelColor" || strKey == "TextColor") &&
               ReadColourValue(L, nValue, crColour)) {
        (strKey == "StageColor" ? video.m_crStageColor : strKey == "PanelColor" ? video.m_crPanelColor
                                                                              : video.m_crTextColor) = crColour;
        changes.bLook = true;
    } else if (strKey == "ScalingMode" && ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1)) {
        video.m_nScalingMode = nNumber;
        changes.bLook = true;
    } else if (strKey == "CPStyle" && ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2) {
        video.m_nCPStyle = nNumber;
        changes.bLook = true;
    } else if (strKey == "CPTime") {
        nNumber = TruncateToInt(lua_tonumber(L, nValue));
        if (nNumber >= 0 && nNumber <= 3) {
            video.m_nCPTime = nNumber;
            changes.bLook = true;
        }
    } else if (strKey == "SkinFile" && bString && ReadTextValue(L, nValue, strText)) {
        changes.strSkin = strText;
        changes.bSkinGiven = true;
        changes.bLook = true;
    } else if ((strKey == "ControlButtons" || strKey == "Slider" || strKey == "Border") &&
               ReadBooleanValue(L, nValue, bFlag)) {
        (strKey == "ControlButtons" ? video.m_nControlButtons : strKey == "Slider" ? video.m_nSlider
                                                                                  : video.m_nBorder) = bFlag ? 1 : 0;
        changes.bLook = true;
    } else if (strKey == "AutoStart" && ReadBooleanValue(L, nValue, bFlag)) {
        video.m_nAutoStart = bFlag ? 1 : 0;
    } else if (strKey == "Loop" && ReadBooleanValue(L, nValue, bFlag)) {
        // Loop is taken only while a player exists, and then it goes to the object and the player
        // together. Without a player the key is ignored.
        if (CDirectShowPlayerWnd* pPlayer = video.GetPlayer()) {
            video.m_nLoop = bFlag ? 1 : 0;
            pPlayer->SetLoop(video.m_nLoop);
        }
    } else if (strKey == "MaskFile" && bString && ReadTextValue(L, nValue, strText)) {
        // The mask keys set no change flag. SetProperties compares the mask fields before and
        // after the table instead.
        video.m_strMaskFile = strText;
    } else if ((strKey == "ApplyCustomMask" || strKey == "FitToObject") && ReadBooleanValue(L, nValue, bFlag)) {
        (strKey == "ApplyCustomMask" ? video.m_nApplyCustomMask : video.m_nFitToObject) = bFlag ? 1 : 0;
    }
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraVideoObject* pVideo = FindVideo(args, pszName);
    if (pVideo == nullptr)
        return kStatusObjectNotFound;
    // These snapshots are taken before any key is applied. The old rectangle is redrawn later, and
    // the mask values are compared against the new ones.
    const CRect rectBefore = pVideo->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pVideo);
    const int nMaskBefore = pVideo->m_nApplyCustomMask;
    const int nFitBefore = pVideo->m_nFitToObject;
    const CString strMaskBefore = pVideo->m_strMaskFile;
    VideoChanges changes;
    {
        // The common writer gets first claim on each entry, and anything it rejects falls to
        // ApplyVideoKey. The sound mode fields are handed to it by pointer.
        CCommonPropertyWriter writer(pVideo, kKeysVisible | kKeysCursor, &pVideo->m_nHighlightSound,
                                     &pVideo->m_nClickSound);
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
            if (!writer.Apply(L, pszKey, nValue))
                ApplyVideoKey(L, *pVideo, pszKey, nValue, changes);
        });
        if (writer.IsRectChanged())
            pVideo->RememberLayout();
        // The sound file names are written only after the loop over all entries.
        writer.ApplySoundFiles(pVideo->m_strHighlightSoundFile, pVideo->m_strClickSoundFile);
    }
    // The final style decides whatever the table order. With {SkinFile = s, CPStyle = 2} the skin
    // is stored; if the style ends up as 1 the skin is dropped, though bLook still remakes the
    // player.
    if (changes.bSkinGiven && pVideo->m_nCPStyle == 2)
        pVideo->m_strSkinFile = ResolveRelativePath(changes.strSkin);
    // Only a real change triggers reshaping. Setting ApplyCustomMask to its current value does not
    // reshape the window.
    if (pVideo->m_nApplyCustomMask != nMaskBefore || pVideo->m_nFitToObject != nFitBefore ||
        pVideo->m_strMaskFile != strMaskBefore)
        pVideo->UpdateWindowShape();
    int nStatus = kStatusSuccess;
    // The load status becomes the call's result even though every other key has already been
    // applied. m_nAutoStart, possibly set by this same table, decides whether the clip plays.
    if (changes.bLoad) {
        if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
            nStatus = LoadIntoPlayer(*pVideo, *pPlayer, pVideo->m_nAutoStart != 0);
    }
    // All window work is skipped while redrawing is disabled for the object.
    if (bRedraw) {
        // The old area is painted first, so a moved or shrunk object leaves nothing behind.
        if (rectBefore != pVideo->m_rect)
            RedrawObjectRect(*pVideo, rectBefore);
        // The next paint makes the player again from the new settings; a moved one only moves.
        if (changes.bLook)
            pVideo->ReleaseWindow();
        else if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
            pPlayer->PlaceAt(pVideo->m_rect);
        RedrawObjectRect(*pVideo, pVideo->m_rect);
    }
    return nStatus;
}

}  // namespace

// The number in each LibraryFunction row matches the count of arguments that function reads
// without a default. The table ends with the null pair that luaL_Reg arrays need.
const luaL_Reg g_VideoLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"Load", LibraryFunction<Load, 2>},
    {"Play", LibraryFunction<PlayerCommand<&CDirectShowPlayerWnd::Play, kStatusVideoPlayFailed>, 1>},
    {"Pause", LibraryFunction<PlayerCommand<&CDirectShowPlayerWnd::Pause, kStatusVideoPauseFailed>, 1>},
    {"Stop", LibraryFunction<PlayerCommand<&CDirectShowPlayerWnd::Stop, kStatusVideoStopFailed>, 1>},
    {"Seek", LibraryFunction<Seek, 2>},
    {"GetState", LibraryFunction<GetState, 1, PushZero>},
    {"GetFilename", LibraryFunction<GetFilename, 1, PushEmptyText>},
    {"GetLength", LibraryFunction<GetLength, 1, PushZero>},
    {"GetCurrentPos", LibraryFunction<GetCurrentPos, 1, PushMinusOne>},
    {"GetVolume", LibraryFunction<GetVolume, 1, PushMinusOne>},
    {"SetVolume", LibraryFunction<SetVolume, 2>},
    {"SetFullScreen", LibraryFunction<SetFullScreen, 1>},
    {"IsFullScreen", LibraryFunction<IsFullScreen, 1, PushFalse>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
