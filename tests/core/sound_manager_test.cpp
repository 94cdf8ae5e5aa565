// The audio manager's operations and result codes over a scripted kit: refusals, channels,
// positions, volume and mute, notices and tags.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/SoundManager.h"

namespace {

// A kit whose files, refusals and answers the test sets, and which logs the calls that matter.
class ScriptedKit : public CAkStreamKit {
public:
    // A file the kit can open; the 5000 ms default is what GetLength answers for it, and the tags
    // are what GetTags hands back for every stream opened from it.
    struct File {
        int lengthMs = 5000;
        std::vector<AkTagField> tags;
    };
    // Keyed by path; OpenStream answers 0 for any path not here, so "damaged.wav", which the host
    // counts as existing but this map lacks, is a file that exists yet cannot be opened.
    std::map<std::string, File> files;
    std::set<std::string> refused;  // names of the operations that fail
    // Only opening, closing, end-callback, start, stop, seek, pause and channel-position calls are
    // logged, each before any refusal check, so a refused call still shows in the log.
    std::vector<std::string> log;

    // The kit's state for one open stream: a copy of its file, the position in milliseconds, the
    // open mode, and the end callback with its two user values.
    struct Stream {
        File file;
        int timeMs = 0;
        uint32_t mode = 0;
        AkEndCallback callback = nullptr;
        uintptr_t user0 = 0, user1 = 0;
    };
    // Handles count up from 1, so 0 never names an open stream; OpenStream returns it on failure,
    // and the channel map uses it for "nothing playing".
    std::map<AkStream, Stream> streams;
    // Channel to the stream it plays; StopStream and CloseStream set matching entries to 0 rather
    // than erasing them.
    std::map<int, AkStream> playing;
    // The all-channels SetPaused changes only channels already present here, that is, ones that
    // have been started or paused on their own.
    std::map<int, bool> paused;
    // Only volumes the kit accepted; GetVolume answers 255 for a channel never set.
    std::map<int, int> volume;
    AkStream next = 1;

    // Consulted by PlayStream, StopStream, GetTime, SetTime, SetPaused, SetChannelPosition,
    // SetVolume and GetVolume; the other overrides ignore the refused set.
    bool Refuses(const char* name) const { return refused.count(name) != 0; }

