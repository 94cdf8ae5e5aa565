// CISImageEx: loading BMP pictures written by the test, conversions, resizes, crops, type
// detection, the fit scale, and hostile files.
#include "util/ISImageEx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/PictureFiles.h"

namespace {

using picturetest::MakePng;

// Writes the low byte first: 0x0102 becomes 02 01.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Puts the low half first, so 54 becomes 36 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct Rgb {
    uint8_t r, g, b;
};

// A bottom-up BMP of the given depth (1, 8 or 24) at 3780 pixels per metre. pixel(x, y) gives the
// palette index (1 and 8 bits) or the colour (24 bits).
template <typename Pixel>
std::vector<uint8_t> MakeBmp(int width, int height, int depth, const std::vector<Rgb>& palette, Pixel pixel) {
    // Rows are padded to 4 bytes: 5 pixels at 24 bits need 15 bytes and take 16, and 10 pixels at
    // 1 bit take 4.
    const uint32_t rowBytes = ((static_cast<uint32_t>(width) * depth + 31) / 32) * 4;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
    // The pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry.
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + rowBytes * height);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, which is why the loop below writes y =
    // height - 1 first.
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(depth));
    Put32(out, 0);
    Put32(out, rowBytes * height);
    // 3780 per metre is the 37.8 per centimetre the loading tests expect.
    Put32(out, 3780);
    Put32(out, 3780);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    // Palette entries are stored as blue, green, red, then a zero byte.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            if (depth == 24) {
                const Rgb c = pixel(x, y);
                row[3 * x] = c.b;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.r;
            } else if (depth == 8) {
                // At 8 bits, the index is carried in the red field of what pixel returns.
                row[x] = static_cast<uint8_t>(pixel(x, y).r);
            } else if (pixel(x, y).r != 0) {
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Encodes the position in the colour: (2, 1) is red 20, green 20, blue 7.
Rgb Colour(int x, int y) { return Rgb{static_cast<uint8_t>(10 * x), static_cast<uint8_t>(20 * y), 7}; }

std::vector<uint8_t> Bmp24() { return MakeBmp(5, 3, 24, {}, Colour); }
const std::vector<Rgb> kFour = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
std::vector<uint8_t> Bmp8() {
    // Index (x + y) % 4, so row 1 runs 1, 2, 3, 0.
    return MakeBmp(4, 2, 8, kFour, [](int x, int y) { return Rgb{static_cast<uint8_t>((x + y) % 4), 0, 0}; });
}
std::vector<uint8_t> Bmp1() {
    // A checkerboard: row 0 runs 0, 1, 0, 1, so its first byte packs to 0x55.
    return MakeBmp(10, 3, 1, {{0, 0, 0}, {255, 255, 255}},
                   [](int x, int y) { return Rgb{static_cast<uint8_t>((x + y) % 2), 0, 0}; });
}

// 2 x 2 RGBA: opaque red, clear green, half blue, clear white.
std::vector<uint8_t> PngRgba() {
    return MakePng(2, 2, 6, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 255, 255, 255, 0});
}
// 4 x 2 palette picture whose entry 1 is transparent.
std::vector<uint8_t> PngPalette() {
    return MakePng(4, 2, 3, {0, 1, 2, 1, 1, 1, 0, 2}, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {255, 0, 255});
}

