#pragma once
// The audio kit's streams and channels. Streams open from their files' headers and play for their
// real lengths; a stream that reaches its end without looping stops, rewinds and raises its
// end-of-stream callback. Time is driven one of three ways: by Advance (tests), by the kit's own
// thread on the system's steady clock (the back end without a device), or by an output device
// that asks Render for the mix, in which case the streams the kit can decode are decoded and mixed
// (the others keep time silently).

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AkSoundInfo.h"
#include "platform/audio/AkStreamKit.h"
#include "platform/audio/AkVoice.h"

class CAkStreams : public CAkStreamKit {
public:
    enum class Drive { kAdvance, kClock, kOutput };
    // nOutputRate: the frames a second of Render.
    CAkStreams(int nChannels, Drive drive, int nOutputRate = 44100);
    ~CAkStreams() override;
    CAkStreams(const CAkStreams&) = delete;
    CAkStreams& operator=(const CAkStreams&) = delete;

    // Moves time on by the milliseconds and raises the end callbacks that became due.
    void Advance(int nMs);
    // Mixes the next nFrames stereo frames at the output rate into pOut (the output's thread) and
    // raises the end callbacks that became due.
    void Render(int16_t* pOut, int nFrames);

    AkStream OpenStream(const char* pszPath, uint32_t nMode) override;
    void CloseStream(AkStream stream) override;
    bool SetEndCallback(AkStream stream, AkEndCallback pCallback, uintptr_t user0, uintptr_t user1) override;
    bool PlayStream(int nChannel, AkStream stream) override;
    bool StopStream(AkStream stream) override;
    bool SetMode(AkStream stream, uint32_t nMode) override;
    bool GetTime(AkStream stream, int& nMs) override;
    bool SetTime(AkStream stream, int nMs) override;
    int GetLength(AkStream stream) override;
    bool GetTags(AkStream stream, std::vector<AkTagField>& fields) override;
    bool IsPlaying(int nChannel) override;
    bool GetPaused(int nChannel) override;
    bool SetPaused(int nChannel, bool bPaused) override;
    bool SetChannelPosition(int nChannel, int nMs) override;
    bool SetVolume(int nChannel, int nVolume) override;
    bool GetVolume(int nChannel, int& nVolume) override;

private:
    struct Stream {
        AkSoundInfo info;
        std::unique_ptr<CAkDecoder> decoder;  // null when the kit cannot decode the file
        std::unique_ptr<CAkVoice> voice;
        uint32_t mode = 0;
        double positionMs = 0;
        int channel = -1;  // the channel it plays on; -1 while stopped
        AkEndCallback callback = nullptr;
        uintptr_t user0 = 0;
        uintptr_t user1 = 0;
    };
    struct Channel {
        AkStream stream = 0;
        bool paused = false;
        int volume = 255;
    };
    struct DueCallback {
        AkStream stream;
        AkEndCallback callback;
        uintptr_t user0;
        uintptr_t user1;
    };

    Stream* Find(AkStream stream);
    Channel* FindChannel(int nChannel);
    void StopLocked(Stream& stream);
    // Moves the playing streams on by the milliseconds; with a mix, decoded streams add their
    // frames (nFrames of them) to it.
    std::vector<DueCallback> MoveTimeLocked(double dMs, int32_t* pMix = nullptr, int nFrames = 0);
    bool SetPositionLocked(Stream& stream, int nMs);
    void RaiseCallbacks(const std::vector<DueCallback>& due);
    void Run();

    std::mutex m_mutex;           // the streams and channels
    std::mutex m_callbackMutex;   // held while end callbacks run; taken to wait for them
    std::map<AkStream, Stream> m_streams;
    std::vector<Channel> m_channels;
    AkStream m_nextStream = 1;
    Drive m_drive;
    int m_nOutputRate;
    std::vector<int32_t> m_mix;
    bool m_bStopping = false;
    std::condition_variable m_wake;
    std::thread m_thread;
};
