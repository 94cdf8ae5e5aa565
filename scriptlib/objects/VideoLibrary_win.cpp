// The Video library binds the Video object and its player window: it reads and checks the
// arguments, finds the object, calls the player and reports the status. Positions and lengths are
// seconds; volumes are 0..100 for scripts.
#include "scriptlib/objects/VideoLibrary.h"

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/ScriptBinding.h"
#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/VideoObject.h"
#include "objects/VideoPlayerRules.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindVideo, true>;

CKivoraVideoObject* FindVideo(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraVideoObject>(L, pszName, kKindVideo);
}

// The object of argument 1 after the reset and the count check; 1100 is left to the caller.
CKivoraVideoObject* BeginCall(lua_State* L, int nArgs)
{
    CallAppResetLastError(L);
    CheckArgCount(L, nArgs);
    return FindVideo(L, GetStringArg(L, 1));
}

// An optional boolean read whenever its position exists (an explicit nil is the type error).
bool PresentBooleanArg(lua_State* L, int n)
{
    return lua_gettop(L) >= n ? GetBooleanArg(L, n) : false;
}

// Loads the object's file into its player and starts it when asked: 0, 1001 or 1101.
int LoadIntoPlayer(CKivoraVideoObject& video, CDirectShowPlayerWnd& player, bool bPlay)
{
    player.SetLoop(video.m_nLoop);
    if (!player.LoadMovie(video.GetResolvedFile()))
        return kStatusVideoLoadFailed;
    if (bPlay && player.Play() == 0)
        return kStatusVideoPlayFailed;
    return kStatusSuccess;
}

