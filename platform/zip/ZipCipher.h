#pragma once
// The PKZIP format's traditional encryption: three keys driven by CRC-32 steps, set up from the
// password bytes (any bytes but NUL), and a 12-byte header in front of each member's data whose
// last byte checks the password.

#include <cstddef>
#include <cstdint>

namespace zipkit {

constexpr size_t kCipherHeaderSize = 12;

class ZipCipher {
public:
    explicit ZipCipher(const char* password);

    void Decrypt(uint8_t* data, size_t size);
    void Encrypt(uint8_t* data, size_t size);

private:
    void Update(uint8_t plain);
    uint8_t StreamByte() const;

    uint32_t keys_[3];
};

} // namespace zipkit
