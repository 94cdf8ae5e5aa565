// Flash file headers made by the test: plain and compressed movies, their signatures and frame
// sizes, and truncated, flipped and lying files, which give a refusal and never a crash.

#include "util/KoFlashFileInfo.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tests/platform/zip/ZipTestSupport.h"

namespace {

struct Rect {
    int xMin, xMax, yMin, yMax;
};

// The rectangle as the file stores it: a 5-bit width, then four signed values of that width.
std::string RectBytes(const Rect& rect, int nBits)
{
    std::vector<bool> bits;
    auto put = [&bits](uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.push_back(((value >> i) & 1) != 0);
    };
    put(static_cast<uint32_t>(nBits), 5);
    for (int value : {rect.xMin, rect.xMax, rect.yMin, rect.yMax})
        put(static_cast<uint32_t>(value), nBits);
    std::string bytes((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            bytes[i / 8] = static_cast<char>(bytes[i / 8] | (0x80 >> (i % 8)));
    return bytes;
}

std::string Le32(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The movie after its 8-byte header: the rectangle, frame rate and count, and some tags.
std::string Body(const Rect& rect, int nBits = 15, size_t nTail = 40)
{
    return RectBytes(rect, nBits) + std::string("\x00\x18\x01\x00", 4) + std::string(nTail, '\x40');
}

std::string Deflate(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

std::string Plain(int version, const std::string& body)
{
    return "FWS" + std::string(1, static_cast<char>(version)) +
           Le32(static_cast<uint32_t>(8 + body.size())) + body;
}

std::string Compressed(int version, const std::string& body, uint32_t declared = 0)
{
    return "CWS" + std::string(1, static_cast<char>(version)) +
           Le32(declared ? declared : static_cast<uint32_t>(8 + body.size())) + Deflate(body);
}

class FlashHeader : public ::testing::Test {
protected:
    // Writes the bytes and opens them; the frame size read without asking for the player.
    bool Open(const std::string& bytes) {
        ziptest::WriteFileBytes(m_strPath, bytes);
        m_info = CKoFlashFileInfo();
        return m_info.Open(m_strPath.c_str()) != FALSE;
    }
    bool Size(int& nWidth, int& nHeight) { return m_info.ReadFrameSize(nWidth, nHeight) != FALSE; }

    ziptest::TempFolder m_folder;
    std::string m_strPath = m_folder / "movie.swf";
    CKoFlashFileInfo m_info;
};

TEST_F(FlashHeader, SignatureAndVersion) {
    const std::string body = Body({0, 11000, 0, 8000});
    const struct {
        std::string bytes;
        bool bValid;
    } cases[] = {
        {Plain(1, body), true},
        {Plain(5, body), true},
        {Plain(10, body), true},
        {Compressed(5, body), false},
        {Compressed(6, body), true},
        {Compressed(32, body), true},
        {"FWX" + Plain(6, body).substr(3), false},
        {"ZWS" + Plain(9, body).substr(3), false},
        {"fws" + Plain(9, body).substr(3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Open(c.bytes), c.bValid) << c.bytes.substr(0, 4);
}

TEST_F(FlashHeader, FrameSizeInPixels) {
    const struct {
        Rect rect;
        int nBits, nWidth, nHeight;
    } cases[] = {
        {{0, 11000, 0, 8000}, 15, 550, 400},
        {{-200, 200, -100, 100}, 10, 20, 10},
        {{0, 39, 0, 19}, 7, 1, 0},             // truncates toward zero
        {{0, 0, 0, 0}, 0, 0, 0},               // a 0-bit rectangle
        {{-1000000000, 1000000000, 0, 20}, 31, 100000000, 1},
    };
    for (const auto& c : cases) {
        for (bool bCompressed : {false, true}) {
            const std::string body = Body(c.rect, c.nBits);
            ASSERT_TRUE(Open(bCompressed ? Compressed(9, body) : Plain(9, body)));
            int nWidth = -1, nHeight = -1;
            EXPECT_TRUE(Size(nWidth, nHeight));
            EXPECT_EQ(nWidth, c.nWidth) << c.nBits << " compressed " << bCompressed;
            EXPECT_EQ(nHeight, c.nHeight) << c.nBits << " compressed " << bCompressed;
        }
    }
}

TEST_F(FlashHeader, CompressedHeaderHoldsTheInflatedStart) {
    const std::string body = Body({0, 11000, 0, 8000});
    const std::string file = Compressed(7, body);
    ASSERT_TRUE(Open(file));
    const std::string header(reinterpret_cast<const char*>(m_info.GetHeader()),
                             m_info.GetHeaderLength());
    EXPECT_EQ(header, file.substr(0, 8) + body.substr(0, CKoFlashFileInfo::kHeaderSize - 8));
}

// A rectangle longer than the bytes read is refused, not read past the header.
TEST_F(FlashHeader, RectangleBeyondTheBytesReadIsRefused) {
    // 5 + 4 x 31 bits need 17 bytes; the shortest plain file the reader takes has 13 after the
    // header, a compressed one whose declared length stops at 16 gives 16.
    const std::string rect = RectBytes({0, 20, 0, 20}, 31);
    ASSERT_TRUE(Open(Plain(9, rect.substr(0, 13))));
    int nWidth = -1, nHeight = -1;
    EXPECT_FALSE(Size(nWidth, nHeight));
    EXPECT_EQ(nWidth, 0);
    EXPECT_EQ(nHeight, 0);
    ASSERT_TRUE(Open(Compressed(9, rect + std::string(100, '\0'), 8 + 16)));
    EXPECT_EQ(m_info.GetHeaderLength(), 8u + 16u);
    EXPECT_FALSE(Size(nWidth, nHeight));
}

// The declared length decides how much is inflated only within what the rectangle needs: lengths
// that underflow or say too little are refused, huge ones inflate just the start.
TEST_F(FlashHeader, DeclaredLengthIsChecked) {
    const std::string body = Body({0, 11000, 0, 8000});
    const struct {
        uint32_t declared;
        bool bValid;
    } cases[] = {
        {1, false}, {7, false}, {8, false}, {8 + 15, false},
        {8 + 16, true}, {8 + 17, true}, {0xFFFFFFFFu, true},
    };
    for (const auto& c : cases) {
        std::string file = Compressed(9, body);
        file.replace(4, 4, Le32(c.declared));
        EXPECT_EQ(Open(file), c.bValid) << c.declared;
    }
}

TEST_F(FlashHeader, CompressedStreamsThatGiveTooLittleAreRefused) {
    EXPECT_FALSE(Open(Compressed(9, std::string(15, 'x'), 100)));        // ends after 15 bytes
    EXPECT_FALSE(Open("CWS\x09" + Le32(1000) + std::string(50, '\x55'))); // not a stream
    EXPECT_FALSE(Open("CWS\x09" + Le32(1000)));                            // no stream at all
}

// A movie of several megabytes: only its start is inflated, the size still comes out.
TEST_F(FlashHeader, LargeCompressedMovie) {
    const std::string body = Body({0, 16000, 0, 12000}, 15, 8 << 20);
    ASSERT_TRUE(Open(Compressed(10, body)));
    int nWidth, nHeight;
    EXPECT_TRUE(Size(nWidth, nHeight));
    EXPECT_EQ(nWidth, 800);
    EXPECT_EQ(nHeight, 600);
}

TEST_F(FlashHeader, TruncationsAndFlippedBytesNeverCrash) {
    const std::string body = Body({-31, 11000, 7, 8000}, 16, 64);
    for (const std::string& file : {Plain(8, body), Compressed(8, body)}) {
        for (size_t n = 0; n <= file.size(); ++n) {
            const bool bOpened = Open(file.substr(0, n));
            int nWidth, nHeight;
            if (bOpened)
                Size(nWidth, nHeight);
            if (n < 21) {
                EXPECT_FALSE(bOpened) << n;
            }
        }
        for (size_t i = 0; i < file.size(); ++i) {
            for (char flip : {'\xFF', '\x01', '\x80'}) {
                std::string bent = file;
                bent[i] = static_cast<char>(bent[i] ^ flip);
                int nWidth, nHeight;
                if (Open(bent))
                    Size(nWidth, nHeight);
            }
        }
    }
}

TEST_F(FlashHeader, PathsThatAreNoFile) {
    CKoFlashFileInfo info;
    EXPECT_FALSE(info.Open(nullptr));
    EXPECT_FALSE(info.Open(""));
    EXPECT_FALSE(info.Open(m_folder.Path().c_str()));
    EXPECT_FALSE(info.Open((m_folder / "missing.swf").c_str()));
    EXPECT_FALSE(FileExists(m_folder.Path().c_str()));
    EXPECT_FALSE(FileExists((m_folder / "missing.swf").c_str()));
    ziptest::WriteFileBytes(m_strPath, "x");
    EXPECT_TRUE(FileExists(m_strPath.c_str()));
}

#ifndef _WIN32
// The host has no registered player control, so no size is reported even for a valid movie.
TEST_F(FlashHeader, NoPlayerControlNoFrameSize) {
    ASSERT_TRUE(Open(Plain(9, Body({0, 11000, 0, 8000}))));
    int nWidth = -1, nHeight = -1;
    EXPECT_FALSE(m_info.GetFrameSize(nWidth, nHeight));
    EXPECT_EQ(nWidth, 0);
    EXPECT_EQ(nHeight, 0);
    EXPECT_EQ(GetFlashPlayerMajorVersion(), -1);
}
#endif

} // namespace
