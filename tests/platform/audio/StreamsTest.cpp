// The kit's streams: they keep time for their real lengths, loop, pause and raise their
// end-of-stream callback once; closing waits for a running callback; an output renders their mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "SoundFiles.h"
#include "platform/audio/AkStreams.h"

namespace {

// CAkStreams is built with a channel count and a drive: under kAdvance the test moves time with
// Advance in milliseconds, under kClock the kit keeps time on its own thread, and under kOutput
// time follows the frames passed to Render. A stream is opened from a file path, played on a
// channel and closed by handle; its end callback gets two user values, which RecordEnd appends to
// g_ends so a test can check each end and how many came. The fixture writes a fresh 1 s, 8 kHz
// mono WAV for every test and deletes it afterwards.
std::vector<std::pair<uintptr_t, uintptr_t>> g_ends;
void RecordEnd(AkStream, uintptr_t user0, uintptr_t user1) { g_ends.emplace_back(user0, user1); }

class Streams : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_ends.clear();
        path = ::testing::TempDir() + "streams_tone.wav";
        ASSERT_TRUE(WriteFileBytes(path, MakeWave(1, 1, 8000, 16, 1000)));
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string path;
    // Eleven channels, numbered 0 to 10, so channel 11 is refused below.
    CAkStreams kit{11, CAkStreams::Drive::kAdvance};
};

TEST_F(Streams, AStreamPlaysForItsLengthAndReportsItsEndOnce)
{
    const AkStream stream = kit.OpenStream(path.c_str(), 0);
    ASSERT_NE(stream, 0);
    EXPECT_EQ(kit.GetLength(stream), 1000);
    ASSERT_TRUE(kit.SetEndCallback(stream, RecordEnd, 77, 3));
    ASSERT_TRUE(kit.PlayStream(3, stream));
    kit.Advance(400);
    int nMs = -1;
    ASSERT_TRUE(kit.GetTime(stream, nMs));
    EXPECT_EQ(nMs, 400);
    EXPECT_TRUE(kit.IsPlaying(3));
    // 400 + 700 = 1100 ms passes the 1000 ms length, so the stream stops and its time goes back to
    // 0.
    kit.Advance(700);
    EXPECT_FALSE(kit.IsPlaying(3));
    ASSERT_TRUE(kit.GetTime(stream, nMs));
    EXPECT_EQ(nMs, 0) << "rewound at its end";
    // More time after the end raises no second end, so g_ends holds just the one pair.
    kit.Advance(2000);
    EXPECT_EQ(g_ends, (std::vector<std::pair<uintptr_t, uintptr_t>>{{77, 3}}));
}

TEST_F(Streams, LoopingWrapsWithoutAnEndAndPausedTimeStandsStill)
{
    const AkStream stream = kit.OpenStream(path.c_str(), kAkLoopNormal);
    ASSERT_TRUE(kit.SetEndCallback(stream, RecordEnd, 1, 1));
    ASSERT_TRUE(kit.PlayStream(0, stream));
    // 2300 ms on a 1000 ms loop wraps twice and lands at 300.
    kit.Advance(2300);
    int nMs = -1;
    ASSERT_TRUE(kit.GetTime(stream, nMs));
    EXPECT_EQ(nMs, 300);
    ASSERT_TRUE(kit.SetPaused(0, true));
    kit.Advance(500);
    ASSERT_TRUE(kit.GetTime(stream, nMs));
    EXPECT_EQ(nMs, 300);
    EXPECT_TRUE(kit.IsPlaying(0)) << "paused still counts as playing";
    ASSERT_TRUE(kit.SetMode(stream, kAkLoopOff));
    ASSERT_TRUE(kit.SetPaused(0, false));
    // With the loop off, 300 + 800 = 1100 ms passes the end, giving the one end callback.
    kit.Advance(800);
    EXPECT_FALSE(kit.IsPlaying(0));
    EXPECT_EQ(g_ends.size(), 1u);
}

