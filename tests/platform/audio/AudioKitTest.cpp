// The audio kit's start and close: arguments, output types, and an honest answer about the device.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include "platform/audio/AudioKit.h"

namespace {

constexpr int32_t kMixRate = 44100;
constexpr int32_t kChannels = 11;

// Whether the wave-out device takes 16-bit stereo at the mix rate, asked without opening it.
bool WaveOutWorks()
{
    if (::waveOutGetNumDevs() == 0)
        return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kMixRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = kMixRate * 4;
    return ::waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
}

class AudioKit : public ::testing::Test {
protected:
    void TearDown() override
    {
        AkClose();
        AkSetOutput(kAkOutputAuto);
    }
};

TEST_F(AudioKit, StartsWithoutDeviceOnTheNoSoundOutputAndClosesOnce)
{
    ASSERT_TRUE(AkSetOutput(kAkOutputNoSound));
    ASSERT_TRUE(AkInit(kMixRate, kChannels, 0));
    EXPECT_TRUE(AkIsStarted());
    EXPECT_FALSE(AkInit(kMixRate, kChannels, 0)) << "a second start before closing";
    EXPECT_FALSE(AkSetOutput(kAkOutputWinMM)) << "the output changes only while closed";
    AkClose();
    EXPECT_FALSE(AkIsStarted());
    AkClose();
    EXPECT_EQ(AkGetOutput(), kAkOutputNoSound);
}

TEST_F(AudioKit, RefusesBadArgumentsAndUnknownOutputs)
{
    ASSERT_TRUE(AkSetOutput(kAkOutputNoSound));
    const struct {
        int32_t mixRate;
        int32_t channels;
    } cases[] = {{0, kChannels}, {3999, kChannels}, {96001, kChannels}, {kMixRate, -1}, {kMixRate, 1025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mixRate);
        EXPECT_FALSE(AkInit(c.mixRate, c.channels, 0));
        EXPECT_FALSE(AkIsStarted());
    }
    EXPECT_FALSE(AkSetOutput(3));
    EXPECT_FALSE(AkSetOutput(-2));
    EXPECT_EQ(AkGetOutput(), kAkOutputNoSound);
}

TEST_F(AudioKit, WaveOutStartsExactlyWhenTheDeviceWorks)
{
    for (const int32_t output : {kAkOutputAuto, kAkOutputWinMM}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(AkSetOutput(output));
        EXPECT_EQ(AkInit(kMixRate, kChannels, 0), WaveOutWorks());
        AkClose();
    }
}

TEST_F(AudioKit, DirectSoundStartsOrFailsCleanlyAndCanRetryOnAnother)
{
    ASSERT_TRUE(AkSetOutput(kAkOutputDirectSound));
    if (!AkInit(kMixRate, kChannels, 0)) {
        EXPECT_FALSE(AkIsStarted());
        AkClose();
        ASSERT_TRUE(AkSetOutput(kAkOutputNoSound));
        EXPECT_TRUE(AkInit(kMixRate, kChannels, 0));
    }
    EXPECT_TRUE(AkIsStarted());
}

}  // namespace
