// A stream's share of the mix: volume and mute applied to the samples, rate conversion, position
// after a seek, loop wrap and the end.
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "platform/audio/AkVoice.h"

namespace {

// A 16-bit mono WAV whose every sample is the value.
Bytes ConstantWave(int16_t nValue, uint32_t nRate, int nMs)
{
    // CAkVoice wraps a decoder for an output rate; Mix adds a number of output frames into a
    // stereo int32 buffer at a volume from 0 to 255, with a flag that makes it loop, and returns
    // the frames it produced. Mix adds to what the buffer already holds and carries on from where
    // the previous call stopped, so several voices share one buffer, and AkClipMix then clamps the
    // sums to 16-bit output. The files come from the SoundFiles builders, with ConstantWave
    // overwriting the ramp so each expected sample can be worked out by hand.
    Bytes file = MakeWave(1, 1, nRate, 16, nMs);
    // The data chunk is the last in the file, so its frames times 2 bytes are the file's final
    // bytes.
    const size_t nData = nRate * static_cast<size_t>(nMs) / 1000 * 2;
    for (size_t i = file.size() - nData; i + 1 < file.size(); i += 2) {
        file[i] = static_cast<uint8_t>(nValue & 0xFF);
        file[i + 1] = static_cast<uint8_t>((nValue >> 8) & 0xFF);
    }
    return file;
}

TEST(Voice, VolumeAndMuteScaleTheSamples)
{
    const struct {
        int volume;
        int32_t expected;
    } cases[] = {{255, 10000}, {128, 5019}, {0, 0}, {300, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        auto decoder = AkOpenDecoder(ConstantWave(10000, 8000, 100));
        CAkVoice voice(*decoder, 8000);
        // Ten stereo frames take 20 int32 slots, and mix[19] is the right side of the last frame.
        int32_t mix[20] = {};
        ASSERT_EQ(voice.Mix(mix, 10, c.volume, false), 10);
        EXPECT_EQ(mix[0], c.expected);
        EXPECT_EQ(mix[1], c.expected) << "mono reaches both sides";
        EXPECT_EQ(mix[19], c.expected);
    }
}

TEST(Voice, VoicesAddUpAndTheMixClips)
{
    auto loud = AkOpenDecoder(ConstantWave(30000, 8000, 100));
    auto other = AkOpenDecoder(ConstantWave(-1000, 8000, 100));
    CAkVoice a(*loud, 8000), b(*other, 8000);
    int32_t mix[8] = {};
    a.Mix(mix, 4, 255, false);
    a.Mix(mix, 4, 255, false);
    // Two calls of 30000 sum to 60000, beyond 16 bits but held in the int32 mix.
    EXPECT_EQ(mix[0], 30000 * 2) << "the second call goes on and adds";
    b.Mix(mix, 4, 255, false);
    int16_t out[8];
    AkClipMix(mix, out, 8);
    // 60000 - 1000 = 59000 is clamped to 32767.
    EXPECT_EQ(out[0], 32767);
}

TEST(Voice, RatesAreConvertedAndPositionsKept)
{
    auto decoder = AkOpenDecoder(MakeWave(1, 1, 22050, 16, 1000));
    CAkVoice voice(*decoder, 44100);
    std::vector<int32_t> mix(2 * 44100);
    // At twice the source rate, 22050 output frames are half a second, so they use half the 22050
    // Hz stream.
    EXPECT_EQ(voice.Mix(mix.data(), 22050, 255, false), 22050);
    EXPECT_EQ(voice.GetPositionMs(), 500) << "half a second of output is half the stream";
    ASSERT_TRUE(voice.SetPositionMs(900));
    EXPECT_EQ(voice.GetPositionMs(), 900);
    EXPECT_FALSE(voice.SetPositionMs(1000));
    EXPECT_FALSE(voice.SetPositionMs(-5));
    // From 900 ms, 100 ms are left, 4410 frames at 44100 Hz, and Mix returns that instead of the
    // 44100 asked.
    EXPECT_EQ(voice.Mix(mix.data(), 44100, 255, false), 4410) << "the last 100 ms";
    EXPECT_TRUE(voice.HasEnded());
    EXPECT_EQ(voice.Mix(mix.data(), 100, 255, false), 0);
}

TEST(Voice, LoopingWrapsToTheStart)
{
    auto decoder = AkOpenDecoder(MakeWave(1, 1, 8000, 16, 100));  // 800 frames
    CAkVoice voice(*decoder, 8000);
    std::vector<int32_t> mix(2 * 2000);
    // With looping, all 2000 frames are produced; 2000 mod 800 = 400 frames, which is 50 ms.
    EXPECT_EQ(voice.Mix(mix.data(), 2000, 255, true), 2000);
    EXPECT_FALSE(voice.HasEnded());
    EXPECT_EQ(voice.GetPositionMs(), 50) << "2000 frames are 2.5 passes";
    // Output frame 800 is the first of the second pass, and its left sample sits at index 2 * 800.
    EXPECT_EQ(mix[2 * 800], mix[0]) << "the second pass starts with the first sample";
}

TEST(Voice, DataShorterThanItsLengthEndsTheVoice)
{
    auto decoder = AkOpenDecoder(MakeVorbis(200, {}));
    ASSERT_NE(decoder, nullptr);
    CAkVoice voice(*decoder, 44100);
    std::vector<int32_t> mix(2 * 20000);
    // 200 ms at 44100 Hz is 8820 frames, fewer than the 20000 asked, and the voice is then at its
    // end.
    EXPECT_EQ(voice.Mix(mix.data(), 20000, 255, false), 8820);
    EXPECT_TRUE(voice.HasEnded());
}

}  // namespace
