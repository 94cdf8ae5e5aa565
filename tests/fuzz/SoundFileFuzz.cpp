// Sound files: the headers are read, and what a decoder takes is decoded and mixed for a while,
// seeking back into it once.
#include <cstdint>
#include <vector>

#include "platform/audio/AkDecoder.h"
#include "platform/audio/AkSoundInfo.h"
#include "platform/audio/AkVoice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AkSoundInfo info;
    AkReadSoundInfo(data, size, info);
    auto decoder = AkOpenDecoder(std::vector<uint8_t>(data, data + size));
    if (decoder == nullptr)
        return 0;
    CAkVoice voice(*decoder, 44100);
    std::vector<int32_t> mix(2 * 4096);
    for (int i = 0; i < 8 && !voice.HasEnded(); ++i)
        voice.Mix(mix.data(), 4096, 200, i < 4);
    voice.SetPositionMs(voice.GetPositionMs() / 2);
    voice.Mix(mix.data(), 4096, 255, false);
    return 0;
}
