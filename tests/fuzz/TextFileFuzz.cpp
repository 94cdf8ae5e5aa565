// Text files as the TextFile library reads them: the text and its lines.
#include "tests/fuzz/FuzzInput.h"
#include "util/KoTextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchFile(data, size, ".txt");
    CKoTextFile file;
    if (file.Load(path.c_str()) == 0) {
        for (int i = 0; i < file.GetLineCount(); ++i)
            file.GetLine(i);
    }
    return 0;
}
