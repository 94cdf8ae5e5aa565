// Pictures with an alpha channel whose colours the file stores multiplied by the alpha or blended
// over white: the kit gives the colours themselves, as its 32-bit buffers carry them, and clamps
// stored colours that no blend could have made.
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <array>
#include <cstdio>
#include <string>

using namespace imaging_test;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr Rgba kHalfOrange = {200, 100, 50, 128};
constexpr Rgba kOpaque = {10, 20, 30, 255};

void ExpectPixel(const Picture& p, uint32_t x, Rgba want)
{
    const Rgba got = PixelAt(p, x, 0);
    EXPECT_NEAR(got.r, want.r, 2) << "pixel " << x;
    EXPECT_NEAR(got.g, want.g, 2) << "pixel " << x;
    EXPECT_NEAR(got.b, want.b, 2) << "pixel " << x;
    EXPECT_EQ(got.a, want.a) << "pixel " << x;
}

// A colour blended over white by its alpha, as the merged picture of a PSD file holds it.
uint8_t OverWhite(uint8_t colour, uint8_t alpha)
{
    return static_cast<uint8_t>((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

// An RGB PSD of one row with a fourth (alpha) channel, stored planes of 8 or 16 bits.
Bytes RgbaPsd(const std::vector<std::array<uint8_t, 4>>& pixels, uint32_t bits)
{
    const auto width = static_cast<uint32_t>(pixels.size());
    Bytes b = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 1};
    b.insert(b.end(), {static_cast<uint8_t>(width >> 24), static_cast<uint8_t>(width >> 16),
                       static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width)});
    b.insert(b.end(), {0, static_cast<uint8_t>(bits), 0, 3});
    b.resize(b.size() + 12 + 2, 0); // no mode data, resources or layers; stored planes
    for (int channel = 0; channel < 4; ++channel)
        for (const auto& pixel : pixels) {
            b.push_back(pixel[channel]);
            if (bits == 16)
                b.push_back(pixel[channel]);
        }
    return b;
}

// PSD: the stored colour 0 under half alpha is darker than any blend over white; it is clamped to
// black where a float conversion out of range used to be.
TEST(PsdAlpha, BlendOverWhiteIsTakenOffAndClamped)
{
    const uint8_t a = kHalfOrange.a;
    const std::vector<std::array<uint8_t, 4>> pixels = {
        {0, 0, 0, a},
        {OverWhite(kHalfOrange.r, a), OverWhite(kHalfOrange.g, a), OverWhite(kHalfOrange.b, a), a},
        {kOpaque.r, kOpaque.g, kOpaque.b, 255},
    };
    for (const uint32_t bits : {8u, 16u}) {
        SCOPED_TRACE(bits);
        const Picture p = ReadAs(ISK_FMT_PSD, RgbaPsd(pixels, bits), 32);
        ASSERT_TRUE(p.ok) << p.error;
        ASSERT_EQ(p.width, 3u);
        ExpectPixel(p, 0, {0, 0, 0, a});
        ExpectPixel(p, 1, kHalfOrange);
        ExpectPixel(p, 2, kOpaque);
    }
}

struct TiffAlphaCase {
    const char* name;
    uint16_t photometric;
    uint16_t planar;
    uint16_t extraSample;
};

void PrintTo(const TiffAlphaCase& c, std::ostream* os) { *os << c.name; }

const TiffAlphaCase kTiffAlphaCases[] = {
    {"rgb associated", PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG, EXTRASAMPLE_ASSOCALPHA},
    {"rgb unassociated", PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG, EXTRASAMPLE_UNASSALPHA},
    {"rgb planes associated", PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE, EXTRASAMPLE_ASSOCALPHA},
    {"rgb planes unassociated", PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE, EXTRASAMPLE_UNASSALPHA},
    {"grey associated", PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG, EXTRASAMPLE_ASSOCALPHA},
    {"grey unassociated", PHOTOMETRIC_MINISBLACK, PLANARCONFIG_CONTIG, EXTRASAMPLE_UNASSALPHA},
    {"grey planes associated", PHOTOMETRIC_MINISBLACK, PLANARCONFIG_SEPARATE, EXTRASAMPLE_ASSOCALPHA},
    {"grey planes unassociated", PHOTOMETRIC_MINISBLACK, PLANARCONFIG_SEPARATE, EXTRASAMPLE_UNASSALPHA},
};

// Writes a TIFF of one row: kHalfOrange (its red as grey) and kOpaque, the colours multiplied by the
// alpha when the alpha is associated.
Bytes WriteTiff(const TiffAlphaCase& c)
{
    const bool grey = c.photometric == PHOTOMETRIC_MINISBLACK;
    const uint16_t colours = grey ? 1 : 3;
    const bool associated = c.extraSample == EXTRASAMPLE_ASSOCALPHA;
    std::vector<std::array<uint8_t, 4>> samples;
    for (const Rgba& pixel : {kHalfOrange, kOpaque}) {
        const auto store = [&](uint8_t v) {
            return associated ? static_cast<uint8_t>((v * pixel.a + 127) / 255) : v;
        };
        samples.push_back({store(pixel.r), store(pixel.g), store(pixel.b), pixel.a});
    }
    const std::string path = testing::TempDir() + "kv_alpha_" + std::to_string(c.photometric) + "_" +
                             std::to_string(c.planar) + "_" + std::to_string(c.extraSample) + ".tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2u);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, colours + 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, c.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, c.planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1u);
    uint16_t extra = c.extraSample;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    const auto channelOf = [&](int sample) { return sample == colours ? 3 : sample; };
    if (c.planar == PLANARCONFIG_CONTIG) {
        std::vector<uint8_t> row;
        for (const auto& pixel : samples)
            for (int s = 0; s <= colours; ++s)
                row.push_back(pixel[channelOf(s)]);
        TIFFWriteScanline(tiff, row.data(), 0, 0);
    } else {
        for (int s = 0; s <= colours; ++s) {
            uint8_t row[2] = {samples[0][channelOf(s)], samples[1][channelOf(s)]};
            TIFFWriteScanline(tiff, row, 0, static_cast<uint16_t>(s));
        }
    }
    TIFFClose(tiff);
    Bytes bytes = LoadFile(path);
    std::remove(path.c_str());
    return bytes;
}

class TiffAlpha : public testing::TestWithParam<TiffAlphaCase> {};

TEST_P(TiffAlpha, ColoursAreNotMultipliedByTheAlpha)
{
    const TiffAlphaCase& c = GetParam();
    const Bytes bytes = WriteTiff(c);
    ASSERT_FALSE(bytes.empty());
    const Picture p = ReadAs(ISK_FMT_TIFF, bytes, 32);
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.width, 2u);
    const bool grey = c.photometric == PHOTOMETRIC_MINISBLACK;
    ExpectPixel(p, 0, grey ? Rgba{kHalfOrange.r, kHalfOrange.r, kHalfOrange.r, kHalfOrange.a} : kHalfOrange);
    ExpectPixel(p, 1, grey ? Rgba{kOpaque.r, kOpaque.r, kOpaque.r, 255} : kOpaque);
}

INSTANTIATE_TEST_SUITE_P(Written, TiffAlpha, testing::ValuesIn(kTiffAlphaCases));

} // namespace
