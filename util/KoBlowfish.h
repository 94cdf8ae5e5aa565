// CKoBlowfish: the Blowfish block cipher in electronic-codebook mode with byte padding, over
// buffers and whole files, under a text key.
//
// A block is 8 bytes: its first 4 bytes, read little-endian, are the left half and the next 4 the
// right half. Padding adds n bytes of value n (1 to 8) up to a multiple of 8. Enciphered files
// carry no header; deciphering also accepts the tagged form: "KoBlowfish", the plaintext length
// as a little-endian 32-bit number, then the blocks. There is no integrity check: a wrong key
// shows at best as bad padding.
#pragma once

#include <cstddef>
#include <cstdint>

class CKoBlowfish {
public:
    static constexpr std::size_t kBlockSize = 8;
    static constexpr char kHeaderTag[] = "KoBlowfish";
    static constexpr std::size_t kHeaderTagSize = 10;
    static constexpr std::size_t kHeaderSize = 14;

    CKoBlowfish();

    // The key schedule; false (tables unchanged) for a key of no bytes.
    bool SetKey(const std::uint8_t* pKey, std::size_t nLength);

    void EncryptBlock(std::uint32_t& nLeft, std::uint32_t& nRight) const;
    void DecryptBlock(std::uint32_t& nLeft, std::uint32_t& nRight) const;

    // The length after padding: rounded down to a multiple of 8, plus 8, when forced or when the
    // length is not a multiple of 8; otherwise the length itself.
    static std::size_t GetPaddedLength(std::size_t nLength, bool bForce);
    // Enciphers nLength bytes of the source into the target (the same buffer is fine), padding
    // them; the target holds GetPaddedLength (nLength, bForce) bytes. Returns the padded length.
    std::size_t EncryptBuffer(const std::uint8_t* pSource, std::uint8_t* pTarget, std::size_t nLength,
                              bool bForce) const;
    // Deciphers (nLength + 7) / 8 blocks; a last, short block is taken as if zero-filled and only
    // its nLength mod 8 bytes are written.
    void DecryptBuffer(const std::uint8_t* pSource, std::uint8_t* pTarget, std::size_t nLength) const;
    // True when the padding is valid (a last byte of 0 counts as no padding); its bytes are then
    // set to zero.
    static bool RemovePadding(std::uint8_t* pBuffer, std::size_t nLength);

    // With a key of at least one byte: sets it and enciphers the buffer in place with padding
    // forced (the buffer holds GetPaddedLength (nLength, true) bytes); false otherwise.
    bool EncryptBufferWithKey(std::uint8_t* pBuffer, std::size_t nLength, const char* pszKey);
    // False without a key or when the length is not a multiple of 8; else deciphers in place.
    bool DecryptBufferWithKey(std::uint8_t* pBuffer, std::size_t nLength, const char* pszKey);

    // The file operations return a CryptoStatus code; an empty key is refused with noKey before
    // any file is opened. The target is replaced only when the whole operation succeeds, so it
    // may be the source itself.
    int EncryptFile(const char* pszSource, const char* pszTarget, const char* pszKey);
    int DecryptFile(const char* pszSource, const char* pszTarget, const char* pszKey);

private:
    std::uint32_t Round(std::uint32_t x) const;
    bool SetTextKey(const char* pszKey);

    std::uint32_t m_P[18];
    std::uint32_t m_S[4][256];
};
