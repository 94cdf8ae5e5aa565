/*
 * Opens an in-memory sound file as a CAkDecoder that yields interleaved 16-bit frames of at most
 * two channels. AkOpenDecoder tries the formats in order: RIFF WAVE (PCM and float read directly,
 * other tags through the converter set with AkSetWaveConverter), then Ogg Vorbis, then MPEG audio
 * once AkReadSoundInfo has recognised it. The Open functions take the bytes by reference and move
 * them into the decoder they build. When the Vorbis library rejects the stream, its Open hands the
 * bytes back, so the next attempt still sees them. The Vorbis and MPEG decoders read through
 * library callbacks over the owned buffer, using a byte position.
 */
#include "platform/audio/AkDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include "platform/audio/AkSoundInfo.h"

namespace {

// Handles WAV tags other than PCM and float; while it is null, such files are not opened.
AkWaveConverter g_pWaveConverter = nullptr;

// The top byte is widened to uint32_t before the shift, so it never shifts into the sign bit of an
// int.
uint32_t LE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t LE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

class CWaveDecoder : public CAkDecoder {
public:
    // The PCM and float forms of a RIFF WAVE file, its first two channels.
    static std::unique_ptr<CAkDecoder> Open(std::vector<uint8_t>& data)
    {
        const uint8_t* p = data.data();
        const size_t n = data.size();
        if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
            return nullptr;
        int nTag = 0, nChannels = 0, nRate = 0, nBits = 0, nBlockAlign = 0;
        const uint8_t* pFormat = nullptr;
        size_t nFormat = 0;
        size_t pos = 12;
        // Walks the chunks while an 8-byte header remains. nChunk is 64-bit, so the position
        // arithmetic below cannot wrap.
        while (n - pos >= 8) {
            const uint64_t nChunk = LE32(p + pos + 4);
            const size_t nThere = n - pos - 8;
            // A fmt chunk that is shorter than 16 bytes, or truncated below 16, is skipped, and
            // the fields from any earlier fmt chunk stay.
            if (std::memcmp(p + pos, "fmt ", 4) == 0 && nChunk >= 16 && nThere >= 16) {
                const uint8_t* f = p + pos + 8;
                pFormat = f;
                nFormat = static_cast<size_t>(std::min<uint64_t>(nChunk, nThere));
                nTag = LE16(f);
                nChannels = LE16(f + 2);
                // Rates above 384000 are capped there.
                nRate = static_cast<int>(std::min<uint32_t>(LE32(f + 4), 384000));
                nBlockAlign = LE16(f + 12);
                nBits = LE16(f + 14);
                // In the extensible form, the sub-format GUID starts at offset 24, and its first
                // two bytes hold the actual tag; they are read only when 40 bytes are present.
                if (nTag == 0xFFFE && nChunk >= 40 && nThere >= 40)
                    nTag = LE16(f + 24);  // the extensible form's sub-format
            } else if (std::memcmp(p + pos, "data", 4) == 0) {
                // Tag 1 is integer PCM and tag 3 is IEEE float, the two forms read directly.
                const bool bInt = nTag == 1 && (nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32);
                const bool bFloat = nTag == 3 && nBits == 32;
                const size_t nData = static_cast<size_t>(std::min<uint64_t>(nChunk, nThere));
                // Any other tag goes to the converter when a fmt chunk was seen; PCM or float with
                // an unsupported bit depth fails instead.
                if (!bInt && !bFloat && pFormat != nullptr && nTag != 1 && nTag != 3)
                    return Converted(pFormat, nFormat, p + pos + 8, nData);
                // Requires packed frames; for example, 2 channels of 24 bits need a block align of
                // 6.
                if ((!bInt && !bFloat) || nChannels < 1 || nRate < 1 || nBlockAlign != nChannels * nBits / 8)
                    return nullptr;
                // At least one whole frame must be present.
                if (nData < static_cast<size_t>(nBlockAlign))
                    return nullptr;
                auto decoder = std::unique_ptr<CWaveDecoder>(new CWaveDecoder);
                // The decoder keeps the whole file and reads from m_nStart, the first byte of the
                // data chunk's body.
                decoder->m_data = std::move(data);
                decoder->m_nStart = pos + 8;
                // A trailing partial frame is ignored; for example, 1000 bytes at block align 6
                // give 166 frames.
                decoder->m_nFrames = static_cast<int64_t>(nData / nBlockAlign);
                decoder->m_nRate = nRate;
                decoder->m_nSourceChannels = nChannels;
                decoder->m_nBits = nBits;
                decoder->m_bFloat = bFloat;
                return decoder;
            }
            // A chunk that claims more bytes than remain ends the scan. Otherwise the body and the
            // pad byte after an odd size are skipped; for example, a 9-byte chunk advances the
            // position by 18.
            if (nChunk > nThere)
                return nullptr;
            pos += 8 + static_cast<size_t>(nChunk) + (nChunk & 1);
        }
        return nullptr;
    }

