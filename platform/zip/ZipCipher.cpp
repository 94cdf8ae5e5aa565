/*
 * Implements the PKZIP format's traditional cipher. Three 32-bit keys start at fixed values and
 * are stirred by each password byte. Each data byte is then XORed with a key-stream byte taken
 * from the third key, and the plain value is fed back through Update, so encryption and decryption
 * step the keys alike.
 */
#include "platform/zip/ZipCipher.h"

#include <zlib.h>

namespace zipkit {
namespace {

uint32_t CrcStep(uint32_t crc, uint8_t byte) {
    static const z_crc_t* const table = get_crc_table();
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}

} // namespace

ZipCipher::ZipCipher(const char* password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
    for (const char* p = password; *p; ++p)
        Update(static_cast<uint8_t>(*p));
}

void ZipCipher::Update(uint8_t plain) {
    keys_[0] = CrcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = CrcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

uint8_t ZipCipher::StreamByte() const {
    uint32_t temp = (keys_[2] | 2) & 0xFFFF;
    return static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
}

void ZipCipher::Decrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        data[i] ^= StreamByte();
        Update(data[i]);
    }
}

// The byte before the XOR is fed to Update here, which is the same plain byte that Decrypt feeds
// after its XOR.
void ZipCipher::Encrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        uint8_t plain = data[i];
        data[i] ^= StreamByte();
        Update(plain);
    }
}

} // namespace zipkit
