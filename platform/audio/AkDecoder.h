#pragma once
// Decoders of the sound files the kit plays: PCM WAV (8, 16, 24 and 32-bit integers and 32-bit
// floats), the compressed WAV forms a converter takes, Ogg Vorbis and MPEG audio layers I to III, decoded from the file's bytes into interleaved 16-bit samples of one or
// two channels. The bytes are hostile: a file a decoder cannot take gives no decoder.

#include <cstdint>
#include <memory>
#include <vector>

class CAkDecoder {
public:
    virtual ~CAkDecoder() = default;
    virtual int GetRate() const = 0;
    // 1 or 2.
    virtual int GetChannels() const = 0;
    virtual int64_t GetLengthFrames() const = 0;
    // Moves to the frame (0 to the length); false when out of range or the data refuses.
    virtual bool Seek(int64_t nFrame) = 0;
    // Decodes up to nFrames frames into pOut (nFrames times the channels); 0 at the end.
    virtual int Read(int16_t* pOut, int nFrames) = 0;
};

// A decoder over the file's bytes, or null for data no decoder takes.
std::unique_ptr<CAkDecoder> AkOpenDecoder(std::vector<uint8_t> data);

// Converts the data of a compressed WAV form to 16-bit PCM, given the "fmt " chunk as stored; false
// for a form it does not know. The system's codecs provide one; without it those forms give no
// decoder.
using AkWaveConverter = bool (*)(const uint8_t* pFormat, size_t nFormat, const uint8_t* pData, size_t nData,
                                 int& nChannels, int& nRate, std::vector<int16_t>& samples);
void AkSetWaveConverter(AkWaveConverter pConverter);