    // A compressed form through the converter, held as 16-bit PCM.
    static std::unique_ptr<CAkDecoder> Converted(const uint8_t* pFormat, size_t nFormat, const uint8_t* pData, size_t nData)
    {
        int nChannels = 0, nRate = 0;
        std::vector<int16_t> samples;
        if (g_pWaveConverter == nullptr || !g_pWaveConverter(pFormat, nFormat, pData, nData, nChannels, nRate, samples) ||
            nChannels < 1 || nRate < 1 || samples.size() < static_cast<size_t>(nChannels))
            return nullptr;
        auto decoder = std::unique_ptr<CWaveDecoder>(new CWaveDecoder);
        // Stored as little-endian 16-bit bytes from offset 0, so Read treats converted audio like
        // a 16-bit PCM file.
        decoder->m_data.resize(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            decoder->m_data[2 * i] = static_cast<uint8_t>(samples[i] & 0xFF);
            decoder->m_data[2 * i + 1] = static_cast<uint8_t>((samples[i] >> 8) & 0xFF);
        }
        decoder->m_nFrames = static_cast<int64_t>(samples.size()) / nChannels;
        decoder->m_nRate = nRate;
        decoder->m_nSourceChannels = nChannels;
        decoder->m_nBits = 16;
        return decoder;
    }

    int GetRate() const override { return m_nRate; }
    // Only the first two source channels are output; a 6-channel file gives its first two, and the
    // rest of each frame is stepped over.
    int GetChannels() const override { return std::min(m_nSourceChannels, 2); }
    int64_t GetLengthFrames() const override { return m_nFrames; }
    bool Seek(int64_t nFrame) override
    {
        // Seeking to m_nFrames is allowed; Read then returns 0.
        if (nFrame < 0 || nFrame > m_nFrames)
            return false;
        m_nFrame = nFrame;
        return true;
    }
    int Read(int16_t* pOut, int nFrames) override
    {
        // Clamps the request to the remaining frames; pOut must hold nRead times GetChannels
        // samples.
        const int nRead = static_cast<int>(std::min<int64_t>(nFrames, m_nFrames - m_nFrame));
        const int nBytes = m_nBits / 8;
        const int nOutChannels = GetChannels();
        for (int i = 0; i < nRead; ++i, ++m_nFrame) {
            // Frames are addressed with the source channel count, so channels beyond the second
            // are skipped.
            const uint8_t* frame = m_data.data() + m_nStart + static_cast<size_t>(m_nFrame) * m_nSourceChannels * nBytes;
            for (int c = 0; c < nOutChannels; ++c)
                *pOut++ = Sample(frame + c * nBytes);
        }
        return nRead;
    }

private:
    int16_t Sample(const uint8_t* s) const
    {
        if (m_bFloat) {
            float f;
            std::memcpy(&f, s, 4);
            // The comparison is false only for NaN, which becomes silence.
            if (!(f == f))
                return 0;
            // Clamped to the range -1 to 1, then scaled; for example, 0.5 becomes 16384 (lround of
            // 16383.5).
            return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        }
        switch (m_nBits) {
        // 8-bit WAV is unsigned: 0 maps to -32768, 128 to 0 and 255 to 32512.
        case 8: return static_cast<int16_t>((s[0] - 128) << 8);
        case 16: return static_cast<int16_t>(LE16(s));
        // 24-bit and 32-bit samples keep only their two most significant bytes; for example,
        // 24-bit bytes 0x56 0x34 0x12 give 0x1234.
        case 24: return static_cast<int16_t>(s[1] | (s[2] << 8));
        default: return static_cast<int16_t>(s[2] | (s[3] << 8));
        }
    }

