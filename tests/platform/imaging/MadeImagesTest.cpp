// Pictures the tests write byte by byte: the BMP variants no tool here writes (RLE4, deltas,
// top-down rows, bit fields, core headers), PCX plane layouts, WBMP, metafile and PSD headers,
// and the kit's answers to impossible requests.
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace imaging_test;

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

struct BmpLayout {
    uint32_t headerSize = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t bitCount = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> palette; // 0xRRGGBB
    std::vector<uint32_t> masks;   // after a 40-byte header
    Bytes pixels;
};

Bytes MakeBmp(const BmpLayout& s)
{
    const uint32_t entryBytes = s.headerSize == 12 ? 3 : 4;
    const uint32_t offset = 14 + s.headerSize + static_cast<uint32_t>(s.masks.size()) * 4 +
                            static_cast<uint32_t>(s.palette.size()) * entryBytes;
    Bytes b = {'B', 'M'};
    Put32(b, offset + static_cast<uint32_t>(s.pixels.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, s.headerSize);
    if (s.headerSize == 12) {
        Put16(b, static_cast<uint32_t>(s.width));
        Put16(b, static_cast<uint32_t>(s.height));
        Put16(b, 1);
        Put16(b, s.bitCount);
    } else {
        Put32(b, static_cast<uint32_t>(s.width));
        Put32(b, static_cast<uint32_t>(s.height));
        Put16(b, 1);
        Put16(b, s.bitCount);
        Put32(b, s.compression);
        Put32(b, static_cast<uint32_t>(s.pixels.size()));
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, static_cast<uint32_t>(s.palette.size()));
        Put32(b, 0);
    }
    for (uint32_t m : s.masks)
        Put32(b, m);
    for (uint32_t c : s.palette) {
        b.push_back(static_cast<uint8_t>(c));
        b.push_back(static_cast<uint8_t>(c >> 8));
        b.push_back(static_cast<uint8_t>(c >> 16));
        if (entryBytes == 4)
            b.push_back(0);
    }
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
const std::vector<uint32_t> kFour = {kBlack, kRed, kGreen, kBlue};

struct MadeCase {
    const char* name;
    int32_t format;
    Bytes bytes;
    uint32_t width, height;
    std::vector<uint32_t> colours; // row-major, top row first
};

void PrintTo(const MadeCase& c, std::ostream* os) { *os << c.name; }

std::vector<MadeCase> MadeCases()
{
    std::vector<MadeCase> cases;
    BmpLayout rle8{40, 4, 2, 8, 1, kFour, {}, {}};
    // Bottom row: two red, two green; top row: a literal run; then the end of the picture.
    rle8.pixels = {2, 1, 2, 2, 0, 0, 0, 4, 3, 3, 1, 1, 0, 1};
    cases.push_back({"rle8", ISK_FMT_BMP, MakeBmp(rle8), 4, 2, {kBlue, kBlue, kRed, kRed, kRed, kRed, kGreen, kGreen}});
    BmpLayout delta{40, 4, 2, 8, 1, kFour, {}, {}};
    // A delta of two columns and one row from the bottom-left corner, two blue, the end.
    delta.pixels = {0, 2, 2, 1, 2, 3, 0, 1};
    cases.push_back({"rle8 delta", ISK_FMT_BMP, MakeBmp(delta), 4, 2,
                     {kBlack, kBlack, kBlue, kBlue, kBlack, kBlack, kBlack, kBlack}});
    BmpLayout rle4{40, 7, 1, 4, 2, kFour, {}, {}};
    // A run of alternating red and green, a literal of three (blue, black, blue), the end.
    rle4.pixels = {4, 0x12, 0, 3, 0x30, 0x30, 0, 1};
    cases.push_back({"rle4", ISK_FMT_BMP, MakeBmp(rle4), 7, 1, {kRed, kGreen, kRed, kGreen, kBlue, kBlack, kBlue}});
    BmpLayout topDown{40, 1, -2, 24, 0, {}, {}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}};
    cases.push_back({"top-down", ISK_FMT_BMP, MakeBmp(topDown), 1, 2, {kRed, kBlue}});
    BmpLayout fields565{40, 2, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0x1F, 0x00}};
    cases.push_back({"bit fields 565", ISK_FMT_BMP, MakeBmp(fields565), 2, 1, {kRed, kBlue}});
    BmpLayout rgb555{40, 1, 1, 16, 0, {}, {}, {0xE0, 0x03, 0, 0}};
    cases.push_back({"16-bit 555", ISK_FMT_BMP, MakeBmp(rgb555), 1, 1, {kGreen}});
    BmpLayout core{12, 8, 1, 1, 0, {kBlack, kWhite}, {}, {0xAA, 0, 0, 0}};
    cases.push_back({"core header 1-bit", ISK_FMT_BMP, MakeBmp(core), 8, 1,
                     {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}});
    BmpLayout rgb32{40, 1, 1, 32, 0, {}, {}, {0, 0, 0xFF, 0}};
    cases.push_back({"32-bit without alpha", ISK_FMT_BMP, MakeBmp(rgb32), 1, 1, {kRed}});

    // WBMP: type 0, header 0, width 10, height 1; 1 is white.
    cases.push_back({"wbmp", ISK_FMT_WBMP, {0, 0, 10, 1, 0xC0, 0x40}, 10, 1,
                     {kWhite, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}});

    // PCX with four 1-bit planes (16 colours from the header palette), stored without runs.
    Bytes pcx(128, 0);
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 1;
    pcx[8] = 1; // x max: two pixels wide, one row
    const uint8_t ega[3 * 4] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    std::copy(ega, ega + sizeof ega, pcx.begin() + 16);
    pcx[65] = 4, pcx[66] = 1; // planes, bytes per line
    // Pixel 0 index 1 (plane 0), pixel 1 index 3 (planes 0 and 1): runs of one byte each.
    for (uint8_t plane : {uint8_t{0xC0}, uint8_t{0x40}, uint8_t{0x00}, uint8_t{0x00}}) {
        pcx.push_back(0xC1);
        pcx.push_back(plane);
    }
    cases.push_back({"pcx four planes", ISK_FMT_PCX, pcx, 2, 1, {kRed, kBlue}});
    return cases;
}

