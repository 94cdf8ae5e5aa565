// Compressed WAV forms decoded through the system's audio codecs: mu-law and IMA ADPCM files made
// here decode to the samples they hold; unknown and damaged forms give no decoder.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/AkAcm.h"
#include "platform/audio/AkDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A WAV of the format tag with the extra format bytes and the data.
Bytes CompressedWave(uint16_t nTag, uint16_t nBlockAlign, uint16_t nBits, const Bytes& extra, const Bytes& data)
{
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put(b, static_cast<uint32_t>(18 + extra.size()), 4);
    Put(b, nTag, 2);
    Put(b, 1, 2);  // mono
    Put(b, 8000, 4);
    Put(b, 8000u * nBits / 8, 4);
    Put(b, nBlockAlign, 2);
    Put(b, nBits, 2);
    Put(b, static_cast<uint32_t>(extra.size()), 2);
    b.insert(b.end(), extra.begin(), extra.end());
    b.push_back('d'), b.push_back('a'), b.push_back('t'), b.push_back('a');
    Put(b, static_cast<uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    const uint32_t nRiff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &nRiff, 4);
    return b;
}

class Acm : public ::testing::Test {
protected:
    void SetUp() override { AkSetWaveConverter(AkAcmConvertWave); }
    void TearDown() override { AkSetWaveConverter(nullptr); }
};

TEST_F(Acm, MuLawDecodesToItsSamples)
{
    auto decoder = AkOpenDecoder(CompressedWave(7, 1, 8, {}, Bytes(800, 0x80)));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->GetRate(), 8000);
    EXPECT_EQ(decoder->GetLengthFrames(), 800);
    int16_t samples[4] = {};
    ASSERT_EQ(decoder->Read(samples, 4), 4);
    EXPECT_EQ(samples[0], 32124);
}

TEST_F(Acm, ImaAdpcmBlocksDecodeToTheirPredictor)
{
    // Two blocks of 256 bytes: the predictor 1000 at step index 0, then nibbles of 0 that keep it.
    Bytes data;
    for (int block = 0; block < 2; ++block) {
        Put(data, 1000, 2);
        data.push_back(0);
        data.push_back(0);
        data.insert(data.end(), 252, 0);
    }
    auto decoder = AkOpenDecoder(CompressedWave(0x11, 256, 4, {0xF9, 0x01}, data));  // 505 samples a block
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->GetLengthFrames(), 1010);
    std::vector<int16_t> samples(1010);
    ASSERT_EQ(decoder->Read(samples.data(), 1010), 1010);
    EXPECT_EQ(samples[0], 1000);
    EXPECT_EQ(samples[1009], 1000);
}

TEST_F(Acm, UnknownAndDamagedFormsGiveNoDecoder)
{
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"unknown tag", CompressedWave(0x1234, 4, 4, {}, Bytes(400, 1))},
        {"block size 0", CompressedWave(0x11, 0, 4, {0xF9, 0x01}, Bytes(512, 0))},
        {"extra size past the chunk", CompressedWave(0x11, 256, 4, {}, Bytes(512, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AkOpenDecoder(c.file), nullptr);
    }
}

}  // namespace
