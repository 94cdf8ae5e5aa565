// Pictures written by an independent tool (ImageMagick at build time), read through the kit:
// format x depth x transparency -> size, stored depth, palette count, transparent index, pixels.
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace imaging_test;

namespace {

// Reads a fixture from the directory the build passes as KV_IMAGING_FIXTURES; the test treats an
// empty result as a missing file.
std::vector<uint8_t> Fixture(const std::string& name)
{
    return LoadFile(std::string(KV_IMAGING_FIXTURES) + "/" + name);
}

// What the four sample points (one per 8 by 8 quadrant) hold.
enum class Look {
    Quad,      // red, green, blue, white
    QuadClear, // the same with the green quadrant transparent
    Grey,      // the quadrants in grey (54, 182, 18, 255)
    Checker,   // black, white, white, black
};

// One table row: a fixture, the depth to read it at, and what the kit must report.
struct Case {
    const char* file;
    int32_t format;
    uint32_t readDepth;
    uint32_t storedDepth; // as the header query reports it (PSD: colour mode)
    int32_t paletteCount; // the palette query's count (a true-colour picture's own colours), -1: no query
    Look look;
    int tolerance; // per channel, for lossy formats
    bool clearIndex; // the format reports the green quadrant's index as transparent
    // Passed to the reader; only the multi-page TIFF row reads page 1.
    uint32_t page = 0;
};

// gtest finds this overload by argument-dependent lookup and uses it to name a failing parameter,
// e.g. "bmp4.bmp at 32 bits", which matters because several rows share a file.
void PrintTo(const Case& c, std::ostream* os) { *os << c.file << " at " << c.readDepth << " bits"; }

// Some files appear at several read depths. A tolerance of 255 lets any channel value pass, so the
// png32 row at 24 bits checks only sizes, depth and palette count. The WBMP row's stored depth is
// never compared.
const Case kCases[] = {
    {"bmp24.bmp", ISK_FMT_BMP, 24, 24, 4, Look::Quad, 0, false},
    {"bmp4.bmp", ISK_FMT_BMP, 8, 4, 16, Look::Quad, 0, false},
    {"bmp4.bmp", ISK_FMT_BMP, 32, 4, 16, Look::Quad, 0, false},
    {"bmp8rle.bmp", ISK_FMT_BMP, 8, 8, 256, Look::Quad, 0, false},
    {"bmp1.bmp", ISK_FMT_BMP, 1, 1, 2, Look::Checker, 0, false},
    {"bmp1.bmp", ISK_FMT_BMP, 24, 1, 2, Look::Checker, 0, false},
    {"bmp32.bmp", ISK_FMT_BMP, 32, 32, 4, Look::QuadClear, 0, false},
    {"png24.png", ISK_FMT_PNG, 24, 24, 4, Look::Quad, 0, false},
    {"png8.png", ISK_FMT_PNG, 8, 8, 4, Look::Quad, 0, false},
    {"png8trns.png", ISK_FMT_PNG, 8, 8, 4, Look::QuadClear, 0, true},
    {"png8trns.png", ISK_FMT_PNG, 32, 8, 4, Look::QuadClear, 0, true},
    {"pnggrey.png", ISK_FMT_PNG, 8, 8, 256, Look::Grey, 0, false},
    {"pnggrey16.png", ISK_FMT_PNG, 24, 16, 256, Look::Grey, 1, false},
    {"png32.png", ISK_FMT_PNG, 32, 32, 4, Look::QuadClear, 0, false},
    {"png32.png", ISK_FMT_PNG, 24, 32, 4, Look::Quad, 255, false},
    {"png48.png", ISK_FMT_PNG, 24, 48, 4, Look::Quad, 0, false},
    {"png1.png", ISK_FMT_PNG, 1, 1, 2, Look::Checker, 0, false},
    {"jpeg.jpg", ISK_FMT_JPEG, 24, 24, -1, Look::Quad, 8, false},
    {"jpeggrey.jpg", ISK_FMT_JPEG, 8, 8, -1, Look::Grey, 4, false},
    {"jpegcmyk.jpg", ISK_FMT_JPEG, 24, 24, -1, Look::Quad, 12, false},
    {"tiff24.tif", ISK_FMT_TIFF, 24, 24, -1, Look::Quad, 0, false},
    {"tiff32.tif", ISK_FMT_TIFF, 32, 32, -1, Look::QuadClear, 0, false},
    {"tiff8.tif", ISK_FMT_TIFF, 8, 2, -1, Look::Quad, 0, false},
    {"tiff1.tif", ISK_FMT_TIFF, 1, 1, -1, Look::Checker, 0, false},
    {"tiffpages.tif", ISK_FMT_TIFF, 24, 1, -1, Look::Quad, 0, false, 1},
    {"gif.gif", ISK_FMT_GIF, 8, 2, -1, Look::Quad, 0, false},
    {"giftrns.gif", ISK_FMT_GIF, 8, 2, -1, Look::QuadClear, 0, true},
    {"pcx24.pcx", ISK_FMT_PCX, 24, 24, 4, Look::Quad, 0, false},
    {"pcx8.pcx", ISK_FMT_PCX, 8, 8, 256, Look::Quad, 0, false},
    {"wbmp.wbmp", ISK_FMT_WBMP, 8, 0, -1, Look::Checker, 0, false},
    {"psd.psd", ISK_FMT_PSD, 24, 3, 4, Look::Quad, 0, false},
    {"psdgrey.psd", ISK_FMT_PSD, 8, 1, 256, Look::Grey, 1, false},
    {"psdgrey16.psd", ISK_FMT_PSD, 24, 1, 256, Look::Grey, 1, false},
    {"psd8.psd", ISK_FMT_PSD, 8, 2, 256, Look::Quad, 0, false},
    {"psdcmyk.psd", ISK_FMT_PSD, 24, 4, 4, Look::Quad, 1, false},
    {"psdcmykrle.psd", ISK_FMT_PSD, 24, 4, 4, Look::Quad, 1, false},
    {"psdgreyrle.psd", ISK_FMT_PSD, 8, 1, 256, Look::Grey, 1, false},
    {"psd1.psd", ISK_FMT_PSD, 1, 0, 2, Look::Checker, 0, false},
    {"tga24.tga", ISK_FMT_TGA, 24, 24, 4, Look::Quad, 0, false},
    {"tga32.tga", ISK_FMT_TGA, 32, 32, 4, Look::QuadClear, 0, false},
    {"tga8.tga", ISK_FMT_TGA, 8, 8, 4, Look::Quad, 0, false},
};

class ReadFixture : public testing::TestWithParam<Case> {};

TEST_P(ReadFixture, GivesSizeDepthPaletteAndPixels)
{
    const Case& c = GetParam();
    const std::vector<uint8_t> bytes = Fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << "fixture missing";
    // The format guessed from the bytes alone must match the table.
    EXPECT_EQ(GuessFormat(bytes), c.format);

    // dims.error is shown if the header query fails.
    const Dims dims = QueryDims(c.format, bytes);
    ASSERT_TRUE(dims.ok) << dims.error;
    EXPECT_EQ(dims.width, 16u);
    EXPECT_EQ(dims.height, 16u);
    if (c.format != ISK_FMT_WBMP) {
        EXPECT_EQ(dims.depth, c.storedDepth);
    }
    EXPECT_EQ(QueryPaletteCount(c.format, bytes), c.paletteCount);

    const Picture p = ReadAs(c.format, bytes, c.readDepth, c.page);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.error, ISK_OK);
    EXPECT_EQ(p.width, 16u);
    EXPECT_EQ(p.height, 16u);