// Codes of width bits, packed from the low bit as GIF's LZW data is.
std::vector<uint8_t> PackCodes(const std::vector<int>& codes, int bits) {
    // Example: 4, 0, 1 at 3 bits is 4 | 0 << 3 | 1 << 6 = 68 once 9 bits are held. 68 goes out,
    // and 1 bit, a zero, stays held.
    std::vector<uint8_t> out;
    uint32_t buffer = 0;
    int held = 0;
    for (int code : codes) {
        buffer |= static_cast<uint32_t>(code) << held;
        for (held += bits; held >= 8; held -= 8, buffer >>= 8) out.push_back(static_cast<uint8_t>(buffer));
    }
    // Bits left over go out in a last partial byte.
    if (held > 0) out.push_back(static_cast<uint8_t>(buffer));
    return out;
}
// A 4 x 2 GIF of four colours (red, green, blue, white) whose index 2 is transparent. The data is
// cleared every two pixels, so every code stays 3 bits wide.
std::vector<uint8_t> GifWithTransparentIndex() {
    const int pixels[8] = {0, 1, 2, 3, 2, 2, 1, 0};
    std::vector<int> codes;
    // Each pair of pixels follows code 4, and code 5 ends the data: 13 codes of 3 bits make 39
    // bits, packed into 5 bytes.
    for (int i = 0; i < 8; i += 2) codes.insert(codes.end(), {4, pixels[i], pixels[i + 1]});
    codes.push_back(5);
    const std::vector<uint8_t> data = PackCodes(codes, 3);
    const uint8_t head[] = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 2, 0, 0x91, 0, 0,
                            255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255,
                            0x21, 0xF9, 4, 1, 0, 0, 2, 0,
                            0x2C, 0, 0, 0, 0, 4, 0, 2, 0, 0, 2};
    std::vector<uint8_t> out(std::begin(head), std::end(head));
    // The packed data goes in as one block led by its length.
    out.push_back(static_cast<uint8_t>(data.size()));
    for (uint8_t byte : data) out.push_back(byte);
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

class ImageFiles : public ::testing::Test {
protected:
    // Files go to the temp folder with an "isimage_" prefix. Each path is recorded even when fopen
    // fails, and TearDown removes them all.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / ("isimage_" + name);
        FILE* file = std::fopen(path.string().c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        m_paths.push_back(path);
        return path.string();
    }
    void TearDown() override {
        for (const auto& path : m_paths) std::filesystem::remove(path);
    }

private:
    std::vector<std::filesystem::path> m_paths;
};

// Bytes per pixel is depth / 8, so at 1 bit every x gives the row's start. 1-bit pictures are read
// through GetBits instead.
const uint8_t* At(const CISImageEx& image, int x, int y) {
    return image.GetBits() + static_cast<size_t>(image.GetRowBytes()) * y + static_cast<size_t>(x) * (image.GetBitDepth() / 8);
}

void Load(CISImageEx& image, const std::vector<uint8_t>& bytes) {
    // The last argument true keeps a PNG's alpha as 32 bits, as PngAlphaKeptOrDropped shows.
    EXPECT_EQ(image.LoadMemory(ISIMG_UNDETERMINED, bytes.data(), static_cast<uint32_t>(bytes.size()), true), 0);
}

} // namespace

TEST(ISImageEx, ConstructedEmpty) {
    CISImageEx image;
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetSourceType(), ISIMG_UNDETERMINED);
    EXPECT_EQ(image.GetResolutionUnit(), 0);
    EXPECT_EQ(image.GetGifTransparentIndex(), -1);
    EXPECT_EQ(image.GetPngTransparencyValue(3), -1);
    EXPECT_EQ(image.ConvertToRGB(), ISIMG_ERR_NO_PIXELS);
    EXPECT_EQ(image.ConvertTo8Bit(nullptr, 0), ISIMG_ERR_NO_PIXELS);
    EXPECT_EQ(image.Resize(CSize(2, 2)), ISIMG_ERR_NO_PIXELS);
    EXPECT_EQ(image.Crop(CRect(0, 0, 1, 1)), ISIMG_ERR_NO_PIXELS);
}

TEST(ISImageEx, AllocateSizesAndRefusals) {
    struct Case {
        int width, height, depth, result, rowBytes, paletteCount;
    } cases[] = {
        {9, 2, 1, 0, 2, 2},       {9, 2, 8, 0, 9, 256},    {9, 2, 24, 0, 27, 0}, {9, 2, 32, 0, 36, 0},
        {0, 2, 8, 5, 0, 0},       {9, -1, 8, 5, 0, 0},     {9, 2, 16, 5, 0, 0},  {100000, 100000, 32, 1, 0, 0},
    };
    // Rows are not padded: 9 pixels take 2 bytes at 1 bit, and 9, 27 and 36 bytes at 8, 24 and 32
    // bits. Only 1 and 8 bits get a palette, of 2 and 256 entries. A refused size or depth leaves
    // row bytes and palette count at 0.
    for (const Case& c : cases) {
        CISImageEx image;
        EXPECT_EQ(image.Allocate(c.width, c.height, c.depth), c.result) << c.width << "x" << c.height << "@" << c.depth;
        EXPECT_EQ(image.IsValid(), c.result == 0);
        EXPECT_EQ(image.GetRowBytes(), c.rowBytes);
        EXPECT_EQ(image.GetPaletteCount(), c.paletteCount);
    }
}

