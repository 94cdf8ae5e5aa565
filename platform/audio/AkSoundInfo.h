#pragma once
// What the kit reads from a sound file's headers without playing it: the format, the length and
// the tag fields. WAV (any format tag, its length from the data size), Ogg Vorbis (its comments)
// and MPEG audio layers I to III (its length from the frames, ID3 tags recognised). The file's
// bytes are hostile: every size is checked against what is there.

#include <cstdint>
#include <vector>

#include "platform/audio/AkStreamKit.h"

enum class AkSoundFormat { kWave, kVorbis, kMpeg };

struct AkSoundInfo {
    AkSoundFormat format = AkSoundFormat::kWave;
    int lengthMs = 0;
    std::vector<AkTagField> tags;
};

// False for a file of no known format, or one whose headers are damaged or hold no sound.
bool AkReadSoundInfo(const uint8_t* pData, size_t nSize, AkSoundInfo& info);
// The same for a file; false when it cannot be read.
bool AkReadSoundFileInfo(const char* pszPath, AkSoundInfo& info);
// The whole file (at most 1 GiB); false when it cannot be read.
bool AkReadSoundFile(const char* pszPath, std::vector<uint8_t>& data);