    // Copies the file into a new stream at position 0 with the given mode, logs "Open <mode>" and
    // returns the handle before moving next on, so the first stream gets handle 1.
    AkStream OpenStream(const char* pszPath, uint32_t nMode) override
    {
        const auto it = files.find(pszPath);
        if (it == files.end())
            return 0;
        streams[next] = Stream{it->second, 0, nMode};
        log.push_back("Open " + std::to_string(nMode));
        return next++;
    }
    // Also unbinds any channel still holding the stream, so IsPlaying turns false once its stream
    // is closed.
    void CloseStream(AkStream stream) override
    {
        log.push_back("Close");
        streams.erase(stream);
        for (auto& [channel, s] : playing) {
            if (s == stream)
                s = 0;
        }
    }
    // Logs "Callback <user1>", or "NoCallback" for a null callback; the load test reads user1 as
    // the channel ("Callback 2" after a load on channel 2). operator[] adds an entry for an
    // unknown handle.
    bool SetEndCallback(AkStream stream, AkEndCallback pCallback, uintptr_t user0, uintptr_t user1) override
    {
        log.push_back(pCallback != nullptr ? "Callback " + std::to_string(user1) : "NoCallback");
        streams[stream].callback = pCallback;
        streams[stream].user0 = user0;
        streams[stream].user1 = user1;
        return true;
    }
    // A successful start binds the stream to the channel and clears its pause flag, which is how a
    // Play after a Pause reads as resumed.
    bool PlayStream(int nChannel, AkStream stream) override
    {
        log.push_back("PlayStream " + std::to_string(nChannel));
        if (Refuses("PlayStream"))
            return false;
        playing[nChannel] = stream;
        paused[nChannel] = false;
        return true;
    }
    // Unbinds every channel playing the stream but leaves the stream open.
    bool StopStream(AkStream stream) override
    {
        log.push_back("StopStream");
        if (Refuses("StopStream"))
            return false;
        for (auto& [channel, s] : playing) {
            if (s == stream)
                s = 0;
        }
        return true;
    }
    // The looping tests read the stored mode back through streams.
    bool SetMode(AkStream stream, uint32_t nMode) override
    {
        streams[stream].mode = nMode;
        return true;
    }
    bool GetTime(AkStream stream, int& nMs) override
    {
        if (Refuses("GetTime"))
            return false;
        nMs = streams[stream].timeMs;
        return true;
    }
    bool SetTime(AkStream stream, int nMs) override
    {
        log.push_back("SetTime " + std::to_string(nMs));
        if (Refuses("SetTime"))
            return false;
        streams[stream].timeMs = nMs;
        return true;
    }
    int GetLength(AkStream stream) override { return streams[stream].file.lengthMs; }
    bool GetTags(AkStream stream, std::vector<AkTagField>& fields) override
    {
        fields = streams[stream].file.tags;
        return true;
    }
    // operator[] adds a 0 entry for a channel never used, which reads as not playing.
    bool IsPlaying(int nChannel) override { return playing[nChannel] != 0; }
    bool GetPaused(int nChannel) override { return paused[nChannel]; }
    // kAkAllChannels sets every entry already in paused; a single channel is added if absent.
    bool SetPaused(int nChannel, bool bPaused) override
    {
        log.push_back("SetPaused " + std::to_string(nChannel) + (bPaused ? " on" : " off"));
        if (Refuses("SetPaused"))
            return false;
        if (nChannel == kAkAllChannels) {
            for (auto& [channel, p] : paused)
                p = bPaused;
        } else {
            paused[nChannel] = bPaused;
        }
        return true;
    }
    // Moves the position of whatever stream the channel plays; Play logs this with 0 when it
    // restarts a playing channel.
    bool SetChannelPosition(int nChannel, int nMs) override
    {
        log.push_back("SetChannelPosition " + std::to_string(nChannel) + " " + std::to_string(nMs));
        if (Refuses("SetChannelPosition"))
            return false;
        streams[playing[nChannel]].timeMs = nMs;
        return true;
    }
    // A refused volume is not stored, which the refusal test checks by reading 255 afterwards.
    bool SetVolume(int nChannel, int nVolume) override
    {
        if (Refuses("SetVolume"))
            return false;
        volume[nChannel] = nVolume;
        return true;
    }
    bool GetVolume(int nChannel, int& nVolume) override
    {
        if (Refuses("GetVolume"))
            return false;
        nVolume = volume.count(nChannel) ? volume[nChannel] : 255;
        return true;
    }
};

// Handed to the manager as its end callback; it does nothing, and the kit never calls it, so only
// whether it is null shows in the log.
void NoEnd(AkStream, uintptr_t, uintptr_t) {}

// The manager's view of the player: it answers page, effects-volume and file-existence questions
// and records every state notice it is sent.
class RecordingHost : public CSoundManagerHost {
public:
    // Set to false to check that no notice is posted without a current page.
    bool currentPage = true;
    // Read by the first load of channel 0, as the effects-volume test shows with 90.
    int effectsVolume = 255;
    std::set<std::string> existing;  // files that exist but the kit may not open
    std::vector<std::pair<int, int>> notices;  // state, channel

