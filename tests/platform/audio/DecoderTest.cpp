// Decoders: WAV forms and Ogg Vorbis decode to the samples and lengths they hold, seek to frames,
// and refuse forms they do not take and damaged data.
#include <gtest/gtest.h>

#include <cstring>

#include "SoundFiles.h"
#include "platform/audio/AkDecoder.h"

namespace {

// AkOpenDecoder takes a whole file's bytes from the SoundFiles builders and returns a decoder, or
// null when it refuses the data. Read takes a count of frames, fills frames times channels 16-bit
// samples and returns the frames it read, 0 at the end; Seek moves to a frame and is false outside
// the stream. MPEG audio is covered too, with and without ID3 tags around the frames.
TEST(Decoder, WaveFormsDecodeTo16BitSamples)
{
    // MakeWave fills the data with bytes 0, 1, 2, ... 63, 0, 1, ...
    const struct {
        const char* name;
        uint16_t tag, channels, bits;
        int16_t first, second;  // the first two samples
    } cases[] = {
        {"8-bit mono", 1, 1, 8, -128 * 256, -127 * 256},
        {"16-bit stereo", 1, 2, 16, 0x0100, 0x0302},
        {"24-bit mono", 1, 1, 24, 0x0201, 0x0504},
        {"32-bit mono", 1, 1, 32, 0x0302, 0x0706},
    };
    // Each expected value keeps the top 16 bits of a little-endian sample: 8-bit data is unsigned,
    // so byte 0 becomes (0 - 128) * 256; 24-bit bytes 0, 1, 2 keep bytes 1 and 2 as 0x0201; 32-bit
    // bytes 0 to 3 keep bytes 2 and 3 as 0x0302.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoder = AkOpenDecoder(MakeWave(c.tag, c.channels, 8000, c.bits, 500));
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->GetRate(), 8000);
        EXPECT_EQ(decoder->GetChannels(), c.channels);
        // 500 ms at 8000 Hz is 4000 frames in every case.
        EXPECT_EQ(decoder->GetLengthFrames(), 4000);
        int16_t samples[4] = {};
        // Two frames of stereo are four samples, which is why the buffer holds four.
        ASSERT_EQ(decoder->Read(samples, 2), 2);
        EXPECT_EQ(samples[0], c.first);
        EXPECT_EQ(samples[1], c.second);
    }
}

TEST(Decoder, WaveSeeksAndEnds)
{
    auto decoder = AkOpenDecoder(MakeWave(1, 1, 8000, 16, 100));  // 800 frames
    ASSERT_NE(decoder, nullptr);
    int16_t samples[1000];
    // From frame 790 only 10 of the 800 frames are left, and the next read then gives 0.
    ASSERT_TRUE(decoder->Seek(790));
    EXPECT_EQ(decoder->Read(samples, 1000), 10);
    EXPECT_EQ(decoder->Read(samples, 1000), 0);
    EXPECT_FALSE(decoder->Seek(801));
    EXPECT_FALSE(decoder->Seek(-1));
    ASSERT_TRUE(decoder->Seek(32));
    ASSERT_EQ(decoder->Read(samples, 1), 1);
    // Frame 32 begins at byte 64, where the 64-byte ramp starts again, so its bytes 0 and 1 read
    // as 0x0100.
    EXPECT_EQ(samples[0], 0x0100) << "frame 32 starts the byte pattern again";
}

TEST(Decoder, VorbisDecodesItsLengthAndSeeks)
{
    auto decoder = AkOpenDecoder(MakeVorbis(500, {"TITLE=x"}));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->GetRate(), 44100);
    EXPECT_EQ(decoder->GetChannels(), 1);
    // 500 ms at 44100 Hz is 22050 frames; reading to the end must give exactly that count.
    EXPECT_EQ(decoder->GetLengthFrames(), 22050);
    std::vector<int16_t> samples(30000);
    int nTotal = 0, nRead = 0;
    while ((nRead = decoder->Read(samples.data(), 4096)) > 0)
        nTotal += nRead;
    EXPECT_EQ(nTotal, 22050);
    ASSERT_TRUE(decoder->Seek(22000));
    // Seeking to 22000 of 22050 frames leaves 50.
    EXPECT_EQ(decoder->Read(samples.data(), 4096), 50);
    ASSERT_TRUE(decoder->Seek(1000));
    ASSERT_EQ(decoder->Read(samples.data(), 4000), 4000);
    int nPeak = 0;
    for (int i = 0; i < 4000; ++i)
        nPeak = std::max(nPeak, std::abs(static_cast<int>(samples[i])));
    // The tone has an amplitude of 0.25, about 8192, so its peak is well above 4000.
    EXPECT_GT(nPeak, 4000) << "the tone is there";
}

TEST(Decoder, MpegDecodesItsFramesPastItsTags)
{
    for (const bool bTags : {false, true}) {
        SCOPED_TRACE(bTags);
        // The ID3v2 and ID3v1 tags are added together or not at all; each frame holds 1152
        // samples, so 40 frames are 46080.
        auto decoder = AkOpenDecoder(MakeMpeg(40, bTags, bTags));
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->GetRate(), 44100);
        EXPECT_EQ(decoder->GetLengthFrames(), 40 * 1152);
        std::vector<int16_t> samples(2 * 4096);
        int64_t nTotal = 0;
        int nRead = 0;
        while ((nRead = decoder->Read(samples.data(), 4096)) > 0)
            nTotal += nRead;
        EXPECT_EQ(nTotal, 40 * 1152);
        // A seek to the start of the last frame leaves exactly one frame of samples.
        ASSERT_TRUE(decoder->Seek(39 * 1152));
        EXPECT_EQ(decoder->Read(samples.data(), 4096), 1152);
    }
}

TEST(Decoder, OtherFormsAndDamagedDataGiveNoDecoder)
{
    Bytes badAlign = MakeWave(1, 2, 8000, 16, 100);
    // Byte 32 is the low byte of the block align field, 4 for two 16-bit channels.
    badAlign[32] = 3;  // block align 3 for 2 x 16 bits
    const Bytes ogg = MakeVorbis(300, {});
    Bytes oggBody = ogg;
    // Zeroing the second half of the bytes leaves the header pages at the front whole.
    std::memset(oggBody.data() + oggBody.size() / 2, 0, oggBody.size() / 2);
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"compressed WAV", MakeWave(2, 1, 8000, 4, 100, true)},
        {"12-bit WAV", MakeWave(1, 1, 8000, 12, 100)},
        {"WAV with a wrong block size", badAlign},
        {"Ogg cut in its headers", Bytes(ogg.begin(), ogg.begin() + 100)},
        {"a lone MPEG frame sync in text", [] {
             // One frame header at the start of 300 bytes of text, shorter than the 417-byte frame
             // it announces and with no sync after it.
             Bytes b(300, 'x');
             b[0] = 0xFF, b[1] = 0xFB, b[2] = 0x90, b[3] = 0;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AkOpenDecoder(c.data), nullptr);
    }
    // Damaged Vorbis data after good headers decodes what it can and ends.
    if (auto decoder = AkOpenDecoder(oggBody)) {
        std::vector<int16_t> samples(4096);
        int nGuard = 0;
        // The guard stops after 100 reads, so a decoder that never ends on damaged data fails the
        // check below instead of looping.
        while (decoder->Read(samples.data(), 4096) > 0 && ++nGuard < 100) {
        }
        EXPECT_LT(nGuard, 100);
    }
}

}  // namespace
