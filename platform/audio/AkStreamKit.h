#pragma once
// The audio kit's streams: a sound file opened as a stream, played on one of the kit's numbered
// channels, with its time, length, loop mode, the channel's pause and volume, the file's tag fields
// and a callback at the end of the stream. Every call comes from one thread (the user interface's);
// only the end-of-stream callback runs on the kit's own thread.

#include <cstdint>
#include <string>
#include <vector>

// A stream handle; 0 is no stream.
using AkStream = int32_t;

// Stream mode flags.
enum : uint32_t {
    kAkLoopOff = 0x1,
    kAkLoopNormal = 0x2,
    kAk16Bits = 0x10,
    kAkMono = 0x20,
    kAkSigned = 0x100,
    kAk2D = 0x2000,
    kAkMpegAccurate = 0x20000,
};

// The channel number that stands for every channel in SetPaused.
inline constexpr int kAkAllChannels = -3;

// Kinds of tag field.
enum AkTagType : int { kAkTagVorbisComment = 0, kAkTagId3v1 = 1, kAkTagId3v2 = 2 };

struct AkTagField {
    int type = kAkTagVorbisComment;
    std::string name;
    std::string value;
};

// Called once at the end of a stream that does not loop, on the kit's thread, with the two words
// given with it. It must not call the kit.
using AkEndCallback = void (*)(AkStream stream, uintptr_t user0, uintptr_t user1);

class CAkStreamKit {
public:
    virtual ~CAkStreamKit() = default;

    // Opens the file as a stream in the mode (loop flags as above); 0 when the file cannot be read
    // or is no sound the kit knows.
    virtual AkStream OpenStream(const char* pszPath, uint32_t nMode) = 0;
    // Stops and closes the stream. When its end-of-stream callback is running, waits for it.
    virtual void CloseStream(AkStream stream) = 0;
    // Sets (or, with a null callback, removes) the end-of-stream callback and its two words. Waits
    // for a running callback of the stream, so the old words are no longer used when it returns.
    virtual bool SetEndCallback(AkStream stream, AkEndCallback pCallback, uintptr_t user0, uintptr_t user1) = 0;

    // Starts the stream on the channel from its current time (from the start after a stop or an
    // end); the channel's previous stream stops.
    virtual bool PlayStream(int nChannel, AkStream stream) = 0;
    // Stops the stream and rewinds it.
    virtual bool StopStream(AkStream stream) = 0;
    virtual bool SetMode(AkStream stream, uint32_t nMode) = 0;
    // Time and length in milliseconds.
    virtual bool GetTime(AkStream stream, int& nMs) = 0;
    virtual bool SetTime(AkStream stream, int nMs) = 0;
    virtual int GetLength(AkStream stream) = 0;
    // The file's tag fields in file order.
    virtual bool GetTags(AkStream stream, std::vector<AkTagField>& fields) = 0;

    // Channels: whether a stream plays on it (paused counts as playing), its pause (kAkAllChannels
    // pauses every channel), its stream's position in milliseconds, and its volume 0..255 (values
    // outside are clamped).
    virtual bool IsPlaying(int nChannel) = 0;
    virtual bool GetPaused(int nChannel) = 0;
    virtual bool SetPaused(int nChannel, bool bPaused) = 0;
    virtual bool SetChannelPosition(int nChannel, int nMs) = 0;
    virtual bool SetVolume(int nChannel, int nVolume) = 0;
    virtual bool GetVolume(int nChannel, int& nVolume) = 0;
};
