// Sound-file headers: the lengths and tags of WAV, Ogg Vorbis and MPEG files, and damaged or
// hostile files refused.
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "platform/audio/AkSoundInfo.h"

namespace {

// AkReadSoundInfo reads only the bytes given and fills an AkSoundInfo with the format, the length
// in milliseconds and the tag fields, each with a type, a name and a value; it returns false for
// data it refuses. AkReadSoundFileInfo does the same from a path. The files come from the
// SoundFiles builders, so each expected length follows from the numbers passed to them.
TEST(SoundInfo, WaveFormsGiveTheirLengths)
{
    const struct {
        const char* name;
        Bytes file;
        int lengthMs;
    } cases[] = {
        {"PCM 16-bit stereo", MakeWave(1, 2, 44100, 16, 1500), 1500},
        {"PCM 8-bit mono", MakeWave(1, 1, 11025, 8, 250), 250},
        {"IEEE float", MakeWave(3, 1, 48000, 32, 2000), 2000},
        {"compressed with a sample count", MakeWave(2, 1, 22050, 4, 800, true), 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AkSoundInfo info;
        ASSERT_TRUE(AkReadSoundInfo(c.file.data(), c.file.size(), info));
        EXPECT_EQ(info.format, AkSoundFormat::kWave);
        // A tolerance of 1 ms allows for rounding the frames to milliseconds.
        EXPECT_NEAR(info.lengthMs, c.lengthMs, 1);
        EXPECT_TRUE(info.tags.empty());
    }
}

TEST(SoundInfo, VorbisGivesItsLengthAndComments)
{
    // The comments must come back in file order, with the name's case kept and an empty value
    // after a bare "=".
    const Bytes file = MakeVorbis(1200, {"TITLE=Tone", "album=Lower", "EMPTY="});
    AkSoundInfo info;
    ASSERT_TRUE(AkReadSoundInfo(file.data(), file.size(), info));
    EXPECT_EQ(info.format, AkSoundFormat::kVorbis);
    EXPECT_NEAR(info.lengthMs, 1200, 2);
    ASSERT_EQ(info.tags.size(), 3u);
    EXPECT_EQ(info.tags[0].type, kAkTagVorbisComment);
    EXPECT_EQ(info.tags[0].name, "TITLE");
    EXPECT_EQ(info.tags[0].value, "Tone");
    EXPECT_EQ(info.tags[1].name, "album");
    EXPECT_EQ(info.tags[2].value, "");
}

TEST(SoundInfo, MpegCountsItsFramesAndRecognisesId3)
{
    const struct {
        bool id3v2, id3v1;
        std::vector<int> tagTypes;
    } cases[] = {{false, false, {}}, {true, false, {kAkTagId3v2}}, {true, true, {kAkTagId3v2, kAkTagId3v1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tagTypes.size());
        const Bytes file = MakeMpeg(100, c.id3v2, c.id3v1);
        AkSoundInfo info;
        ASSERT_TRUE(AkReadSoundInfo(file.data(), file.size(), info));
        EXPECT_EQ(info.format, AkSoundFormat::kMpeg);
        // 100 frames of 1152 samples at 44100 Hz are 115200000 / 44100, which integer division
        // makes 2612 ms.
        EXPECT_EQ(info.lengthMs, 100 * 1152 * 1000 / 44100);
        std::vector<int> types;
        for (const AkTagField& tag : info.tags)
            types.push_back(tag.type);
        EXPECT_EQ(types, c.tagTypes);
    }
    const Bytes tagged = MakeMpeg(3, true, false);
    AkSoundInfo info;
    ASSERT_TRUE(AkReadSoundInfo(tagged.data(), tagged.size(), info));
    // The ID3v2 frame id is the name, and the value is the title without its leading encoding
    // byte.
    EXPECT_EQ(info.tags[0].name, "TIT2");
    EXPECT_EQ(info.tags[0].value, "A title");
}

TEST(SoundInfo, DamagedAndHostileFilesAreRefused)
{
    // 0 ms gives a data chunk of size 0.
    Bytes noData = MakeWave(1, 2, 44100, 16, 0);
    Bytes hugeChunk = MakeWave(1, 2, 44100, 16, 100);
    // Bytes 16 to 19 are the fmt chunk's size, set to 0xFFFFFFFF.
    hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0xFF;  // fmt size
    Bytes zeroRate = MakeWave(1, 2, 44100, 16, 100);
    // Bytes 24 to 31 are the rate and byte rate fields, both zeroed.
    std::fill(zeroRate.begin() + 24, zeroRate.begin() + 32, 0);
    const Bytes ogg = MakeVorbis(500, {});
    const Bytes mpeg = MakeMpeg(5, false, false);
    // No frames, so the file is the ID3v2 tag alone.
    const Bytes id3Only = Bytes(MakeMpeg(0, true, false));
    Bytes text(400, 'x');
    Bytes strayFrame = MakeMpeg(1, false, false);
    // One whole frame followed by 100 bytes of text where a second frame header would be.
    strayFrame.insert(strayFrame.end(), 100, 'x');
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"WAV without data", noData},
        {"WAV header cut", Bytes(hugeChunk.begin(), hugeChunk.begin() + 20)},
        {"WAV chunk larger than the file", hugeChunk},
        {"WAV rate 0", zeroRate},
        {"Ogg cut in its headers", Bytes(ogg.begin(), ogg.begin() + 60)},
        {"MPEG truncated in its only frame", Bytes(mpeg.begin(), mpeg.begin() + 200)},
        {"ID3 tag alone", id3Only},
        {"text", text},
        {"one frame sync followed by rubbish", strayFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AkSoundInfo info;
        EXPECT_FALSE(AkReadSoundInfo(c.file.data(), c.file.size(), info));
    }
    AkSoundInfo info;
    // A path that does not exist is refused too.
    EXPECT_FALSE(AkReadSoundFileInfo("no/such/file.wav", info));
}

}  // namespace
