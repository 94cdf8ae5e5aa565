/*
 * Reads a sound file's format, length and tags from its bytes alone. AkReadSoundInfo tries the
 * RIFF WAVE parser, then Ogg Vorbis through vorbisfile over an in-memory reader, then MPEG audio
 * between optional ID3v2 and ID3v1 tags. Each parser writes info only on success, so a failed
 * attempt leaves it untouched for the next. Every offset is checked against the bytes present
 * before it is read.
 */
#include "platform/audio/AkSoundInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <vorbis/vorbisfile.h>

namespace {

uint32_t ReadLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Units over rate in milliseconds, clamped to INT32_MAX, and 0 for a zero rate: 88200 samples at
// 44100 a second give 2000.
int MsFrom(uint64_t nUnits, uint64_t nPerSecond)
{
    if (nPerSecond == 0)
        return 0;
    const uint64_t nMs = nUnits * 1000 / nPerSecond;
    return nMs > INT32_MAX ? INT32_MAX : static_cast<int>(nMs);
}

// RIFF "WAVE": the "fmt " chunk, an optional "fact" chunk (sample count of compressed data) and
// the "data" chunk, whose size is cut to the bytes that are there.
bool ReadWave(const uint8_t* p, size_t n, AkSoundInfo& info)
{
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return false;
    uint32_t nFormatTag = 0, nSampleRate = 0, nBytesPerSecond = 0, nFactSamples = 0;
    bool bFormat = false, bFact = false;
    size_t pos = 12;
    // Runs while a whole 8-byte chunk header remains; nThere is what follows the header, which may
    // be less than the chunk claims.
    while (n - pos >= 8) {
        const uint8_t* chunk = p + pos;
        const uint64_t nChunk = ReadLE32(chunk + 4);
        const size_t nThere = n - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (nChunk < 16 || nThere < 16)
                return false;
            nFormatTag = ReadLE16(chunk + 8);
            nSampleRate = ReadLE32(chunk + 12);
            nBytesPerSecond = ReadLE32(chunk + 16);
            // The channel count, rate and byte rate must all be nonzero, because the rate or byte
            // rate later divides the length.
            bFormat = ReadLE16(chunk + 10) != 0 && nSampleRate != 0 && nBytesPerSecond != 0;
            if (!bFormat)
                return false;
        } else if (std::memcmp(chunk, "fact", 4) == 0 && nChunk >= 4 && nThere >= 4) {
            nFactSamples = ReadLE32(chunk + 8);
            bFact = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!bFormat)
                return false;
            // A data chunk longer than the file is cut to the bytes present. The data chunk ends
            // the scan, so chunks after it are never read.
            const uint64_t nData = nChunk < nThere ? nChunk : nThere;
            if (nData == 0)
                return false;
            info.format = AkSoundFormat::kWave;
            // Non-PCM data with a fact chunk is timed by its sample count, anything else by its
            // bytes: 352800 bytes at 176400 a second give 2000 ms.
            info.lengthMs = nFormatTag != 1 && bFact ? MsFrom(nFactSamples, nSampleRate) : MsFrom(nData, nBytesPerSecond);
            return true;
        }
        // Any other chunk must fit in the file. An odd size is followed by one pad byte, which can
        // carry pos past the end.
        if (nChunk > nThere)
            return false;
        pos += 8 + static_cast<size_t>(nChunk) + (nChunk & 1);
        if (pos > n)
            return false;
    }
    return false;
}

struct MemoryReader {
    const uint8_t* p;
    size_t n;
    size_t pos;
};

// Answers whole items only, as many as fit in what is left; pos never exceeds n because MemSeek
// keeps it within 0 to n.
size_t MemRead(void* pBuffer, size_t nSize, size_t nCount, void* pSource)
{
    auto* r = static_cast<MemoryReader*>(pSource);
    if (nSize == 0)
        return 0;
    const size_t nItems = std::min(nCount, (r->n - r->pos) / nSize);
    std::memcpy(pBuffer, r->p + r->pos, nItems * nSize);
    r->pos += nItems * nSize;
    return nItems;
}

int MemSeek(void* pSource, ogg_int64_t nOffset, int nWhence)
{
    auto* r = static_cast<MemoryReader*>(pSource);
    const ogg_int64_t nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                                           : static_cast<ogg_int64_t>(r->n);
    const ogg_int64_t nTarget = nBase + nOffset;
    // Seeking to exactly n (the end) is allowed; any target outside 0 to n fails with -1 and
    // leaves pos unchanged.
    if (nTarget < 0 || nTarget > static_cast<ogg_int64_t>(r->n))
        return -1;
    r->pos = static_cast<size_t>(nTarget);
    return 0;
}

long MemTell(void* pSource) { return static_cast<long>(static_cast<MemoryReader*>(pSource)->pos); }