class MadePicture : public testing::TestWithParam<MadeCase> {};

TEST_P(MadePicture, ReadsItsPixels)
{
    const MadeCase& c = GetParam();
    EXPECT_EQ(GuessFormat(c.bytes), c.format);
    const Picture p = ReadAs(c.format, c.bytes, 24);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    for (uint32_t y = 0; y < c.height; ++y)
        for (uint32_t x = 0; x < c.width; ++x) {
            const Rgba got = PixelAt(p, x, y);
            const uint32_t rgb = (got.r << 16) | (got.g << 8) | got.b;
            EXPECT_EQ(rgb, c.colours[y * c.width + x]) << "pixel " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Made, MadePicture, testing::ValuesIn(MadeCases()));

// BMP resolutions are pixels per metre.
TEST(MadeBmp, ReportsPixelsPerMetre)
{
    Bytes bytes = MakeBmp({40, 1, 1, 24, 0, {}, {}, {0, 0, 0, 0}});
    HISSRC source = IS40_OpenMemorySource(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ImagingKitResolution r;
    uint32_t depth = 0;
    ASSERT_NE(IS40_GetBMPDims(source, nullptr, nullptr, &depth, &r), 0);
    IS40_CloseSource(source);
    EXPECT_EQ(depth, 24u);
    EXPECT_EQ(r.x, 2835);
    EXPECT_EQ(r.y, 2835);
    EXPECT_EQ(r.unit, 1);
}

// Requests the kit cannot meet get their own codes.
struct Refusal {
    const char* name;
    int32_t format;
    Bytes bytes;
    uint32_t depth;
    int32_t error;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

std::vector<Refusal> Refusals()
{
    std::vector<Refusal> cases;
    const Bytes rle8 = MakeBmp({40, 4, 2, 8, 1, kFour, {}, {2, 1, 2, 2, 0, 0, 0, 4, 3, 3, 1, 1, 0, 1}});
    cases.push_back({"four colours at 1 bit", ISK_FMT_BMP, rle8, 1, ISK_ERR_DEPTH});
    cases.push_back({"depth 16", ISK_FMT_BMP, rle8, 16, ISK_ERR_BAD_ARGUMENT});
    // 300 colours cannot be given at 8 bits.
    BmpLayout many{40, 300, 1, 24, 0, {}, {}, {}};
    for (uint32_t i = 0; i < 300; ++i)
        many.pixels.insert(many.pixels.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0});
    cases.push_back({"300 colours at 8 bits", ISK_FMT_BMP, MakeBmp(many), 8, ISK_ERR_DEPTH});
    // A header of 60000 by 60000 pixels is refused before anything is allocated.
    cases.push_back({"too large", ISK_FMT_BMP, MakeBmp({40, 60000, 60000, 8, 1, kFour, {}, {0, 1}}), 8,
                     ISK_ERR_TOO_LARGE});
    cases.push_back({"top-down run-length", ISK_FMT_BMP, MakeBmp({40, 4, -2, 8, 1, kFour, {}, {0, 1}}), 8,
                     ISK_ERR_UNSUPPORTED});
    // A PSD in Lab colour (mode 9) is not read.
    Bytes psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 9};
    psd.resize(psd.size() + 14, 0);
    psd.insert(psd.end(), 3, 0);
    cases.push_back({"Lab PSD", ISK_FMT_PSD, psd, 24, ISK_ERR_UNSUPPORTED});
    // Grey PSDs of one pixel whose run-length row does not give exactly one byte.
    const Bytes greyRle = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 1,
                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2};
    Bytes literalPastData = greyRle;
    literalPastData.insert(literalPastData.end(), {0x05, 0x00});
    cases.push_back({"PSD literal past its row", ISK_FMT_PSD, literalPastData, 8, ISK_ERR_CORRUPT});
    Bytes runPastRow = greyRle;
    runPastRow.insert(runPastRow.end(), {0xFE, 0x07});
    cases.push_back({"PSD run past its row", ISK_FMT_PSD, runPastRow, 8, ISK_ERR_CORRUPT});
    Bytes rowPastFile = greyRle;
    rowPastFile.push_back(0x00);
    cases.push_back({"PSD row past the file", ISK_FMT_PSD, rowPastFile, 8, ISK_ERR_CORRUPT});
    return cases;
}

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, GivesItsCode)
{
    const Refusal& c = GetParam();
    const Picture p = ReadAs(c.format, c.bytes, c.depth);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Made, Refused, testing::ValuesIn(Refusals()));