    std::vector<uint8_t> m_data;
    size_t m_nStart = 0;
    int64_t m_nFrames = 0;
    int64_t m_nFrame = 0;
    int m_nRate = 0;
    int m_nSourceChannels = 0;
    int m_nBits = 0;
    bool m_bFloat = false;
};

class CVorbisDecoder : public CAkDecoder {
public:
    static std::unique_ptr<CAkDecoder> Open(std::vector<uint8_t>& data)
    {
        if (data.size() < 4 || std::memcmp(data.data(), "OggS", 4) != 0)
            return nullptr;
        auto decoder = std::unique_ptr<CVorbisDecoder>(new CVorbisDecoder);
        decoder->m_data = std::move(data);
        // The data source is the decoder itself, and no close callback is given, since the decoder
        // owns the buffer.
        const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
        // On failure the bytes go back to the caller for the next format, and m_bOpen is cleared
        // so the destructor skips ov_clear.
        if (ov_open_callbacks(decoder.get(), &decoder->m_file, nullptr, 0, callbacks) != 0) {
            data = std::move(decoder->m_data);
            decoder->m_bOpen = false;
            return nullptr;
        }
        const vorbis_info* pInfo = ov_info(&decoder->m_file, -1);
        // The total across all logical streams; an error or zero length is rejected.
        const ogg_int64_t nFrames = ov_pcm_total(&decoder->m_file, -1);
        if (pInfo == nullptr || pInfo->channels < 1 || pInfo->rate < 1 || nFrames <= 0)
            return nullptr;
        decoder->m_nRate = static_cast<int>(pInfo->rate);
        decoder->m_nSourceChannels = pInfo->channels;
        decoder->m_nFrames = nFrames;
        return decoder;
    }
    ~CVorbisDecoder() override
    {
        if (m_bOpen)
            ov_clear(&m_file);
    }

