// The imaging kit's pixel operations on small buffers the tests write, with the pixels expected,
// and their answers to impossible sizes and arguments.
#include "platform/imaging/KitPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A palette of R,G,B colours as the kit stores it (B,G,R,A, alpha 255, the rest zero).
std::array<uint8_t, 1024> Palette(std::initializer_list<std::array<uint8_t, 3>> colours)
{
    // Zero-initialised, so every entry past the given colours is black with alpha 0; the 1024
    // bytes hold 256 entries of 4 bytes.
    std::array<uint8_t, 1024> palette{};
    size_t i = 0;
    for (const auto& c : colours) {
        // Each colour goes in reversed: {10, 20, 30} becomes the bytes 30, 20, 10, 255.
        palette[i * 4] = c[2];
        palette[i * 4 + 1] = c[1];
        palette[i * 4 + 2] = c[0];
        palette[i * 4 + 3] = 255;
        ++i;
    }
    return palette;
}

// Entry 1 is made transparent, and the same three indexes are then expanded at 24 and at 32 bits.
TEST(PixelOpsTest, ExpandsPalettePixels)
{
    auto palette = Palette({{10, 20, 30}, {40, 50, 60}});
    // Byte 7 is entry 1's alpha (1 * 4 + 3), so entry 1 becomes fully transparent while entry 0
    // keeps 255.
    palette[7] = 0; // entry 1 transparent
    const Bytes pixels{1, 0, 1};
    Bytes rgb(9), rgba(12);
    // The same three indexes are read as 3 x 1 here and as 1 x 3 below. The output is in R,G,B
    // order, the reverse of the palette's B,G,R.
    ASSERT_NE(IS40_8BitToRGB(pixels.data(), 3, 1, palette.data(), rgb.data()), 0);
    EXPECT_EQ(rgb, (Bytes{40, 50, 60, 10, 20, 30, 40, 50, 60}));
    ASSERT_NE(IS40_8BitToRGBA(pixels.data(), 1, 3, palette.data(), rgba.data()), 0);
    // The 32-bit expansion copies each entry's alpha, so the two index-1 pixels get 0 and the
    // index-0 pixel gets 255.
    EXPECT_EQ(rgba, (Bytes{40, 50, 60, 0, 10, 20, 30, 255, 40, 50, 60, 0}));
    // The successful calls leave the last error at ISK_OK.
    EXPECT_EQ(IS40_GetLastError(), ISK_OK);
}

TEST(PixelOpsTest, AddsOpaqueAlphaAndUnpacksRows)
{
    const Bytes rgb{1, 2, 3, 4, 5, 6};
    Bytes rgba(8);
    // A 2 x 1 picture: each pixel keeps its three bytes and gains a fourth of 255.
    ASSERT_NE(IS40_RGBToRGBA(rgb.data(), 2, 1, rgba.data()), 0);
    EXPECT_EQ(rgba, (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));

    const Bytes row{0xA5, 0xC0};
    Bytes indexes(10);
    // Bits are read most significant first: 0xA5 is 10100101 and 0xC0 adds 11, so the 10 indexes
    // are 1,0,1,0,0,1,0,1,1,1 and the six low bits of 0xC0 are ignored.
    ASSERT_NE(IS40_UnpackBufferTo8Bit(row.data(), 10, indexes.data()), 0);
    EXPECT_EQ(indexes, (Bytes{1, 0, 1, 0, 0, 1, 0, 1, 1, 1}));
}

// One blend: a single colour placed at (x, y) with the given alpha on a 2 x 2 canvas of three
// bytes a pixel.
struct BlendCase {
    const char* name;
    // Signed, so positions left of or above the canvas, down to INT32_MIN, can be given.
    int32_t x, y;
    uint8_t alpha;
    Bytes expected; // the 2 x 2 canvas, first all 100
};