bool ReadVorbis(const uint8_t* p, size_t n, AkSoundInfo& info)
{
    if (n < 4 || std::memcmp(p, "OggS", 4) != 0)
        return false;
    MemoryReader reader{p, n, 0};
    const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        return false;
    const double dSeconds = ov_time_total(&file, -1);
    // ov_time_total answers a negative value on error, which rejects the file.
    bool bOk = dSeconds >= 0;
    if (bOk) {
        info.format = AkSoundFormat::kVorbis;
        info.lengthMs = dSeconds * 1000 > INT32_MAX ? INT32_MAX : static_cast<int>(dSeconds * 1000);
        if (const vorbis_comment* pComment = ov_comment(&file, -1)) {
            for (int i = 0; i < pComment->comments; ++i) {
                const std::string field(pComment->user_comments[i], pComment->comment_lengths[i]);
                // A comment is split at its first '='; one with no '=' becomes a name with an
                // empty value.
                const size_t nEquals = field.find('=');
                AkTagField tag;
                tag.type = kAkTagVorbisComment;
                tag.name = field.substr(0, nEquals);
                tag.value = nEquals == std::string::npos ? std::string() : field.substr(nEquals + 1);
                info.tags.push_back(std::move(tag));
            }
        }
    }
    ov_clear(&file);
    return bOk;
}

// The ID3 version 2 tag at the start: its frames become fields (name the frame's four letters,
// value the text of a text frame). Answers the tag's size, 0 when there is none.
size_t ReadId3v2(const uint8_t* p, size_t n, std::vector<AkTagField>& tags)
{
    // The four size bytes are sync-safe (7 bits each), so a set top bit means the header is
    // refused.
    if (n < 10 || std::memcmp(p, "ID3", 3) != 0 || (p[6] | p[7] | p[8] | p[9]) & 0x80)
        return 0;
    // Size bytes 0, 0, 2, 1 give (2 << 7) | 1 = 257, plus the 10-byte header: 267. A footer
    // flagged in the flags byte adds 10 more.
    const size_t nTag = 10 + ((p[6] << 21) | (p[7] << 14) | (p[8] << 7) | p[9]) + ((p[5] & 0x10) ? 10 : 0);
    const size_t nEnd = std::min(nTag, n);
    // Version 3 frames carry a plain 32-bit size, version 4 a sync-safe one; frames of earlier
    // versions are not read, yet the tag is still skipped.
    const bool bSyncSafeFrames = p[3] >= 4;
    size_t pos = 10;
    // Stops at padding (a zero byte where a frame ID would start), at fewer than 10 bytes left, or
    // at a frame that runs past the tag.
    while (p[3] >= 3 && nEnd - pos >= 10 && p[pos] != 0) {
        const uint8_t* frame = p + pos;
        const size_t nFrame = bSyncSafeFrames ? ((frame[4] & 0x7F) << 21) | ((frame[5] & 0x7F) << 14) |
                                                    ((frame[6] & 0x7F) << 7) | (frame[7] & 0x7F)
                                              : (static_cast<size_t>(frame[4]) << 24) | (frame[5] << 16) |
                                                    (frame[6] << 8) | frame[7];
        if (nFrame > nEnd - pos - 10)
            break;
        AkTagField tag;
        tag.type = kAkTagId3v2;
        tag.name.assign(reinterpret_cast<const char*>(frame), 4);
        // Only text frames whose encoding byte is 0 get a value, cut at the first NUL inside the
        // frame; every other frame keeps an empty value.
        if (frame[0] == 'T' && nFrame > 1 && frame[10] == 0)  // Latin-1 text
            tag.value.assign(reinterpret_cast<const char*>(frame + 11), strnlen(reinterpret_cast<const char*>(frame + 11), nFrame - 1));
        tags.push_back(std::move(tag));
        pos += 10 + nFrame;
    }
    return nEnd;
}

// One MPEG audio frame header: its length in bytes, samples and sample rate; false when not one.
struct MpegFrame {
    size_t bytes;
    int samples;
    int sampleRate;
};

