// The image libraries' own test pictures read through the kit: each is guessed, measured and read
// (from a file source, at 32 bits). The pictures a set damages on purpose are refused with a result
// code; the others read at the size their header gives and, where the set's naming tells them, at
// that size and depth. The sets come with the libraries' Debian sources, which scripts/setup unpacks
// into the cache (KV_LIBRARY_SOURCES); the test skips when they are missing. No block larger than
// 128 MiB may be allocated (InputBoundsTest.cpp sets the address checks so).
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

using namespace imaging_test;

namespace {

namespace fs = std::filesystem;

enum class Expect { kRead, kRefused, kEither };

// What a set's naming tells of a picture, as the header query gives it; 0 where it tells nothing.
struct Named {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
};

uint32_t ChannelsOfPngType(int type)
{
    switch (type) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
    }
}

// PngSuite: 32 by 32 pixels, the name ending in the colour type, a letter and two digits of bits
// ("basn2c16"); a name starting with "x" is a damaged file.
Named PngSuiteName(const std::string& stem)
{
    if (stem.size() < 4 || !std::isdigit(static_cast<unsigned char>(stem[stem.size() - 4])))
        return {};
    const uint32_t bits = static_cast<uint32_t>(std::stoul(stem.substr(stem.size() - 2)));
    return {32, 32, bits * ChannelsOfPngType(stem[stem.size() - 4] - '0')};
}

// libpng's test pictures: "<colours>-<bits>" and then the gamma and transparency ("rgb-alpha-16-sRGB").
Named LibpngTestName(const std::string& stem)
{
    static const std::map<std::string, uint32_t> kChannels = {
        {"gray", 1}, {"gray-alpha", 2}, {"palette", 1}, {"rgb", 3}, {"rgb-alpha", 4}};
    const size_t digit = stem.find_first_of("0123456789");
    if (digit == std::string::npos || digit < 2)
        return {};
    const auto kind = kChannels.find(stem.substr(0, digit - 1));
    if (kind == kChannels.end())
        return {};
    return {0, 0, static_cast<uint32_t>(std::stoul(stem.substr(digit))) * kind->second};
}

// Pictures of the sets that are not read as the rest: damaged on purpose, or a variant of the format
// that the kit does not read.
struct Known {
    const char* file; // the path under the set's folder
    Expect expect;
    const char* why;
};

const Known kKnown[] = {
    {"crashers/", Expect::kEither, "damaged files that crashed readers: refused or read, never a crash"},
    {"testorig12.jpg", Expect::kRefused, "12-bit samples: the kit's JPEG library is built for 8-bit ones"},
    {"test_float64_predictor2_be_lzw.tif", Expect::kRefused,
     "64-bit floating-point samples, which libtiff's RGBA interface (the kit's TIFF reader) does not read"},
    {"test_float64_predictor2_le_lzw.tif", Expect::kRefused,
     "64-bit floating-point samples, which libtiff's RGBA interface (the kit's TIFF reader) does not read"},
};

struct Suite {
    const char* name;
    const char* folder; // under the sources folder
    Named (*fromName)(const std::string& stem);
};

void PrintTo(const Suite& s, std::ostream* os) { *os << s.name; }

const Suite kSuites[] = {
    {"PngSuite", "libpng1.6_1.6.39/src/contrib/pngsuite", PngSuiteName},
    {"libpng", "libpng1.6_1.6.39/src/contrib/testpngs", LibpngTestName},
    {"libjpeg", "libjpeg-turbo_2.1.5/src/testimages", nullptr},
    {"libtiff", "tiff_4.5.0/src/test/images", nullptr},
    {"giflib_pic", "giflib_5.2.1/src/pic", nullptr},
    {"giflib_tests", "giflib_5.2.1/src/tests", nullptr},
};

// The kit's format for a file name's extension; the sets' other files (reference dumps, icons,
// portable pixmaps, texts) are not pictures the kit reads.
int32_t FormatOfExtension(std::string extension)
{
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::map<std::string, int32_t> kFormats = {
        {".png", ISK_FMT_PNG}, {".jpg", ISK_FMT_JPEG}, {".bmp", ISK_FMT_BMP},
        {".tif", ISK_FMT_TIFF}, {".tiff", ISK_FMT_TIFF}, {".gif", ISK_FMT_GIF}};
    const auto found = kFormats.find(extension);
    return found == kFormats.end() ? ISK_FMT_UNKNOWN : found->second;
}

const Known* KnownFor(const std::string& relative)
{
    for (const Known& k : kKnown) {
        const std::string file = k.file;
        if (file.back() == '/' ? relative.rfind(file, 0) == 0 : relative == file)
            return &k;
    }
    return nullptr;
}

// A set's reference pixels for a picture: the binary portable any-map of the same name (P4 bitmap,
// P5 grey or P6 colour, 8 or 16 bits a sample); not ok when there is none. For a JPEG picture it is
// the original that the picture was compressed from.
struct Reference {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgba> pixels;
};

