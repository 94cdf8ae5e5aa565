// MD5 after RFC 1321: 64-byte blocks, four rounds of sixteen steps, little-endian words.
#include "util/KoMD5.h"

#include <cstring>

#include "platform/classlib/file.h"

namespace {

// The sine-derived additive constants, one per step.
const std::uint32_t kSteps[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The left rotations of each round's four steps.
const int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

std::uint32_t RotateLeft(std::uint32_t x, int n)
{
    // n is always taken from kShifts (4 to 23), so neither shift reaches 32 bits.
    return (x << n) | (x >> (32 - n));
}

}  // namespace

void CKoMD5::Init()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    // The bit count restarts at 0, and it decides where the next byte lands in the block.
    m_nBits = 0;
}

void CKoMD5::Transform(const std::uint8_t* pBlock)
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        // Words are read little-endian: bytes 01 02 03 04 give 0x04030201.
        x[i] = static_cast<std::uint32_t>(pBlock[i * 4]) | (static_cast<std::uint32_t>(pBlock[i * 4 + 1]) << 8) |
               (static_cast<std::uint32_t>(pBlock[i * 4 + 2]) << 16) |
               (static_cast<std::uint32_t>(pBlock[i * 4 + 3]) << 24);
    }
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int step = 0; step < 64; ++step) {
        // Each group of sixteen steps is one round, with its own mixing function, word order and
        // rotations.
        const int round = step / 16;
        std::uint32_t f;
        int k;
        switch (round) {
        case 0: f = (b & c) | (~b & d); k = step; break;
        // Round two visits the words in steps of five: step 17 uses word (85 + 1) % 16 = 6.
        case 1: f = (b & d) | (c & ~d); k = (5 * step + 1) % 16; break;
        case 2: f = b ^ c ^ d; k = (3 * step + 5) % 16; break;
        default: f = c ^ (b | ~d); k = (7 * step) % 16; break;
        }
        const std::uint32_t next = b + RotateLeft(a + f + x[k] + kSteps[step], kShifts[round][step % 4]);
        // The four registers rotate each step, so each step's new value enters at b.
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the running state, not put in its place.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CKoMD5::Update(std::size_t nCount, const void* pBytes)
{
    if (pBytes == nullptr)
        return;
    const auto* p = static_cast<const std::uint8_t*>(pBytes);
    // The buffered byte count comes from the total before this call, since the total is kept in
    // bits.
    std::size_t nUsed = static_cast<std::size_t>((m_nBits / 8) % 64);
    m_nBits += static_cast<std::uint64_t>(nCount) * 8;
    while (nCount > 0) {
        const std::size_t nTake = nCount < 64 - nUsed ? nCount : 64 - nUsed;
        std::memcpy(m_block + nUsed, p, nTake);
        nUsed += nTake;
        p += nTake;
        nCount -= nTake;
        // A full block is hashed and the buffer restarts; for example, 100 bytes fed from empty
        // hash one block and leave 36 bytes waiting.
        if (nUsed == 64) {
            Transform(m_block);
            nUsed = 0;
        }
    }
}

CString CKoMD5::FinalToHex()
{
    // The length is captured before padding, because the padding's own Update calls raise m_nBits.
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(m_nBits >> (8 * i));
    // A one bit, zeros up to 56 bytes of the last block, then the bit count.
    static const std::uint8_t kPadding[64] = {0x80};
    const std::size_t nUsed = static_cast<std::size_t>((m_nBits / 8) % 64);
    // Pads to byte 56 of a block; with 60 bytes buffered, 60 bytes of padding reach byte 56 of the
    // next block, leaving exactly 8 for the length.
    Update(nUsed < 56 ? 56 - nUsed : 120 - nUsed, kPadding);
    Update(8, length);

    CString strHex;
    // Each word is written low byte first, giving 32 hex characters in all.
    for (std::uint32_t word : m_state) {
        for (int i = 0; i < 4; ++i)
            strHex.AppendFormat("%02x", static_cast<unsigned>((word >> (8 * i)) & 0xFF));
    }
    std::memset(m_block, 0, sizeof(m_block));
    // The buffer is wiped and the state reset, so the object can start a new digest.
    Init();
    return strHex;
}

CString CKoMD5::DigestString(const char* pszText)
{
    // No Init here: the text is added to whatever was fed since the last digest, and null digests
    // only that earlier data.
    if (pszText != nullptr)
        Update(std::strlen(pszText), pszText);
    return FinalToHex();
}

CString CKoMD5::DigestFile(CFile& file)
{
    // Starts from a fresh state, discarding any earlier input, and reads until a read returns 0
    // bytes.
    Init();
    std::uint8_t chunk[4096];
    for (;;) {
        const UINT nRead = file.Read(chunk, sizeof(chunk));
        if (nRead == 0)
            break;
        Update(nRead, chunk);
    }
    return FinalToHex();
}
