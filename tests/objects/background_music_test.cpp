// The background music's play list: order, random passes, loop, restarts of the loaded track, the
// music volume at the start, and tracks that cannot be loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "objects/AudioBGMusic.h"

namespace {

// Channels that log the calls; loads of the files in bad fail.
class LoggedChannels : public CMusicChannels {
public:
    // Load receives the path after Resolve, so entries here carry the "C:\p\" prefix; a listed
    // path returns 2 and every other path returns 0, and the tests read the non-zero result as a
    // failed load.
    std::set<std::string> bad;
    std::vector<std::string> log;

    int Load(const CString& strPath, BOOL bLoop, int nChannel) override
    {
        log.push_back("Load " + std::string(strPath.GetString()) + (bLoop ? " loop" : "") + " " + std::to_string(nChannel));
        return bad.count(strPath.GetString()) ? 2 : 0;
    }
    int Play(int nChannel) override
    {
        log.push_back("Play " + std::to_string(nChannel));
        return 0;
    }
    int SetVolume(int nChannel, int nVolume) override
    {
        log.push_back("SetVolume " + std::to_string(nChannel) + " " + std::to_string(nVolume));
        return 0;
    }
    void Unload(int nChannel) override { log.push_back("Unload " + std::to_string(nChannel)); }
};

// Each track name gets this folder prefix before it reaches Load, which is why the expected logs
// show "C:\p\a.ogg" for the list entry "a.ogg".
CString Resolve(const CString& strPath) { return "C:\\p\\" + strPath; }

class BackgroundMusic : public ::testing::Test {
protected:
    // Tracks are appended to m_Tracks and never cleared, so a second call adds to the list already
    // there; RefillPool runs after the random and loop settings are in place.
    void SetTracks(std::initializer_list<const char*> tracks, int nRandom, int nLoop)
    {
        for (const char* track : tracks)
            music.m_Tracks.AddTail(track);
        music.m_nRandomOrder = nRandom;
        music.m_nLoop = nLoop;
        music.RefillPool();
    }
    void Next(BOOL bRestart = FALSE) { music.PlayNextTrack(bRestart, channels, Resolve); }

    CAudioBGMusic music;
    LoggedChannels channels;
};

using Log = std::vector<std::string>;

TEST_F(BackgroundMusic, AnEmptyListPlaysNothing)
{
    Next(TRUE);
    EXPECT_TRUE(channels.log.empty());
}

// The volume is set once, after the first Play, with the value from m_nMusicVolume. The third call
// finds the list exhausted without loop, so it unloads channel 5; m_strCurrentTrack keeps the last
// track played.
TEST_F(BackgroundMusic, ListOrderWithoutLoopEndsByUnloadingChannel5)
{
    music.m_nMusicVolume = 120;
    SetTracks({"a.ogg", "b.ogg"}, 0, 0);
    Next(TRUE);
    Next();
    Next();
    EXPECT_EQ(channels.log, (Log{"Load C:\\p\\a.ogg 5", "Play 5", "SetVolume 5 120", "Load C:\\p\\b.ogg 5", "Play 5",
                                 "Unload 5"}));
    EXPECT_EQ(music.m_strCurrentTrack, "b.ogg");
}

// Every step asks for a.ogg, which channel 5 already holds, so only the first step logs a Load and
// later steps log a bare Play.
TEST_F(BackgroundMusic, ALoadedTrackIsPlayedAgainWithoutLoading)
{
    SetTracks({"a.ogg"}, 0, 1);
    Next(TRUE);
    Next();
    SetTracks({"a.ogg", "a.ogg"}, 0, 0);  // three entries of a.ogg now, without loop
    Next();
    EXPECT_EQ(channels.log, (Log{"Load C:\\p\\a.ogg 5", "Play 5", "SetVolume 5 255", "Play 5", "Play 5"}));
}

// bad.ogg is loaded, fails and is never played; the empty entry produces no Load at all. With loop
// on, the third call wraps round to a.ogg, which is loaded again because c.ogg now holds the
// channel.
TEST_F(BackgroundMusic, ABadTrackIsSkippedAndTheMusicGoesOn)
{
    channels.bad = {"C:\\p\\bad.ogg"};
    SetTracks({"a.ogg", "bad.ogg", "", "c.ogg"}, 0, 1);
    Next(TRUE);
    Next();
    Next();
    EXPECT_EQ(channels.log, (Log{"Load C:\\p\\a.ogg 5", "Play 5", "SetVolume 5 255", "Load C:\\p\\bad.ogg 5",
                                 "Load C:\\p\\c.ogg 5", "Play 5", "Load C:\\p\\a.ogg 5", "Play 5"}));
}

// One failed Load for each track and no Play: a pass where nothing loads ends the music instead of
// looping for ever, in both list and random order.
TEST_F(BackgroundMusic, AListOfOnlyBadTracksStopsAfterOnePass)
{
    channels.bad = {"C:\\p\\x.ogg", "C:\\p\\y.ogg"};
    for (const int nRandom : {0, 1}) {
        SCOPED_TRACE(nRandom);
        music.Reset();
        channels.log.clear();
        SetTracks({"x.ogg", "y.ogg"}, nRandom, 1);
        Next(TRUE);
        EXPECT_EQ(channels.log.size(), 2u);
        EXPECT_TRUE(music.m_strCurrentTrack.IsEmpty());
    }
}

TEST_F(BackgroundMusic, RandomOrderPlaysEachTrackOncePerPass)
{
    // A fixed seed makes the shuffle repeatable; nine calls over three tracks give three passes,
    // and each group of three calls must contain every track.
    std::srand(7);
    SetTracks({"a.ogg", "b.ogg", "c.ogg"}, 1, 1);
    std::vector<std::string> played;
    for (int i = 0; i < 9; ++i) {
        Next(i == 0);
        played.emplace_back(music.m_strCurrentTrack.GetString());
    }
    for (int pass = 0; pass < 3; ++pass) {
        const std::set<std::string> tracks(played.begin() + pass * 3, played.begin() + pass * 3 + 3);
        EXPECT_EQ(tracks, (std::set<std::string>{"a.ogg", "b.ogg", "c.ogg"})) << "pass " << pass;
    }
}

// With random order and no loop, the second call finds the single-track pass finished and unloads
// channel 5.
TEST_F(BackgroundMusic, RandomOrderWithoutLoopUnloadsAfterThePass)
{
    SetTracks({"a.ogg"}, 1, 0);
    Next(TRUE);
    Next();
    EXPECT_EQ(channels.log, (Log{"Load C:\\p\\a.ogg 5", "Play 5", "SetVolume 5 255", "Unload 5"}));
}

}  // namespace