Reference ReferenceFor(const fs::path& picture)
{
    Reference ref;
    for (const char* extension : {".ppm", ".pgm", ".pbm"}) {
        fs::path path = picture;
        const std::vector<uint8_t> bytes = LoadFile(path.replace_extension(extension).string());
        if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '4' || bytes[1] > '6')
            continue;
        const char kind = static_cast<char>(bytes[1]);
        // The header's numbers, each after white space and comments.
        size_t at = 2;
        uint32_t numbers[3] = {0, 0, 1};
        for (int i = 0; i < (kind == '4' ? 2 : 3); ++i) {
            while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#'))
                if (bytes[at++] == '#')
                    while (at < bytes.size() && bytes[at] != '\n')
                        ++at;
            numbers[i] = 0;
            while (at < bytes.size() && std::isdigit(bytes[at]))
                numbers[i] = numbers[i] * 10 + (bytes[at++] - '0');
        }
        ++at; // the one white-space byte before the samples
        ref.width = numbers[0];
        ref.height = numbers[1];
        const uint32_t sampleBytes = numbers[2] > 255 ? 2 : 1;
        const uint32_t channels = kind == '6' ? 3 : 1;
        const size_t rowBytes = kind == '4' ? (ref.width + 7) / 8 : size_t{ref.width} * channels * sampleBytes;
        if (bytes.size() < at + rowBytes * ref.height)
            return {};
        for (uint32_t y = 0; y < ref.height; ++y)
            for (uint32_t x = 0; x < ref.width; ++x) {
                const uint8_t* row = &bytes[at + y * rowBytes];
                if (kind == '4') {
                    const uint8_t v = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255; // 1 is black
                    ref.pixels.push_back({v, v, v, 255});
                    continue;
                }
                uint8_t c[3];
                for (uint32_t i = 0; i < channels; ++i) {
                    const uint8_t* sample = row + (size_t{x} * channels + i) * sampleBytes;
                    c[i] = sampleBytes == 2 ? static_cast<uint8_t>(((sample[0] << 8 | sample[1]) * 255 + 32767) / 65535)
                                            : sample[0];
                }
                ref.pixels.push_back(channels == 3 ? Rgba{c[0], c[1], c[2], 255} : Rgba{c[0], c[0], c[0], 255});
            }
        ref.ok = true;
        return ref;
    }
    return ref;
}

bool IsKitError(int32_t code) { return code >= ISK_ERR_NO_MEMORY && code <= ISK_ERR_NO_PAGE; }

Picture ReadFile(int32_t format, const fs::path& path)
{
    HISSRC source = IS40_OpenFileSource(path.string().c_str());
    if (!source)
        return {};
    Picture p = ReadSourceAs(format, source, 32);
    IS40_CloseSource(source);
    return p;
}

class LibrarySuite : public testing::TestWithParam<Suite> {};

TEST_P(LibrarySuite, ReadsTheSoundPicturesAndRefusesTheDamaged)
{
    const Suite& suite = GetParam();
    const fs::path folder = fs::path(KV_LIBRARY_SOURCES) / suite.folder;
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "the test pictures are not unpacked at " << folder.string() << " (scripts/setup)";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && FormatOfExtension(entry.path().extension().string()) != ISK_FMT_UNKNOWN)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    int read = 0, refused = 0;
    for (const fs::path& path : files) {
        const std::string relative = fs::relative(path, folder).generic_string();
        SCOPED_TRACE(relative);
        const int32_t format = FormatOfExtension(path.extension().string());
        const std::string stem = path.stem().string();
        const Known* known = KnownFor(relative);
        Expect expect = known ? known->expect : Expect::kRead;
        if (suite.fromName == PngSuiteName && stem[0] == 'x')
            expect = Expect::kRefused;
        const std::vector<uint8_t> bytes = LoadFile(path.string());
        const int32_t guessed = GuessFormat(bytes);
        const Dims dims = QueryDims(format, bytes);
        const Picture p = ReadFile(format, path);
        (p.ok ? read : refused) += 1;
        if (!p.ok) {
            EXPECT_TRUE(IsKitError(p.error)) << p.error;
        }
        if (expect == Expect::kRefused) {
            EXPECT_FALSE(p.ok);
            if (known)
                std::cout << suite.name << ": " << relative << " is not read: " << known->why << "\n";
        }
        if (expect != Expect::kRead)
            continue;
        EXPECT_EQ(guessed, format);
        EXPECT_TRUE(dims.ok) << dims.error;
        EXPECT_TRUE(p.ok) << p.error;
        if (!dims.ok || !p.ok)
            continue;
        EXPECT_EQ(p.width, dims.width);
        EXPECT_EQ(p.height, dims.height);
        const Named named = suite.fromName ? suite.fromName(stem) : Named{};
        if (named.width) {
            EXPECT_EQ(dims.width, named.width);
            EXPECT_EQ(dims.height, named.height);
        }
        if (named.depth) {
            EXPECT_EQ(dims.depth, named.depth);
        }
        const Reference ref = ReferenceFor(path);
        if (ref.ok) {
            ASSERT_EQ(p.width, ref.width);
            ASSERT_EQ(p.height, ref.height);
            int worst = 0;
            for (uint32_t y = 0; y < p.height; ++y)
                for (uint32_t x = 0; x < p.width; ++x) {
                    const Rgba got = PixelAt(p, x, y), want = ref.pixels[size_t{y} * p.width + x];
                    worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
                }
            EXPECT_LE(worst, format == ISK_FMT_JPEG ? 8 : 1) << "the largest difference from the reference pixels";
        }
    }
    std::cout << suite.name << ": " << files.size() << " pictures, " << read << " read, " << refused
              << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Sets, LibrarySuite, testing::ValuesIn(kSuites),
                         [](const testing::TestParamInfo<Suite>& info) { return std::string(info.param.name); });

} // namespace
