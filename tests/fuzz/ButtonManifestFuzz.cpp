// A button skin's manifest text, and a state image's bytes decoded as PNG or TGA.
#include "controls/KoButton.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKoButton skin;
    skin.ReadManifest(fuzz::Text(data, size).c_str());
    for (bool tga : {false, true}) {
        CKoBtnImageData image;
        image.Decode(data, static_cast<std::uint32_t>(size), tga);
    }
    return 0;
}
