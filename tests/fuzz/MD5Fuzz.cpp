// MD5: the digest of data fed in pieces is the digest of the whole.
#include "util/KoMD5.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKoMD5 whole;
    whole.Update(size, data);
    CKoMD5 pieces;
    for (size_t at = 0, step = 1; at < size; at += step, step = step * 2 + 1)
        pieces.Update(std::min(step, size - at), data + at);
    if (whole.FinalToHex() != pieces.FinalToHex())
        std::abort();
    return 0;
}
