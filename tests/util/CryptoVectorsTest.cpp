// The digest, codec and cipher against published vectors, and the cipher's file forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/classlib/file.h"
#include "util/KoBase64.h"
#include "util/KoBlowfish.h"
#include "util/KoCryptoFile.h"
#include "util/KoMD5.h"
#include "tests/util/ScratchFolderTest.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FromHex(const char* pszHex)
{
    std::vector<std::uint8_t> bytes;
    // Reads two hex digits per byte, so "4EF9" gives {0x4E, 0xF9}. A trailing odd digit is
    // dropped.
    for (std::size_t i = 0; pszHex[i] != '\0' && pszHex[i + 1] != '\0'; i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(pszHex + i, 2), nullptr, 16)));
    return bytes;
}

const std::uint8_t* Bytes(const std::string& str)
{
    // Views the string's characters as bytes without copying them. With a literal argument the
    // temporary string lives until the end of the full expression, which covers the call it is
    // passed to.
    return reinterpret_cast<const std::uint8_t*>(str.data());
}

// ------------------------------------------------------------------------------------- MD5

struct DigestCase {
    const char* pszText;
    const char* pszDigest;
};

class MD5VectorTest : public testing::TestWithParam<DigestCase> {};

TEST_P(MD5VectorTest, MatchesTheReferenceSuite)
{
    CKoMD5 md5;
    EXPECT_STREQ(md5.DigestString(GetParam().pszText), GetParam().pszDigest);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc1321, MD5VectorTest,
    testing::Values(DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
                    DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
                    DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                    DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                    DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                    DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                               "d174ab98d277d9f5a5611c2c9f419d9f"},
                    DigestCase{"1234567890123456789012345678901234567890123456789012345678901234567890123456"
                               "7890",
                               "57edf4a22be3c955ac49da2e2107b67a"}));

