#pragma once
// Compressed WAV forms (ADPCM, mu-law, A-law, GSM and whatever else the system's audio codecs know)
// converted to 16-bit PCM through the Windows audio compression manager.

#include <cstddef>
#include <cstdint>
#include <vector>

// An AkWaveConverter (platform/audio/AkDecoder.h).
bool AkAcmConvertWave(const uint8_t* pFormat, size_t nFormat, const uint8_t* pData, size_t nData, int& nChannels,
                      int& nRate, std::vector<int16_t>& samples);
