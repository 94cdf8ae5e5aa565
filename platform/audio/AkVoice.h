#pragma once
// One stream's share of the kit's mix: decoded frames converted to the output rate (linear
// interpolation), made stereo, scaled by the channel volume (0..255) and added to the mix.

#include <cstdint>
#include <vector>

#include "platform/audio/AkDecoder.h"

class CAkVoice {
public:
    CAkVoice(CAkDecoder& decoder, int nOutRate) : m_decoder(decoder), m_nOutRate(nOutRate) {}

    // Adds up to nFrames stereo frames to pMix (2 * nFrames values). With bLoop the stream wraps
    // to its start at its end; without, the voice ends there. Answers the frames added.
    int Mix(int32_t* pMix, int nFrames, int nVolume, bool bLoop);
    bool HasEnded() const { return m_bEnded; }
    // Moves to the position in milliseconds of the stream; false outside it.
    bool SetPositionMs(int nMs);
    int GetPositionMs() const;

private:
    // Source frame i (as stereo) from the decoded block, decoding on as needed; false at the end.
    bool Frame(int64_t nFrame, int& left, int& right);

    CAkDecoder& m_decoder;
    int m_nOutRate;
    int64_t m_nPosition = 0;  // in source frames times the output rate, so that steps add up exactly
    std::vector<int16_t> m_block;  // decoded frames from m_nBlockStart on
    int64_t m_nBlockStart = 0;
    bool m_bEnded = false;
};

// The mix as 16-bit samples, clipped.
void AkClipMix(const int32_t* pMix, int16_t* pOut, int nSamples);
