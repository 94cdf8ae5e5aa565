// The technology detection list "_detect.dat".
#include "core/MissingTechnology.h"
#include "tests/fuzz/ArchiveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input is loaded as one serialized detection list, through an archive over a copy in
    // memory.
    fuzz::LoadFromArchive(data, size, [](CArchive& ar) {
        CMissingTechnologyList list;
        list.Serialize(ar);
    });
    return 0;
}
