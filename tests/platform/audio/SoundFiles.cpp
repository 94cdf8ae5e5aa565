/*
 * Builds sound files in memory for the tests. Little-endian writers lay out the WAV fields; the
 * WAV builder fills its data with a repeating byte ramp and patches the RIFF size at the end. The
 * Vorbis builder runs the libvorbis encoder over a sine tone and gathers the Ogg pages it emits,
 * and the MPEG builder writes frame headers with zero bodies between optional ID3 tags. The last
 * helper writes the bytes to disk.
 */
#include "SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace {

// Writes the low byte first, as RIFF fields are little-endian.
void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The tag must have four characters; no terminator is written.
void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

Bytes MakeWave(uint16_t nFormatTag, uint16_t nChannels, uint32_t nRate, uint16_t nBits, int nMs, bool bFact)
{
    // The block align is the bytes per frame and is at least 1: 4-bit mono gives 4 / 8 = 0, which
    // becomes 1, and 12-bit mono gives 1.
    const uint32_t nBlockAlign = nChannels * nBits / 8 == 0 ? 1 : nChannels * nBits / 8;
    // Frames are rate times milliseconds over 1000, for example 8000 * 100 / 1000 = 800.
    const uint32_t nFrames = nRate * static_cast<uint32_t>(nMs) / 1000;
    const uint32_t nData = nFrames * nBlockAlign;
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size is a placeholder here and is filled in once the file is complete.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, nFormatTag);
    Put16(b, nChannels);
    Put32(b, nRate);
    // The byte rate is the rate times the block align, for example 8000 * 2 = 16000.
    Put32(b, nRate * nBlockAlign);
    Put16(b, static_cast<uint16_t>(nBlockAlign));
    Put16(b, nBits);
    if (bFact) {
        PutTag(b, "fact");
        Put32(b, 4);
        // The fact chunk holds the frame count, the same count the data is sized from.
        Put32(b, nFrames);
    }
    PutTag(b, "data");
    Put32(b, nData);
    for (uint32_t i = 0; i < nData; ++i)
        b.push_back(static_cast<uint8_t>(i & 0x3F));
    // The RIFF size counts every byte after its own 8-byte id and size; the memcpy stores it in
    // the host's byte order.
    const uint32_t nRiff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &nRiff, 4);
    return b;
}

Bytes MakeVorbis(int nMs, const std::vector<std::string>& comments)
{
    constexpr int kRate = 44100;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // One channel at 44100 Hz in variable-bitrate mode at quality 0.1.
    vorbis_encode_init_vbr(&vi, 1, kRate, 0.1f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const std::string& comment : comments)
        vorbis_comment_add(&vc, comment.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    Bytes out;
    ogg_page og;
    const auto putPage = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    // Flushing puts the three header packets on pages of their own before any audio page.
    while (ogg_stream_flush(&os, &og) != 0)
        putPage();
    // For example 500 ms gives 44100 * 500 / 1000 = 22050 samples.
    const int nSamples = kRate * nMs / 1000;
    int nDone = 0;
    bool bEnd = false;
    while (!bEnd) {
        // Audio goes in chunks of at most 1024 samples; once all are written the chunk is 0 or
        // less.
        const int nChunk = std::min(1024, nSamples - nDone);
        if (nChunk > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, nChunk);
            for (int i = 0; i < nChunk; ++i)
                buffer[0][i] = 0.25f * std::sin(static_cast<float>(nDone + i) * 0.06f);
            vorbis_analysis_wrote(&vd, nChunk);
            nDone += nChunk;
        } else {
            // Writing 0 samples tells the encoder the input has ended; it is repeated each pass
            // until the end-of-stream page comes out.
            vorbis_analysis_wrote(&vd, 0);
        }
        // Blocks become packets and packets become pages; the loop ends after a page marked
        // end-of-stream is appended.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    putPage();
                    if (ogg_page_eos(&og))
                        bEnd = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

Bytes MakeMpeg(int nFrames, bool bId3v2, bool bId3v1)
{
    Bytes b;
    if (bId3v2) {
        const char* title = "A title";
        const uint32_t nFrame = 1 + static_cast<uint32_t>(std::strlen(title));
        const uint32_t nTag = 10 + nFrame;
        // An ID3v2.3 header whose size counts the 10-byte frame header and the 8-byte frame after
        // it, 18, held in 7-bit bytes of which only the last two are used.
        const uint8_t header[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, static_cast<uint8_t>(nTag >> 7), static_cast<uint8_t>(nTag & 0x7F)};
        b.insert(b.end(), header, header + 10);
        // The frame size, 1 encoding byte plus 7 title bytes, sits in the last byte of its
        // four-byte field.
        const uint8_t frame[10] = {'T', 'I', 'T', '2', 0, 0, 0, static_cast<uint8_t>(nFrame), 0, 0};
        b.insert(b.end(), frame, frame + 10);
        b.push_back(0);  // Latin-1
        b.insert(b.end(), title, title + std::strlen(title));
    }
    for (int i = 0; i < nFrames; ++i) {
        // The sync bits, MPEG-1 layer III without CRC, bitrate index 9 for 128 kbit/s and 44.1 kHz
        // give 144 * 128000 / 44100, which truncates to 417.
        const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x00};  // 417 bytes without padding
        b.insert(b.end(), header, header + 4);
        b.insert(b.end(), 417 - 4, 0);
    }
    if (bId3v1) {
        Bytes tag(128, 0);
        // An ID3v1 tag is 128 bytes opening with "TAG" and then the title.
        std::memcpy(tag.data(), "TAGOld title", 12);
        b.insert(b.end(), tag.begin(), tag.end());
    }
    return b;
}

bool WriteFileBytes(const std::string& strPath, const Bytes& data)
{
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    const bool bOk = std::fwrite(data.data(), 1, data.size(), pFile) == data.size();
    // A failed close counts as failure as well, since buffered data is only written out then.
    return std::fclose(pFile) == 0 && bOk;
}