TEST_F(ImageFiles, LoadsBmp24WithResolution) {
    const std::string path = Write("a.bmp", Bmp24());
    CISImageEx image;
    ASSERT_EQ(image.LoadFile(path.c_str(), ISIMG_UNDETERMINED, false, 0), 0);
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(image.GetHeight(), 3);
    EXPECT_EQ(image.GetBitDepth(), 24);
    EXPECT_EQ(image.GetSourceType(), ISIMG_BMP_RGB);
    EXPECT_STREQ(image.GetSourceName(), path.c_str());
    EXPECT_EQ(image.GetResolutionUnit(), ISIMG_UNIT_CENTIMETRE);
    // 3780 pixels per metre reads as 37.8 per centimetre.
    EXPECT_DOUBLE_EQ(image.GetXResolution(), 37.8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The loaded picture is top-down and in R, G, B byte order: y 0 is the row the file
            // stored last, and byte 0 holds red 10 * x.
            const uint8_t* p = At(image, x, y);
            EXPECT_EQ(p[0], 10 * x);
            EXPECT_EQ(p[1], 20 * y);
            EXPECT_EQ(p[2], 7);
        }
    int width = 0, height = 0;
    // Reads the size straight from the file by its path.
    GetImageFileDimensions(path.c_str(), width, height);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
}

TEST_F(ImageFiles, LoadsPaletteAndOneBitBmp) {
    CISImageEx eight;
    ASSERT_EQ(eight.LoadFile(Write("b.bmp", Bmp8()).c_str(), ISIMG_UNDETERMINED, false, 0), 0);
    EXPECT_EQ(eight.GetSourceType(), ISIMG_BMP_8);
    EXPECT_EQ(eight.GetBitDepth(), 8);
    // The count is the 4 colours the file declares, not 256.
    EXPECT_EQ(eight.GetPaletteCount(), 4);
    // (3 + 1) % 4 = 0.
    EXPECT_EQ(*At(eight, 3, 1), 0);
    EXPECT_EQ(eight.GetPalette()[4 * 2 + 0], 255); // entry 2 is blue: B,G,R,A

    CISImageEx one;
    ASSERT_EQ(one.LoadFile(Write("c.bmp", Bmp1()).c_str(), ISIMG_UNDETERMINED, false, 0), 0);
    EXPECT_EQ(one.GetSourceType(), ISIMG_BMP_1);
    EXPECT_EQ(one.GetBitDepth(), 1);
    // The loaded row of 10 pixels takes 2 bytes, where the file padded it to 4.
    EXPECT_EQ(one.GetRowBytes(), 2);
    // Row 0's pixels 0, 1, 0, 1, ... pack to 01010101.
    EXPECT_EQ(one.GetBits()[0], 0x55);
}

