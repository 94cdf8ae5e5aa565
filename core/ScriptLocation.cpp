// Script locations: where a running script comes from.
#include "core/ScriptLocation.h"

#include <cstring>

const char* FindChunkLocation(const char* pszChunk, size_t& nLength)
{
    if (pszChunk == nullptr)
        return nullptr;
    const char* pszEnd = std::strstr(pszChunk, "\r\n");
    // A first line of 4 characters or fewer is rejected, so "--@@" alone gives null.
    if (pszEnd == nullptr || pszEnd - pszChunk < 5)
        return nullptr;
    // In "x--@@Startup\r\n" the marker is found at offset 1, giving "Startup" with a length of 7.
    for (const char* p = pszChunk; p + 4 <= pszEnd; ++p) {
        if (std::memcmp(p, "--@@", 4) == 0) {
            nLength = static_cast<size_t>(pszEnd - (p + 4));
            return p + 4;
        }
    }
    return nullptr;
}

