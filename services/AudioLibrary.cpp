#include "services/AudioLibrary.h"

#include <lua.hpp>

#include <algorithm>

#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "core/SoundManager.h"

namespace {

enum : int {
    kStatusLoadMissing = 1000,
    kStatusLoadFailed = 1001,
    kStatusPlayFailed = 1101,
    kStatusPauseFailed = 1102,
    kStatusSeekFailed = 1104,
    kStatusStopFailed = 1105,
    kStatusBadChannel = 1200,
    kStatusNothingLoaded = 1201,
    kStatusSetVolumeFailed = 1202,
    kStatusLoadAllChannels = 1204,
    kStatusGetVolumeFailed = 1205,
    kStatusGetPositionFailed = 1206,
    kStatusSeekAllChannels = 1207,
    kStatusSeekNoLength = 1208,
    kStatusTagsAllChannels = 1210,
    kStatusTagsNoSound = 1211,
    kStatusTagsNotVorbis = 1212,
};

// The channel a script uses for all channels in Play, Stop, Pause and SetVolume.
constexpr int kScriptAllChannels = -1;

// Without a document (never while a script of the player runs) the channels answer as without sound.
class CNoSoundHost : public CSoundManagerHost {
public:
    bool HasCurrentPage() const override { return false; }
    void PostAudioState(int, int) override {}
    AkEndCallback GetEndCallback() const override { return nullptr; }
    uintptr_t GetEndNoticeWindow() const override { return 0; }
    int GetEffectsVolume() const override { return 255; }
    bool FileExists(const CString&) const override { return false; }
};

CFMODSoundManager& GetManager(lua_State* L)
{
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L))
        return pDoc->GetSoundManager();
    static CNoSoundHost host;
    static CFMODSoundManager silent(nullptr, false, host);
    return silent;
}

bool IsScriptChannel(int nChannel)
{
    return (nChannel >= 0 && nChannel < CFMODSoundManager::kChannelCount) || nChannel == kScriptAllChannels ||
           nChannel == CFMODSoundManager::kAllChannels;
}

// The first argument as a channel, after the argument count check; -1 becomes all channels when
// bAllForMinusOne.
int ChannelArg(lua_State* L, int nArgs, bool bAllForMinusOne, bool& bValid)
{
    CheckArgCount(L, nArgs);
    const int nChannel = TruncateToInt(GetNumberArg(L, 1));
    bValid = IsScriptChannel(nChannel);
    return bAllForMinusOne && nChannel == kScriptAllChannels ? CFMODSoundManager::kAllChannels : nChannel;
}

// The manager's codes as this library's statuses: bad channel, nothing loaded, refused, all channels.
int StatusOf(int nResult, int nNothingLoaded, int nRefused, int nAll)
{
    switch (nResult) {
    case CFMODSoundManager::kDone: return kStatusSuccess;
    case CFMODSoundManager::kBadChannel: return kStatusBadChannel;
    case CFMODSoundManager::kNothingLoaded: return nNothingLoaded;
    case CFMODSoundManager::kRefused: return nRefused;
    case CFMODSoundManager::kAllNotAllowed: return nAll;
    default: return kStatusSuccess;
    }
}

// Audio.GetCurrentPos (channel) -> seconds, -1 on failure.
int Audio_GetCurrentPos(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    int nMs = 0;
    const int nResult = bValid ? GetManager(L).GetCurrentPos(nChannel, nMs) : CFMODSoundManager::kBadChannel;
    lua_pushnumber(L, nResult == CFMODSoundManager::kDone ? nMs / 1000.0 : -1);
    CallAppSetLastError(L, StatusOf(nResult, kStatusNothingLoaded, kStatusGetPositionFailed, kStatusGetPositionFailed));
    return 1;
}

