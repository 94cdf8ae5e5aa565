/*
 * Plays the streams' mix through DirectSound. The constructor makes a looping 16-bit stereo buffer
 * of kParts parts of kFrames frames, fills every part with silence, starts playback and only then
 * starts the feeding thread, so IsRunning is true only once the buffer plays. The thread polls the
 * play cursor and refills each part the cursor has left with CAkStreams::Render. The destructor
 * joins that thread before it stops and releases the buffer, so Run never touches a released
 * buffer.
 */
#include "platform/audio/AkDirectSound.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>
#include <vector>

#include "platform/audio/AkStreams.h"

CAkDirectSoundFeeder::CAkDirectSoundFeeder(IUnknown* pDevice, int nRate, CAkStreams& streams) : m_streams(streams)
{
    auto* pDirectSound = static_cast<IDirectSound*>(static_cast<void*>(pDevice));
    if (pDirectSound == nullptr || FAILED(pDirectSound->SetCooperativeLevel(::GetDesktopWindow(), DSSCL_PRIORITY)))
        return;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(nRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * 4;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
    // 4 parts of 2048 frames at 4 bytes per stereo frame: 32768 bytes in all, 8192 per part.
    desc.dwBufferBytes = kParts * kFrames * 4;
    desc.lpwfxFormat = &format;
    if (FAILED(pDirectSound->CreateSoundBuffer(&desc, &m_pBuffer, nullptr)) || m_pBuffer == nullptr) {
        m_pBuffer = nullptr;
        return;
    }
    for (int i = 0; i < kParts; ++i)
        FillPart(i, true);
    if (FAILED(m_pBuffer->Play(0, 0, DSBPLAY_LOOPING))) {
        m_pBuffer->Release();
        m_pBuffer = nullptr;
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

CAkDirectSoundFeeder::~CAkDirectSoundFeeder()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_pBuffer != nullptr) {
        m_pBuffer->Stop();
        m_pBuffer->Release();
    }
}

void CAkDirectSoundFeeder::FillPart(int nPart, bool bSilence)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    const DWORD nBytes = kFrames * 4;
    HRESULT hr = m_pBuffer->Lock(static_cast<DWORD>(nPart) * nBytes, nBytes, &p1, &n1, &p2, &n2, 0);
    // A lost buffer is restored once and locked again; if that lock also fails, the part keeps
    // whatever it held.
    if (hr == DSERR_BUFFERLOST) {
        m_pBuffer->Restore();
        hr = m_pBuffer->Lock(static_cast<DWORD>(nPart) * nBytes, nBytes, &p1, &n1, &p2, &n2, 0);
    }
    if (FAILED(hr))
        return;
    // Render is used only when the first locked piece is exactly one part long; otherwise that
    // piece is zeroed.
    if (bSilence || n1 != nBytes) {
        std::memset(p1, 0, n1);
    } else {
        m_streams.Render(static_cast<int16_t*>(p1), kFrames);
    }
    m_pBuffer->Unlock(p1, n1, p2, n2);
}

void CAkDirectSoundFeeder::Run()
{
    // Part 0 plays first; the parts behind it are refilled as the play cursor leaves them.
    int nNext = 1;
    while (!m_bStop) {
        DWORD nPlay = 0;
        if (SUCCEEDED(m_pBuffer->GetCurrentPosition(&nPlay, nullptr))) {
            // Cursor to part: at byte 20000, 20000 / 8192 = 2, so with nNext at 1 only part 1 is
            // refilled, and part 2, still playing, is left alone.
            const int nPlaying = static_cast<int>(nPlay / (kFrames * 4)) % kParts;
            while (nNext != nPlaying && !m_bStop) {
                FillPart(nNext, false);
                nNext = (nNext + 1) % kParts;
            }
        }
        ::Sleep(10);
    }
}