TEST_F(Streams, PositionsVolumesAndChannelsAreChecked)
{
    const AkStream stream = kit.OpenStream(path.c_str(), 0);
    EXPECT_TRUE(kit.SetTime(stream, 0));
    // A time is taken from 0 to one less than the length, 999 here; 1000 and -1 are refused.
    EXPECT_TRUE(kit.SetTime(stream, 999));
    EXPECT_FALSE(kit.SetTime(stream, 1000));
    EXPECT_FALSE(kit.SetTime(stream, -1));
    EXPECT_FALSE(kit.PlayStream(11, stream));
    EXPECT_FALSE(kit.SetPaused(2, true)) << "nothing plays there";
    // Volumes are clamped to 0 to 255 rather than refused: 300 reads back as 255 and -4 as 0.
    ASSERT_TRUE(kit.SetVolume(2, 300));
    int nVolume = -1;
    ASSERT_TRUE(kit.GetVolume(2, nVolume));
    EXPECT_EQ(nVolume, 255);
    ASSERT_TRUE(kit.SetVolume(2, -4));
    ASSERT_TRUE(kit.GetVolume(2, nVolume));
    EXPECT_EQ(nVolume, 0);
    EXPECT_EQ(kit.OpenStream("no/such/file.wav", 0), 0);
    kit.CloseStream(stream);
    // After the close the handle has length 0 and can no longer be played.
    EXPECT_EQ(kit.GetLength(stream), 0);
    EXPECT_FALSE(kit.PlayStream(1, stream));
}

// The kit's own thread raises the end; closing the stream while the callback runs waits for it.
std::atomic<bool> g_inCallback{false};
std::atomic<bool> g_callbackDone{false};
void SlowEnd(AkStream, uintptr_t, uintptr_t)
{
    g_inCallback = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    g_callbackDone = true;
}

TEST_F(Streams, ClosingWaitsForARunningEndCallback)
{
    const std::string shortPath = ::testing::TempDir() + "streams_short.wav";
    ASSERT_TRUE(WriteFileBytes(shortPath, MakeWave(1, 1, 8000, 16, 20)));
    // A clock-driven kit, so the end arrives on its own thread without the test advancing time.
    CAkStreams threaded(4, CAkStreams::Drive::kClock);
    const AkStream stream = threaded.OpenStream(shortPath.c_str(), 0);
    ASSERT_TRUE(threaded.SetEndCallback(stream, SlowEnd, 0, 1));
    ASSERT_TRUE(threaded.PlayStream(1, stream));
    // Spinning until the callback has begun makes the close below happen during its 200 ms sleep.
    while (!g_inCallback)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    threaded.CloseStream(stream);
    EXPECT_TRUE(g_callbackDone) << "the close returned while the callback ran";
    std::remove(shortPath.c_str());
}

}  // namespace

namespace {

// Driven by an output: decoded streams are mixed at the channel's volume, time follows the frames
// rendered, and a stream the kit cannot decode keeps time silently.
TEST_F(Streams, AnOutputRendersTheMixAndKeepsTime)
{
    CAkStreams output(11, CAkStreams::Drive::kOutput);
    // A compressed WAV form, which no converter decodes here.
    const std::string silentPath = ::testing::TempDir() + "streams_adpcm.wav";
    ASSERT_TRUE(WriteFileBytes(silentPath, MakeWave(2, 1, 22050, 4, 1000, true)));
    const AkStream tone = output.OpenStream(path.c_str(), 0);
    const AkStream silent = output.OpenStream(silentPath.c_str(), 0);
    ASSERT_NE(tone, 0);
    ASSERT_NE(silent, 0);
    ASSERT_TRUE(output.SetEndCallback(tone, RecordEnd, 5, 2));
    ASSERT_TRUE(output.PlayStream(2, tone));
    ASSERT_TRUE(output.PlayStream(4, silent));
    // 4410 stereo frames, which the kit counts as 100 ms, so the output renders at 44100 frames a
    // second.
    std::vector<int16_t> out(2 * 4410);
    output.Render(out.data(), 4410);
    int nPeak = 0;
    for (const int16_t sample : out)
        nPeak = std::max(nPeak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(nPeak, 0) << "the tone is in the mix";
    int nMs = -1;
    ASSERT_TRUE(output.GetTime(tone, nMs));
    EXPECT_EQ(nMs, 100);
    ASSERT_TRUE(output.GetTime(silent, nMs));
    // The undecodable stream keeps the same 100 ms although it added nothing to the mix.
    EXPECT_EQ(nMs, 100);
    ASSERT_TRUE(output.SetVolume(2, 0));
    output.Render(out.data(), 4410);
    // With the tone at volume 0 and the other stream silent, every rendered sample is 0.
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), static_cast<long>(out.size())) << "volume 0 is silence";
    ASSERT_TRUE(output.SetTime(tone, 950));
    // From 950 ms, three renders of 100 ms pass the 1000 ms end, so the tone stops and raises its
    // end once.
    for (int i = 0; i < 3; ++i)
        output.Render(out.data(), 4410);
    EXPECT_FALSE(output.IsPlaying(2));
    EXPECT_EQ(g_ends, (std::vector<std::pair<uintptr_t, uintptr_t>>{{5, 2}}));
    // The silent stream is only at 500 of its 1000 ms and is still playing.
    EXPECT_TRUE(output.IsPlaying(4));
    std::remove(silentPath.c_str());
}

}  // namespace
