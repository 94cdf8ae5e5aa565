// The Audio library: the sound channels that scripts load, play, seek and mix (the background
// music channel and the effect channels of the sound manager).
#include "services/AudioLibrary.h"

#include <lua.hpp>

#include <algorithm>

#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "core/SoundManager.h"

namespace {

// These statuses are returned to the script; the 1200 range covers channel, volume, position and
// tag failures.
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
    // Every answer means no page, no end callbacks, full effect volume (255) and no files, so the
    // silent manager does nothing that needs the program.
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
    // The host and the silent manager are built on the first call without a document and then live
    // until the program ends.
    static CNoSoundHost host;
    static CFMODSoundManager silent(nullptr, false, host);
    return silent;
}

bool IsScriptChannel(int nChannel)
{
    // Accepts 0 to kChannelCount - 1, the script's -1, and the manager's own all-channels value,
    // so a script may pass either form.
    return (nChannel >= 0 && nChannel < CFMODSoundManager::kChannelCount) || nChannel == kScriptAllChannels ||
           nChannel == CFMODSoundManager::kAllChannels;
}

// The first argument as a channel; -1 becomes all channels when bAllForMinusOne.
int ChannelArg(CScriptArgs args, bool bAllForMinusOne, bool& bValid)
{
    const int nChannel = args.Integer(1);
    bValid = IsScriptChannel(nChannel);
    // bValid is judged on the raw argument; without bAllForMinusOne a -1 reaches the manager
    // unchanged.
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
    // Any other manager code counts as success here.
    default: return kStatusSuccess;
    }
}

// Audio.GetCurrentPos (channel) -> seconds, -1 on failure.
int Audio_GetCurrentPos(lua_State* L, CScriptArgs args)
{
    // Milliseconds become fractional seconds, so 1500 gives 1.5; on failure nothing is pushed.
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    int nMs = 0;
    const int nResult = bValid ? GetManager(L).GetCurrentPos(nChannel, nMs) : CFMODSoundManager::kBadChannel;
    if (nResult == CFMODSoundManager::kDone)
        lua_pushnumber(L, nMs / 1000.0);
    // A refusal and an all-channels request both report the position failure.
    return StatusOf(nResult, kStatusNothingLoaded, kStatusGetPositionFailed, kStatusGetPositionFailed);
}

// Audio.Load (channel, path [, play at once: true [, loop: false]]).
int Audio_Load(lua_State* L, CScriptArgs args)
{
    // Playing is tried only after a load that succeeded; if it then fails, the status is the play
    // failure even though the sound stays loaded.
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    const char* pszPath = args.Text(2);
    const bool bPlay = args.BooleanIfGiven(3, true);
    const bool bLoop = args.BooleanIfGiven(4, false);
    int nStatus = kStatusBadChannel;
    if (bValid) {
        CFMODSoundManager& manager = GetManager(L);
        const int nResult = manager.Load(ResolveRelativePath(pszPath), bLoop, nChannel);
        nStatus = StatusOf(nResult, kStatusLoadMissing, kStatusLoadFailed, kStatusLoadAllChannels);
        if (nResult == CFMODSoundManager::kDone && bPlay && manager.Play(nChannel) != CFMODSoundManager::kDone)
            nStatus = kStatusPlayFailed;
    }
    return nStatus;
}

// Play, Stop and Pause: -1 is every channel; only a bad channel and a refusal are failures.
template <int (*command)(CFMODSoundManager&, int), int nRefused>
int RunChannelCommand(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, true, bValid);
    const int nResult = bValid ? command(GetManager(L), nChannel) : CFMODSoundManager::kBadChannel;
    return nResult == CFMODSoundManager::kBadChannel ? kStatusBadChannel
           : nResult == CFMODSoundManager::kRefused  ? nRefused
                                                     : kStatusSuccess;
}

// These wrappers give Play, Stop and Pause the one signature the template needs.
int Play(CFMODSoundManager& manager, int nChannel)
{
    return manager.Play(nChannel);
}

int Stop(CFMODSoundManager& manager, int nChannel)
{
    return manager.Stop(nChannel);
}

int Pause(CFMODSoundManager& manager, int nChannel)
{
    return manager.Pause(nChannel, TRUE, TRUE);
}