// Audio.Load (channel, path [, play at once: true [, loop: false]]).
int Audio_Load(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 2, false, bValid);
    const char* pszPath = GetStringArg(L, 2);
    const bool bPlay = GetGivenBooleanArg(L, 3, true);
    const bool bLoop = GetGivenBooleanArg(L, 4, false);
    int nStatus = kStatusBadChannel;
    if (bValid) {
        CFMODSoundManager& manager = GetManager(L);
        const int nResult = manager.Load(ResolveRelativePath(pszPath), bLoop, nChannel);
        nStatus = StatusOf(nResult, kStatusLoadMissing, kStatusLoadFailed, kStatusLoadAllChannels);
        if (nResult == CFMODSoundManager::kDone && bPlay && manager.Play(nChannel) != CFMODSoundManager::kDone)
            nStatus = kStatusPlayFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Play, Stop and Pause: -1 is every channel; only a bad channel and a refusal are failures.
int RunChannelCommand(lua_State* L, int (*command)(CFMODSoundManager&, int), int nRefused)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, true, bValid);
    const int nResult = bValid ? command(GetManager(L), nChannel) : CFMODSoundManager::kBadChannel;
    CallAppSetLastError(L, nResult == CFMODSoundManager::kBadChannel ? kStatusBadChannel
                           : nResult == CFMODSoundManager::kRefused  ? nRefused
                                                                     : kStatusSuccess);
    return 0;
}

int Audio_Play(lua_State* L)
{
    return RunChannelCommand(L, [](CFMODSoundManager& m, int c) { return m.Play(c); }, kStatusPlayFailed);
}

int Audio_Stop(lua_State* L)
{
    return RunChannelCommand(L, [](CFMODSoundManager& m, int c) { return m.Stop(c); }, kStatusStopFailed);
}

int Audio_Pause(lua_State* L)
{
    return RunChannelCommand(L, [](CFMODSoundManager& m, int c) { return m.Pause(c, TRUE, TRUE); }, kStatusPauseFailed);
}

