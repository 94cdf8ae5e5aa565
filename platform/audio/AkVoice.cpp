/*
 * Adds one decoded stream into a shared stereo mix at the output rate. Mix keeps a fixed-point
 * position in source frames times the output rate. It asks Frame for the two neighbouring source
 * frames, interpolates linearly between them, scales by volume and adds the result. Frame caches
 * one decoded block of up to 4096 frames. AkClipMix turns the summed 32-bit mix into 16-bit
 * samples.
 */
#include "platform/audio/AkVoice.h"

#include <algorithm>

namespace {
constexpr int kBlockFrames = 4096;
}

bool CAkVoice::Frame(int64_t nFrame, int& left, int& right)
{
    const int nChannels = m_decoder.GetChannels();
    const int64_t nHeld = static_cast<int64_t>(m_block.size()) / nChannels;
    if (nFrame < m_nBlockStart || nFrame >= m_nBlockStart + nHeld) {
        if (nFrame >= m_decoder.GetLengthFrames())
            return false;
        // A frame that follows the block directly continues decoding without a seek; any other
        // miss seeks first.
        if (nFrame != m_nBlockStart + nHeld && !m_decoder.Seek(nFrame))
            return false;
        m_block.resize(static_cast<size_t>(kBlockFrames * nChannels));
        const int nRead = m_decoder.Read(m_block.data(), kBlockFrames);
        // Shrinks to what was read, so that nHeld on the next call counts only real frames; a
        // negative read counts as none.
        m_block.resize(static_cast<size_t>(std::max(nRead, 0) * nChannels));
        m_nBlockStart = nFrame;
        if (nRead <= 0)
            return false;
    }
    const int16_t* p = m_block.data() + (nFrame - m_nBlockStart) * nChannels;
    left = p[0];
    right = nChannels > 1 ? p[1] : p[0];
    return true;
}

int CAkVoice::Mix(int32_t* pMix, int nFrames, int nVolume, bool bLoop)
{
    const int64_t nStep = m_decoder.GetRate();
    const int64_t nLength = m_decoder.GetLengthFrames();
    // Each output frame adds the source rate. At 22050 Hz source and 44100 Hz output, one step is
    // half a source frame.
    const int64_t nEnd = nLength * m_nOutRate;
    const int nScale = std::clamp(nVolume, 0, 255);
    int nDone = 0;
    while (nDone < nFrames && !m_bEnded) {
        if (m_nPosition >= nEnd) {
            if (!bLoop || nLength <= 0) {
                m_bEnded = true;
                break;
            }
            // The modulo keeps the overshoot past the end, so looping stays in step.
            m_nPosition %= nEnd;
        }
        const int64_t nFrame = m_nPosition / m_nOutRate;
        const double dFraction = static_cast<double>(m_nPosition % m_nOutRate) / m_nOutRate;
        int l0 = 0, r0 = 0, l1 = 0, r1 = 0;
        if (!Frame(nFrame, l0, r0)) {
            m_bEnded = true;  // the data ended before its stated length
            break;
        }
        // The last frame has no successor, so its sample is held instead of interpolated.
        if (!Frame(nFrame + 1, l1, r1)) {
            l1 = l0;
            r1 = r0;
        }
        const double dLeft = l0 + (l1 - l0) * dFraction;
        const double dRight = r0 + (r1 - r0) * dFraction;
        // Dividing by 255 makes 255 full volume; 128 gives about half.
        pMix[2 * nDone] += static_cast<int32_t>(dLeft * nScale / 255);
        pMix[2 * nDone + 1] += static_cast<int32_t>(dRight * nScale / 255);
        ++nDone;
        m_nPosition += nStep;
    }
    return nDone;
}

bool CAkVoice::SetPositionMs(int nMs)
{
    const int64_t nFrame = static_cast<int64_t>(nMs) * m_decoder.GetRate() / 1000;
    if (nMs < 0 || nFrame >= m_decoder.GetLengthFrames())
        return false;
    m_nPosition = nFrame * m_nOutRate;
    m_bEnded = false;
    return true;
}

int CAkVoice::GetPositionMs() const
{
    return static_cast<int>(m_nPosition * 1000 / (static_cast<int64_t>(m_decoder.GetRate()) * m_nOutRate));
}

void AkClipMix(const int32_t* pMix, int16_t* pOut, int nSamples)
{
    for (int i = 0; i < nSamples; ++i)
        pOut[i] = static_cast<int16_t>(std::clamp<int32_t>(pMix[i], -32768, 32767));
}
