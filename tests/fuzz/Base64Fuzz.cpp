// Base64: any text decodes within the capacity it is given, and any bytes come back from their text.
#include "util/KoBase64.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    std::vector<uint8_t> decoded(CKoBase64::GetDecodedSize(text.size()));
    if (CKoBase64::DecodeString(text.c_str(), decoded.data(), decoded.size()) > decoded.size())
        std::abort();
    CKoBase64 base64;
    const std::string encoded = base64.EncodeToString(data, size);
    std::vector<uint8_t> back(CKoBase64::GetDecodedSize(encoded.size()) + 1);
    const size_t count = CKoBase64::DecodeString(encoded.c_str(), back.data(), back.size());
    if (count != size || (size > 0 && std::memcmp(back.data(), data, size) != 0))
        std::abort();
    return 0;
}