// Audio.Seek (channel, mode [, seconds]): 0 start, 1 end, 2 forward, 3 backward, 4 absolute.
int Audio_Seek(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 2, false, bValid);
    const int nMode = TruncateToInt(GetNumberArg(L, 2));
    const int nSeconds = TruncateToInt(GetOptNumberArg(L, 3, 0));
    const int nOffset = static_cast<int>(std::clamp<long long>(nSeconds * 1000LL, INT32_MIN, INT32_MAX));
    int nStatus = kStatusBadChannel;
    if (bValid) {
        CFMODSoundManager& manager = GetManager(L);
        const int nLength = manager.GetLength(nChannel);
        if (nLength <= 0) {
            nStatus = nChannel == CFMODSoundManager::kAllChannels ? kStatusSeekAllChannels : kStatusSeekNoLength;
        } else {
            const int nLast = nLength - 1;
            int nCurrent = 0;
            manager.GetCurrentPos(nChannel, nCurrent);
            int nTarget = -1;
            switch (nMode) {
            case 0: nTarget = 0; break;
            case 1: nTarget = nLast; break;
            case 2: nTarget = static_cast<int>(std::min<long long>(static_cast<long long>(nCurrent) + nOffset, nLast)); break;
            case 3: nTarget = static_cast<int>(std::max<long long>(static_cast<long long>(nCurrent) - nOffset, 0)); break;
            case 4: nTarget = nOffset; break;
            default: break;
            }
            if (nTarget < 0 && nMode != 4) {
                nStatus = kStatusSeekFailed;
            } else {
                const int nResult = manager.SetCurrentPos(nChannel, nTarget);
                nStatus = nResult == CFMODSoundManager::kBadChannel ? kStatusBadChannel
                          : nResult == CFMODSoundManager::kRefused  ? kStatusSeekFailed
                                                                    : kStatusSuccess;
            }
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Audio.SetVolume (channel, volume): clamped to 0..255; -1 is every channel.
int Audio_SetVolume(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 2, true, bValid);
    const int nVolume = std::clamp(TruncateToInt(GetNumberArg(L, 2)), 0, 255);
    const int nResult = bValid ? GetManager(L).SetVolume(nChannel, nVolume) : CFMODSoundManager::kBadChannel;
    CallAppSetLastError(L, nResult == CFMODSoundManager::kBadChannel ? kStatusBadChannel
                           : nResult == CFMODSoundManager::kRefused  ? kStatusSetVolumeFailed
                                                                     : kStatusSuccess);
    return 0;
}

// Audio.GetVolume (channel) -> 0..255 (0 while muted), -1 on failure.
int Audio_GetVolume(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    int nVolume = 0;
    const int nResult = bValid ? GetManager(L).GetVolume(nChannel, nVolume) : CFMODSoundManager::kBadChannel;
    lua_pushnumber(L, nResult == CFMODSoundManager::kDone ? nVolume : -1);
    CallAppSetLastError(L, StatusOf(nResult, kStatusNothingLoaded, kStatusGetVolumeFailed, kStatusGetVolumeFailed));
    return 1;
}

// Audio.SetLooping (channel [, loop: true]).
int Audio_SetLooping(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    const bool bLoop = GetGivenBooleanArg(L, 2, true);
    if (bValid)
        GetManager(L).SetLooping(nChannel, bLoop);
    CallAppSetLastError(L, bValid ? kStatusSuccess : kStatusBadChannel);
    return 0;
}

// Audio.GetLength (channel) -> seconds; 0 when nothing is loaded, -1 for a bad channel.
int Audio_GetLength(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    lua_pushnumber(L, bValid ? GetManager(L).GetLength(nChannel) / 1000.0 : -1);
    CallAppSetLastError(L, bValid ? kStatusSuccess : kStatusBadChannel);
    return 1;
}

// Audio.GetFilename (channel) -> the path of the channel's last load, "" when none.
int Audio_GetFilename(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    if (bValid) {
        const CString strFile = GetManager(L).GetFilename(nChannel);
        lua_pushstring(L, strFile);
    } else {
        lua_pushstring(L, "");
    }
    CallAppSetLastError(L, bValid ? kStatusSuccess : kStatusBadChannel);
    return 1;
}

// Audio.IsLooping (channel) -> boolean.
int Audio_IsLooping(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    lua_pushboolean(L, bValid && GetManager(L).IsLooping(nChannel));
    CallAppSetLastError(L, bValid ? kStatusSuccess : kStatusBadChannel);
    return 1;
}

// ToggleMute and TogglePlay report the manager's result as the status.
int Audio_ToggleMute(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    CallAppSetLastError(L, bValid ? GetManager(L).ToggleMute(nChannel) : kStatusBadChannel);
    return 0;
}

int Audio_TogglePlay(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    CallAppSetLastError(L, bValid ? GetManager(L).TogglePlay(nChannel) : kStatusBadChannel);
    return 0;
}

// Audio.GetOggTags (channel) -> a table of tag name to value, or nil.
int Audio_GetOggTags(lua_State* L)
{
    CallAppResetLastError(L);
    bool bValid = false;
    const int nChannel = ChannelArg(L, 1, false, bValid);
    int nStatus = kStatusBadChannel;
    lua_pushnil(L);
    if (bValid) {
        CObList tags;
        const int nResult = GetManager(L).GetOggTags(nChannel, tags);
        switch (nResult) {
        case CFMODSoundManager::kDone: nStatus = kStatusSuccess; break;
        case CFMODSoundManager::kNothingLoaded: nStatus = kStatusTagsNotVorbis; break;
        case CFMODSoundManager::kRefused: nStatus = kStatusTagsNoSound; break;
        case CFMODSoundManager::kAllNotAllowed: nStatus = kStatusTagsAllChannels; break;
        case CFMODSoundManager::kNoTagsLoaded: nStatus = kStatusNothingLoaded; break;
        default: nStatus = kStatusBadChannel; break;
        }
        if (nStatus == kStatusSuccess && !tags.IsEmpty()) {
            lua_pop(L, 1);
            lua_newtable(L);
        }
        for (POSITION pos = tags.GetHeadPosition(); pos != nullptr;) {
            auto* pTag = static_cast<COggTag*>(tags.GetNext(pos));
            if (lua_istable(L, -1)) {
                lua_pushstring(L, pTag->m_strName);
                lua_pushstring(L, pTag->m_strValue);
                lua_rawset(L, -3);
            }
            delete pTag;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

const luaL_Reg g_AudioLibrary[] = {
    {"GetCurrentPos", Audio_GetCurrentPos},
    {"Load", Audio_Load},
    {"Pause", Audio_Pause},
    {"Play", Audio_Play},
    {"Stop", Audio_Stop},
    {"Seek", Audio_Seek},
    {"SetVolume", Audio_SetVolume},
    {"GetVolume", Audio_GetVolume},
    {"SetLooping", Audio_SetLooping},
    {"GetLength", Audio_GetLength},
    {"GetFilename", Audio_GetFilename},
    {"IsLooping", Audio_IsLooping},
    {"ToggleMute", Audio_ToggleMute},
    {"TogglePlay", Audio_TogglePlay},
    {"GetOggTags", Audio_GetOggTags},
    {nullptr, nullptr},
};
