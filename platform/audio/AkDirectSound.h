#pragma once
// The DirectSound output of the audio kit: a looping secondary buffer in parts, each part refilled
// from the streams' mix once the device has played it.

#include <unknwn.h>

#include <atomic>
#include <thread>

class CAkStreams;
struct IDirectSoundBuffer;

class CAkDirectSoundFeeder {
public:
    // pDevice: the device DirectSoundCreate gave. IsRunning tells whether the buffer plays.
    CAkDirectSoundFeeder(IUnknown* pDevice, int nRate, CAkStreams& streams);
    ~CAkDirectSoundFeeder();
    CAkDirectSoundFeeder(const CAkDirectSoundFeeder&) = delete;
    CAkDirectSoundFeeder& operator=(const CAkDirectSoundFeeder&) = delete;

    bool IsRunning() const { return m_thread.joinable(); }

private:
    static constexpr int kParts = 4;
    static constexpr int kFrames = 2048;  // a part

    void Run();
    // Fills the part with the mix (or silence when bSilence).
    void FillPart(int nPart, bool bSilence);

    CAkStreams& m_streams;
    IDirectSoundBuffer* m_pBuffer = nullptr;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
