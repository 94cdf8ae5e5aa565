// Dotted version texts: checks, parts, comparison and arithmetic. Input: two texts on two lines.
#include "tests/fuzz/FuzzInput.h"
#include "util/VersionNumbers.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [a, b] = fuzz::TwoTexts(data, size);
    IsNumberText(a.c_str());
    IsDecimalText(a.c_str());
    IsVersionText(a.c_str());
    int parts[KV_VERSION_PARTS];
    ParseVersionParts(a.c_str(), parts);
    // Comparison is antisymmetric.
    if (CompareVersionStrings(a.c_str(), b.c_str()) != -CompareVersionStrings(b.c_str(), a.c_str()) ||
        CompareVersionParts(a.c_str(), b.c_str()) != -CompareVersionParts(b.c_str(), a.c_str()))
        std::abort();
    AddVersions(a.c_str(), b.c_str());
    SubtractVersions(a.c_str(), b.c_str());
    return 0;
}
