// The audio kit's start and close: arguments, output types, and an honest answer about the device.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/audio/AkStreamKit.h"
#include "platform/audio/AudioKit.h"

namespace {

// Each test drives the kit only through its global calls: the output is chosen with AkSetOutput
// while the kit is closed, AkInit starts it, and AkClose stops it and drops its streams. The
// fixture's teardown puts the kit back to closed on the automatic output, so a test that fails
// halfway leaves no started kit for the next. WaveOutWorks gives the expected answer for wave-out
// without going through the kit at all. The last test writes its own WAV file and plays it once on
// each output that starts on this machine.
constexpr int32_t kMixRate = 44100;
constexpr int32_t kChannels = 11;

// Whether the wave-out device takes 16-bit stereo at the mix rate, asked without opening it.
bool WaveOutWorks()
{
    // With no wave-out device at all there is nothing to ask, so the answer is false without a
    // query.
    if (::waveOutGetNumDevs() == 0)
        return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kMixRate;
    format.wBitsPerSample = 16;
    // Two channels of 16 bits make 4 bytes per frame, and 44100 frames a second of those make
    // 176400 bytes a second.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = kMixRate * 4;
    // WAVE_FORMAT_QUERY with a null handle only asks whether the mapper would take the format; no
    // device is opened and nothing needs closing.
    return ::waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
}

class AudioKit : public ::testing::Test {
protected:
    // Closing first is required because AkSetOutput refuses to change the output while the kit is
    // started.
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
    // A second close on a closed kit does nothing, and the chosen output outlives the close.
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
    // Neither 3 nor -2 names an output, and a refused choice keeps the NoSound output set above.
    EXPECT_FALSE(AkSetOutput(3));
    EXPECT_FALSE(AkSetOutput(-2));
    EXPECT_EQ(AkGetOutput(), kAkOutputNoSound);
}

TEST_F(AudioKit, WaveOutStartsExactlyWhenTheDeviceWorks)
{
    for (const int32_t output : {kAkOutputAuto, kAkOutputWinMM}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(AkSetOutput(output));
        // Both the automatic choice and WinMM must start exactly when the device takes the format,
        // and fail otherwise; the close lets the next pass change the output.
        EXPECT_EQ(AkInit(kMixRate, kChannels, 0), WaveOutWorks());
        AkClose();
    }
}

TEST_F(AudioKit, DirectSoundStartsOrFailsCleanlyAndCanRetryOnAnother)
{
    ASSERT_TRUE(AkSetOutput(kAkOutputDirectSound));
    // DirectSound may be missing here; a failed start must leave the kit stopped, and NoSound must
    // then start, so the kit is started either way at the end.
    if (!AkInit(kMixRate, kChannels, 0)) {
        EXPECT_FALSE(AkIsStarted());
        AkClose();
        ASSERT_TRUE(AkSetOutput(kAkOutputNoSound));
        EXPECT_TRUE(AkInit(kMixRate, kChannels, 0));
    }
    EXPECT_TRUE(AkIsStarted());
}

// The end callback runs on another thread, so the count and thread id it writes are atomics.
std::atomic<int> g_nEnds{0};
std::atomic<DWORD> g_nEndThread{0};
void CountEnd(AkStream, uintptr_t, uintptr_t)
{
    g_nEndThread = ::GetCurrentThreadId();
    ++g_nEnds;
}

// A 200 ms tone played through each output reaches its end as the output plays it, on the kit's
// thread; the kit has streams only while started.
TEST_F(AudioKit, AStreamPlaysToItsEndOnEveryOutput)
{
    const std::string path = ::testing::TempDir() + "kit_tone.wav";
    {
        // The length 16 keeps the four zero bytes of the RIFF size, which a plain C string would
        // cut off; that size stays 0.
        std::string wave("RIFF\x00\x00\x00\x00WAVEfmt ", 16);
        // The fmt chunk: size 16, PCM tag 1 with one channel in the upper half, 8000 Hz, 16000
        // bytes a second, block align 2 with 16 bits in the upper half, packed little-endian as
        // the host writes them.
        const uint32_t fmt[] = {16, 1 | (1 << 16), 8000, 16000, 2 | (16 << 16)};
        wave.append(reinterpret_cast<const char*>(fmt), sizeof fmt);
        // 3200 bytes of 16-bit mono at 8000 Hz are 1600 frames, which is 200 ms.
        const uint32_t nData = 3200;
        wave += "data";
        wave.append(reinterpret_cast<const char*>(&nData), 4);
        for (uint32_t i = 0; i < nData; ++i)
            wave += static_cast<char>(i % 7 * 20);
        FILE* pFile = std::fopen(path.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fwrite(wave.data(), 1, wave.size(), pFile);
        std::fclose(pFile);
    }
    // Before any start the kit has no stream object.
    EXPECT_EQ(AkGetStreams(), nullptr);
    for (const int32_t output : {kAkOutputWinMM, kAkOutputDirectSound, kAkOutputNoSound}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(AkSetOutput(output));
        // An output that cannot start on this machine is reported and skipped rather than failed.
        if (!AkInit(kMixRate, kChannels, 0)) {
            std::printf("output %d does not start here: not played\n", static_cast<int>(output));
            continue;
        }
        CAkStreamKit* pKit = AkGetStreams();
        ASSERT_NE(pKit, nullptr);
        // The device outputs run the mix; the NoSound output keeps time without mixing.
        EXPECT_EQ(AkIsMixing(), output != kAkOutputNoSound) << "the device plays the mix";
        const AkStream stream = pKit->OpenStream(path.c_str(), 0);
        ASSERT_NE(stream, 0);
        EXPECT_EQ(pKit->GetLength(stream), 200);
        g_nEnds = 0;
        ASSERT_TRUE(pKit->SetEndCallback(stream, CountEnd, 0, 1));
        ASSERT_TRUE(pKit->PlayStream(1, stream));
        // Waits at most 1000 times 10 ms, about ten seconds, for the end to arrive.
        for (int i = 0; i < 1000 && g_nEnds == 0; ++i)
            ::Sleep(10);
        EXPECT_EQ(g_nEnds, 1);
        // The end is raised on the kit's thread, never on the test's own.
        EXPECT_NE(g_nEndThread, ::GetCurrentThreadId());
        EXPECT_FALSE(pKit->IsPlaying(1));
        pKit->CloseStream(stream);
        // Closing after each output lets the next pass set a new output, and the kit's streams are
        // gone once closed.
        AkClose();
        EXPECT_EQ(AkGetStreams(), nullptr);
    }
    std::remove(path.c_str());
}

}  // namespace