    int GetRate() const override { return m_nRate; }
    int GetChannels() const override { return std::min(m_nSourceChannels, 2); }
    int64_t GetLengthFrames() const override { return m_nFrames; }
    // Valid frame indices are 0 to m_nFrames; the library does the seek.
    bool Seek(int64_t nFrame) override { return nFrame >= 0 && nFrame <= m_nFrames && ov_pcm_seek(&m_file, nFrame) == 0; }
    int Read(int16_t* pOut, int nFrames) override
    {
        int nDone = 0;
        const int nOutChannels = GetChannels();
        while (nDone < nFrames) {
            float** pcm = nullptr;
            int nSection = 0;
            // Returns planar floats for at most the frames still wanted, and pcm[c] points to
            // channel c's samples.
            const long nGot = ov_read_float(&m_file, &pcm, nFrames - nDone, &nSection);
            if (nGot <= 0)
                break;  // the end, or damaged data from here on
            // Interleaves the first two channels into pOut, turning NaN into 0 and clamping as in
            // the WAVE decoder.
            for (long i = 0; i < nGot; ++i) {
                for (int c = 0; c < nOutChannels; ++c) {
                    const float f = pcm[c][i];
                    *pOut++ = static_cast<int16_t>(std::lround((f == f ? std::clamp(f, -1.0f, 1.0f) : 0.0f) * 32767.0f));
                }
            }
            nDone += static_cast<int>(nGot);
        }
        return nDone;
    }

private:
    static size_t ReadBytes(void* pBuffer, size_t nSize, size_t nCount, void* pSource)
    {
        auto* self = static_cast<CVorbisDecoder*>(pSource);
        if (nSize == 0)
            return 0;
        // Copies whole items only; with 10 bytes left and nSize 4, two items (8 bytes) are copied.
        // This relies on SeekBytes keeping m_nPos within the buffer.
        const size_t nItems = std::min(nCount, (self->m_data.size() - self->m_nPos) / nSize);
        std::memcpy(pBuffer, self->m_data.data() + self->m_nPos, nItems * nSize);
        self->m_nPos += nItems * nSize;
        return nItems;
    }
    static int SeekBytes(void* pSource, ogg_int64_t nOffset, int nWhence)
    {
        auto* self = static_cast<CVorbisDecoder*>(pSource);
        const ogg_int64_t nSize = static_cast<ogg_int64_t>(self->m_data.size());
        const ogg_int64_t nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? static_cast<ogg_int64_t>(self->m_nPos) : nSize;
        // Positions outside 0 to the buffer size are refused with -1 and leave m_nPos unchanged.
        if (nBase + nOffset < 0 || nBase + nOffset > nSize)
            return -1;
        self->m_nPos = static_cast<size_t>(nBase + nOffset);
        return 0;
    }
    static long TellBytes(void* pSource) { return static_cast<long>(static_cast<CVorbisDecoder*>(pSource)->m_nPos); }

