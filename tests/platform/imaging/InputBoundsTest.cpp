// Headers and chunks that claim more data than the file holds: the readers refuse them before they
// allocate for them. Under the address checks no block may exceed 128 MiB, so a reader that
// allocates what a header claims fails here at once instead of taking the machine's memory.
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>

#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=128"; }
#endif

using namespace imaging_test;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::array<uint8_t, 2> kFrameMarker = {0xFF, 0xC0};  // baseline start of frame
constexpr std::array<uint8_t, 2> kScanMarker = {0xFF, 0xDA};   // start of scan

void PutBE32(Bytes& b, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<uint8_t>(v >> shift));
}

void PutLE16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends a chunk; claimedLength (when given) replaces the length written, and the data then
// stands for the start of a chunk the file cuts short, with no CRC.
void PutChunk(Bytes& png, const char* type, const Bytes& data, int64_t claimedLength = -1)
{
    PutBE32(png, claimedLength >= 0 ? static_cast<uint32_t>(claimedLength) : static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    if (claimedLength < 0)
        PutBE32(png, Crc32(png.data() + typeAt, png.size() - typeAt));
}

// A PNG signature and header: 8-bit, of the colour type, not interlaced.
Bytes PngStart(uint32_t width, uint32_t height, uint8_t colourType)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBE32(header, width);
    PutBE32(header, height);
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    return png;
}

struct Claim {
    const char* name;
    int32_t format;
    Bytes bytes;
};

void PrintTo(const Claim& c, std::ostream* os) { *os << c.name; }

// A PCX header of 8-bit lines in the planes, each bytesPerLine long, followed by the data.
Bytes PcxOf(uint32_t width, uint32_t height, uint32_t planes, uint32_t bytesPerLine, const Bytes& data)
{
    Bytes pcx(128, 0);
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8;
    PutLE16(pcx, 8, width - 1);
    PutLE16(pcx, 10, height - 1);
    pcx[65] = static_cast<uint8_t>(planes);
    PutLE16(pcx, 66, bytesPerLine);
    pcx.insert(pcx.end(), data.begin(), data.end());
    return pcx;
}