    struct Sample {
        uint32_t x, y;
        Rgba colour;
    };
    // One point inside each 8 x 8 quadrant of the 16 x 16 picture: top left, top right, bottom
    // left, bottom right.
    Sample samples[4] = {{2, 2, {255, 0, 0, 255}}, {12, 2, {0, 255, 0, 255}}, {2, 12, {0, 0, 255, 255}},
                         {12, 12, {255, 255, 255, 255}}};
    if (c.look == Look::Grey) {
        const uint8_t levels[4] = {54, 182, 18, 255};
        for (int i = 0; i < 4; ++i)
            samples[i].colour = {levels[i], levels[i], levels[i], 255};
    } else if (c.look == Look::Checker) {
        for (int i = 0; i < 4; ++i) {
            // Quadrants 0 and 3 are black and the other two white.
            const uint8_t level = (i == 0 || i == 3) ? 0 : 255;
            samples[i].colour = {level, level, level, 255};
        }
    }
    // Alpha is checked only when reading at 32 and 8 bits.
    const bool withAlpha = c.readDepth == 32 || c.readDepth == 8;
    for (int i = 0; i < 4; ++i) {
        const Sample& s = samples[i];
        const Rgba got = PixelAt(p, s.x, s.y);
        // Only the transparent quadrant's alpha is checked, not its colour.
        const bool clear = c.look == Look::QuadClear && i == 1;
        if (withAlpha) {
            EXPECT_EQ(got.a, clear ? 0 : 255) << "sample " << i;
        }
        if (clear)
            continue;
        // Lossless rows use a tolerance of 0.
        EXPECT_NEAR(got.r, s.colour.r, c.tolerance) << "sample " << i;
        EXPECT_NEAR(got.g, s.colour.g, c.tolerance) << "sample " << i;
        EXPECT_NEAR(got.b, s.colour.b, c.tolerance) << "sample " << i;
    }