    std::vector<uint8_t> m_data;
    size_t m_nPos = 0;
    OggVorbis_File m_file{};
    bool m_bOpen = true;
    int m_nRate = 0;
    int m_nSourceChannels = 0;
    int64_t m_nFrames = 0;
};

// MPEG audio layers I to III through libmpg123, reading from memory; its length comes from a scan
// of the whole stream.
class CMpegDecoder : public CAkDecoder {
public:
    static std::unique_ptr<CAkDecoder> Open(std::vector<uint8_t>& data)
    {
        // The library is initialised once, on first use, by static initialisation; if that fails,
        // every later open fails too.
        static const bool bInitialised = mpg123_init() == MPG123_OK;
        if (!bInitialised)
            return nullptr;
        auto decoder = std::unique_ptr<CMpegDecoder>(new CMpegDecoder);
        // The bytes are moved before anything can fail, which is why this decoder is tried last.
        decoder->m_data = std::move(data);
        mpg123_handle* h = mpg123_new(nullptr, nullptr);
        if (h == nullptr)
            return nullptr;
        decoder->m_hMpeg = h;
        mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Clears all output formats, then allows only signed 16-bit mono or stereo at every
        // supported rate, so the output matches Read's frame layout.
        mpg123_format_none(h);
        const long* pRates = nullptr;
        size_t nRates = 0;
        mpg123_rates(&pRates, &nRates);
        for (size_t i = 0; i < nRates; ++i)
            mpg123_format(h, pRates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long nRate = 0;
        int nChannels = 0, nEncoding = 0;
        // The scan reads the whole stream so that the length is exact; the format check then
        // confirms the limits set above.
        if (mpg123_replace_reader_handle(h, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
            mpg123_open_handle(h, decoder.get()) != MPG123_OK || mpg123_scan(h) != MPG123_OK ||
            mpg123_getformat(h, &nRate, &nChannels, &nEncoding) != MPG123_OK || nRate < 1 || nChannels < 1 ||
            nChannels > 2 || nEncoding != MPG123_ENC_SIGNED_16)
            return nullptr;
        const auto nLength = mpg123_length(h);
        if (nLength <= 0)
            return nullptr;
        decoder->m_nRate = static_cast<int>(nRate);
        decoder->m_nChannels = nChannels;
        decoder->m_nFrames = static_cast<int64_t>(nLength);
        return decoder;
    }
    ~CMpegDecoder() override
    {
        if (m_hMpeg != nullptr) {
            mpg123_close(m_hMpeg);
            mpg123_delete(m_hMpeg);
        }
    }

    int GetRate() const override { return m_nRate; }
    int GetChannels() const override { return m_nChannels; }
    int64_t GetLengthFrames() const override { return m_nFrames; }
    bool Seek(int64_t nFrame) override
    {
        // The frame index is passed as the library's sample offset from the start.
        return nFrame >= 0 && nFrame <= m_nFrames && mpg123_seek(m_hMpeg, static_cast<off_t>(nFrame), SEEK_SET) >= 0;
    }
    int Read(int16_t* pOut, int nFrames) override
    {
        // Bytes wanted; for example, 1024 stereo frames need 4096 bytes.
        const size_t nWanted = static_cast<size_t>(nFrames) * m_nChannels * sizeof(int16_t);
        size_t nDone = 0;
        while (nDone < nWanted) {
            size_t nGot = 0;
            const int nResult = mpg123_read(m_hMpeg, reinterpret_cast<unsigned char*>(pOut) + nDone, nWanted - nDone, &nGot);
            nDone += nGot;
            // A format announcement that brings no data is skipped; any other non-OK result, or an
            // empty read, ends reading.
            if (nResult == MPG123_NEW_FORMAT && nGot == 0)
                continue;
            if (nResult != MPG123_OK || nGot == 0)
                break;  // the end, or damaged data from here on
        }
        // Bytes of an incomplete trailing frame are not counted.
        return static_cast<int>(nDone / (m_nChannels * sizeof(int16_t)));
    }

private:
    static mpg123_ssize_t ReadBytes(void* pSource, void* pBuffer, size_t nBytes)
    {
        auto* self = static_cast<CMpegDecoder*>(pSource);
        // Returns 0 at the end of the buffer, which ends the library's input.
        const size_t nCount = std::min(nBytes, self->m_data.size() - self->m_nPos);
        std::memcpy(pBuffer, self->m_data.data() + self->m_nPos, nCount);
        self->m_nPos += nCount;
        return static_cast<mpg123_ssize_t>(nCount);
    }
    static off_t SeekBytes(void* pSource, off_t nOffset, int nWhence)
    {
        auto* self = static_cast<CMpegDecoder*>(pSource);
        const int64_t nSize = static_cast<int64_t>(self->m_data.size());
        const int64_t nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? static_cast<int64_t>(self->m_nPos) : nSize;
        if (nBase + nOffset < 0 || nBase + nOffset > nSize)
            return -1;
        self->m_nPos = static_cast<size_t>(nBase + nOffset);
        // Unlike the Vorbis callback, this returns the new position, as an lseek-style callback
        // does.
        return static_cast<off_t>(self->m_nPos);
    }

    std::vector<uint8_t> m_data;
    size_t m_nPos = 0;
    mpg123_handle* m_hMpeg = nullptr;
    int m_nRate = 0;
    int m_nChannels = 0;
    int64_t m_nFrames = 0;
};

}  // namespace

void AkSetWaveConverter(AkWaveConverter pConverter)
{
    // Read by each later WAVE open with a tag other than PCM or float; set it before opening such
    // files.
    g_pWaveConverter = pConverter;
}

std::unique_ptr<CAkDecoder> AkOpenDecoder(std::vector<uint8_t> data)
{
    // WAVE is tried first; its Open moves the bytes only when it builds a directly read decoder.
    if (auto decoder = CWaveDecoder::Open(data))
        return decoder;
    if (auto decoder = CVorbisDecoder::Open(data))
        return decoder;
    // The MPEG decoder resynchronises over anything; only what has whole frames reaches it.
    AkSoundInfo info;
    // Data that AkReadSoundInfo does not recognise as MPEG is refused rather than passed to the
    // resynchronising decoder.
    if (!AkReadSoundInfo(data.data(), data.size(), info) || info.format != AkSoundFormat::kMpeg)
        return nullptr;
    return CMpegDecoder::Open(data);
}
