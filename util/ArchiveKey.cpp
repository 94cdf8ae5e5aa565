/*
 * Holds the archive key as one constant block and checks at compile time that it has 65 key bytes,
 * each 01 to 1F or 80 to FF, then a NUL.
 */
#include "util/ArchiveKey.h"

// Generated in the build folder from the KIVORA_ARCHIVE_KEY setting.
#include "ArchiveKeyBytes.h"

#include <cstddef>

namespace {

// The generated macro has to end with a comma; the 0 appended here is the terminating NUL.
constexpr unsigned char kKey[] = {KV_ARCHIVE_KEY_BYTES 0};

constexpr bool IsKeyByte(unsigned char byte)
{
    return (byte >= 0x01 && byte <= 0x1F) || byte >= 0x80;
}

constexpr bool IsWellFormed()
{
    for (std::size_t i = 0; i + 1 < sizeof kKey; ++i)
        if (!IsKeyByte(kKey[i]))
            return false;
    return kKey[sizeof kKey - 1] == 0;
}

static_assert(sizeof kKey == 66, "the archive key has 65 bytes");
static_assert(IsWellFormed(), "the archive key's bytes are 01 to 1F or 80 to FF");

} // namespace

const char* GetArchiveKey()
{
    return reinterpret_cast<const char*>(kKey);
}
