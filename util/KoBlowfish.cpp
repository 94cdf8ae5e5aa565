// The Blowfish key schedule, block cipher and buffer operations.
#include "util/KoBlowfish.h"

#include <cstring>

#include "util/KoBlowfishTables.h"

namespace {

// Little-endian: bytes 01 02 03 04 give 0x04030201; StoreHalf writes the bytes back in the same
// order.
std::uint32_t LoadHalf(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void StoreHalf(std::uint32_t x, std::uint8_t* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(x >> (8 * i));
}

}  // namespace

CKoBlowfish::CKoBlowfish()
{
    // Starts from the unkeyed tables; SetKey restores them the same way before mixing in a key.
    std::memcpy(m_P, g_BlowfishInitialP, sizeof(m_P));
    std::memcpy(m_S, g_BlowfishInitialS, sizeof(m_S));
}

bool CKoBlowfish::SetKey(const std::uint8_t* pKey, std::size_t nLength)
{
    if (pKey == nullptr || nLength == 0)
        return false;
    // Restored on every call, so a second key replaces the first instead of mixing into it.
    std::memcpy(m_P, g_BlowfishInitialP, sizeof(m_P));
    std::memcpy(m_S, g_BlowfishInitialS, sizeof(m_S));
    std::size_t nNext = 0;
    for (std::uint32_t& word : m_P) {
        std::uint32_t keyWord = 0;
        // Key bytes are taken big-endian and reused cyclically: a 3-byte key k0 k1 k2 gives the
        // words k0k1k2k0, k1k2k0k1, and so on.
        for (int i = 0; i < 4; ++i) {
            keyWord = (keyWord << 8) | pKey[nNext];
            nNext = (nNext + 1) % nLength;
        }
        word ^= keyWord;
    }
    // Starting from a zero block, each encryption already uses the entries replaced before it, and
    // left and right carry on from the P-array into the S-boxes: 9 + 512 encryptions in all.
    std::uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        EncryptBlock(left, right);
        m_P[i] = left;
        m_P[i + 1] = right;
    }
    for (auto& box : m_S) {
        for (int i = 0; i < 256; i += 2) {
            EncryptBlock(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
    return true;
}

std::uint32_t CKoBlowfish::Round(std::uint32_t x) const
{
    // One S-box lookup per byte, from most to least significant, combined by add, xor and add
    // modulo 2^32.
    return ((m_S[0][x >> 24] + m_S[1][(x >> 16) & 0xFF]) ^ m_S[2][(x >> 8) & 0xFF]) + m_S[3][x & 0xFF];
}

void CKoBlowfish::EncryptBlock(std::uint32_t& nLeft, std::uint32_t& nRight) const
{
    std::uint32_t left = nLeft, right = nRight;
    // The rounds use P[0] to P[15]; P[16] and P[17] are applied once to the output.
    for (int i = 0; i < 16; ++i) {
        left ^= m_P[i];
        right ^= Round(left);
        const std::uint32_t swap = left;
        left = right;
        right = swap;
    }
    // Undo the last swap.
    nLeft = right ^ m_P[17];
    nRight = left ^ m_P[16];
}

void CKoBlowfish::DecryptBlock(std::uint32_t& nLeft, std::uint32_t& nRight) const
{
    std::uint32_t left = nLeft, right = nRight;
    // The same rounds with the P-array in reverse, P[17] down to P[2], then P[1] and P[0], which
    // undoes EncryptBlock.
    for (int i = 17; i > 1; --i) {
        left ^= m_P[i];
        right ^= Round(left);
        const std::uint32_t swap = left;
        left = right;
        right = swap;
    }
    nLeft = right ^ m_P[0];
    nRight = left ^ m_P[1];
}

std::size_t CKoBlowfish::GetPaddedLength(std::size_t nLength, bool bForce)
{
    // 13 gives 16; 16 gives 16, or 24 when forced; 0 forced gives 8.
    if (bForce || nLength % kBlockSize != 0)
        return nLength / kBlockSize * kBlockSize + kBlockSize;
    return nLength;
}

std::size_t CKoBlowfish::EncryptBuffer(const std::uint8_t* pSource, std::uint8_t* pTarget, std::size_t nLength,
                                       bool bForce) const
{
    const std::size_t nPadded = GetPaddedLength(nLength, bForce);
    if (pSource != pTarget && nLength != 0)
        std::memmove(pTarget, pSource, nLength);
    // Each padding byte holds the padding count; with nothing to pad this writes no bytes.
    std::memset(pTarget + nLength, static_cast<int>(nPadded - nLength), nPadded - nLength);
    for (std::size_t i = 0; i < nPadded; i += kBlockSize) {
        std::uint32_t left = LoadHalf(pTarget + i), right = LoadHalf(pTarget + i + 4);
        EncryptBlock(left, right);
        StoreHalf(left, pTarget + i);
        StoreHalf(right, pTarget + i + 4);
    }
    return nPadded;
}

void CKoBlowfish::DecryptBuffer(const std::uint8_t* pSource, std::uint8_t* pTarget, std::size_t nLength) const
{
    for (std::size_t i = 0; i < nLength; i += kBlockSize) {
        const std::size_t nBlock = nLength - i < kBlockSize ? nLength - i : kBlockSize;
        // Working on a zeroed copy lets source and target be the same buffer and keeps a short
        // tail from touching bytes past nLength.
        std::uint8_t block[kBlockSize] = {};
        std::memcpy(block, pSource + i, nBlock);
        std::uint32_t left = LoadHalf(block), right = LoadHalf(block + 4);
        DecryptBlock(left, right);
        StoreHalf(left, block);
        StoreHalf(right, block + 4);
        std::memcpy(pTarget + i, block, nBlock);
    }
}

bool CKoBlowfish::RemovePadding(std::uint8_t* pBuffer, std::size_t nLength)
{
    if (pBuffer == nullptr || nLength < kBlockSize)
        return false;
    // Example: a buffer ending 05 05 05 05 05 has n = 5, and the four bytes before the last must
    // also be 5.
    const std::uint8_t n = pBuffer[nLength - 1];
    if (n > kBlockSize)
        return false;
    for (std::size_t i = 2; i <= n; ++i) {
        if (pBuffer[nLength - i] != n)
            return false;
    }
    // The length is left to the caller; only the padding bytes are cleared.
    std::memset(pBuffer + nLength - n, 0, n);
    return true;
}

bool CKoBlowfish::SetTextKey(const char* pszKey)
{
    return pszKey != nullptr && SetKey(reinterpret_cast<const std::uint8_t*>(pszKey), std::strlen(pszKey));
}

bool CKoBlowfish::EncryptBufferWithKey(std::uint8_t* pBuffer, std::size_t nLength, const char* pszKey)
{
    if (!SetTextKey(pszKey))
        return false;
    EncryptBuffer(pBuffer, pBuffer, nLength, true);
    return true;
}

bool CKoBlowfish::DecryptBufferWithKey(std::uint8_t* pBuffer, std::size_t nLength, const char* pszKey)
{
    // Padding stays in the buffer; RemovePadding handles it separately.
    if (nLength % kBlockSize != 0 || !SetTextKey(pszKey))
        return false;
    DecryptBuffer(pBuffer, pBuffer, nLength);
    return true;
}
