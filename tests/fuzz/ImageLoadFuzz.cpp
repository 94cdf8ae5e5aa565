// A picture of unknown type the way the player loads one: the type is detected, then read with
// the alpha kept and without it.
#include "util/ISImageEx.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool keepAlpha : {true, false}) {
        CISImageEx image;
        image.LoadMemory(ISIMG_UNDETERMINED, data, static_cast<uint32_t>(size), keepAlpha);
    }
    return 0;
}
