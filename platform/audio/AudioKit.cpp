/*
 * Holds one process-wide kit state and starts and stops sound output on it. AkInit opens the
 * chosen device (wave-out, DirectSound or none) and then builds the streams. On wave-out a feeder
 * thread renders the streams' mix into a ring of device buffers. On DirectSound a DirectSound
 * feeder does the same if it runs; otherwise the streams are driven by the clock. AkClose resets
 * the feeders before the streams and the streams before the device handles and library, so no
 * feeder thread renders into freed streams.
 */
#include "platform/audio/AudioKit.h"

#include <windows.h>
#include <mmsystem.h>
#include <unknwn.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AkAcm.h"
#include "platform/audio/AkDecoder.h"
#include "platform/audio/AkDirectSound.h"
#include "platform/audio/AkStreams.h"

namespace {

// The wave-out device fed by the kit's thread: a ring of buffers, each refilled from the streams'
// mix as the device hands it back.
class CWaveOutFeeder {
public:
    // Four buffers of 2048 stereo frames; at 44100 Hz each holds about 46 ms, so the ring queues
    // about 186 ms.
    static constexpr int kBuffers = 4;
    static constexpr int kFrames = 2048;

    CWaveOutFeeder(HWAVEOUT hWaveOut, HANDLE hDone, CAkStreams& streams) : m_hWaveOut(hWaveOut), m_hDone(hDone), m_streams(streams)
    {
        for (int i = 0; i < kBuffers; ++i) {
            m_buffers[i].assign(2 * kFrames, 0);
            m_headers[i] = WAVEHDR{};
            m_headers[i].lpData = reinterpret_cast<LPSTR>(m_buffers[i].data());
            // Length in bytes: 2048 frames × 2 channels × 2 bytes = 8192, the size of the int16
            // vector above.
            m_headers[i].dwBufferLength = 4 * kFrames;
            ::waveOutPrepareHeader(m_hWaveOut, &m_headers[i], sizeof(WAVEHDR));
            m_headers[i].dwFlags |= WHDR_DONE;  // free for the first fill
        }
        m_thread = std::thread([this] { Run(); });
    }
    ~CWaveOutFeeder()
    {
        // The flag and then the event: Run wakes at once instead of after its 100 ms wait, sees
        // the flag and returns, so join does not block.
        m_bStop = true;
        ::SetEvent(m_hDone);
        m_thread.join();
        ::waveOutReset(m_hWaveOut);
        for (WAVEHDR& header : m_headers)
            ::waveOutUnprepareHeader(m_hWaveOut, &header, sizeof(WAVEHDR));
    }
    CWaveOutFeeder(const CWaveOutFeeder&) = delete;
    CWaveOutFeeder& operator=(const CWaveOutFeeder&) = delete;

private:
    void Run()
    {
        while (!m_bStop) {
            for (int i = 0; i < kBuffers && !m_bStop; ++i) {
                // Without the done flag the buffer is still queued at the device.
                if (!(m_headers[i].dwFlags & WHDR_DONE))
                    continue;
                m_streams.Render(m_buffers[i].data(), kFrames);
                // Cleared before handing the buffer over; a failed write sets it again, so the
                // next pass retries that buffer.
                m_headers[i].dwFlags &= ~WHDR_DONE;
                if (::waveOutWrite(m_hWaveOut, &m_headers[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
                    m_headers[i].dwFlags |= WHDR_DONE;
            }
            ::WaitForSingleObject(m_hDone, 100);
        }
    }

    HWAVEOUT m_hWaveOut;
    HANDLE m_hDone;
    CAkStreams& m_streams;
    std::vector<int16_t> m_buffers[kBuffers];
    WAVEHDR m_headers[kBuffers];
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// Lives for the whole process; everything AkInit opens is recorded here so that AkClose can
// release exactly that.
struct KitState {
    int32_t output = kAkOutputAuto;
    bool started = false;
    HWAVEOUT waveOut = nullptr;
    HANDLE waveOutDone = nullptr;
    std::unique_ptr<CWaveOutFeeder> feeder;
    std::unique_ptr<CAkDirectSoundFeeder> directSoundFeeder;
    HMODULE directSoundModule = nullptr;
    IUnknown* directSound = nullptr;
    std::unique_ptr<CAkStreams> streams;
};

KitState& State()
{
    // Built on first use, so the kit needs no global constructor.
    static KitState state;
    return state;
}

// 16-bit stereo PCM at the mix rate; the event is set whenever the device is done with a buffer.
bool OpenWaveOut(int32_t mixRate, HWAVEOUT& handle, HANDLE hDone)
{
    if (::waveOutGetNumDevs() == 0)
        return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(mixRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // With CALLBACK_EVENT the device signals hDone as it returns buffers, which wakes the feeder's
    // wait.
    return ::waveOutOpen(&handle, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(hDone), 0, CALLBACK_EVENT) ==
           MMSYSERR_NOERROR;
}

// The default DirectSound device; the library is loaded only for this output type.
bool OpenDirectSound(HMODULE& module, IUnknown*& device)
{
    using CreateFunction = HRESULT(WINAPI*)(const GUID*, IUnknown**, IUnknown*);
    // Loaded at run time, so the program does not need the library unless this output is chosen.
    module = ::LoadLibraryA("dsound.dll");
    if (!module)
        return false;
    const auto create = reinterpret_cast<CreateFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "DirectSoundCreate")));
    if (create && SUCCEEDED(create(nullptr, &device, nullptr)) && device)
        return true;
    // On any failure the library is freed and both out-parameters are cleared, so AkClose finds
    // nothing to release.
    device = nullptr;
    ::FreeLibrary(module);
    module = nullptr;
    return false;
}

}  // namespace

bool AkSetOutput(int32_t output)
{
    // The range check accepts only -1..2, the values of AkOutput.
    if (State().started || output < kAkOutputAuto || output > kAkOutputDirectSound)
        return false;
    State().output = output;
    return true;
}

int32_t AkGetOutput()
{
    return State().output;
}

bool AkInit(int32_t mixRate, int32_t softwareChannels, uint32_t)
{
    KitState& state = State();
    if (state.started || mixRate < 4000 || mixRate > 96000 || softwareChannels < 0 || softwareChannels > 1024)
        return false;
    switch (state.output) {
    case kAkOutputNoSound:
        state.started = true;
        break;
    case kAkOutputDirectSound:
        state.started = OpenDirectSound(state.directSoundModule, state.directSound);
        break;
    default:
        // Auto-reset, so each signal wakes the feeder once.
        state.waveOutDone = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
        state.started = state.waveOutDone != nullptr && OpenWaveOut(mixRate, state.waveOut, state.waveOutDone);
        break;
    }
    if (!state.started) {
        // Releases whatever part did open, such as the event when the wave-out device then fails
        // to open.
        AkClose();
        return false;
    }
    AkSetWaveConverter(AkAcmConvertWave);
    // The device plays the mix; without one (no sound, or a DirectSound buffer that cannot be
    // made) the streams keep time on the clock.
    if (state.waveOut != nullptr) {
        state.streams = std::make_unique<CAkStreams>(softwareChannels, CAkStreams::Drive::kOutput, mixRate);
        state.feeder = std::make_unique<CWaveOutFeeder>(state.waveOut, state.waveOutDone, *state.streams);
        return true;
    }
    if (state.directSound != nullptr) {
        state.streams = std::make_unique<CAkStreams>(softwareChannels, CAkStreams::Drive::kOutput, mixRate);
        state.directSoundFeeder = std::make_unique<CAkDirectSoundFeeder>(state.directSound, mixRate, *state.streams);
        // A feeder that is not running is dropped, and the clock-driven streams below take over
        // while the DirectSound device stays open until AkClose.
        if (state.directSoundFeeder->IsRunning())
            return true;
        state.directSoundFeeder.reset();
    }
    // Reached for the no-sound output and for a DirectSound feeder that did not start.
    state.streams = std::make_unique<CAkStreams>(softwareChannels, CAkStreams::Drive::kClock, mixRate);
    return true;
}

CAkStreamKit* AkGetStreams()
{
    return State().streams.get();
}

bool AkIsMixing()
{
    return State().feeder != nullptr || State().directSoundFeeder != nullptr;
}

bool AkIsStarted()
{
    return State().started;
}

void AkClose()
{
    KitState& state = State();
    // Feeders go first so that their threads stop before the streams they render are freed.
    state.feeder.reset();
    state.directSoundFeeder.reset();
    state.streams.reset();
    if (state.waveOut) {
        ::waveOutReset(state.waveOut);
        ::waveOutClose(state.waveOut);
        state.waveOut = nullptr;
    }
    if (state.waveOutDone) {
        ::CloseHandle(state.waveOutDone);
        state.waveOutDone = nullptr;
    }
    if (state.directSound) {
        state.directSound->Release();
        state.directSound = nullptr;
    }
    if (state.directSoundModule) {
        ::FreeLibrary(state.directSoundModule);
        state.directSoundModule = nullptr;
    }
    // The output choice is left as it was, so the next AkInit uses it again.
    state.started = false;
}