TEST_F(ImageFiles, LoadRefusals) {
    CISImageEx image;
    EXPECT_EQ(image.LoadFile("", ISIMG_UNDETERMINED, false, 0), ISIMG_ERR_EMPTY_PATH);
    EXPECT_EQ(image.LoadFile(nullptr, ISIMG_UNDETERMINED, false, 0), ISIMG_ERR_EMPTY_PATH);
    const std::string junk = Write("junk.xyz", std::vector<uint8_t>(64, 0x11));
    // Bytes of no known kind, and a missing file when no type is given, both give
    // ISIMG_ERR_NO_PIXELS. Naming a type gives some other non-zero code.
    EXPECT_EQ(image.LoadFile(junk.c_str(), ISIMG_UNDETERMINED, false, 0), ISIMG_ERR_NO_PIXELS);
    const std::string missing = (std::filesystem::temp_directory_path() / "isimage_missing.bmp").string();
    EXPECT_EQ(image.LoadFile(missing.c_str(), ISIMG_UNDETERMINED, false, 0), ISIMG_ERR_NO_PIXELS);
    const int kitError = image.LoadFile(missing.c_str(), ISIMG_BMP_RGB, false, 0);
    EXPECT_NE(kitError, 0);
    EXPECT_FALSE(image.IsValid());
    // Metafiles are not read from memory, and a code naming no format reads nothing: no success.
    const std::vector<uint8_t> bytes = Bmp24();
    EXPECT_EQ(image.LoadMemory(ISIMG_WMF, bytes.data(), static_cast<uint32_t>(bytes.size()), false), ISIMG_ERR_NO_PIXELS);
    EXPECT_EQ(image.LoadMemory(99, bytes.data(), static_cast<uint32_t>(bytes.size()), false), ISIMG_ERR_NO_PIXELS);
    EXPECT_FALSE(image.IsValid());
}

TEST(ISImageEx, LoadMemoryNamesItMemory) {
    CISImageEx image;
    Load(image, Bmp8());
    EXPECT_STREQ(image.GetSourceName(), "memory");
    EXPECT_EQ(image.GetSourceType(), ISIMG_BMP_8);
}

