// Member names and name patterns: the safe relative path a name may become, and pattern matching.
// Input: a stored name, a newline, a pattern list.
#include "platform/zip/ZipNames.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [name, patterns] = fuzz::TwoTexts(data, size);
    if (const auto parts = zipkit::SafeRelativeParts(name)) {
        for (const std::string& part : *parts) {
            // A safe part never climbs out of the destination nor names a root.
            if (part.find_first_not_of(". ") == std::string::npos || part.find('/') != std::string::npos ||
                part.find('\\') != std::string::npos || part.find(':') != std::string::npos)
                std::abort();
        }
    }
    zipkit::WithBackslashes(name);
    zipkit::NamesFolder(name);
    for (bool recurse : {false, true})
        zipkit::NamePatterns(patterns.c_str(), recurse).Matches(name);
    return 0;
}