    bool HasCurrentPage() const override { return currentPage; }
    void PostAudioState(int nState, int nChannel) override { notices.emplace_back(nState, nChannel); }
    AkEndCallback GetEndCallback() const override { return NoEnd; }
    uintptr_t GetEndNoticeWindow() const override { return 0x1234; }
    int GetEffectsVolume() const override { return effectsVolume; }
    bool FileExists(const CString& strPath) const override { return existing.count(strPath.GetString()) != 0; }
};

// The state codes as the host receives them in notices.
constexpr int kFinish = 0, kPause = 1, kPlay = 2, kStop = 3;

class SoundManager : public ::testing::Test {
protected:
    SoundManager()
    {
        kit.files["a.wav"] = {};
        kit.files["b.ogg"] = {};
        host.existing = {"a.wav", "b.ogg", "damaged.wav"};
    }
    ScriptedKit kit;
    RecordingHost host;
    // Declared after kit and host, so both exist before the manager takes them and outlive it on
    // destruction.
    CFMODSoundManager manager{&kit, true, host};
};

// With a null kit the coded operations answer 3, except ToggleMute, which answers 1; GetLength
// gives 0, the boolean ones false, the file name is empty, and no notice is posted.
TEST_F(SoundManager, WithoutSoundEveryOperationAnswersItsFailure)
{
    CFMODSoundManager silent(nullptr, true, host);
    int n = 0;
    CObList tags;
    EXPECT_EQ(silent.Load("a.wav", FALSE, 1), 3);
    EXPECT_EQ(silent.Play(1), 3);
    EXPECT_EQ(silent.Stop(1), 3);
    EXPECT_EQ(silent.Pause(1, TRUE, TRUE), 3);
    EXPECT_EQ(silent.GetLength(1), 0);
    EXPECT_EQ(silent.GetCurrentPos(1, n), 3);
    EXPECT_EQ(silent.SetCurrentPos(1, 10), 3);
    EXPECT_EQ(silent.SetVolume(1, 10), 3);
    EXPECT_EQ(silent.GetVolume(1, n), 3);
    EXPECT_FALSE(silent.SetLooping(1, TRUE));
    EXPECT_EQ(silent.GetFilename(1), "");
    EXPECT_FALSE(silent.IsLooping(1));
    EXPECT_EQ(silent.ToggleMute(1), 1);
    EXPECT_EQ(silent.TogglePlay(1), 3);
    EXPECT_EQ(silent.GetOggTags(1, tags), 3);
    EXPECT_TRUE(host.notices.empty());
}

// Channels 7 and -1 lie on either side of the seven; the all-channels value is refused only by
// operations that need a single stream.
TEST_F(SoundManager, ChannelsOutsideTheSevenAreRefusedAndAllChannelsWhereOneIsNeeded)
{
    int n = 0;
    CObList tags;
    // forSeven is the answer for 7 and for -1, forAll the answer for kAllChannels; for example
    // Load gives 1 for channel 7 and 4 for all channels, while Play gives 0 for all channels
    // although nothing is loaded.
    struct Case {
        const char* operation;
        std::function<int(int)> call;
        int forSeven;
        int forAll;
    } cases[] = {
        {"Load", [&](int c) { return manager.Load("a.wav", FALSE, c); }, 1, 4},
        {"Play", [&](int c) { return manager.Play(c); }, 1, 0},
        {"Stop", [&](int c) { return manager.Stop(c); }, 1, 0},
        {"Pause", [&](int c) { return manager.Pause(c, TRUE, FALSE); }, 1, 0},
        {"GetLength", [&](int c) { return manager.GetLength(c); }, 0, 0},
        {"GetCurrentPos", [&](int c) { return manager.GetCurrentPos(c, n); }, 1, 4},
        {"SetCurrentPos", [&](int c) { return manager.SetCurrentPos(c, 0); }, 1, 1},
        {"SetVolume", [&](int c) { return manager.SetVolume(c, 9); }, 1, 0},
        {"GetVolume", [&](int c) { return manager.GetVolume(c, n); }, 1, 4},
        {"SetLooping", [&](int c) { return static_cast<int>(manager.SetLooping(c, TRUE)); }, 0, 0},
        {"IsLooping", [&](int c) { return static_cast<int>(manager.IsLooping(c)); }, 0, 0},
        {"ToggleMute", [&](int c) { return manager.ToggleMute(c); }, 1, 0},
        {"TogglePlay", [&](int c) { return manager.TogglePlay(c); }, 1, 0},
        {"GetOggTags", [&](int c) { return manager.GetOggTags(c, tags); }, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.call(7), c.forSeven);
        EXPECT_EQ(c.call(-1), c.forSeven);
        EXPECT_EQ(c.call(CFMODSoundManager::kAllChannels), c.forAll);
    }
    // An out-of-range channel gives an empty name rather than an error.
    EXPECT_EQ(manager.GetFilename(-3), "");
}

// missing.wav answers 2 because the kit cannot open it and the host says it does not exist;
// damaged.wav answers 3 because the host says it exists; in every case the name and loop flag are
// kept.
TEST_F(SoundManager, AFailedLoadKeepsTheFileNameAndTellsMissingFromUnreadable)
{
    kit.files["b.ogg"].lengthMs = 0;
    const struct {
        const char* file;
        BOOL loop;
        int result;
    } cases[] = {{"missing.wav", FALSE, 2}, {"damaged.wav", TRUE, 3}, {"a.wav", TRUE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Every load uses channel 2, so each case replaces the one before.
        EXPECT_EQ(manager.Load(c.file, c.loop, 2), c.result);
        EXPECT_EQ(manager.GetFilename(2), c.file);
        EXPECT_EQ(manager.IsLooping(2), c.loop);
    }
    // The end callback is set after the successful load, with the channel as its second user
    // value.
    EXPECT_EQ(kit.log.back(), "Callback 2");
    // Only a.wav was ever opened, so the first stream is its own, opened with kOpenLoopMode
    // because that case asked for looping.
    EXPECT_EQ(kit.streams.begin()->second.mode, CFMODSoundManager::kOpenLoopMode);
    int n = 0;
    // A failed load after a good one drops the earlier stream, so Play, GetCurrentPos and
    // GetLength find nothing.
    EXPECT_EQ(manager.Load("missing.wav", FALSE, 2), 2);
    EXPECT_EQ(manager.Play(2), 2) << "a failed load leaves nothing to play";
    EXPECT_EQ(manager.GetCurrentPos(2, n), 2);
    EXPECT_EQ(manager.GetLength(2), 0);
}

TEST_F(SoundManager, UnloadingRemovesTheEndCallbackBeforeTheStreamCloses)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 3), 0);
    ASSERT_EQ(manager.Play(3), 0);
    // Cleared so the log holds only Unload's own calls.
    kit.log.clear();
    manager.Unload(3);
    // The end callback is removed first, then the stream is stopped, then closed.
    EXPECT_EQ(kit.log, (std::vector<std::string>{"NoCallback", "StopStream", "Close"}));
    EXPECT_EQ(manager.GetFilename(3), "");
    EXPECT_FALSE(manager.IsLooping(3));
}