bool ReadMpegHeader(const uint8_t* h, MpegFrame& frame)
{
    // Needs 4 readable bytes at h. All 11 sync bits must be set; reserved version, layer and rate
    // values and free-format or invalid bitrate indexes are refused.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    const int nVersion = (h[1] >> 3) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    const int nLayer = 4 - ((h[1] >> 1) & 3);
    const int nBitrateIndex = h[2] >> 4;
    const int nRateIndex = (h[2] >> 2) & 3;
    if (nVersion == 1 || nLayer == 4 || nBitrateIndex == 0 || nBitrateIndex == 15 || nRateIndex == 3)
        return false;
    static const int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    const bool bMpeg1 = nVersion == 3;
    const int nBitrate = kBitrates[bMpeg1 ? 0 : 1][nLayer - 1][nBitrateIndex] * 1000;
    // MPEG 2 halves the rate and MPEG 2.5 quarters it: rate index 0 gives 44100, 22050 or 11025.
    frame.sampleRate = kRates[nRateIndex] >> (bMpeg1 ? 0 : nVersion == 2 ? 1 : 2);
    const int nPadding = (h[2] >> 1) & 1;
    if (nLayer == 1) {
        frame.samples = 384;
        frame.bytes = static_cast<size_t>((12 * nBitrate / frame.sampleRate + nPadding) * 4);
    } else {
        frame.samples = nLayer == 3 && !bMpeg1 ? 576 : 1152;
        // Layer III, MPEG 1, a bitrate of 128000 at 44100: 1152 / 8 * 128000 / 44100 = 417 bytes,
        // or 418 with padding.
        frame.bytes = static_cast<size_t>(frame.samples / 8 * nBitrate / frame.sampleRate + nPadding);
    }
    // Frames under 4 bytes are refused, so the frame scan always moves forward.
    return frame.bytes >= 4;
}

// MPEG audio after an optional ID3v2 tag: the first frame header must be followed by another
// frame or by the end (or an ID3v1 tag), so that stray sync bytes are not taken for sound.
bool ReadMpeg(const uint8_t* p, size_t n, AkSoundInfo& info)
{
    std::vector<AkTagField> tags;
    size_t pos = ReadId3v2(p, n, tags);
    size_t nEnd = n;
    // An ID3v1 tag is the last 128 bytes when they start with "TAG". It is looked for only when
    // that many bytes follow the ID3v2 tag, and its 30-byte title becomes its only field.
    if (n - pos >= 128 && std::memcmp(p + n - 128, "TAG", 3) == 0) {
        nEnd = n - 128;
        AkTagField tag;
        tag.type = kAkTagId3v1;
        tag.name = "TITLE";
        tag.value.assign(reinterpret_cast<const char*>(p + n - 125), strnlen(reinterpret_cast<const char*>(p + n - 125), 30));
        tags.push_back(std::move(tag));
    }
    uint64_t nSamples = 0;
    int nRate = 0, nFrames = 0;
    MpegFrame frame{};
    // Frames are counted while each header parses and keeps the first frame's rate; the first
    // non-frame or change of rate ends the scan.
    while (nEnd - pos >= 4 && ReadMpegHeader(p + pos, frame)) {
        if (nFrames == 0) {
            nRate = frame.sampleRate;
        } else if (frame.sampleRate != nRate) {
            break;
        }
        if (frame.bytes > nEnd - pos) {
            if (nFrames == 0)
                return false;  // a lone truncated frame
            break;
        }
        nSamples += frame.samples;
        ++nFrames;
        pos += frame.bytes;
    }
    // A single frame must end exactly where the sound data ends. Length example: 100 frames of
    // 1152 samples at 44100 give 115200 samples, which is 2612 ms.
    if (nFrames == 0 || (nFrames == 1 && pos != nEnd))
        return false;
    info.format = AkSoundFormat::kMpeg;
    info.lengthMs = MsFrom(nSamples, static_cast<uint64_t>(nRate));
    info.tags = std::move(tags);
    return true;
}

}  // namespace

bool AkReadSoundInfo(const uint8_t* pData, size_t nSize, AkSoundInfo& info)
{
    // Reset first, so a false answer leaves the defaults.
    info = AkSoundInfo();
    if (pData == nullptr || nSize == 0)
        return false;
    return ReadWave(pData, nSize, info) || ReadVorbis(pData, nSize, info) || ReadMpeg(pData, nSize, info);
}

bool AkReadSoundFile(const char* pszPath, std::vector<uint8_t>& data)
{
    data.clear();
    FILE* pFile = pszPath != nullptr ? std::fopen(pszPath, "rb") : nullptr;
    if (pFile == nullptr)
        return false;
    uint8_t buffer[65536];
    size_t nRead = 0;
    constexpr size_t kMaxSize = size_t{1} << 30;
    // Reads in 64 KiB blocks. Once 1 GiB has been gathered, the loop stops and the read counts as
    // failed; data keeps the bytes read so far.
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0 && data.size() < kMaxSize)
        data.insert(data.end(), buffer, buffer + nRead);
    const bool bError = std::ferror(pFile) != 0 || data.size() >= kMaxSize;
    std::fclose(pFile);
    return !bError;
}

bool AkReadSoundFileInfo(const char* pszPath, AkSoundInfo& info)
{
    info = AkSoundInfo();
    std::vector<uint8_t> data;
    return AkReadSoundFile(pszPath, data) && AkReadSoundInfo(data.data(), data.size(), info);
}