TEST(ISImageEx, CopyAndTakeOver) {
    CISImageEx source;
    Load(source, Bmp8());
    CISImageEx copy;
    ASSERT_EQ(copy.CopyFrom(source), 0);
    EXPECT_EQ(copy.GetPaletteCount(), 4);
    // CopyFrom carries the source name along.
    EXPECT_STREQ(copy.GetSourceName(), "memory");
    EXPECT_EQ(std::vector<uint8_t>(copy.GetBits(), copy.GetBits() + 8),
              std::vector<uint8_t>(source.GetBits(), source.GetBits() + 8));
    CISImageEx taker;
    ASSERT_EQ(taker.TakeOver(copy), 0);
    // TakeOver empties the source.
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(taker.GetWidth(), 4);
    EXPECT_EQ(taker.GetSourceType(), ISIMG_BMP_8);
    EXPECT_STREQ(taker.GetSourceName(), ""); // the name is not taken over
    // Taking over an empty picture fails and leaves the taker empty too.
    EXPECT_EQ(taker.TakeOver(copy), ISIMG_ERR_NO_PIXELS);
    EXPECT_FALSE(taker.IsValid());

    // A picture that never held a palette reads 256 zero entries, and copying it over one that did
    // clears the entries.
    CISImageEx plain;
    ASSERT_EQ(plain.Allocate(2, 2, 24), 0);
    const std::vector<uint8_t> zero(1024, 0);
    ASSERT_NE(plain.GetPalette(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(plain.GetPalette(), plain.GetPalette() + 1024), zero);
    ASSERT_EQ(taker.CopyFrom(source), 0);
    ASSERT_NE(std::vector<uint8_t>(taker.GetPalette(), taker.GetPalette() + 1024), zero);
    ASSERT_EQ(taker.CopyFrom(plain), 0);
    EXPECT_EQ(std::vector<uint8_t>(taker.GetPalette(), taker.GetPalette() + 1024), zero);
}

TEST(ISImageEx, DepthConversions) {
    CISImageEx eight;
    Load(eight, Bmp8());
    CISImageEx rgb;
    // The form with a target writes the 24-bit result there and leaves the source at 8 bits.
    ASSERT_EQ(eight.ConvertToRGB(rgb), 0);
    EXPECT_EQ(eight.GetBitDepth(), 8); // the second form leaves the source
    EXPECT_EQ(rgb.GetBitDepth(), 24);
    // Index 2 is blue, which lands in byte 2 of the R, G, B pixel.
    EXPECT_EQ(At(rgb, 2, 0)[2], 255); // index 2: blue
    CISImageEx rgba;
    ASSERT_EQ(rgb.ConvertToRGBA(rgba), 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(rgba, x, 1)[3], 255);
    // The palette's alpha bytes are 0: the picture is taken as opaque.
    ASSERT_EQ(eight.ConvertToRGBA(), 0);
    EXPECT_EQ(eight.GetBitDepth(), 32);
    EXPECT_EQ(At(eight, 1, 0)[3], 255);
    ASSERT_EQ(eight.ConvertToRGB(), 0);
    EXPECT_EQ(eight.GetBitDepth(), 24);
    // Going 8 to 32 to 24 bits gives the same 24 bytes (4 x 2 x 3) as the direct conversion.
    EXPECT_EQ(std::vector<uint8_t>(eight.GetBits(), eight.GetBits() + 24),
              std::vector<uint8_t>(rgb.GetBits(), rgb.GetBits() + 24));
    // Four colours quantise exactly.
    ASSERT_EQ(eight.ConvertTo8Bit(nullptr, 0), 0);
    // Without a palette the count is 256, and the four colours come back exactly after converting
    // to RGB.
    EXPECT_EQ(eight.GetPaletteCount(), 256);
    ASSERT_EQ(eight.ConvertToRGB(), 0);
    EXPECT_EQ(std::vector<uint8_t>(eight.GetBits(), eight.GetBits() + 24),
              std::vector<uint8_t>(rgb.GetBits(), rgb.GetBits() + 24));
}

TEST(ISImageEx, OneBitUnpacksAndExpands) {
    CISImageEx one;
    Load(one, Bmp1());
    CISImageEx eight;
    ASSERT_EQ(one.ConvertTo8Bit(eight, nullptr, 0), 0);
    EXPECT_EQ(eight.GetPaletteCount(), 256);
    // Row 1 of the checkerboard runs 1, 0, 1, ..., hence index (x + 1) % 2.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(*At(eight, x, 1), (x + 1) % 2);
    ASSERT_EQ(one.ConvertToRGBA(), 0);
    // Index 1 is white and index 0 is black in the file's palette.
    EXPECT_EQ(At(one, 1, 0)[0], 255);
    EXPECT_EQ(At(one, 0, 0)[0], 0);
}

TEST(ISImageEx, DitherToGivenPalette) {
    CISImageEx image;
    Load(image, Bmp8());
    ASSERT_EQ(image.ConvertToRGB(), 0);
    uint8_t palette[1024] = {};
    // Entries are B, G, R, A, so byte 2 makes entry 0 red, and entry 1 stays all zero.
    palette[2] = 255; // entry 0 red; entry 1 black
    ASSERT_EQ(image.ConvertTo8Bit(palette, 1), 0);
    EXPECT_EQ(image.GetPaletteCount(), 2); // a count below 2 is raised
    // Pixel (0, 0) is red, index 0 of Bmp8, and maps to entry 0.
    EXPECT_EQ(*At(image, 0, 0), 0);
}

TEST(ISImageEx, ResizeAndCrop) {
    CISImageEx image;
    Load(image, Bmp24());
    CISImageEx same;
    ASSERT_EQ(image.Resize(same, CSize(5, 3)), 0);
    EXPECT_STREQ(same.GetSourceName(), "memory"); // the same size is a copy
    ASSERT_EQ(image.Resize(CSize(10, 6)), 0);
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(image.GetHeight(), 6);
    // Doubling the size keeps the source type.
    EXPECT_EQ(image.GetSourceType(), ISIMG_BMP_RGB);
    EXPECT_DOUBLE_EQ(image.GetXResolution(), 37.0); // cut to whole numbers
    EXPECT_EQ(image.Resize(CSize(0, 4)), ISIMG_ERR_NO_PIXELS);
    // The failed resize leaves the picture at 10 x 6.
    EXPECT_EQ(image.GetWidth(), 10);

    CISImageEx crop;
    Load(crop, Bmp24());
    ASSERT_EQ(crop.Crop(CRect(4, 3, 1, 1)), 0); // normalised to (1, 1)-(4, 3)
    EXPECT_EQ(crop.GetWidth(), 3);
    EXPECT_EQ(crop.GetHeight(), 2);
    // The crop starts at (1, 1) of Colour: red 10, green 20.
    EXPECT_EQ(At(crop, 0, 0)[0], 10);
    EXPECT_EQ(At(crop, 0, 0)[1], 20);
    // A rectangle outside the picture fails and leaves it.
    for (const CRect& outside : {CRect(-1, 0, 2, 2), CRect(0, 0, 4, 3), CRect(2, 0, 1 << 30, 1)}) {
        // On the 3 x 2 crop, a negative left, a right of 4 and a right of 1 << 30 each fail, and
        // the width stays 3.
        EXPECT_NE(crop.Crop(outside), 0);
        EXPECT_EQ(crop.GetWidth(), 3);
    }
    CISImageEx one;
    Load(one, Bmp1());
    ASSERT_EQ(one.Crop(CRect(1, 0, 9, 1)), 0);
    // Row 0 from x = 1 to 8 runs 1, 0, 1, 0, ..., packing to 10101010.
    EXPECT_EQ(one.GetBits()[0], 0xAA);
    ASSERT_EQ(one.Resize(CSize(16, 2)), 0);
    // Resizing keeps a 1-bit picture at 1 bit.
    EXPECT_EQ(one.GetBitDepth(), 1);
}

TEST(ISImageEx, TypesFromExtensions) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"a.BMP", 2},  {"a.wbmp", 18}, {"a.wbm", 18}, {"x.y.tga", 12}, {"a.JPEG", 0}, {"a.jpg", 0},
        {"a.tif", 9},  {"a.TIFF", 9},  {"a.pcx", 4},  {"a.gif", 23},   {"a.png", 6},  {"a.wmf", 14},
        {"a.emf", 15}, {"a.psd", 16},  {"a.txt", 24}, {"noext", 24},   {"", 24},      {"a.bmp.", 24},
    };
    // The extension after the last dot decides, in any case: "x.y.tga" reads as tga. A trailing
    // dot, no extension and an empty name give the same code as .txt.
    for (const auto& c : cases) EXPECT_EQ(GetImageTypeFromExtension(c.name), c.type) << c.name;
}