TEST_F(SoundManager, AnEndNoticeAppliesOnlyWhileTheChannelHoldsItsStream)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 3), 0);
    // Handles grow, so the newest stream is the map's last entry.
    const AkStream first = kit.streams.rbegin()->first;
    EXPECT_TRUE(manager.HoldsStream(3, first));
    EXPECT_FALSE(manager.HoldsStream(4, first));
    ASSERT_EQ(manager.Load("b.ogg", FALSE, 3), 0);
    EXPECT_FALSE(manager.HoldsStream(3, first)) << "replaced by the second load";
    EXPECT_TRUE(manager.HoldsStream(3, kit.streams.rbegin()->first));
    manager.Unload(3);
    // After Unload the channel holds no stream, and HoldsStream does not count handle 0 as a
    // match.
    EXPECT_FALSE(manager.HoldsStream(3, 0));
}

TEST_F(SoundManager, TheFirstLoadOfChannelZeroTakesTheEffectsVolume)
{
    host.effectsVolume = 90;
    int n = 0;
    ASSERT_EQ(manager.Load("a.wav", FALSE, 0), 0);
    ASSERT_EQ(manager.GetVolume(0, n), 0);
    EXPECT_EQ(n, 90);
    ASSERT_EQ(manager.SetVolume(0, 40), 0);
    ASSERT_EQ(manager.Load("b.ogg", FALSE, 0), 0);
    ASSERT_EQ(manager.Play(0), 0);
    ASSERT_EQ(manager.GetVolume(0, n), 0);
    // The 40 set after the first load survives the second load and the start.
    EXPECT_EQ(n, 40) << "later loads keep channel 0's volume";
    EXPECT_TRUE(host.notices.empty()) << "channel 0 posts no notices";
}

