// Blowfish: deciphering any bytes with any key, padding checks, and enciphered data coming back.
// Input: a key up to the first NUL (at most 56 bytes are used), then the data.
#include "util/KoBlowfish.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t keyLength = strnlen(reinterpret_cast<const char*>(data), std::min<size_t>(size, 56));
    const std::string key(reinterpret_cast<const char*>(data), keyLength);
    const uint8_t* body = data + std::min(size, keyLength + 1);
    const size_t length = size - std::min(size, keyLength + 1);

    CKoBlowfish cipher;
    std::vector<uint8_t> buffer(body, body + length);
    if (cipher.DecryptBufferWithKey(buffer.data(), buffer.size(), key.c_str()))
        CKoBlowfish::RemovePadding(buffer.data(), buffer.size());

    buffer.assign(CKoBlowfish::GetPaddedLength(length, true), 0);
    std::copy(body, body + length, buffer.begin());
    if (cipher.EncryptBufferWithKey(buffer.data(), length, key.c_str())) {
        if (!cipher.DecryptBufferWithKey(buffer.data(), buffer.size(), key.c_str()) ||
            !std::equal(body, body + length, buffer.begin()) ||
            !CKoBlowfish::RemovePadding(buffer.data(), buffer.size()))
            std::abort();
    }
    return 0;
}