TEST(ISImageEx, FitScaleFactor) {
    const struct {
        CRect source, target;
        double scale;
    } cases[] = {
        {CRect(0, 0, 100, 50), CRect(0, 0, 200, 200), 2.0},
        {CRect(0, 0, 100, 50), CRect(0, 0, 50, 50), 0.5},
        {CRect(10, 10, 110, 60), CRect(0, 0, 300, 75), 1.5},
        {CRect(0, 0, 0, 50), CRect(0, 0, 300, 100), 1.0}, // zero width: 1 across, 2 down
        {CRect(0, 0, 0, 50), CRect(0, 0, 300, 25), 0.5},
        {CRect(0, 0, 0, 0), CRect(0, 0, 300, 25), 1.0},
    };
    // The factor is the smaller of the two ratios: 200 / 100 = 2 across and 200 / 50 = 4 down give
    // 2. A zero source extent counts as 1 on that side, so 0 x 50 into 300 x 100 is min(1, 2) = 1,
    // and 0 x 0 gives 1.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(GetFitScaleFactor(c.source, c.target), c.scale);
}

TEST_F(ImageFiles, HostileFilesGiveCodes) {
    for (const std::vector<uint8_t>& good : {Bmp24(), Bmp8(), Bmp1(), PngRgba(), PngPalette()}) {
        // Every prefix of each good picture, from 0 bytes up, is loaded. A failure must leave the
        // image invalid, and a success must convert and resize.
        for (size_t cut = 0; cut < good.size(); ++cut) {
            CISImageEx image;
            const int result = image.LoadMemory(ISIMG_UNDETERMINED, good.data(), static_cast<uint32_t>(cut), true);
            if (result != 0) {
                EXPECT_FALSE(image.IsValid()) << cut;
            }
            if (image.IsValid()) {
                EXPECT_EQ(image.ConvertToRGBA(), 0);
                EXPECT_EQ(image.Resize(CSize(3, 7)), 0);
            }
        }
        // The first 62 bytes, the whole header and palette of Bmp1 (14 + 40 + 8), are each flipped
        // by three masks.
        for (size_t at = 0; at < 62 && at < good.size(); ++at) {
            for (uint8_t flip : {0x01, 0x80, 0xFF}) {
                std::vector<uint8_t> bad = good;
                bad[at] ^= flip;
                CISImageEx image;
                const int result = image.LoadMemory(ISIMG_UNDETERMINED, bad.data(), static_cast<uint32_t>(bad.size()), true);
                if (result != 0) {
                    EXPECT_FALSE(image.IsValid()) << at;
                }
                if (image.IsValid()) {
                    EXPECT_EQ(image.ConvertToRGB(), 0);
                    EXPECT_GT(image.GetWidth(), 0);
                }
            }
        }
    }
    std::vector<uint8_t> truncated = Bmp24();
    // 40 bytes ends inside the 40-byte info header, which runs from byte 14 to 54.
    truncated.resize(40);
    CISImageEx image;
    EXPECT_NE(image.LoadFile(Write("cut.bmp", truncated).c_str(), ISIMG_UNDETERMINED, false, 0), 0);
    EXPECT_FALSE(image.IsValid());
}

