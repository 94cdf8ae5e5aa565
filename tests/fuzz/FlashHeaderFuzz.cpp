// The header of a Flash movie file: signature, compressed body and the frame size.
#include "tests/fuzz/FuzzInput.h"
#include "util/KoFlashFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchFile(data, size, ".swf");
    CKoFlashFileInfo info;
    int width = 0, height = 0;
    if (info.Open(path.c_str()))
        info.GetFrameSize(width, height);
    return 0;
}