// Audio.Seek (channel, mode [, seconds]): 0 start, 1 end, 2 forward, 3 backward, 4 absolute.
int Audio_Seek(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    const int nMode = args.Integer(2);
    const int nSeconds = args.IntegerIfPresent(3, 0);
    // The product is taken in 64 bits so large values cannot overflow: 3,000,000 s is
    // 3,000,000,000 ms, clamped to 2,147,483,647.
    const int nOffset = static_cast<int>(std::clamp<long long>(nSeconds * 1000LL, INT32_MIN, INT32_MAX));
    int nStatus = kStatusBadChannel;
    if (bValid) {
        CFMODSoundManager& manager = GetManager(L);
        // A length of 0 or less means nothing to seek; the all-channels request gets its own
        // status.
        const int nLength = manager.GetLength(nChannel);
        if (nLength <= 0) {
            nStatus = nChannel == CFMODSoundManager::kAllChannels ? kStatusSeekAllChannels : kStatusSeekNoLength;
        } else {
            const int nLast = nLength - 1;
            int nCurrent = 0;
            // The result of GetCurrentPos is ignored; on failure nCurrent stays 0, so relative
            // seeks count from the start.
            manager.GetCurrentPos(nChannel, nCurrent);
            int nTarget = -1;
            switch (nMode) {
            case 0: nTarget = 0; break;
            case 1: nTarget = nLast; break;
            // Forward seeks stop at the last millisecond: length 10000, position 9000 and 5 s give
            // min(14000, 9999) = 9999.
            case 2: nTarget = static_cast<int>(std::min<long long>(static_cast<long long>(nCurrent) + nOffset, nLast)); break;
            case 3: nTarget = static_cast<int>(std::max<long long>(static_cast<long long>(nCurrent) - nOffset, 0)); break;
            // Absolute targets are not capped and may be negative or past the end; the manager
            // decides.
            case 4: nTarget = nOffset; break;
            default: break;
            }
            // nTarget stays -1 for an unknown mode, and goes negative for a forward seek with
            // negative seconds (position 1000, -5 s gives -4000); both fail, while mode 4 passes
            // any value on.
            if (nTarget < 0 && nMode != 4) {
                nStatus = kStatusSeekFailed;
            } else {
                const int nResult = manager.SetCurrentPos(nChannel, nTarget);
                // Codes other than a bad channel or a refusal count as success.
                nStatus = nResult == CFMODSoundManager::kBadChannel ? kStatusBadChannel
                          : nResult == CFMODSoundManager::kRefused  ? kStatusSeekFailed
                                                                    : kStatusSuccess;
            }
        }
    }
    return nStatus;
}

// Audio.SetVolume (channel, volume): clamped to 0..255; -1 is every channel.
int Audio_SetVolume(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, true, bValid);
    // The volume is clamped before the call: 300 becomes 255 and -5 becomes 0.
    const int nVolume = std::clamp(args.Integer(2), 0, 255);
    const int nResult = bValid ? GetManager(L).SetVolume(nChannel, nVolume) : CFMODSoundManager::kBadChannel;
    return nResult == CFMODSoundManager::kBadChannel ? kStatusBadChannel
           : nResult == CFMODSoundManager::kRefused  ? kStatusSetVolumeFailed
                                                     : kStatusSuccess;
}

// Audio.GetVolume (channel) -> 0..255 (0 while muted), -1 on failure.
int Audio_GetVolume(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    int nVolume = 0;
    const int nResult = bValid ? GetManager(L).GetVolume(nChannel, nVolume) : CFMODSoundManager::kBadChannel;
    if (nResult == CFMODSoundManager::kDone)
        lua_pushnumber(L, nVolume);
    // On failure nothing is pushed; a refusal and an all-channels request both report the volume
    // failure.
    return StatusOf(nResult, kStatusNothingLoaded, kStatusGetVolumeFailed, kStatusGetVolumeFailed);
}

// Audio.SetLooping (channel [, loop: true]).
int Audio_SetLooping(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    const bool bLoop = args.BooleanIfGiven(2, true);
    // The manager's result is ignored, so a valid channel always succeeds.
    if (bValid)
        GetManager(L).SetLooping(nChannel, bLoop);
    return bValid ? kStatusSuccess : kStatusBadChannel;
}

// Audio.GetLength (channel) -> seconds; 0 when nothing is loaded, -1 for a bad channel.
int Audio_GetLength(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    if (!bValid)
        return kStatusBadChannel;
    // The length in milliseconds becomes seconds, so 2500 gives 2.5.
    lua_pushnumber(L, GetManager(L).GetLength(nChannel) / 1000.0);
    return kStatusSuccess;
}

