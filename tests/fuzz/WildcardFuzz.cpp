// Wildcard matching. Input: a text, a newline, a pattern.
#include "tests/fuzz/FuzzInput.h"
#include "util/WildcardMatch.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [text, pattern] = fuzz::TwoTexts(data, size);
    WildcardMatch(text.c_str(), pattern.c_str());
    MatchesWildcard(text.c_str(), pattern.c_str());
    // "*" matches everything, and a pattern without wildcards matches itself.
    if (!WildcardMatch(text.c_str(), "*"))
        std::abort();
    if (pattern.find_first_of("*?[") == std::string::npos && !WildcardMatch(pattern.c_str(), pattern.c_str()))
        std::abort();
    return 0;
}