TEST(MadeMetafile, RecognisedAndLeftToTheSystem)
{
    Bytes emf(44, 0);
    emf[0] = 1;
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    EXPECT_EQ(GuessFormat(emf), ISK_FMT_EMF);
    EXPECT_EQ(GuessFormat({0xD7, 0xCD, 0xC6, 0x9A, 0, 0}), ISK_FMT_WMF);
    EXPECT_EQ(GuessFormat({1, 0, 9, 0, 0, 3, 0, 0}), ISK_FMT_WMF);
#ifndef _WIN32
    uint32_t w = 0, h = 0;
    EXPECT_EQ(IS40_ReadMetafile("picture.wmf", &w, &h, 100, 100, 0, 0), nullptr);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_NOT_READABLE_HERE);
#endif
}

TEST(MadeSource, UnknownContentAndBadArguments)
{
    EXPECT_EQ(GuessFormat({'h', 'e', 'l', 'l', 'o'}), ISK_FMT_UNKNOWN);
    EXPECT_EQ(GuessFormat({}), ISK_FMT_UNKNOWN);
    uint32_t w = 0, h = 0;
    EXPECT_EQ(IS40_ReadPNG(nullptr, &w, &h, 24, nullptr), nullptr);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(IS40_OpenFileSource(""), nullptr);
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_BAD_ARGUMENT);
}

// The position moves with IS40_Seek and a reader starts there, so a picture inside a larger block
// reads once the source is moved to it.
TEST(MadeSource, ReadsFromThePosition)
{
    Bytes block = {'j', 'u', 'n', 'k'};
    const Bytes bmp = MakeBmp({40, 1, 1, 24, 0, {}, {}, {0xFF, 0, 0, 0}});
    block.insert(block.end(), bmp.begin(), bmp.end());
    HISSRC source = IS40_OpenMemorySource(block.data(), static_cast<uint32_t>(block.size()));
    EXPECT_EQ(IS40_GuessFileType(source), ISK_FMT_UNKNOWN);
    ASSERT_NE(IS40_Seek(source, 4, 0), 0);
    EXPECT_EQ(IS40_GuessFileType(source), ISK_FMT_BMP);
    uint32_t w = 0, h = 0;
    uint8_t* pixels = IS40_ReadBMP(source, &w, &h, 24, nullptr);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[2], 0xFF); // blue
    IS40_FreeBuffer(pixels);
    EXPECT_EQ(IS40_Seek(source, 1, 2), 0); // past the end
    EXPECT_EQ(IS40_GetLastError(), ISK_ERR_BAD_ARGUMENT);
    IS40_CloseSource(source);
}

TEST(MadeTiff, MissingPageHasItsCode)
{
    const Bytes bytes = LoadFile(std::string(KV_IMAGING_FIXTURES) + "/tiff24.tif");
    const Picture p = ReadAs(ISK_FMT_TIFF, bytes, 24, 3);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, ISK_ERR_NO_PAGE);
}

} // namespace