// Audio.GetFilename (channel) -> the path of the channel's last load, "" when none.
int Audio_GetFilename(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    if (!bValid)
        return kStatusBadChannel;
    const CString strFile = GetManager(L).GetFilename(nChannel);
    lua_pushstring(L, strFile);
    return kStatusSuccess;
}

// Audio.IsLooping (channel) -> boolean.
int Audio_IsLooping(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    if (!bValid)
        return kStatusBadChannel;
    lua_pushboolean(L, GetManager(L).IsLooping(nChannel));
    return kStatusSuccess;
}

// ToggleMute and TogglePlay report the manager's result as the status.
int Audio_ToggleMute(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    // The manager's result is returned as is, not translated through StatusOf as the other
    // functions do.
    return bValid ? GetManager(L).ToggleMute(nChannel) : kStatusBadChannel;
}

int Audio_TogglePlay(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    return bValid ? GetManager(L).TogglePlay(nChannel) : kStatusBadChannel;
}

// Audio.GetOggTags (channel) -> a table of tag name to value, or nil.
int Audio_GetOggTags(lua_State* L, CScriptArgs args)
{
    bool bValid = false;
    const int nChannel = ChannelArg(args, false, bValid);
    if (!bValid)
        return kStatusBadChannel;
    // The tags belong to this function: each one is deleted in the loop below, even when the
    // status failed and no table is built.
    CObList tags;
    int nStatus = kStatusBadChannel;
    // The mapping differs from StatusOf: nothing loaded gives the not-Vorbis status, a refusal the
    // no-sound status, and no tags the nothing-loaded status; any other code keeps the bad-channel
    // status.
    switch (GetManager(L).GetOggTags(nChannel, tags)) {
    case CFMODSoundManager::kDone: nStatus = kStatusSuccess; break;
    case CFMODSoundManager::kNothingLoaded: nStatus = kStatusTagsNotVorbis; break;
    case CFMODSoundManager::kRefused: nStatus = kStatusTagsNoSound; break;
    case CFMODSoundManager::kAllNotAllowed: nStatus = kStatusTagsAllChannels; break;
    case CFMODSoundManager::kNoTagsLoaded: nStatus = kStatusNothingLoaded; break;
    default: break;
    }
    // A success with no tags pushes nothing, the same as a failure.
    const bool bTable = nStatus == kStatusSuccess && !tags.IsEmpty();
    if (bTable)
        lua_newtable(L);
    for (POSITION pos = tags.GetHeadPosition(); pos != nullptr;) {
        auto* pTag = static_cast<COggTag*>(tags.GetNext(pos));
        if (bTable) {
            lua_pushstring(L, pTag->m_strName);
            lua_pushstring(L, pTag->m_strValue);
            // rawset means a later tag with the same name overwrites an earlier one.
            lua_rawset(L, -3);
        }
        delete pTag;
    }
    return nStatus;
}

}  // namespace

const luaL_Reg g_AudioLibrary[] = {
    {"GetCurrentPos", LibraryFunction<Audio_GetCurrentPos, 1, PushMinusOne>},
    {"Load", LibraryFunction<Audio_Load, 2>},
    {"Pause", LibraryFunction<RunChannelCommand<Pause, kStatusPauseFailed>, 1>},
    {"Play", LibraryFunction<RunChannelCommand<Play, kStatusPlayFailed>, 1>},
    {"Stop", LibraryFunction<RunChannelCommand<Stop, kStatusStopFailed>, 1>},
    {"Seek", LibraryFunction<Audio_Seek, 2>},
    {"SetVolume", LibraryFunction<Audio_SetVolume, 2>},
    {"GetVolume", LibraryFunction<Audio_GetVolume, 1, PushMinusOne>},
    {"SetLooping", LibraryFunction<Audio_SetLooping, 1>},
    {"GetLength", LibraryFunction<Audio_GetLength, 1, PushMinusOne>},
    {"GetFilename", LibraryFunction<Audio_GetFilename, 1, PushEmptyText>},
    {"IsLooping", LibraryFunction<Audio_IsLooping, 1, PushFalse>},
    {"ToggleMute", LibraryFunction<Audio_ToggleMute, 1>},
    {"TogglePlay", LibraryFunction<Audio_TogglePlay, 1>},
    {"GetOggTags", LibraryFunction<Audio_GetOggTags, 1, PushNil>},
    {nullptr, nullptr},
};