TEST(ISImageEx, PngAlphaKeptOrDropped) {
    const std::vector<uint8_t> bytes = PngRgba();
    CISImageEx image;
    ASSERT_EQ(image.LoadMemory(ISIMG_UNDETERMINED, bytes.data(), static_cast<uint32_t>(bytes.size()), false), 0);
    // With false, the alpha is dropped and the picture loads at 24 bits.
    EXPECT_EQ(image.GetBitDepth(), 24);
    EXPECT_EQ(image.GetSourceType(), ISIMG_PNG_RGB);
    EXPECT_EQ(image.GetResolutionUnit(), ISIMG_UNIT_CENTIMETRE);
    EXPECT_DOUBLE_EQ(image.GetYResolution(), 37.8);
    ASSERT_EQ(image.LoadMemory(ISIMG_UNDETERMINED, bytes.data(), static_cast<uint32_t>(bytes.size()), true), 0);
    EXPECT_EQ(image.GetBitDepth(), 32);
    EXPECT_EQ(image.GetSourceType(), ISIMG_PNG_RGBA);
    EXPECT_EQ(At(image, 1, 0)[3], 0);
    // Transparent parts become white.
    ASSERT_EQ(image.ConvertToRGB(), 0);
    // Pixel (1, 1), clear white, stays white. (1, 0), clear green, becomes white too, while opaque
    // red at (0, 0) keeps green 0.
    const uint8_t* clear = At(image, 1, 1);
    EXPECT_EQ(clear[0] & clear[1] & clear[2], 255);
    EXPECT_EQ(At(image, 1, 0)[1], 255);
    EXPECT_EQ(At(image, 1, 0)[0], 255);
    EXPECT_EQ(At(image, 0, 0)[1], 0);
}

TEST(ISImageEx, PngPaletteTransparency) {
    CISImageEx image;
    Load(image, PngPalette());
    EXPECT_EQ(image.GetSourceType(), ISIMG_PNG_8);
    EXPECT_EQ(image.GetPngColourType(), 3);
    EXPECT_EQ(image.GetPngTransparentIndex(), 1);
    EXPECT_EQ(image.GetPalette()[4 * 1 + 3], 0);
    EXPECT_EQ(image.GetPalette()[4 * 0 + 3], 255);
    // The transparent index is kept by the resize: the left half is mostly index 1, the right half is not.
    ASSERT_EQ(image.Resize(CSize(2, 1)), 0);
    EXPECT_EQ(image.GetPngTransparentIndex(), 1);
    // The left half holds indices 0, 1 on row 0 and 1, 1 on row 1: three of its four pixels are 1.
    EXPECT_EQ(*At(image, 0, 0), 1);
    EXPECT_NE(*At(image, 1, 0), 1);
    ASSERT_EQ(image.ConvertToRGBA(), 0);
    // ConvertToRGBA takes index 1's alpha of 0 from the palette.
    EXPECT_EQ(At(image, 0, 0)[3], 0);
    EXPECT_EQ(At(image, 1, 0)[3], 255);
}