TEST(MD5Test, DigestsInARowAreIndependentAndPiecesAddUp)
{
    CKoMD5 md5;
    md5.DigestString("something else first");
    // A digest on the same object must carry nothing over from the digest before it.
    EXPECT_STREQ(md5.DigestString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Fed in pieces that straddle the 64-byte blocks.
    const std::string strText(200, 'q');
    CKoMD5 whole;
    const CString strWhole = whole.DigestString(strText.c_str());
    // 63 + 2 + 135 = 200 bytes. The first piece stops one byte short of a 64-byte block, the
    // second crosses into the next block, and the third covers the remaining blocks and an 8-byte
    // tail (200 = 3 × 64 + 8). The object has already made two digests, so Update must start
    // afresh after DigestString.
    md5.Update(63, strText.data());
    md5.Update(2, strText.data() + 63);
    md5.Update(135, strText.data() + 65);
    EXPECT_STREQ(md5.FinalToHex(), strWhole);
}

// ---------------------------------------------------------------------------------- Base64

struct Base64Case {
    const char* pszBytes;
    const char* pszText;
};

class Base64VectorTest : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64VectorTest, EncodesAndDecodesTheStandardVectors)
{
    const std::string strBytes = GetParam().pszBytes;
    CKoBase64 codec;
    EXPECT_EQ(codec.EncodeToString(Bytes(strBytes), strBytes.size()), GetParam().pszText);
    // Three spare bytes mean the capacity never limits these decodings. DecodeString returns the
    // number of bytes it wrote.
    std::vector<std::uint8_t> decoded(strBytes.size() + 3);
    const std::size_t n = CKoBase64::DecodeString(GetParam().pszText, decoded.data(), decoded.size());
    EXPECT_EQ(std::string(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(n)), strBytes);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64VectorTest,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                         Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                         Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"}));

TEST(Base64Test, LineBreaksFollowTheColumnAcrossCalls)
{
    CKoBase64 codec(4);
    // With a line length of 4, "foobar" gives two lines joined by CRLF and no break at the end.
    // The column is kept in the codec, so the next call starts with the break.
    EXPECT_EQ(codec.EncodeToString(Bytes("foobar"), 6), "Zm9v\r\nYmFy");
    // The line is full: the next call starts with a break.
    EXPECT_EQ(codec.EncodeToString(Bytes("foo"), 3), "\r\nZm9v");

    // Chunks of multiples of 3 give the text of one piece, within the size bound of each chunk.
    std::string strBytes;
    for (int i = 0; i < 1000; ++i)
        strBytes += static_cast<char>(i * 7);
    for (std::uint32_t nLine : {0u, 1u, 5u, 76u}) {
        CKoBase64 whole(nLine), pieces(nLine);
        std::string strPieces;
        // The chunks are 99 bytes, a multiple of 3, so no chunk but the last ends inside a group:
        // ten chunks cover 990 bytes and the last chunk has 10.
        for (std::size_t i = 0; i < strBytes.size(); i += 99) {
            const std::size_t n = std::min<std::size_t>(99, strBytes.size() - i);
            // EncodeBuffer appends to `strPieces`. What one chunk adds must stay within
            // GetEncodedSize for that chunk's length.
            EXPECT_LE(pieces.EncodeBuffer(Bytes(strBytes) + i, n, strPieces), pieces.GetEncodedSize(n));
        }
        // Both codecs start at column 0 with the same line length, so the joined pieces must equal
        // the encoding in one call.
        EXPECT_EQ(strPieces, whole.EncodeToString(Bytes(strBytes), strBytes.size())) << nLine;
    }
}

struct DecodeCase {
    const char* pszText;
    std::size_t nCapacity;
    const char* pszBytes;  // null: the decoding fails
};

class Base64DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeTest, DecodesOrFails)
{
    // One byte of 0xEE past the capacity shows whether the decoder wrote beyond it, on success and
    // on failure alike.
    std::vector<std::uint8_t> target(GetParam().nCapacity + 1, 0xEE);
    const std::size_t n = CKoBase64::DecodeString(GetParam().pszText, target.data(), GetParam().nCapacity);
    if (GetParam().pszBytes == nullptr) {
        // A failed decoding reports 0 bytes.
        EXPECT_EQ(n, 0u);
    } else {
        EXPECT_EQ(std::string(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(n)), GetParam().pszBytes);
    }
    EXPECT_EQ(target[GetParam().nCapacity], 0xEE) << "wrote past the capacity";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Base64DecodeTest,
    testing::Values(DecodeCase{" Zm\r\n9v\tYm Fy\n", 6, "foobar"},  // white space anywhere
                    DecodeCase{"Zm9vYmFy", 5, nullptr},            // one byte too small
                    DecodeCase{"Zm9vYg", 6, nullptr},              // ends inside a group
                    DecodeCase{"Zm9", 6, nullptr},
                    DecodeCase{"Zm9v!mFy", 6, nullptr},            // outside the alphabet
                    DecodeCase{"Zg==Zg==", 6, nullptr},            // data after the padding
                    DecodeCase{"Z===", 6, nullptr}, DecodeCase{"Zm=v", 6, nullptr}, DecodeCase{"====", 6, nullptr}));

TEST(Base64Test, SizeBounds)
{
    EXPECT_EQ(CKoBase64::GetDecodedSize(3), 0u);
    EXPECT_EQ(CKoBase64::GetDecodedSize(4), 3u);
    EXPECT_EQ(CKoBase64::GetDecodedSize(6), 6u);
    EXPECT_EQ(CKoBase64::GetDecodedSize(8), 6u);
    EXPECT_EQ(CKoBase64::CalcEncodedSize(3, 0), 4u);
    EXPECT_EQ(CKoBase64::CalcEncodedSize(4, 0), 8u);
    // 100 bytes make 34 groups, which is 136 characters. 136 / 76 is one full line, so one CRLF
    // adds 2, plus 2 more: 140 in all.
    EXPECT_EQ(CKoBase64::CalcEncodedSize(100, 76), 136u + 136u / 76 * 2 + 2);
}

// -------------------------------------------------------------------------------- Blowfish

struct CipherCase {
    const char* pszKey;
    const char* pszPlain;
    const char* pszCipher;
};

// A block of the published vectors with each 4-byte half reversed, as this cipher stores blocks.
std::vector<std::uint8_t> SwapHalves(std::vector<std::uint8_t> block)
{
    // Each 4-byte half is reversed separately, so 01 02 03 04 05 06 07 08 becomes 04 03 02 01 08
    // 07 06 05. Applying it twice gives back the block, so it converts in both directions.
    std::reverse(block.begin(), block.begin() + 4);
    std::reverse(block.begin() + 4, block.end());
    return block;
}