TEST_F(SoundManager, PlayStartsResumesOrRestarts)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 1), 0);
    ASSERT_EQ(manager.SetVolume(1, 100), 0);
    // Mutes channel 1 at volume 100 before its first start.
    ASSERT_EQ(manager.ToggleMute(1), 0);
    int n = -1;
    // Not playing and muted: starts muted.
    ASSERT_EQ(manager.Play(1), 0);
    ASSERT_EQ(manager.GetVolume(1, n), 0);
    EXPECT_EQ(n, 0);
    // Paused: resumes at the stored volume, also when muted.
    ASSERT_EQ(manager.Pause(1, TRUE, FALSE), 0);
    ASSERT_EQ(manager.Play(1), 0);
    EXPECT_FALSE(kit.GetPaused(1));
    ASSERT_EQ(manager.GetVolume(1, n), 0);
    EXPECT_EQ(n, 100);
    // Playing: back to the start and started again.
    kit.streams[kit.playing[1]].timeMs = 2500;
    kit.log.clear();
    ASSERT_EQ(manager.Play(1), 0);
    EXPECT_EQ(kit.log, (std::vector<std::string>{"SetChannelPosition 1 0", "PlayStream 1"}));
    // One kPlay for each successful Play: the start, the resume and the restart.
    EXPECT_EQ(host.notices, (std::vector<std::pair<int, int>>{{kPlay, 1}, {kPlay, 1}, {kPlay, 1}}));
    // A refused start is a failure.
    kit.refused = {"PlayStream"};
    // Stopped first so Play takes the start path, which calls PlayStream.
    ASSERT_EQ(manager.Stop(1), 0);
    EXPECT_EQ(manager.Play(1), 3);
}

TEST_F(SoundManager, NoticesFollowThePartsTheyBelongTo)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 1), 0);
    ASSERT_EQ(manager.Load("b.ogg", FALSE, 2), 0);
    // Only channels 1 and 2 hold streams, so the all-channels start posts kPlay for those two
    // alone.
    ASSERT_EQ(manager.Play(CFMODSoundManager::kAllChannels), 0);
    ASSERT_EQ(manager.Pause(1, TRUE, TRUE), 0);
    // Unpausing with a notice also posts kPause, as the second {kPause, 1} shows.
    ASSERT_EQ(manager.Pause(1, FALSE, TRUE), 0);
    // The all-channels pause posts a single notice, with channel -3.
    ASSERT_EQ(manager.Pause(CFMODSoundManager::kAllChannels, TRUE, TRUE), 0);
    ASSERT_EQ(manager.TogglePlay(2), 0);  // paused: plays
    ASSERT_EQ(manager.TogglePlay(2), 0);  // playing: pauses
    // The all-channels stop posts no notice; the single stop of channel 2 posts kStop.
    ASSERT_EQ(manager.Stop(CFMODSoundManager::kAllChannels), 0);
    ASSERT_EQ(manager.Stop(2), 0);
    // The state name matches in any case: "Finish" and "finish" both post kFinish, even for a
    // channel that holds nothing.
    manager.NotifyState(4, "Finish");
    manager.NotifyState(4, "finish");
    EXPECT_EQ(host.notices, (std::vector<std::pair<int, int>>{{kPlay, 1},
                                                               {kPlay, 2},
                                                               {kPause, 1},
                                                               {kPause, 1},
                                                               {kPause, -3},
                                                               {kPlay, 2},
                                                               {kPause, 2},
                                                               {kStop, 2},
                                                               {kFinish, 4},
                                                               {kFinish, 4}}));
    host.notices.clear();
    host.currentPage = false;
    ASSERT_EQ(manager.Play(1), 0);
    EXPECT_TRUE(host.notices.empty()) << "no page, no notice";
}

