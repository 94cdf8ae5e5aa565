// A zip image held in memory, inflated into a fixed buffer (the kit's memory-to-memory function).
#include "util/KoZip.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<BYTE> output(1 << 20);
    CKoUnzipMemToMem unzip;
    unzip.UnzipToBuffer(data, static_cast<DWORD>(size), output.data(), static_cast<DWORD>(output.size()));
    return 0;
}