std::vector<Claim> Claims()
{
    std::vector<Claim> cases;
    // One pixel wide and 65536 rows of four 65535-byte lines: 17 GB from a bare header.
    cases.push_back({"PCX header alone", ISK_FMT_PCX, PcxOf(1, 65536, 4, 65535, {})});
    // 1.9 GB of lines from 256 bytes of runs, which give 8064 at most.
    Bytes runs;
    for (int i = 0; i < 128; ++i)
        runs.insert(runs.end(), {0xFF, 0x20});
    cases.push_back({"PCX runs far short", ISK_FMT_PCX, PcxOf(1000, 65536, 4, 7500, runs)});
    // Stored lines take one byte each.
    cases.push_back({"PCX stored lines short", ISK_FMT_PCX, [] {
                         Bytes pcx = PcxOf(4000, 4000, 1, 4000, Bytes(20000, 0x11));
                         pcx[2] = 0;
                         return pcx;
                     }()});

    // A text chunk that claims 2 GB after a one-pixel header.
    Bytes text = PngStart(1, 1, 0);
    PutChunk(text, "tEXt", {'T', 'i', 't', 'l', 'e', 0, 'a', 'b', 'c'}, 0x7FFFFFF0);
    cases.push_back({"PNG text chunk of 2 GB", ISK_FMT_PNG, text});
    // A colour profile, an unknown chunk and a palette each longer than the rest of the file.
    const struct {
        const char* type;
        const char* name;
    } longChunks[] = {{"iCCP", "PNG profile past the end"}, {"prVt", "PNG private chunk past the end"},
                      {"PLTE", "PNG palette past the end"}};
    for (const auto& chunk : longChunks) {
        Bytes png = PngStart(1, 1, chunk.type[0] == 'P' ? 3 : 0);
        PutChunk(png, chunk.type, {'p', 0, 0, 1, 2, 3}, 50000000);
        cases.push_back({chunk.name, ISK_FMT_PNG, png});
    }
    // 8192 by 8192 RGBA pixels (256 MiB) cannot come out of 20 bytes of compressed data.
    Bytes large = PngStart(8192, 8192, 6);
    PutChunk(large, "IDAT", Bytes(20, 0));
    PutChunk(large, "IEND", {});
    cases.push_back({"PNG picture larger than its data", ISK_FMT_PNG, large});

    // A baseline JPEG spends a bit at least on every block: 63507 by 215 pixels cannot come out of
    // the scan data of a small picture.
    const Bytes jpeg = LoadFile(std::string(KV_IMAGING_FIXTURES) + "/jpeg.jpg");
    const auto frame = std::search(jpeg.begin(), jpeg.end(), kFrameMarker.begin(), kFrameMarker.end());
    if (frame != jpeg.end()) {
        Bytes wide = jpeg;
        const size_t at = static_cast<size_t>(frame - jpeg.begin()) + 5;  // height, then width, big-endian
        wide[at] = 0, wide[at + 1] = 215, wide[at + 2] = 0xF8, wide[at + 3] = 0x13;
        cases.push_back({"JPEG larger than its scan data", ISK_FMT_JPEG, wide});
    }
    // Files cut short are read as far as they go, but their headers still answer for the data that
    // is there: 8000 by 8000 pixels (just under the kit's limit) from 2 KB of baseline or
    // progressive scans, of compressed PNG rows or of GIF codes.
    for (const auto& [name, sof] : {std::pair{"rows.jpg", uint8_t{0xC0}}, std::pair{"rowsprog.jpg", uint8_t{0xC2}}}) {
        Bytes cut = LoadFile(std::string(KV_IMAGING_FIXTURES) + "/" + name);
        const std::array<uint8_t, 2> marker = {0xFF, sof};
        const auto at = std::search(cut.begin(), cut.end(), marker.begin(), marker.end()) - cut.begin() + 5;
        if (cut.size() > 2048 && static_cast<size_t>(at) < 2048) {
            cut.resize(2048);
            cut[at] = 0x1F, cut[at + 1] = 0x40, cut[at + 2] = 0x1F, cut[at + 3] = 0x40;
            cases.push_back({sof == 0xC0 ? "JPEG cut short, larger than its scan data"
                                         : "progressive JPEG cut short, larger than its scans",
                             ISK_FMT_JPEG, cut});
        }
    }
    Bytes cutPng = PngStart(8000, 8000, 2);
    PutChunk(cutPng, "IDAT", Bytes(2048, 0), 1000000);
    cases.push_back({"PNG cut short, larger than its data", ISK_FMT_PNG, cutPng});
    // The quadrants at 2000 by 2000, whose long runs of one colour pack many pixels into each code,
    // as a screen and frame of 8000 by 8000.
    Bytes gif = LoadFile(std::string(KV_IMAGING_FIXTURES) + "/quadlarge.gif");
    const size_t descriptor = PictureDataStart(ISK_FMT_GIF, gif) - 11; // no colour table of its own
    if (gif.size() > 2048 && descriptor < 2048 && gif[descriptor] == 0x2C) {
        gif.resize(2048);
        for (const size_t at : {size_t{6}, size_t{8}, descriptor + 5, descriptor + 7})
            PutLE16(gif, at, 8000);
        cases.push_back({"GIF cut short, larger than its codes", ISK_FMT_GIF, gif});
    }

    // Scan data that a marker cuts short: libjpeg would make up the rest of the picture.
    const auto scan = std::search(jpeg.begin(), jpeg.end(), kScanMarker.begin(), kScanMarker.end());
    if (jpeg.end() - scan > 60) {
        Bytes cut(jpeg.begin(), scan + 30);
        cut.insert(cut.end(), {0xFF, 0xD9});
        cases.push_back({"JPEG scan cut by the end marker", ISK_FMT_JPEG, cut});
    }
    return cases;
}

class ClaimPastTheData : public testing::TestWithParam<Claim> {};

TEST_P(ClaimPastTheData, IsRefusedAsCorrupt)
{
    const Claim& c = GetParam();
    const Picture p = ReadAs(c.format, c.bytes, c.format == ISK_FMT_PNG ? 32 : c.format == ISK_FMT_GIF ? 8 : 24);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, ISK_ERR_CORRUPT);
    if (c.format == ISK_FMT_PNG) {
        // The header query reads the chunks before the picture's data too.
        const Dims dims = QueryDims(c.format, c.bytes);
        EXPECT_TRUE(dims.ok ? dims.error == ISK_OK : dims.error == ISK_ERR_CORRUPT) << dims.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Made, ClaimPastTheData, testing::ValuesIn(Claims()));

// libpng's own crashers: 57-byte files whose one chunk claims about 2 GB.
TEST(LibpngCrashers, HugeChunksAreRefused)
{
    const std::filesystem::path folder =
        std::filesystem::path(KV_LIBRARY_SOURCES) / "libpng1.6_1.6.39/src/contrib/testpngs/crashers";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "libpng's sources are not unpacked at " << folder.string() << " (scripts/setup)";
    for (const char* chunk : {"tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "sPLT", "eXIf"}) {
        const std::string name = std::string("huge_") + chunk + "_chunk.png";
        const Bytes bytes = LoadFile((folder / name).string());
        ASSERT_FALSE(bytes.empty()) << name;
        const Picture p = ReadAs(ISK_FMT_PNG, bytes, 32);
        EXPECT_FALSE(p.ok) << name;
        EXPECT_EQ(p.error, ISK_ERR_CORRUPT) << name;
    }
}

} // namespace