TEST_F(SoundManager, RefusalsOfTheKitBecomeCode3)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 1), 0);
    ASSERT_EQ(manager.Play(1), 0);
    int n = 0;
    // Each refused kit call matches one manager operation below.
    kit.refused = {"StopStream", "SetPaused", "SetTime", "SetVolume", "GetVolume", "GetTime"};
    EXPECT_EQ(manager.Stop(1), 3);
    EXPECT_EQ(manager.Pause(1, TRUE, TRUE), 3);
    EXPECT_EQ(manager.SetCurrentPos(1, 100), 3);
    EXPECT_EQ(manager.SetVolume(1, 10), 3);
    EXPECT_EQ(manager.GetVolume(1, n), 3);
    EXPECT_EQ(manager.GetCurrentPos(1, n), 3);
    // The all-channels volume answers 0 even though the kit refused it.
    EXPECT_EQ(manager.SetVolume(CFMODSoundManager::kAllChannels, 10), 0) << "all channels ignore refusals";
    kit.refused.clear();
    ASSERT_EQ(manager.GetVolume(1, n), 0);
    // Neither the refused single-channel volume nor the all-channels one reached the kit's store.
    EXPECT_EQ(n, 255) << "a refused volume is not stored in the kit";
}

TEST_F(SoundManager, TheStartOfAStreamIsAValidPosition)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 1), 0);
    int n = -1;
    // Position 0 counts as success, with n set to 0.
    EXPECT_EQ(manager.GetCurrentPos(1, n), 0);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(manager.SetCurrentPos(1, 1234), 0);
    ASSERT_EQ(manager.GetCurrentPos(1, n), 0);
    EXPECT_EQ(n, 1234);
    // The default file length of 5000 ms.
    EXPECT_EQ(manager.GetLength(1), 5000);
}

TEST_F(SoundManager, LoopingSwitchesTheStreamMode)
{
    ASSERT_EQ(manager.Load("a.wav", FALSE, 1), 0);
    EXPECT_TRUE(manager.SetLooping(1, TRUE));
    EXPECT_TRUE(manager.IsLooping(1));
    // begin() is a.wav's stream, the only one opened.
    EXPECT_EQ(kit.streams.begin()->second.mode, CFMODSoundManager::kLoopOnMode);
    EXPECT_TRUE(manager.SetLooping(CFMODSoundManager::kAllChannels, FALSE));
    EXPECT_EQ(kit.streams.begin()->second.mode, CFMODSoundManager::kLoopOffMode);
    // Channel 2 has no stream, so SetLooping fails there.
    EXPECT_FALSE(manager.SetLooping(2, TRUE)) << "nothing loaded";
    EXPECT_FALSE(manager.IsLooping(CFMODSoundManager::kAllChannels));
}