    if (c.readDepth <= 8 && c.format == ISK_FMT_GIF) {
        // The reported transparent index must equal the index at (12, 2), in the green quadrant,
        // or be -1 when the file has none.
        EXPECT_EQ(p.gifTransparentIndex, c.clearIndex ? static_cast<int32_t>(IndexAt(p, 12, 2)) : -1);
    }
    if (c.readDepth <= 8 && c.format == ISK_FMT_PNG) {
        // The source is opened over a copy because bytes is const.
        std::vector<uint8_t> copy = bytes;
        HISSRC source = IS40_OpenMemorySource(copy.data(), static_cast<uint32_t>(copy.size()));
        ImagingKitPngInfo info;
        // Only the PNG info is requested; the other outputs are null.
        ASSERT_NE(IS40_GetPNGDims(source, nullptr, nullptr, nullptr, &info, nullptr), 0);
        IS40_CloseSource(source);
        EXPECT_EQ(info.transparentIndex, c.clearIndex ? static_cast<int32_t>(IndexAt(p, 12, 2)) : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReadFixture, testing::ValuesIn(kCases));

// A file source gives what a memory source over the same bytes gives, also from a position past the
// file's start and after a header query: the JPEG and PNG readers stream the file, the others read
// it whole.
TEST_P(ReadFixture, FileSourceReadsTheSame)
{
    const Case& c = GetParam();
    const std::vector<uint8_t> bytes = Fixture(c.file);
    const Picture expected = ReadAs(c.format, bytes, c.readDepth, c.page);
    // The read depth is part of the name because the same file appears at several depths.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kv_file_source_" + std::to_string(c.readDepth) + "_" + c.file)).string();
    {
        // A five-byte prefix, skipped by the seek below, so the picture starts past the file's
        // start.
        std::vector<uint8_t> prefixed = {'s', 'k', 'i', 'p', '!'};
        prefixed.insert(prefixed.end(), bytes.begin(), bytes.end());
        // The stream is a temporary closed at the end of this statement, so the file is complete
        // before the kit opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(prefixed.data()), static_cast<std::streamsize>(prefixed.size()));
    }
    HISSRC source = IS40_OpenFileSource(path.c_str());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(IS40_Seek(source, 5, 0), 0);
    // The guess is made at offset 5, and it must not disturb the read that follows on the same
    // source.
    EXPECT_EQ(IS40_GuessFileType(source), GuessFormat(bytes));
    const Picture read = ReadSourceAs(c.format, source, c.readDepth, c.page);
    IS40_CloseSource(source);
    // Removed before the comparisons, which all use the in-memory result.
    std::filesystem::remove(path);
    ASSERT_EQ(read.ok, expected.ok);
    EXPECT_EQ(read.error, expected.error);
    EXPECT_EQ(read.width, expected.width);
    EXPECT_EQ(read.height, expected.height);
    EXPECT_EQ(read.pixels, expected.pixels);
    // The palette must match too.
    EXPECT_EQ(read.palette, expected.palette);
}

// A streamed file that ends early is a damaged picture, as the same bytes in memory are.
TEST(ReadFixtureFile, TruncatedStreamedFilesAreCorrupt)
{
    // The two formats whose readers stream a file source.
    for (const char* name : {"jpeg.jpg", "png24.png"}) {
        std::vector<uint8_t> bytes = Fixture(name);
        // Keeping half the bytes ends the picture mid-stream.
        bytes.resize(bytes.size() / 2);
        const std::string path = (std::filesystem::temp_directory_path() / ("kv_truncated_" + std::string(name))).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        HISSRC source = IS40_OpenFileSource(path.c_str());
        ASSERT_NE(source, nullptr);
        uint32_t w = 0, h = 0;
        // The JPEG reader for the JPEG file and the PNG reader for the other, both at 24 bits.
        uint8_t* pixels = std::string(name) == "jpeg.jpg" ? IS40_ReadJPG(source, &w, &h, 24, nullptr)
                                                          : IS40_ReadPNG(source, &w, &h, 24, nullptr);
        EXPECT_EQ(pixels, nullptr) << name;
        // Truncation must give the corrupt-data code, as it does from memory.
        EXPECT_EQ(IS40_GetLastError(), ISK_ERR_CORRUPT) << name;
        IS40_FreeBuffer(pixels);
        IS40_CloseSource(source);
        std::filesystem::remove(path);
    }
}

// A file source reads the same picture as a memory source; a missing file is an error.
TEST(ReadFixtureFile, FileSourceReadsAndMissingFileFails)
{
    // Opened straight from the fixture directory, with no prefix.
    const std::string path = std::string(KV_IMAGING_FIXTURES) + "/png24.png";
    HISSRC source = IS40_OpenFileSource(path.c_str());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(IS40_GuessFileType(source), ISK_FMT_PNG);
    uint32_t w = 0, h = 0;
    uint8_t* pixels = IS40_ReadPNG(source, &w, &h, 24, nullptr);
    ASSERT_NE(pixels, nullptr);
    // The first pixel lies in the red quadrant, where only red is 255, so this shows that 24-bit
    // output begins with the red byte.
    EXPECT_EQ(pixels[0], 255);
    IS40_FreeBuffer(pixels);
    IS40_CloseSource(source);

    // Opening a missing file fails at once with a null source.
    EXPECT_EQ(IS40_OpenFileSource((path + ".missing").c_str()), nullptr);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_FILE_OPEN);
}

// Resolutions as the files state them.
struct ResolutionCase {
    const char* file;
    int32_t format;
    double x, y;
    int32_t unit;
};

class ReadResolution : public testing::TestWithParam<ResolutionCase> {};

TEST_P(ReadResolution, ReportsTheStoredValues)
{
    const ResolutionCase& c = GetParam();
    std::vector<uint8_t> bytes = Fixture(c.file);
    // Each format's header query reads the resolution with its other outputs null; TIFF is asked
    // for page 0.
    HISSRC source = IS40_OpenMemorySource(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ImagingKitResolution r;
    int32_t ok = 0;
    if (c.format == ISK_FMT_PNG)
        ok = IS40_GetPNGDims(source, nullptr, nullptr, nullptr, nullptr, &r);
    else if (c.format == ISK_FMT_JPEG)
        ok = IS40_GetJPGDims(source, nullptr, nullptr, nullptr, &r);
    else
        ok = IS40_GetTIFFDims(source, 0, nullptr, nullptr, nullptr, &r);
    IS40_CloseSource(source);
    ASSERT_NE(ok, 0);
    EXPECT_NEAR(r.x, c.x, 0.01);
    EXPECT_NEAR(r.y, c.y, 0.01);
    EXPECT_EQ(r.unit, c.unit);
}

// The TIFF's x and y differ, so a swap would fail.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReadResolution,
                         testing::Values(ResolutionCase{"pngdpi.png", ISK_FMT_PNG, 3780, 3780, 1},
                                         ResolutionCase{"jpegdpi.jpg", ISK_FMT_JPEG, 72, 72, 1},
                                         ResolutionCase{"tiffdpi.tif", ISK_FMT_TIFF, 200, 100, 2}));

// Photo CD: the base image (step 3) in colour; the Huffman-coded larger steps are refused.
TEST(ReadFixtureFile, PhotoCdBaseImage)
{
    const std::vector<uint8_t> bytes = Fixture("photocd.pcd");
    EXPECT_EQ(GuessFormat(bytes), ISK_FMT_PCD);
    // Read at 24 bits from the bytes.
    const Picture p = ReadAs(ISK_FMT_PCD, bytes, 24);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.width, 768u);
    ASSERT_EQ(p.height, 512u);
    // The quadrants, sampled away from their edges. Pure primaries lie outside what the stored
    // chroma can hold (the writer clips it at 255), so they come back only near their colour.
    struct {
        uint32_t x, y;
        Rgba colour;
    } const samples[] = {{100, 100, {255, 0, 0, 255}}, {600, 100, {0, 255, 0, 255}},
                         {100, 400, {0, 0, 255, 255}}, {600, 400, {255, 255, 255, 255}}};
    for (const auto& s : samples) {
        const Rgba got = PixelAt(p, s.x, s.y);
        EXPECT_NEAR(got.r, s.colour.r, 48) << s.x << "," << s.y;
        EXPECT_NEAR(got.g, s.colour.g, 48) << s.x << "," << s.y;
        EXPECT_NEAR(got.b, s.colour.b, 48) << s.x << "," << s.y;
    }
    HISSRC source = IS40_OpenMemorySource(bytes.data(), static_cast<uint32_t>(bytes.size()));
    uint32_t w = 0, h = 0;
    // Step 4 is refused with ISK_ERR_UNSUPPORTED, and the same source then still gives step 1.
    EXPECT_EQ(IS40_ReadPCD(source, &w, &h, 4), nullptr);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_UNSUPPORTED);
    uint8_t* small = IS40_ReadPCD(source, &w, &h, 1);
    ASSERT_NE(small, nullptr);
    // Step 1 is a quarter of the base image each way: 768 / 4 = 192 and 512 / 4 = 128.
    EXPECT_EQ(w, 192u);
    EXPECT_EQ(h, 128u);
    IS40_FreeBuffer(small);
    IS40_CloseSource(source);
}

} // namespace
