// Button skins (".btn"): the archive with its manifest and state images as the player loads it.
#include "controls/KoButton.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchFile(data, size, ".btn");
    CKoButton skin;
    if (skin.LoadFromFile(path.c_str())) {
        for (int state = 0; state < 8; ++state)
            skin.GetStateImageData(state);
    }
    return 0;
}
