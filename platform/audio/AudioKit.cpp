#include "platform/audio/AudioKit.h"

#include <windows.h>
#include <mmsystem.h>
#include <unknwn.h>

namespace {

struct KitState {
    int32_t output = kAkOutputAuto;
    bool started = false;
    HWAVEOUT waveOut = nullptr;
    HMODULE directSoundModule = nullptr;
    IUnknown* directSound = nullptr;
};

KitState& State()
{
    static KitState state;
    return state;
}

// 16-bit stereo PCM at the mix rate.
bool OpenWaveOut(int32_t mixRate, HWAVEOUT& handle)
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
    return ::waveOutOpen(&handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
}

// The default DirectSound device; the library is loaded only for this output type.
bool OpenDirectSound(HMODULE& module, IUnknown*& device)
{
    using CreateFunction = HRESULT(WINAPI*)(const GUID*, IUnknown**, IUnknown*);
    module = ::LoadLibraryA("dsound.dll");
    if (!module)
        return false;
    const auto create = reinterpret_cast<CreateFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "DirectSoundCreate")));
    if (create && SUCCEEDED(create(nullptr, &device, nullptr)) && device)
        return true;
    device = nullptr;
    ::FreeLibrary(module);
    module = nullptr;
    return false;
}

}  // namespace

bool AkSetOutput(int32_t output)
{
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
        state.started = OpenWaveOut(mixRate, state.waveOut);
        break;
    }
    return state.started;
}

bool AkIsStarted()
{
    return State().started;
}

void AkClose()
{
    KitState& state = State();
    if (state.waveOut) {
        ::waveOutReset(state.waveOut);
        ::waveOutClose(state.waveOut);
        state.waveOut = nullptr;
    }
    if (state.directSound) {
        state.directSound->Release();
        state.directSound = nullptr;
    }
    if (state.directSoundModule) {
        ::FreeLibrary(state.directSoundModule);
        state.directSoundModule = nullptr;
    }
    state.started = false;
}