TEST(PixelOpsTest, BlendsAlphaOntoCanvasInsideItsBounds)
{
    // The half case traces as 100 + 100 * 128 / 255 = 150.2, 100 - 100 * 128 / 255 = 49.8 and 100
    // - 50 * 128 / 255 = 74.9, which round to 150, 50 and 75. In the left-and-above case only the
    // 2 x 2 source's bottom-right pixel lands on the canvas, at (0, 0).
    const std::vector<BlendCase> cases = {
        {"opaque at origin", 0, 0, 255, {200, 0, 50, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {"transparent", 0, 0, 0, Bytes(12, 100)},
        {"half", 1, 1, 128, {100, 100, 100, 100, 100, 100, 100, 100, 100, 150, 50, 75}},
        {"left and above", -1, -1, 255, {200, 0, 50, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {"beyond the canvas", 2, 0, 255, Bytes(12, 100)},
        {"far negative", INT32_MIN, INT32_MIN, 255, Bytes(12, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last byte is the source alpha; the colour 200, 0, 50 is the same in every case.
        const Bytes source{200, 0, 50, c.alpha};
        // A 1 x 1 source at (x, y), or 2 x 2 of the same pixel for the clipped cases.
        const bool big = c.x < 0;
        Bytes rgba;
        for (int i = 0; i < (big ? 4 : 1); ++i)
            rgba.insert(rgba.end(), source.begin(), source.end());
        // Refilled for each case so that an earlier blend cannot show in a later expectation.
        Bytes canvas(12, 100);
        ASSERT_NE(IS40_AlphaBlendRGBA(rgba.data(), big ? 2 : 1, big ? 2 : 1, canvas.data(), 2, 2, c.x, c.y), 0);
        EXPECT_EQ(canvas, c.expected);
    }
}

TEST(PixelOpsTest, QuantisingKeepsFewColoursExactly)
{
    // A 2 x 2 picture of red, green, red and blue: three distinct colours, well under the 256
    // allowed.
    const Bytes rgb{255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255};
    // With no quantisation error to spread, dithering (1) must give the same result as none (0).
    for (uint32_t dither : {0u, 1u}) {
        Bytes out(4);
        std::array<uint8_t, 1024> palette{};
        // Filled with 7 so that the comparison below proves the call rewrote every entry, writing
        // zeros to the unused ones.
        palette.fill(7);
        ASSERT_NE(IS40_QuantizeRGBTo8Bit(rgb.data(), 2, 2, 3, out.data(), palette.data(), 256, dither, 20), 0);
        // Indexes follow first appearance: red 0, green 1, blue 2, and the second red reuses 0.
        EXPECT_EQ(out, (Bytes{0, 1, 0, 2}));
        const auto expected = Palette({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
        EXPECT_EQ(palette, expected);
    }
}

TEST(PixelOpsTest, QuantisingManyColoursStaysClose)
{
    // 64 x 64 pixels of 4096 colours (each channel in steps of 17 with a little noise).
    const uint32_t w = 64, h = 64;
    // Four bytes a pixel. The fourth is 0 everywhere, and the closeness check below reads only the
    // first three.
    Bytes rgba(w * h * 4);
    // A fixed seed keeps the noise, and so the result, the same on every run.
    std::srand(5);
    for (uint32_t i = 0; i < w * h; ++i) {
        // Red steps through 16 levels of 17 (0 to 255) with each pixel, green every 16 pixels and
        // blue every 256, so the 4096 pixels meet every combination once.
        rgba[i * 4] = static_cast<uint8_t>((i % 16) * 17);
        rgba[i * 4 + 1] = static_cast<uint8_t>((i / 16 % 16) * 17);
        // Multiplication binds tighter than ^, so the level is computed first and then its two low
        // bits are flipped at random, e.g. 34 ^ 3 = 33.
        rgba[i * 4 + 2] = static_cast<uint8_t>((i / 256) * 17 ^ (std::rand() & 3));
        rgba[i * 4 + 3] = 0;
    }
    for (uint32_t colours : {256u, 16u}) {
        SCOPED_TRACE(colours);
        Bytes out(w * h);
        std::array<uint8_t, 1024> palette{};
        ASSERT_NE(IS40_QuantizeRGBTo8Bit(rgba.data(), w, h, 4, out.data(), palette.data(), colours, 0, 0), 0);
        // The distinct indexes used. The highest must fit the palette asked for, and more than
        // half of the palette must be in use.
        std::set<uint8_t> used(out.begin(), out.end());
        EXPECT_LE(*used.rbegin(), colours - 1);
        EXPECT_GT(used.size(), colours / 2);
        // Without dithering each pixel's colour is near its own: the median cut keeps boxes small,
        // about 2 x 2 x 4 levels of 17 for 256 colours and 8 x 8 x 4 for 16.
        int worst = 0;
        for (uint32_t i = 0; i < w * h; ++i)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(rgba[i * 4 + c] - palette[out[i] * 4u + 2 - c]));
        EXPECT_LE(worst, colours == 256 ? 32 : 96);
    }
}

// The share of white pixels when a flat grey is dithered to black and white.
double WhiteShare(uint8_t grey, uint32_t dither, uint32_t errorLimit)
{
    // A flat 32 x 32 picture with one grey level in all three channels.
    const uint32_t w = 32, h = 32;
    const Bytes rgb(w * h * 3, grey);
    // Index 0 is black and index 1 white, so the sum of the output indexes counts the white
    // pixels.
    const auto palette = Palette({{0, 0, 0}, {255, 255, 255}});
    Bytes out(w * h);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void and this one returns the share.
    EXPECT_NE(IS40_RGBTo8BitDithered(rgb.data(), w, h, 3, out.data(), palette.data(), 2, dither, errorLimit), 0);
    double white = 0;
    for (uint8_t index : out)
        white += index;
    // For example, 256 white pixels out of 1024 give 0.25.
    return white / (w * h);
}

TEST(PixelOpsTest, DitheringSpreadsTheErrorWithinItsLimit)
{
    // Without dithering each pixel takes the nearest entry: 100 is nearer 0 than 255, and 160 is
    // nearer 255 than 0.
    EXPECT_EQ(WhiteShare(100, ISK_DITHER_NONE, 0), 0.0);
    EXPECT_EQ(WhiteShare(160, ISK_DITHER_NONE, 0), 1.0);
    // Floyd-Steinberg carries each pixel's error to its neighbours, so the white share tracks the
    // grey level: 64 / 255 is about 0.25 and 128 / 255 about 0.5.
    EXPECT_NEAR(WhiteShare(64, ISK_DITHER_FLOYD_STEINBERG, 0), 0.25, 0.03);
    EXPECT_NEAR(WhiteShare(128, ISK_DITHER_FLOYD_STEINBERG, 0), 0.5, 0.03);
    // A bound of 1 per channel cannot lift 100 up to white.
    EXPECT_EQ(WhiteShare(100, ISK_DITHER_FLOYD_STEINBERG, 1), 0.0);
}

// bytes is the bytes per pixel, w and h the source size, nw and nh the new size; in and expected
// are packed rows.
struct ResizeCase {
    const char* name;
    uint32_t bytes, w, h, nw, nh;
    Bytes in, expected;
};

TEST(PixelOpsTest, ResizesByArea)
{
    // In 3x1 to 2x1 each new pixel spans 1.5 source pixels, giving (0 + 90 * 0.5) / 1.5 = 30 and
    // (90 * 0.5 + 30) / 1.5 = 50. In 1x2 to 1x3 the middle pixel covers equal parts of 0 and 90,
    // giving 45. Opaque and clear average to alpha 127.5, rounded up to 128, with colour from the
    // opaque pixel only. With no alpha at all, colour falls back to the plain average 100, 100, 0.
    const std::vector<ResizeCase> cases = {
        {"2x2 to 1x1", 3, 2, 2, 1, 1, {0, 0, 0, 100, 100, 100, 200, 200, 200, 100, 100, 101}, {100, 100, 100}},
        {"1x1 to 3x2", 3, 1, 1, 3, 2, {1, 2, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"3x1 to 2x1", 1, 3, 1, 2, 1, {0, 90, 30}, {30, 50}},
        {"1x2 to 1x3", 1, 1, 2, 1, 3, {0, 90}, {0, 45, 90}},
        {"alpha weights colour", 4, 2, 1, 1, 1, {200, 0, 0, 255, 0, 200, 0, 0}, {200, 0, 0, 128}},
        {"all transparent", 4, 2, 1, 1, 1, {200, 0, 0, 0, 0, 200, 0, 0}, {100, 100, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized exactly to the expected output.
        Bytes out(c.expected.size());
        ASSERT_NE(IS40_ResizeImage(c.in.data(), c.w, c.h, c.bytes, out.data(), c.nw, c.nh), 0);
        EXPECT_EQ(out, c.expected);
    }
}

// Bytes that look like nothing in particular: a fixed linear congruential sequence.
Bytes Noise(size_t count, uint32_t seed)
{
    Bytes bytes(count);
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, so the seed fixes the whole sequence; each byte
        // is bits 16 to 23 of the state.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

// The area resize from its definition, new pixel by new pixel: every source pixel weighed by the
// area it shares with the new pixel (in units where a source pixel is nw x nh and a new one w x h);
// colour weighted by alpha at 4 bytes a pixel (its plain average where all is clear); halves round up.
Bytes AreaByDefinition(const Bytes& in, uint32_t bytes, uint32_t w, uint32_t h, uint32_t nw, uint32_t nh)
{
    // The length of the intersection of source pixel i, [i * n, (i + 1) * n), with new pixel o, [o
    // * s, (o + 1) * s), where s is the old size and n the new size along one axis. For w = 3 and
    // nw = 2, source pixel 1 is [2, 4) and new pixel 0 is [0, 3), so the overlap is 1.
    auto overlap = [](uint64_t i, uint64_t o, uint64_t s, uint64_t n) -> uint64_t {
        const uint64_t begin = std::max(i * n, o * s), end = std::min((i + 1) * n, (o + 1) * s);
        return end > begin ? end - begin : 0;
    };
    // Adding half the divisor rounds halves up: 255 over 2 gives (255 + 1) / 2 = 128.
    auto rounded = [](uint64_t sum, uint64_t total) { return static_cast<uint8_t>((sum + total / 2) / total); };
    // A new pixel spans w x h units, so the weights of all the source pixels it meets sum to w *
    // h.
    const uint64_t total = static_cast<uint64_t>(w) * h;
    Bytes out(static_cast<size_t>(nw) * nh * bytes);
    for (uint32_t oy = 0; oy < nh; ++oy)
        for (uint32_t ox = 0; ox < nw; ++ox) {
            // plain averages colour by area alone, and weighted also multiplies by alpha. alpha
            // sums the area-weighted alpha, which divides weighted below.
            uint64_t plain[3] = {}, weighted[3] = {}, alpha = 0;
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x) {
                    const uint64_t weight = overlap(x, ox, w, nw) * overlap(y, oy, h, nh);
                    const uint8_t* p = &in[(static_cast<size_t>(y) * w + x) * bytes];
                    // Pixels without an alpha byte count as opaque.
                    const uint64_t a = bytes == 4 ? p[3] : 255;
                    // One channel at 1 byte a pixel and three otherwise; the alpha byte is handled
                    // separately.
                    for (uint32_t c = 0; c < std::min(bytes, 3u); ++c) {
                        plain[c] += p[c] * weight;
                        weighted[c] += p[c] * a * weight;
                    }
                    alpha += a * weight;
                }
            uint8_t* q = &out[(static_cast<size_t>(oy) * nw + ox) * bytes];
            for (uint32_t c = 0; c < std::min(bytes, 3u); ++c)
                q[c] = bytes == 4 && alpha ? rounded(weighted[c], alpha) : rounded(plain[c], total);
            if (bytes == 4)
                q[3] = rounded(alpha, total);
        }
    return out;
}

struct SizeCase {
    uint32_t w, h, nw, nh;
};
// Large and uneven reductions, enlargements, mixed ones and the same size (copied, not resampled,
// with the pixels the area formula gives).
const SizeCase kSizes[] = {{97, 61, 10, 7}, {40, 30, 4, 3}, {13, 5, 4, 2}, {5, 3, 11, 7},  {64, 1, 3, 1},
                           {1, 64, 1, 5},   {7, 9, 2, 9},   {9, 4, 20, 2}, {30, 20, 30, 20}, {1, 1, 1, 1},
                           {61, 1, 61, 1},  {1, 47, 1, 47}, {13, 7, 13, 7}};

TEST(PixelOpsTest, ResizeIsTheAreaFormula)
{
    for (const SizeCase& size : kSizes)
        for (uint32_t bytes : {1u, 3u, 4u}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " to " + std::to_string(size.nw) + "x" +
                         std::to_string(size.nh) + ", " + std::to_string(bytes) + " bytes");
            // The seed depends on the sizes, so the cases do not share their pixels.
            Bytes in = Noise(static_cast<size_t>(size.w) * size.h * bytes, size.w * 31 + size.nw);
            if (bytes == 4)
                for (size_t i = 3; i < in.size(); i += 4)
                    in[i] = in[i] % 3 == 0 ? 0 : in[i]; // a third of the pixels clear
            Bytes out(static_cast<size_t>(size.nw) * size.nh * bytes);
            ASSERT_NE(IS40_ResizeImage(in.data(), size.w, size.h, bytes, out.data(), size.nw, size.nh), 0);
            // Compared byte for byte with the reference above, at 1, 3 and 4 bytes a pixel.
            EXPECT_EQ(out, AreaByDefinition(in, bytes, size.w, size.h, size.nw, size.nh));
        }
}

// Resizing straight into 32 bits gives what expanding every pixel to R,G,B,A, clearing the keyed
// ones and resizing at 4 bytes a pixel gives.
TEST(PixelOpsTest, ResizeToRGBAIsExpandKeyAndResize)
{
    // Channel values from a few levels, so that the key meets many pixels.
    auto level = [](uint8_t b) { return static_cast<uint8_t>(b % 4 * 40); };
    std::array<uint8_t, 1024> palette{};
    const Bytes entries = Noise(1024, 5);
    for (size_t i = 0; i < 1024; ++i)
        palette[i] = i % 4 == 3 ? (entries[i] % 2 ? 255 : entries[i]) : level(entries[i]);
    // By the check in the expansion below, a pixel matches when red is within 40 of 40, green
    // within 40 of 80 and blue at most 40.
    const ImagingKitColourKey key{40, 80, 0, 40};
    for (const SizeCase& size : kSizes)
        for (uint32_t depth : {1u, 8u, 24u, 32u})
            for (const ImagingKitColourKey* keyed : {static_cast<const ImagingKitColourKey*>(nullptr), &key}) {
                SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " to " + std::to_string(size.nw) +
                             "x" + std::to_string(size.nh) + " from " + std::to_string(depth) + " bits" +
                             (keyed ? " keyed" : ""));
                // 1-bit rows pack 8 pixels a byte, rounded up, so 13 pixels take 2 bytes; the
                // other depths have no padding.
                const size_t rowBytes = depth == 1 ? (size.w + 7) / 8 : size.w * (depth / 8);
                Bytes in = Noise(rowBytes * size.h, size.h * 17 + depth);
                // Only 24- and 32-bit pixels carry colour directly, so only their colour bytes are
                // reduced to levels. 32-bit alpha bytes keep their raw noise, and 1- and 8-bit
                // bytes stay palette indexes.
                if (depth > 8)
                    for (size_t i = 0; i < in.size(); ++i)
                        if (depth == 24 || i % 4 != 3)
                            in[i] = level(in[i]);
                Bytes rgba;
                for (uint32_t y = 0; y < size.h; ++y)
                    for (uint32_t x = 0; x < size.w; ++x) {
                        const uint8_t* row = &in[y * rowBytes];
                        uint8_t p[4];
                        if (depth <= 8) {
                            // Most significant bit first, so a 1-bit picture uses only entries 0
                            // and 1.
                            const uint32_t index = depth == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
                            const uint8_t* e = &palette[index * 4];
                            // The palette's B,G,R,A becomes R,G,B,A.
                            p[0] = e[2], p[1] = e[1], p[2] = e[0], p[3] = e[3];
                        } else {
                            const uint8_t* q = row + x * (depth / 8);
                            // Direct pixels are taken in R,G,B order as stored, and 24-bit pixels
                            // count as opaque.
                            p[0] = q[0], p[1] = q[1], p[2] = q[2], p[3] = depth == 32 ? q[3] : 255;
                        }
                        // The key clears alpha after expansion, whatever alpha the pixel or its
                        // palette entry had.
                        if (keyed && std::abs(p[0] - 40) <= 40 && std::abs(p[1] - 80) <= 40 && p[2] <= 40)
                            p[3] = 0;
                        rgba.insert(rgba.end(), p, p + 4);
                    }
                Bytes expected(static_cast<size_t>(size.nw) * size.nh * 4), out(expected.size());
                // The reference result: the expanded, keyed picture passed through the 4-byte area
                // resize.
                ASSERT_NE(IS40_ResizeImage(rgba.data(), size.w, size.h, 4, expected.data(), size.nw, size.nh), 0);
                ASSERT_NE(IS40_ResizeToRGBA(in.data(), size.w, size.h, depth, palette.data(), keyed, out.data(),
                                            size.nw, size.nh),
                          0);
                EXPECT_EQ(out, expected);
            }
}

TEST(PixelOpsTest, ResizesPalettePictures)
{
    // Entry 2's grey 128 is the rounded average of black and white, (0 + 255) / 2 = 127.5.
    const auto palette = Palette({{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {255, 0, 0}});
    const Bytes pair{0, 1};
    Bytes one(1);
    // The fifth argument limits the result to the first that many palette entries; here all four
    // may be used.
    ASSERT_NE(IS40_ResizeImage8(pair.data(), 2, 1, palette.data(), 4, one.data(), 1, 1, ISK_RESIZE_AREA), 0);
    EXPECT_EQ(one[0], 2); // the average grey
    // With only black and white the average takes one of them.
    ASSERT_NE(IS40_ResizeImage8(pair.data(), 2, 1, palette.data(), 2, one.data(), 1, 1, ISK_RESIZE_AREA), 0);
    EXPECT_LE(one[0], 1);

    const Bytes square{0, 1, 2, 3};
    Bytes big(16);
    // Nearest-neighbour doubling repeats each index in a 2 x 2 block.
    ASSERT_NE(IS40_ResizeImage8(square.data(), 2, 2, palette.data(), 4, big.data(), 4, 4, ISK_RESIZE_NEAREST), 0);
    EXPECT_EQ(big, (Bytes{0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}));
}

struct MaskedCase {
    const char* name;
    Bytes in; // 2 x 2
    uint8_t expected;
};

TEST(PixelOpsTest, MaskedResizeKeepsTheTransparentIndex)
{
    // Entry 0 is transparent and black; averages never land on it otherwise.
    const auto palette = Palette({{0, 0, 0}, {255, 255, 255}, {10, 10, 10}, {255, 0, 0}});
    // With three or two of the four pixels at the kept index 0, the result is 0, so a tie goes to
    // the kept entry. With only one, the other three decide and give red, 3.
    const std::vector<MaskedCase> cases = {
        {"mostly transparent", {0, 0, 0, 1}, 0},
        {"half transparent", {0, 0, 3, 3}, 0},
        {"one transparent", {0, 3, 3, 3}, 3},
        {"dark colours avoid the kept entry", {2, 2, 2, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset to 99 so that an untouched output fails the check.
        uint8_t out = 99;
        // The last argument, 0, is the kept entry.
        ASSERT_NE(IS40_Resize8Masked(c.in.data(), 2, 2, palette.data(), 4, &out, 1, 1, 0), 0);
        EXPECT_EQ(out, c.expected);
    }
    const Bytes dark{2, 2, 2, 2};
    uint8_t out = 99;
    const auto darkest = Palette({{0, 0, 0}, {255, 255, 255}});
    ASSERT_NE(IS40_Resize8Masked(dark.data(), 2, 2, darkest.data(), 2, &out, 1, 1, 0), 0);
    EXPECT_EQ(out, 1); // black is the kept entry, so white is the only other
}

TEST(PixelOpsTest, OneBitResizeHonoursTheThreshold)
{
    // Each 2-pixel row takes a whole byte, so 0xC0 holds row 0 (1 1) and 0x80 holds row 1 (1 0).
    const Bytes threeOnes{0xC0, 0x80}; // 2 x 2: 1 1 / 1 0
    uint8_t out = 0xFF;
    ASSERT_NE(IS40_ResizeImage1(threeOnes.data(), 2, 2, &out, 1, 1, 192, ISK_RESIZE_AREA), 0);
    EXPECT_EQ(out, 0x00); // 3/4 of 255 is 191.25
    // An average of 191.25 passes a threshold of 64, which sets the top bit and gives 0x80.
    ASSERT_NE(IS40_ResizeImage1(threeOnes.data(), 2, 2, &out, 1, 1, 64, ISK_RESIZE_AREA), 0);
    EXPECT_EQ(out, 0x80);

    const Bytes dot{0x80};
    Bytes wide(4, 0xFF);
    // A 10-bit row takes 2 bytes, so the 10 x 2 output is 4 bytes. The buffer starts at 0xFF to
    // show that the six padding bits of each row are written as 0.
    ASSERT_NE(IS40_ResizeImage1(dot.data(), 1, 1, wide.data(), 10, 2, 192, ISK_RESIZE_NEAREST), 0);
    EXPECT_EQ(wide, (Bytes{0xFF, 0xC0, 0xFF, 0xC0})); // padding bits clear

    uint32_t zeros = 0, ones = 0;
    const Bytes padded{0xFF, 0xFF, 0x00, 0x7F}; // 10 x 2 with its padding bits set
    // Row 0 gives ten ones. Row 1 begins 00000000 01, giving one one and nine zeros. The padding
    // bits are not counted.
    ASSERT_NE(IS40_GetOneBitHistogram(padded.data(), 10, 2, &zeros, &ones), 0);
    EXPECT_EQ(ones, 10u + 1u);
    EXPECT_EQ(zeros, 9u);
}

TEST(PixelOpsTest, CropsRectangles)
{
    const Bytes grid{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; // 4 x 3
    Bytes out(4);
    // The 2 x 2 rectangle at (1, 1) of the 4 x 3 grid takes bytes 5 and 6 of row 1 and bytes 9 and
    // 10 of row 2.
    ASSERT_NE(IS40_CropImage(grid.data(), 4, 3, 1, out.data(), 1, 1, 2, 2), 0);
    EXPECT_EQ(out, (Bytes{5, 6, 9, 10}));
    Bytes rgb(3);
    // The same bytes read as a 2 x 2 picture of three bytes a pixel, where pixel (1, 1) is bytes 9
    // to 11.
    ASSERT_NE(IS40_CropImage(grid.data(), 2, 2, 3, rgb.data(), 1, 1, 1, 1), 0);
    EXPECT_EQ(rgb, (Bytes{9, 10, 11}));

    // 16 x 2 bits; 9 pixels from x = 3 cross a byte boundary.
    const Bytes bits{0x1F, 0xF0, 0x12, 0x34};
    Bytes cropped(4, 0xFF);
    ASSERT_NE(IS40_Crop1Bit(bits.data(), 16, 2, cropped.data(), 3, 0, 9, 2), 0);
    // Row 0 is 0001 1111 1111 0000, so bits 3 to 11 are nine ones, 0xFF 0x80. Row 1 is 0001 0010
    // 0011 0100, giving 1 0010 0011, which packs to 0x91 0x80 with the padding cleared.
    EXPECT_EQ(cropped, (Bytes{0xFF, 0x80, 0x91, 0x80}));
}

// Every size from 1 to 7 each way into buffers of exactly the size asked for, so that the sanitizer
// sees any write or read past them; a uniform picture stays uniform.
TEST(PixelOpsTest, ResizeSweepStaysInsideItsBuffers)
{
    const auto palette = Palette({{0, 0, 0}, {9, 9, 9}});
    for (uint32_t w = 1; w <= 7; ++w)
        for (uint32_t h = 1; h <= 7; ++h)
            for (uint32_t nw = 1; nw <= 7; ++nw)
                for (uint32_t nh = 1; nh <= 7; ++nh) {
                    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " to " + std::to_string(nw) + "x" +
                                 std::to_string(nh));
                    // Uniform inputs: every RGBA byte is 9, alpha included; every bit is set,
                    // padding too; every index is 1, the entry 9, 9, 9.
                    const Bytes rgba(w * h * 4, 9), ones(h * ((w + 7) / 8), 0xFF), index(w * h, 1);
                    Bytes out(nw * nh * 4), bits(nh * ((nw + 7) / 8)), out8(nw * nh);
                    ASSERT_NE(IS40_ResizeImage(rgba.data(), w, h, 4, out.data(), nw, nh), 0);
                    EXPECT_EQ(out, Bytes(out.size(), 9));
                    // Two entries only, so the area average of entry 1 alone must come back as
                    // entry 1.
                    ASSERT_NE(IS40_ResizeImage8(index.data(), w, h, palette.data(), 2, out8.data(), nw, nh,
                                                ISK_RESIZE_AREA), 0);
                    EXPECT_EQ(out8, Bytes(out8.size(), 1));
                    ASSERT_NE(IS40_Resize8Masked(index.data(), w, h, palette.data(), 2, out8.data(), nw, nh, 0), 0);
                    EXPECT_EQ(out8, Bytes(out8.size(), 1));
                    // Every bit averages to 255, which must meet a threshold of 255.
                    ASSERT_NE(IS40_ResizeImage1(ones.data(), w, h, bits.data(), nw, nh, 255, ISK_RESIZE_AREA), 0);
                    for (uint32_t y = 0; y < nh; ++y)
                        for (uint32_t x = 0; x < nw; ++x)
                            EXPECT_TRUE((bits[y * ((nw + 7) / 8) + x / 8] >> (7 - x % 8)) & 1);
                }
}

// Every rectangle of a 1-bit picture 11 pixels wide against the bits read one by one.
TEST(PixelOpsTest, OneBitCropSweepMatchesThePixels)
{
    // 11 pixels take 2 bytes a row.
    const uint32_t w = 11, h = 3, row = 2;
    const Bytes bits{0xB5, 0x60, 0x3C, 0xE0, 0xF0, 0x20};
    // The bit at (x, y) in packed rows, most significant first.
    auto bit = [](const Bytes& b, uint32_t rowBytes, uint32_t x, uint32_t y) {
        return (b[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
    };
    // The loops cover every rectangle that fits in the picture, from 1 x 1 up to the full 11 x 3.
    for (uint32_t left = 0; left < w; ++left)
        for (uint32_t top = 0; top < h; ++top)
            for (uint32_t cw = 1; left + cw <= w; ++cw)
                for (uint32_t ch = 1; top + ch <= h; ++ch) {
                    // Output rows are rounded up to whole bytes.
                    const uint32_t outRow = (cw + 7) / 8;
                    Bytes out(outRow * ch);
                    ASSERT_NE(IS40_Crop1Bit(bits.data(), w, h, out.data(), left, top, cw, ch), 0);
                    for (uint32_t y = 0; y < ch; ++y)
                        for (uint32_t x = 0; x < cw; ++x)
                            ASSERT_EQ(bit(out, outRow, x, y), bit(bits, row, left + x, top + y));
                }
}

struct HostileCase {
    const char* name;
    // call makes one kit call; error is the code the last error must hold after it.
    std::function<int32_t()> call;
    int32_t error;
};

TEST(PixelOpsTest, ImpossibleArgumentsGiveCodes)
{
    Bytes in(64, 1), out(64);
    std::array<uint8_t, 1024> palette{};
    uint8_t* o = out.data();
    const uint8_t* i = in.data();
    const uint8_t* p = palette.data();
    // The largest uint32_t, used to push sizes and positions past what 32 bits can hold.
    const uint32_t huge = 0xFFFFFFFFu;
    // In the crop wrapping left case, huge + 2 wraps to 1, which lies inside the width of 4, yet
    // the call must still refuse. 65536 x 65536 is 2^32 pixels, one more than a uint32_t can hold.
    // In the quantise cases the 64-byte out also serves as the palette.
    const std::vector<HostileCase> cases = {
        {"expand zero width", [&] { return IS40_8BitToRGB(i, 0, 4, p, o); }, ISK_ERR_BAD_ARGUMENT},
        {"expand null palette", [&] { return IS40_8BitToRGBA(i, 2, 2, nullptr, o); }, ISK_ERR_BAD_ARGUMENT},
        {"expand too large", [&] { return IS40_8BitToRGB(i, 65536, 65536, p, o); }, ISK_ERR_TOO_LARGE},
        {"alpha wrapping size", [&] { return IS40_RGBToRGBA(i, huge, 2, o); }, ISK_ERR_TOO_LARGE},
        {"unpack null", [&] { return IS40_UnpackBufferTo8Bit(nullptr, 8, o); }, ISK_ERR_BAD_ARGUMENT},
        {"blend zero canvas", [&] { return IS40_AlphaBlendRGBA(i, 1, 1, o, 0, 1, 0, 0); }, ISK_ERR_BAD_ARGUMENT},
        {"quantise 1 colour", [&] { return IS40_QuantizeRGBTo8Bit(i, 2, 2, 3, o, out.data(), 1, 1, 20); },
         ISK_ERR_BAD_ARGUMENT},
        {"quantise 257 colours", [&] { return IS40_QuantizeRGBTo8Bit(i, 2, 2, 3, o, out.data(), 257, 1, 20); },
         ISK_ERR_BAD_ARGUMENT},
        {"quantise 2 bytes a pixel", [&] { return IS40_QuantizeRGBTo8Bit(i, 2, 2, 2, o, out.data(), 256, 1, 20); },
         ISK_ERR_BAD_ARGUMENT},
        {"quantise unknown dither", [&] { return IS40_QuantizeRGBTo8Bit(i, 2, 2, 3, o, out.data(), 256, 2, 20); },
         ISK_ERR_BAD_ARGUMENT},
        {"quantise too large", [&] { return IS40_QuantizeRGBTo8Bit(i, huge, huge, 3, o, out.data(), 256, 1, 20); },
         ISK_ERR_TOO_LARGE},
        {"dither empty palette", [&] { return IS40_RGBTo8BitDithered(i, 2, 2, 3, o, p, 0, 1, 20); },
         ISK_ERR_BAD_ARGUMENT},
        {"dither 257 entries", [&] { return IS40_RGBTo8BitDithered(i, 2, 2, 3, o, p, 257, 1, 20); },
         ISK_ERR_BAD_ARGUMENT},
        {"resize to zero", [&] { return IS40_ResizeImage(i, 2, 2, 3, o, 0, 2); }, ISK_ERR_BAD_ARGUMENT},
        {"resize to too large", [&] { return IS40_ResizeImage(i, 2, 2, 3, o, 100000, 100000); }, ISK_ERR_TOO_LARGE},
        {"resize 2 bytes a pixel", [&] { return IS40_ResizeImage(i, 2, 2, 2, o, 1, 1); }, ISK_ERR_BAD_ARGUMENT},
        {"resize null output", [&] { return IS40_ResizeImage(i, 2, 2, 3, nullptr, 1, 1); }, ISK_ERR_BAD_ARGUMENT},
        {"resize to RGBA from 16 bits", [&] { return IS40_ResizeToRGBA(i, 2, 2, 16, p, nullptr, o, 1, 1); },
         ISK_ERR_BAD_ARGUMENT},
        {"resize to RGBA without a palette", [&] { return IS40_ResizeToRGBA(i, 2, 2, 8, nullptr, nullptr, o, 1, 1); },
         ISK_ERR_BAD_ARGUMENT},
        {"resize to RGBA too large", [&] { return IS40_ResizeToRGBA(i, 2, 2, 24, p, nullptr, o, huge, huge); },
         ISK_ERR_TOO_LARGE},
        {"resize8 unknown mode", [&] { return IS40_ResizeImage8(i, 2, 2, p, 256, o, 1, 1, 3); }, ISK_ERR_BAD_ARGUMENT},
        {"resize8 no palette entries", [&] { return IS40_ResizeImage8(i, 2, 2, p, 0, o, 1, 1, 16); },
         ISK_ERR_BAD_ARGUMENT},
        {"masked kept 256", [&] { return IS40_Resize8Masked(i, 2, 2, p, 256, o, 1, 1, 256); }, ISK_ERR_BAD_ARGUMENT},
        {"masked from zero height", [&] { return IS40_Resize8Masked(i, 2, 0, p, 256, o, 1, 1, 0); },
         ISK_ERR_BAD_ARGUMENT},
        {"1-bit threshold 256", [&] { return IS40_ResizeImage1(i, 8, 1, o, 4, 1, 256, 16); }, ISK_ERR_BAD_ARGUMENT},
        {"1-bit too large", [&] { return IS40_ResizeImage1(i, 8, 1, o, huge, huge, 192, 16); }, ISK_ERR_TOO_LARGE},
        {"histogram zero width", [&] { return IS40_GetOneBitHistogram(i, 0, 1, nullptr, nullptr); },
         ISK_ERR_BAD_ARGUMENT},
        {"crop past the right", [&] { return IS40_CropImage(i, 4, 4, 1, o, 3, 0, 2, 1); }, ISK_ERR_BAD_ARGUMENT},
        {"crop wrapping left", [&] { return IS40_CropImage(i, 4, 4, 1, o, huge, 0, 2, 1); }, ISK_ERR_BAD_ARGUMENT},
        {"crop empty", [&] { return IS40_CropImage(i, 4, 4, 1, o, 0, 0, 0, 1); }, ISK_ERR_BAD_ARGUMENT},
        {"crop 2 bytes a pixel", [&] { return IS40_CropImage(i, 4, 4, 2, o, 0, 0, 1, 1); }, ISK_ERR_BAD_ARGUMENT},
        {"1-bit crop wrapping top", [&] { return IS40_Crop1Bit(i, 8, 8, o, 0, huge, 1, 2); }, ISK_ERR_BAD_ARGUMENT},
        {"1-bit crop too large source", [&] { return IS40_Crop1Bit(i, huge, huge, o, 0, 0, 1, 1); },
         ISK_ERR_TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call must return 0 and leave its own specific code, not just any failure, as the
        // last error.
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(IS40_GetLastError(), c.error);
    }
}

} // namespace