class BlowfishVectorTest : public testing::TestWithParam<CipherCase> {};

TEST_P(BlowfishVectorTest, MatchesThePublishedVectorsWithHalvesReversed)
{
    const std::vector<std::uint8_t> key = FromHex(GetParam().pszKey);
    CKoBlowfish cipher;
    ASSERT_TRUE(cipher.SetKey(key.data(), key.size()));
    std::vector<std::uint8_t> block = SwapHalves(FromHex(GetParam().pszPlain));
    // The block is enciphered in place without forced padding, so 8 bytes give exactly one 8-byte
    // block.
    EXPECT_EQ(cipher.EncryptBuffer(block.data(), block.data(), 8, false), 8u);
    EXPECT_EQ(SwapHalves(block), FromHex(GetParam().pszCipher));
    cipher.DecryptBuffer(block.data(), block.data(), 8);
    EXPECT_EQ(SwapHalves(block), FromHex(GetParam().pszPlain));
}

INSTANTIATE_TEST_SUITE_P(
    Published, BlowfishVectorTest,
    testing::Values(CipherCase{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                    CipherCase{"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                    CipherCase{"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
                    CipherCase{"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
                    CipherCase{"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
                    CipherCase{"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
                    // A 26-byte key: the key bytes are taken cyclically.
                    CipherCase{"6162636465666768696A6B6C6D6E6F707172737475767778797A", "424C4F5746495348",
                               "324ED0FEF413A203"}));

TEST(BlowfishTest, EmptyKeyIsRefused)
{
    CKoBlowfish cipher;
    std::uint8_t buffer[16] = {'a', 'b', 'c'};
    const std::uint8_t copy[16] = {'a', 'b', 'c'};
    EXPECT_FALSE(cipher.SetKey(buffer, 0));
    EXPECT_FALSE(cipher.EncryptBufferWithKey(buffer, 3, ""));
    EXPECT_FALSE(cipher.DecryptBufferWithKey(buffer, 8, ""));
    // All three refusals leave all 16 bytes of the buffer unchanged.
    EXPECT_EQ(std::memcmp(buffer, copy, sizeof(buffer)), 0);
}

TEST(BlowfishTest, PaddingLengthsAndRemoval)
{
    struct {
        std::size_t nLength;
        bool bForce;
        std::size_t nPadded;
    } const cases[] = {{0, true, 8}, {0, false, 0}, {1, false, 8}, {7, true, 8},
                       {8, true, 16}, {8, false, 8}, {15, true, 16}, {16, true, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(CKoBlowfish::GetPaddedLength(c.nLength, c.bForce), c.nPadded) << c.nLength << c.bForce;

    // Each plaintext length round-trips through the padded buffer.
    for (std::size_t n = 0; n <= 17; ++n) {
        // The buffer is sized for forced padding, because EncryptBufferWithKey pads even a whole
        // block.
        std::vector<std::uint8_t> buffer(CKoBlowfish::GetPaddedLength(n, true), 0);
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = static_cast<std::uint8_t>('A' + i);
        CKoBlowfish cipher;
        ASSERT_TRUE(cipher.EncryptBufferWithKey(buffer.data(), n, "key"));
        ASSERT_TRUE(cipher.DecryptBufferWithKey(buffer.data(), buffer.size(), "key"));
        // The last byte holds the pad count: n = 5 gives a buffer of 8 ending in 3, and n = 8
        // gives 16 ending in 8.
        EXPECT_EQ(buffer.back(), buffer.size() - n);
        ASSERT_TRUE(CKoBlowfish::RemovePadding(buffer.data(), buffer.size()));
        // RemovePadding does not shorten the buffer; it sets the pad bytes to 0.
        for (std::size_t i = n; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 0) << n;
    }

    struct {
        const char* pszTail;
        bool bValid;
    } const tails[] = {{"AAAAAAA\x01", true}, {"AAAAA\x03\x03\x03", true}, {"\x08\x08\x08\x08\x08\x08\x08\x08", true},
                       {"AAAAAA\x03\x03", false}, {"AAAAAAA\x09", false}, {"AAAAAA\x01\x02", false}};
    for (const auto& t : tails) {
        std::uint8_t block[8];
        std::memcpy(block, t.pszTail, 8);
        EXPECT_EQ(CKoBlowfish::RemovePadding(block, 8), t.bValid) << t.pszTail;
    }
    std::uint8_t shortBuffer[7] = {1, 1, 1, 1, 1, 1, 1};
    // A buffer shorter than one block is refused even when its bytes look like padding.
    EXPECT_FALSE(CKoBlowfish::RemovePadding(shortBuffer, 7));
}

// --------------------------------------------------------------------- Blowfish file forms

class BlowfishFileTest : public ScratchFolderTest {
protected:
    BlowfishFileTest() : ScratchFolderTest("kv_blowfish_") {}

    // Only the named files are in the folder: no temporary file is left behind.
    std::size_t FileCount() const
    {
        // Counts every entry in the scratch folder, so a leftover temporary file raises the count
        // above the files the test wrote itself.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    // The blocks of a plaintext enciphered under the key, padded without forcing.
    static std::string Encipher(const std::string& strPlain, const char* pszKey)
    {
        // The buffer has 8 bytes beyond the unforced padded length. The returned length, 24 for 20
        // bytes, is what gets kept.
        std::vector<std::uint8_t> buffer(CKoBlowfish::GetPaddedLength(strPlain.size(), false) + 8);
        std::memcpy(buffer.data(), strPlain.data(), strPlain.size());
        CKoBlowfish cipher;
        cipher.SetKey(reinterpret_cast<const std::uint8_t*>(pszKey), std::strlen(pszKey));
        // Without forcing, a whole 8-byte plaintext such as "ABCDEFG\x05" stays one block, and its
        // own last byte is then read as padding on decryption.
        const std::size_t n = cipher.EncryptBuffer(buffer.data(), buffer.data(), strPlain.size(), false);
        return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    static std::string Tagged(std::uint32_t nLength, const std::string& strBlocks)
    {
        std::string strFile = "KoBlowfish";
        // After the tag text, the plaintext length is written in 4 bytes with the least
        // significant byte first, so 20 gives 14 00 00 00.
        for (int i = 0; i < 4; ++i)
            strFile += static_cast<char>((nLength >> (8 * i)) & 0xFF);
        return strFile + strBlocks;
    }
};

TEST_F(BlowfishFileTest, PlainFormSizesAndRoundTripsOntoItself)
{
    for (std::size_t n : {0u, 15u, 16u, 32767u, 32768u, 40000u}) {
        std::string strPlain(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            strPlain[i] = static_cast<char>(i * 31 + 7);
        const std::string strPath = Write("data.bin", strPlain);
        CKoBlowfish cipher;
        // Source and target are the same path, so the file is enciphered onto itself.
        ASSERT_EQ(cipher.EncryptFile(strPath.c_str(), strPath.c_str(), "secret"), CryptoStatus::ok) << n;
        // The plain form uses forced padding, so 15 bytes give 16 and 16 give 24, while an empty
        // file stays empty.
        EXPECT_EQ(Read(strPath).size(), n == 0 ? 0 : CKoBlowfish::GetPaddedLength(n, true)) << n;
        ASSERT_EQ(cipher.DecryptFile(strPath.c_str(), strPath.c_str(), "secret"), CryptoStatus::ok) << n;
        EXPECT_EQ(Read(strPath), strPlain) << n;
        EXPECT_EQ(FileCount(), 1u);
    }
}

TEST_F(BlowfishFileTest, HandMadeTaggedFiles)
{
    const std::string strPlain = "twenty bytes of text";
    ASSERT_EQ(strPlain.size(), 20u);
    const std::string strBlocks = Encipher(strPlain, "key");
    ASSERT_EQ(strBlocks.size(), 24u);
    struct {
        std::string strFile;
        int nStatus;
    } const cases[] = {
        {Tagged(20, strBlocks), CryptoStatus::ok},
        {Tagged(20, strBlocks + std::string(8, 'x')), CryptoStatus::invalidBlowfishHeader},  // 32 after header
        {Tagged(30, strBlocks), CryptoStatus::invalidBlowfishHeader},                         // fewer than stored
        {Tagged(0xFFFFFFFFu, strBlocks), CryptoStatus::invalidBlowfishHeader},
    };
    const std::string strOut = PathOf("out.bin");
    for (const auto& c : cases) {
        const std::string strIn = Write("in.bin", c.strFile);
        // The target is filled with "previous" beforehand, so a refusal can be seen to leave it
        // untouched.
        std::ofstream(strOut, std::ios::binary) << "previous";
        CKoBlowfish cipher;
        EXPECT_EQ(cipher.DecryptFile(strIn.c_str(), strOut.c_str(), "key"), c.nStatus);
        EXPECT_EQ(Read(strOut), c.nStatus == CryptoStatus::ok ? strPlain : "previous");
        EXPECT_EQ(FileCount(), 2u);
    }
}

TEST_F(BlowfishFileTest, HostilePlainFilesLeaveTheTargetAlone)
{
    const std::string strKept = "previous";
    struct {
        std::string strFile;
        int nStatus;
        std::string strOut;
    } const cases[] = {
        {"", CryptoStatus::ok, ""},
        {"12345", CryptoStatus::incompatibleBlowfishFile, strKept},
        {Encipher(std::string("ABCDEFG\x05", 8), "key"), CryptoStatus::incompatibleBlowfishFile, strKept},
        {Encipher(std::string("ABCDEFG\x09", 8), "key"), CryptoStatus::incompatibleBlowfishFile, strKept},
        {Encipher(std::string("ABCDEF\x02\x02", 8), "key"), CryptoStatus::ok, "ABCDEF"},
        // A last byte of 0 removes nothing.
        {Encipher(std::string("ABCDEFG\x00", 8), "key"), CryptoStatus::ok, std::string("ABCDEFG\x00", 8)},
    };
    const std::string strOut = PathOf("out.bin");
    for (const auto& c : cases) {
        const std::string strIn = Write("in.bin", c.strFile);
        std::ofstream(strOut, std::ios::binary) << strKept;
        CKoBlowfish cipher;
        EXPECT_EQ(cipher.DecryptFile(strIn.c_str(), strOut.c_str(), "key"), c.nStatus) << c.strFile.size();
        EXPECT_EQ(Read(strOut), c.strOut);
        EXPECT_EQ(FileCount(), 2u);
    }
}

TEST_F(BlowfishFileTest, RefusalsWriteNothing)
{
    const std::string strIn = Write("in.bin", "plaintext");
    const std::string strOut = PathOf("out.bin");
    CKoBlowfish cipher;
    // An empty key is refused before anything is written, so `out.bin` never appears.
    EXPECT_EQ(cipher.EncryptFile(strIn.c_str(), strOut.c_str(), ""), CryptoStatus::noKey);
    EXPECT_EQ(cipher.DecryptFile(strIn.c_str(), strOut.c_str(), ""), CryptoStatus::noKey);
    EXPECT_FALSE(fs::exists(strOut));

    // A 300-character name is a bad path for either side. A missing file in an existing folder is
    // fileNotFound, a missing folder is badPath, and the scratch folder itself as target is
    // accessDenied.
    const std::string strLong = PathOf(std::string(300, 'n').c_str());
    EXPECT_EQ(cipher.EncryptFile(strIn.c_str(), strLong.c_str(), "k"), CryptoStatus::badPath);
    EXPECT_EQ(cipher.EncryptFile(strLong.c_str(), strOut.c_str(), "k"), CryptoStatus::badPath);
    EXPECT_EQ(cipher.EncryptFile(PathOf("missing").c_str(), strOut.c_str(), "k"), CryptoStatus::fileNotFound);
    EXPECT_EQ(cipher.EncryptFile(PathOf("no/such/in.bin").c_str(), strOut.c_str(), "k"), CryptoStatus::badPath);
    EXPECT_EQ(cipher.EncryptFile(strIn.c_str(), PathOf("no/such/folder").c_str(), "k"), CryptoStatus::badPath);
    EXPECT_EQ(cipher.EncryptFile(strIn.c_str(), m_dir.string().c_str(), "k"), CryptoStatus::accessDenied);
    // Only `in.bin` is left in the folder.
    EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