int Load(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszFile = GetStringArg(L, 2);
    const bool bPlay = PresentBooleanArg(L, 3);
    const bool bLoop = PresentBooleanArg(L, 4);
    CKivoraVideoObject* pVideo = FindVideo(L, pszName);
    if (pVideo == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    pVideo->m_strVideoFile = pszFile;
    int nStatus = kStatusSuccess;
    if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer()) {
        pVideo->m_nLoop = bLoop ? 1 : 0;
        nStatus = LoadIntoPlayer(*pVideo, *pPlayer, bPlay);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Play, Pause and Stop: the player's operation, and its failure status when it gives 0.
template <int (CDirectShowPlayerWnd::*Operation)(), int FailureStatus>
int PlayerCommand(lua_State* L)
{
    CKivoraVideoObject* pVideo = BeginCall(L, 1);
    int nStatus = kStatusObjectNotFound;
    if (pVideo != nullptr) {
        CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
        nStatus = pPlayer == nullptr || (pPlayer->*Operation)() != 0 ? kStatusSuccess : FailureStatus;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int Seek(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nType = IntArg(L, 2);
    const double dAmount = GetOptNumberArg(L, 3, 0);
    CKivoraVideoObject* pVideo = FindVideo(L, pszName);
    int nStatus = pVideo != nullptr ? kStatusSuccess : kStatusObjectNotFound;
    CDirectShowPlayerWnd* pPlayer = pVideo != nullptr ? pVideo->GetPlayer() : nullptr;
    if (pPlayer != nullptr) {
        double dTarget = 0;
        if (!pPlayer->CanSeek())
            nStatus = kStatusVideoCannotSeek;
        else if (!ComputeSeekTarget(nType, dAmount, pPlayer->GetLength(), pPlayer->GetCurrentPos(), dTarget) ||
                 pPlayer->Seek(dTarget) == 0)
            nStatus = kStatusVideoSeekFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// The getters: the value of the player, the failure value without a player or object.
template <class Value>
int PlayerValue(lua_State* L, double dWithoutPlayer, Value value)
{
    CKivoraVideoObject* pVideo = BeginCall(L, 1);
    CDirectShowPlayerWnd* pPlayer = pVideo != nullptr ? pVideo->GetPlayer() : nullptr;
    lua_pushnumber(L, pPlayer != nullptr ? value(*pPlayer) : dWithoutPlayer);
    CallAppSetLastError(L, pVideo != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GetState(lua_State* L)
{
    return PlayerValue(L, 0, [](CDirectShowPlayerWnd& player) { return player.GetState(); });
}

int GetLength(lua_State* L)
{
    return PlayerValue(L, 0, [](CDirectShowPlayerWnd& player) { return player.GetLength(); });
}

int GetCurrentPos(lua_State* L)
{
    return PlayerValue(L, -1, [](CDirectShowPlayerWnd& player) { return player.GetCurrentPos(); });
}

int GetVolume(lua_State* L)
{
    return PlayerValue(L, -1, [](CDirectShowPlayerWnd& player) { return DecibelsToScriptVolume(player.GetVolume()); });
}

int SetVolume(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nVolume = IntArg(L, 2);
    CKivoraVideoObject* pVideo = FindVideo(L, pszName);
    if (pVideo != nullptr) {
        if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
            pPlayer->SetVolume(ScriptVolumeToDecibels(nVolume));
    }
    CallAppSetLastError(L, pVideo != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int GetFilename(lua_State* L)
{
    CKivoraVideoObject* pVideo = BeginCall(L, 1);
    PushText(L, pVideo != nullptr ? pVideo->GetResolvedFile() : CString());
    CallAppSetLastError(L, pVideo != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int SetFullScreen(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bOn = lua_gettop(L) >= 2 ? GetBooleanArg(L, 2) : true;
    CKivoraVideoObject* pVideo = FindVideo(L, pszName);
    int nStatus = pVideo != nullptr ? kStatusSuccess : kStatusObjectNotFound;
    if (CDirectShowPlayerWnd* pPlayer = pVideo != nullptr ? pVideo->GetPlayer() : nullptr) {
        if (pPlayer->SetFullScreen(bOn) == 0)
            nStatus = kStatusVideoFullScreenFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int IsFullScreen(lua_State* L)
{
    CKivoraVideoObject* pVideo = BeginCall(L, 1);
    CDirectShowPlayerWnd* pPlayer = pVideo != nullptr ? pVideo->GetPlayer() : nullptr;
    lua_pushboolean(L, pPlayer != nullptr && pPlayer->IsFullScreen() != 0 ? 1 : 0);
    CallAppSetLastError(L, pVideo != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GetProperties(lua_State* L)
{
    CKivoraVideoObject* pVideo = BeginGetProperties(L, FindVideo);
    if (pVideo == nullptr)
        return 1;
    lua_newtable(L);
    SetTableString(L, "VideoFile", pVideo->GetResolvedFile());
    SetTableNumber(L, "StageColor", pVideo->m_crStageColor);
    SetTableNumber(L, "ScalingMode", pVideo->m_nScalingMode);
    SetTableNumber(L, "CPStyle", pVideo->m_nCPStyle);
    SetTableString(L, "SkinFile", pVideo->m_strSkinFile);
    SetTableNumber(L, "CPTime", pVideo->m_nCPTime);
    SetTableNumber(L, "PanelColor", pVideo->m_crPanelColor);
    SetTableNumber(L, "TextColor", pVideo->m_crTextColor);
    SetTableBoolean(L, "ControlButtons", pVideo->m_nControlButtons != 0);
    SetTableBoolean(L, "Slider", pVideo->m_nSlider != 0);
    SetTableBoolean(L, "AutoStart", pVideo->m_nAutoStart != 0);
    SetTableBoolean(L, "Loop", pVideo->m_nLoop != 0);
    SetTableBoolean(L, "Border", pVideo->m_nBorder != 0);
    PushCommonProperties(L, pVideo, kKeysVisible | kKeysCursor);
    PushSoundProperties(L, pVideo->m_nHighlightSound, pVideo->m_strHighlightSoundFile, pVideo->m_nClickSound,
                        pVideo->m_strClickSoundFile);
    SetTableString(L, "MaskFile", pVideo->m_strMaskFile);
    SetTableBoolean(L, "ApplyCustomMask", pVideo->m_nApplyCustomMask != 0);
    SetTableBoolean(L, "FitToObject", pVideo->m_nFitToObject != 0);
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    SetTableWindowHandle(L, pPlayer);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// What one SetProperties call changed besides the common keys.
struct VideoChanges {
    bool bLook = false;  // the player window is made again
    bool bLoad = false;  // the file is loaded again
    bool bSkinGiven = false;
    CString strSkin;
};

void ApplyVideoKey(lua_State* L, CKivoraVideoObject& video, const CString& strKey, int nValue, VideoChanges& changes)
{
    int nNumber = 0;
    bool bFlag = false;
    DWORD crColour = 0;
    CString strText;
    const bool bString = lua_type(L, nValue) == LUA_TSTRING;
    if (strKey == "VideoFile" && bString && ReadTextValue(L, nValue, strText)) {
        video.m_strVideoFile = strText;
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
        if (CDirectShowPlayerWnd* pPlayer = video.GetPlayer()) {
            video.m_nLoop = bFlag ? 1 : 0;
            pPlayer->SetLoop(video.m_nLoop);
        }
    } else if (strKey == "MaskFile" && bString && ReadTextValue(L, nValue, strText)) {
        video.m_strMaskFile = strText;
    } else if ((strKey == "ApplyCustomMask" || strKey == "FitToObject") && ReadBooleanValue(L, nValue, bFlag)) {
        (strKey == "ApplyCustomMask" ? video.m_nApplyCustomMask : video.m_nFitToObject) = bFlag ? 1 : 0;
    }
}

int SetProperties(lua_State* L)
{
    CKivoraVideoObject* pVideo = BeginSetProperties(L, FindVideo);
    if (pVideo == nullptr)
        return 0;
    const CRect rectBefore = pVideo->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pVideo);
    const int nMaskBefore = pVideo->m_nApplyCustomMask;
    const int nFitBefore = pVideo->m_nFitToObject;
    const CString strMaskBefore = pVideo->m_strMaskFile;
    VideoChanges changes;
    {
        CCommonPropertyWriter writer(pVideo, kKeysVisible | kKeysCursor, &pVideo->m_nHighlightSound,
                                     &pVideo->m_nClickSound);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            if (!writer.Apply(L, pszKey, nValue))
                ApplyVideoKey(L, *pVideo, pszKey, nValue, changes);
        });
        if (writer.IsRectChanged())
            pVideo->RememberLayout();
        writer.ApplySoundFiles(pVideo->m_strHighlightSoundFile, pVideo->m_strClickSoundFile);
    }
    if (changes.bSkinGiven && pVideo->m_nCPStyle == 2)
        pVideo->m_strSkinFile = ResolveRelativePath(changes.strSkin);
    if (pVideo->m_nApplyCustomMask != nMaskBefore || pVideo->m_nFitToObject != nFitBefore ||
        pVideo->m_strMaskFile != strMaskBefore)
        pVideo->UpdateWindowShape();
    int nStatus = kStatusSuccess;
    if (changes.bLoad) {
        if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
            nStatus = LoadIntoPlayer(*pVideo, *pPlayer, pVideo->m_nAutoStart != 0);
    }
    if (bRedraw) {
        if (rectBefore != pVideo->m_rect)
            RedrawObjectRect(*pVideo, rectBefore);
        // The next paint makes the player again from the new settings; a moved one only moves.
        if (changes.bLook)
            pVideo->ReleaseWindow();
        else if (CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer())
            pPlayer->PlaceAt(pVideo->m_rect);
        RedrawObjectRect(*pVideo, pVideo->m_rect);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_VideoLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"Load", Load},
    {"Play", PlayerCommand<&CDirectShowPlayerWnd::Play, kStatusVideoPlayFailed>},
    {"Pause", PlayerCommand<&CDirectShowPlayerWnd::Pause, kStatusVideoPauseFailed>},
    {"Stop", PlayerCommand<&CDirectShowPlayerWnd::Stop, kStatusVideoStopFailed>},
    {"Seek", Seek},
    {"GetState", GetState},
    {"GetFilename", GetFilename},
    {"GetLength", GetLength},
    {"GetCurrentPos", GetCurrentPos},
    {"GetVolume", GetVolume},
    {"SetVolume", SetVolume},
    {"SetFullScreen", SetFullScreen},
    {"IsFullScreen", IsFullScreen},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
    {nullptr, nullptr},
};
