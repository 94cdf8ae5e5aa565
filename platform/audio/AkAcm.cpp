/*
 * Converts a compressed WAV data chunk to interleaved 16-bit PCM through the Windows audio
 * compression manager. The function copies and bounds the stored format, asks the manager for a
 * 16-bit PCM target, and opens a non-realtime stream held by CAcmStream. It then converts the data
 * in chunks of whole source blocks, appending each result to the sample vector until the input
 * runs out, a conversion fails or the sample cap is reached.
 */
#include "platform/audio/AkAcm.h"

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cstring>

namespace {

// The whole output stays below this many samples (a hostile header cannot make it grow without end).
constexpr size_t kMaxSamples = size_t{1} << 28;

// Owns an ACM stream handle and closes it on scope exit; Get returns null when opening failed.
class CAcmStream {
public:
    CAcmStream(const WAVEFORMATEX* pSource, WAVEFORMATEX* pTarget)
    {
        if (::acmStreamOpen(&m_hStream, nullptr, const_cast<WAVEFORMATEX*>(pSource), pTarget, nullptr, 0, 0,
                            ACM_STREAMOPENF_NONREALTIME) != 0)
            m_hStream = nullptr;
    }
    ~CAcmStream()
    {
        if (m_hStream != nullptr)
            ::acmStreamClose(m_hStream, 0);
    }
    CAcmStream(const CAcmStream&) = delete;
    CAcmStream& operator=(const CAcmStream&) = delete;
    HACMSTREAM Get() const { return m_hStream; }

private:
    HACMSTREAM m_hStream = nullptr;
};

}  // namespace

bool AkAcmConvertWave(const uint8_t* pFormat, size_t nFormat, const uint8_t* pData, size_t nData, int& nChannels,
                      int& nRate, std::vector<int16_t>& samples)
{
    if (pFormat == nullptr || nFormat < 16 || pData == nullptr || nData == 0)
        return false;
    // The stored format with an extra size that does not reach past the chunk.
    std::vector<uint8_t> formatBytes(std::max(nFormat, sizeof(WAVEFORMATEX)), 0);
    // The copy is at least the size of WAVEFORMATEX, so a 16-byte chunk can be read as the full
    // struct, with its cbSize zero-filled.
    std::memcpy(formatBytes.data(), pFormat, nFormat);
    auto* pSource = reinterpret_cast<WAVEFORMATEX*>(formatBytes.data());
    // Example: a 20-byte chunk claiming cbSize 100 gets cbSize 2 (20 minus 18), so the manager
    // reads no extra bytes past the copy.
    pSource->cbSize = nFormat < sizeof(WAVEFORMATEX) ? 0
                                                     : static_cast<WORD>(std::min<size_t>(pSource->cbSize, nFormat - sizeof(WAVEFORMATEX)));
    // nBlockAlign is a divisor below, and the other two fields are required for a playable stream.
    if (pSource->nChannels == 0 || pSource->nBlockAlign == 0 || pSource->nSamplesPerSec == 0)
        return false;

    WAVEFORMATEX target{};
    target.wFormatTag = WAVE_FORMAT_PCM;
    target.wBitsPerSample = 16;
    // Only the tag and bit depth are fixed; the manager fills in the channels and rate, which
    // become the caller's outputs.
    if (::acmFormatSuggest(nullptr, pSource, &target, sizeof target,
                           ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_WBITSPERSAMPLE) != 0 ||
        target.nChannels == 0 || target.nSamplesPerSec == 0)
        return false;
    CAcmStream stream(pSource, &target);
    if (stream.Get() == nullptr)
        return false;

    // Whole source blocks at a time.
    const size_t nChunk = std::max<size_t>(pSource->nBlockAlign, 65536 / pSource->nBlockAlign * pSource->nBlockAlign);
    std::vector<uint8_t> source(nChunk);
    std::vector<uint8_t> target16;
    samples.clear();
    size_t pos = 0;
    bool bFirst = true;
    while (pos < nData) {
        const size_t nIn = std::min(nChunk, nData - pos);
        DWORD nOut = 0;
        // The size query gives the largest output this chunk can produce; a failure or zero size
        // ends the conversion with what has been gathered so far.
        if (::acmStreamSize(stream.Get(), static_cast<DWORD>(nIn), &nOut, ACM_STREAMSIZEF_SOURCE) != 0 || nOut == 0)
            break;
        std::memcpy(source.data(), pData + pos, nIn);
        target16.assign(nOut, 0);
        ACMSTREAMHEADER header{};
        header.cbStruct = sizeof header;
        header.pbSrc = source.data();
        header.cbSrcLength = static_cast<DWORD>(nIn);
        header.pbDst = target16.data();
        header.cbDstLength = nOut;
        if (::acmStreamPrepareHeader(stream.Get(), &header, 0) != 0)
            break;
        // START marks only the first chunk. END on the last chunk lets the codec flush; otherwise
        // BLOCKALIGN converts only whole blocks.
        const DWORD nFlags = (bFirst ? ACM_STREAMCONVERTF_START : 0) |
                             (pos + nIn >= nData ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN);
        const bool bConverted = ::acmStreamConvert(stream.Get(), &header, nFlags) == 0;
        ::acmStreamUnprepareHeader(stream.Get(), &header, 0);
        // A chunk that used no source bytes would make the loop repeat forever, so it ends the
        // conversion.
        if (!bConverted || header.cbSrcLengthUsed == 0)
            break;
        // Halves the output bytes into samples and caps the total at kMaxSamples.
        const size_t nSamples = std::min<size_t>(header.cbDstLengthUsed / 2, kMaxSamples - samples.size());
        const size_t nOld = samples.size();
        samples.resize(nOld + nSamples);
        std::memcpy(samples.data() + nOld, target16.data(), nSamples * 2);
        // Advances by the bytes actually consumed, so an unconverted tail is read again at the
        // start of the next chunk.
        pos += header.cbSrcLengthUsed;
        bFirst = false;
        if (samples.size() >= kMaxSamples)
            break;
    }
    nChannels = target.nChannels;
    nRate = static_cast<int>(target.nSamplesPerSec);
    // Drops a trailing partial frame; for example, 1001 samples in stereo become 1000.
    samples.resize(samples.size() / nChannels * nChannels);
    return !samples.empty();
}
