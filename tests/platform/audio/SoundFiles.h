// Small sound files made by the tests: WAV in its forms, Ogg Vorbis with comments, MPEG audio with
// ID3 tags.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A RIFF WAVE file of the format tag with ms milliseconds of a quiet ramp; a "fact" chunk with
// the sample count when asked (the compressed forms carry one).
Bytes MakeWave(uint16_t nFormatTag, uint16_t nChannels, uint32_t nRate, uint16_t nBits, int nMs, bool bFact = false);
// An Ogg Vorbis file of ms milliseconds of a tone with the comments ("NAME=value").
Bytes MakeVorbis(int nMs, const std::vector<std::string>& comments);
// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (1152 samples each), after an ID3v2 tag with a
// title frame and before an ID3v1 tag when asked.
Bytes MakeMpeg(int nFrames, bool bId3v2, bool bId3v1);
// Writes the bytes to the file; false when that fails.
bool WriteFileBytes(const std::string& strPath, const Bytes& data);
