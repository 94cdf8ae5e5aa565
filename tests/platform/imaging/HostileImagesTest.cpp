// Truncated and damaged pictures: every reader answers with a result code and never crashes or
// reads out of bounds (the host build runs this under the address and undefined-behaviour checks).
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace imaging_test;

namespace {

struct Target {
    const char* file;
    int32_t format;
    uint32_t depth;
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.file; }

const Target kTargets[] = {
    {"bmp24.bmp", ISK_FMT_BMP, 24},    {"bmp4.bmp", ISK_FMT_BMP, 8},     {"bmp8rle.bmp", ISK_FMT_BMP, 8},
    {"bmp1.bmp", ISK_FMT_BMP, 1},      {"bmp32.bmp", ISK_FMT_BMP, 32},   {"png8trns.png", ISK_FMT_PNG, 8},
    {"pnggrey16.png", ISK_FMT_PNG, 8}, {"png32.png", ISK_FMT_PNG, 32},   {"png1.png", ISK_FMT_PNG, 1},
    {"jpeg.jpg", ISK_FMT_JPEG, 24},    {"jpeggrey.jpg", ISK_FMT_JPEG, 8}, {"jpegcmyk.jpg", ISK_FMT_JPEG, 24},
    {"tiff24.tif", ISK_FMT_TIFF, 24},  {"tiff8.tif", ISK_FMT_TIFF, 8},   {"tiff1.tif", ISK_FMT_TIFF, 1},
    {"tiffpages.tif", ISK_FMT_TIFF, 24}, {"giftrns.gif", ISK_FMT_GIF, 8}, {"pcx24.pcx", ISK_FMT_PCX, 24},
    {"pcx8.pcx", ISK_FMT_PCX, 8},      {"wbmp.wbmp", ISK_FMT_WBMP, 8},   {"psd.psd", ISK_FMT_PSD, 24},
    {"tga32.tga", ISK_FMT_TGA, 32},    {"tga8.tga", ISK_FMT_TGA, 8},     {"psd8.psd", ISK_FMT_PSD, 8},
    {"psdcmykrle.psd", ISK_FMT_PSD, 24}, {"psd1.psd", ISK_FMT_PSD, 1},
};

bool IsKitError(int32_t code) { return code >= ISK_ERR_NO_MEMORY && code <= ISK_ERR_NO_PAGE; }

// Runs every entry of the format on the bytes; a failure must carry a kit error, a success none.
// Returns whether the read succeeded (for TIFF, of the second page where the files have one).
bool Exercise(const Target& t, const std::vector<uint8_t>& bytes)
{
    GuessFormat(bytes);
    const Dims dims = QueryDims(t.format, bytes);
    EXPECT_TRUE(dims.ok ? dims.error == ISK_OK : IsKitError(dims.error)) << dims.error;
    QueryPaletteCount(t.format, bytes);
    const Picture p = ReadAs(t.format, bytes, t.depth, t.format == ISK_FMT_TIFF ? 1 : 0);
    EXPECT_TRUE(p.ok ? p.error == ISK_OK : IsKitError(p.error)) << p.error;
    const Picture first = ReadAs(t.format, bytes, t.depth);
    EXPECT_TRUE(first.ok ? first.error == ISK_OK : IsKitError(first.error)) << first.error;
    return t.format == ISK_FMT_TIFF ? p.ok : first.ok;
}

std::vector<uint8_t> Fixture(const std::string& name)
{
    return LoadFile(std::string(KV_IMAGING_FIXTURES) + "/" + name);
}

class Hostile : public testing::TestWithParam<Target> {};

TEST_P(Hostile, TruncationGivesAResultCode)
{
    const Target& t = GetParam();
    const std::vector<uint8_t> bytes = Fixture(t.file);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(Exercise(t, bytes) || t.format == ISK_FMT_TIFF);
    // A JPEG, PNG or GIF file is read as far as it goes once its data has begun; the other formats
    // refuse a file that lacks half of its bytes.
    const size_t dataStart = PictureDataStart(t.format, bytes);
    const size_t refusedBelow = dataStart > 0 ? dataStart + 1 : bytes.size() / 2;
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const bool read = Exercise(t, cut);
        if (length < refusedBelow && t.format != ISK_FMT_TIFF) {
            EXPECT_FALSE(read) << "cut to " << length << " bytes";
        }
        if (testing::Test::HasFailure())
            FAIL() << "cut to " << length << " bytes";
    }
}

TEST_P(Hostile, ByteFlipsGiveAResultCode)
{
    const Target& t = GetParam();
    const std::vector<uint8_t> bytes = Fixture(t.file);
    ASSERT_FALSE(bytes.empty());
    for (size_t at = 0; at < bytes.size(); ++at)
        for (const uint8_t mask : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
            std::vector<uint8_t> damaged = bytes;
            damaged[at] ^= mask;
            Exercise(t, damaged);
            if (testing::Test::HasFailure())
                FAIL() << "byte " << at << " xor " << int{mask};
        }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Hostile, testing::ValuesIn(kTargets));

// A Photo CD pack cut short of its base image gives a result code; each orientation is turned
// upright (the top-left corner comes from the red, blue, white or green quadrant).
TEST(HostilePhotoCd, CutsAndOrientations)
{
    const std::vector<uint8_t> bytes = Fixture("photocd.pcd");
    ASSERT_GT(bytes.size(), 0x30000u);
    for (size_t length : {size_t{0}, size_t{0x0E02}, size_t{0x2000}, size_t{0x30000}, size_t{0x30000 + 1000},
                          bytes.size() - 2049}) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const Picture p = ReadAs(ISK_FMT_PCD, cut, 24);
        EXPECT_FALSE(p.ok) << length;
        EXPECT_EQ(p.error, ISK_ERR_CORRUPT) << length;
    }
    for (uint8_t orientation = 0; orientation < 4; ++orientation) {
        std::vector<uint8_t> turned = bytes;
        turned[0x0E02] = orientation;
        const Picture p = ReadAs(ISK_FMT_PCD, turned, 24);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.width, orientation & 1 ? 512u : 768u);
        EXPECT_EQ(p.height, orientation & 1 ? 768u : 512u);
        const Rgba corner = PixelAt(p, 50, 50);
        const Rgba expected[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 255, 0, 255}};
        EXPECT_NEAR(corner.r, expected[orientation].r, 48) << int{orientation};
        EXPECT_NEAR(corner.g, expected[orientation].g, 48) << int{orientation};
        EXPECT_NEAR(corner.b, expected[orientation].b, 48) << int{orientation};
    }
}

} // namespace