TEST_F(SoundManager, ToggleMuteKeepsTheVolumeForTheUnmute)
{
    // No file is loaded; volume and mute work on empty channels.
    ASSERT_EQ(manager.SetVolume(CFMODSoundManager::kAllChannels, 77), 0);
    ASSERT_EQ(manager.ToggleMute(CFMODSoundManager::kAllChannels), 0);
    int n = -1;
    // Channel 6 was muted by the all-channels toggle, so it reads 0.
    ASSERT_EQ(manager.GetVolume(6, n), 0);
    EXPECT_EQ(n, 0);
    // Unmuting only channel 6 brings back the 77 stored before the mute.
    ASSERT_EQ(manager.ToggleMute(6), 0);
    ASSERT_EQ(manager.GetVolume(6, n), 0);
    EXPECT_EQ(n, 77);
}

// The tags of the file on channel 1 as "NAME=value" texts.
std::vector<std::string> TagTexts(CFMODSoundManager& manager, int& nResult)
{
    // Fills the list through GetOggTags and hands the result code back through nResult.
    CObList tags;
    nResult = manager.GetOggTags(1, tags);
    std::vector<std::string> texts;
    for (POSITION pos = tags.GetHeadPosition(); pos != nullptr;) {
        auto* pTag = static_cast<COggTag*>(tags.GetNext(pos));
        texts.push_back(std::string(pTag->m_strName.GetString()) + "=" + pTag->m_strValue.GetString());
        // The caller deletes each tag object once it is read.
        delete pTag;
    }
    return texts;
}

TEST_F(SoundManager, OggTagsGiveTheFifteenNamesAndTheRawText)
{
    // The fifteen names in the order GetOggTags lists them when none is filled.
    const std::vector<std::string> empty15 = {
        "TITLE=",     "VERSION=", "TRACKNUMBER=", "ARTIST=",      "PERFORMER=", "COPYRIGHT=", "LICENSE=", "ORGANIZATION=",
        "DESCRIPTION=", "GENRE=", "DATE=",        "LOCATION=",    "CONTACT=",   "ISRC=",      "ALBUM="};
    const AkTagField vorbisArtist{kAkTagVorbisComment, "ARTIST", "Someone"};
    const AkTagField vorbisLower{kAkTagVorbisComment, "album", "Lower"};
    const AkTagField vorbisCommas{kAkTagVorbisComment, "NOTE", "x,,"};
    const AkTagField id3{kAkTagId3v2, "TIT2", "A title"};
    struct Case {
        const char* name;
        std::vector<AkTagField> fields;
        int result;
        std::vector<std::string> expected;
    };
    // A filled name leads the list and the other fourteen keep their order.
    std::vector<std::string> withArtist = {"ARTIST=Someone"};
    for (const std::string& s : empty15) {
        if (s != "ARTIST=")
            withArtist.push_back(s);
    }
    // RAWTAGS joins the Vorbis comments as NAME=value with commas, in field order; the value "x,,"
    // shows as "x".
    withArtist.push_back("RAWTAGS=ARTIST=Someone,album=Lower,NOTE=x");
    std::vector<std::string> lowerOnly = empty15;
    // "album" does not fill ALBUM, yet still appears in RAWTAGS.
    lowerOnly.push_back("RAWTAGS=album=Lower");
    const Case cases[] = {
        {"no comments", {}, 0, empty15},
        {"comments", {vorbisArtist, vorbisLower, vorbisCommas}, 0, withArtist},
        {"lower-case name", {vorbisLower}, 0, lowerOnly},
        {"ID3 fields", {id3}, 2, empty15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // tagged.ogg is not among the host's existing files, yet loads with 0 because the kit can
        // open it.
        kit.files["tagged.ogg"].tags = c.fields;
        ASSERT_EQ(manager.Load("tagged.ogg", FALSE, 1), 0);
        int nResult = -1;
        EXPECT_EQ(TagTexts(manager, nResult), c.expected);
        EXPECT_EQ(nResult, c.result);
    }
    // With channel 1 unloaded, GetOggTags answers 5 and adds no tags.
    manager.Unload(1);
    int nResult = -1;
    EXPECT_TRUE(TagTexts(manager, nResult).empty());
    EXPECT_EQ(nResult, 5);
}

}  // namespace
