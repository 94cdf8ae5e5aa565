// The project fonts' list "_fonts.dat" and the face names made unique from it.
#include "util/KoTTF.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKoTTFManager manager;
    if (manager.ReadFontList(data, size))
        manager.MakeFaceNamesUnique();
    return 0;
}