// The one-pass preparation gives what converting to 32 bits (the GIF way with gifIndex), clearing
// the keyed pixels and resizing give, for every depth and palette rule.
TEST(ISImageEx, ResizeToRGBAIsConvertKeyAndResize) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool gifIndex;
    } pictures[] = {
        {"8-bit BMP", Bmp8(), false},         {"1-bit BMP", Bmp1(), false},
        {"24-bit BMP", Bmp24(), false},       {"RGBA PNG", PngRgba(), false},
        {"palette PNG", PngPalette(), false}, {"GIF", GifWithTransparentIndex(), true},
        {"GIF as a palette picture", GifWithTransparentIndex(), false},
    };
    const ImagingKitColourKey red{255, 0, 0, 10};
    for (const auto& picture : pictures)
        for (const CSize size : {CSize(3, 1), CSize(7, 5), CSize(1, 1)})
            for (const ImagingKitColourKey* key : {static_cast<const ImagingKitColourKey*>(nullptr), &red}) {
                // 7 pictures, 3 sizes and 2 keys make 42 runs.
                SCOPED_TRACE(std::string(picture.name) + " to " + std::to_string(size.cx) + "x" +
                             std::to_string(size.cy) + (key ? " keyed" : ""));
                CISImageEx image;
                Load(image, picture.bytes);
                CISImageEx expected;
                // The expected picture is built step by step: convert to 32 bits, clear alpha
                // where the key matches, then resize.
                ASSERT_EQ(picture.gifIndex ? image.ConvertToRGBAWithTransparentIndex(expected) : image.ConvertToRGBA(expected), 0);
                if (key != nullptr)
                    for (int y = 0; y < expected.GetHeight(); ++y)
                        for (int x = 0; x < expected.GetWidth(); ++x) {
                            uint8_t* p = const_cast<uint8_t*>(At(expected, x, y));
                            // Bytes 0 to 2 are R, G, B, so this clears pixels within 10 of pure
                            // red on each channel.
                            if (p[0] >= 245 && p[1] <= 10 && p[2] <= 10) p[3] = 0;
                        }
                ASSERT_EQ(expected.Resize(size), 0);
                CISImageEx prepared;
                ASSERT_EQ(image.ResizeToRGBA(prepared, size, picture.gifIndex, key), 0);
                EXPECT_EQ(prepared.GetBitDepth(), 32);
                EXPECT_EQ(prepared.GetSourceType(), image.GetSourceType());
                ASSERT_EQ(prepared.GetWidth(), size.cx);
                ASSERT_EQ(prepared.GetHeight(), size.cy);
                // 32-bit rows are width x 4 bytes with no padding, so this covers the whole
                // picture.
                const size_t bytes = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4;
                EXPECT_EQ(std::vector<uint8_t>(prepared.GetBits(), prepared.GetBits() + bytes),
                          std::vector<uint8_t>(expected.GetBits(), expected.GetBits() + bytes));
            }
    CISImageEx empty, out;
    EXPECT_EQ(empty.ResizeToRGBA(out, CSize(2, 2), false, nullptr), ISIMG_ERR_NO_PIXELS);
}

TEST(ISImageEx, GifTransparentIndexBecomesClearWhite) {
    CISImageEx image;
    Load(image, GifWithTransparentIndex());
    ASSERT_EQ(image.GetSourceType(), ISIMG_GIF);
    EXPECT_EQ(image.GetGifTransparentIndex(), 2);
    ASSERT_EQ(image.ConvertToRGBAWithTransparentIndex(), 0);
    const uint8_t* clear = At(image, 2, 0);
    // Index 2 turns into white with alpha 0.
    EXPECT_EQ(std::vector<uint8_t>(clear, clear + 4), (std::vector<uint8_t>{255, 255, 255, 0}));
    const uint8_t* green = At(image, 1, 0);
    // Index 1 stays opaque green.
    EXPECT_EQ(std::vector<uint8_t>(green, green + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
}
