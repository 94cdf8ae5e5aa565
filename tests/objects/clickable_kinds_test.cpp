// The Button and Image kinds' portable part in play: the button's visual-state road and text
// placement, the alpha hit tests, and the Image's picture preparation (see-through colour,
// opacity, size, lookup below the source folder).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "objects/AlphaHitTest.h"
#include "objects/ButtonObject.h"
#include "objects/ImageObject.h"
#include "objects/ObjectSound.h"
#include "tests/support/PictureFiles.h"
#include "util/ISImageEx.h"

namespace {

// A one-row 32-bit picture whose pixels have the given alphas (colour 10, 20, 30).
void AlphaRow(CISImageEx& image, std::initializer_list<int> alphas)
{
    ASSERT_EQ(image.Allocate(static_cast<int>(alphas.size()), 1, 32), ISIMG_OK);
    uint8_t* p = image.GetBits();
    for (int a : alphas) {
        p[0] = 10, p[1] = 20, p[2] = 30, p[3] = static_cast<uint8_t>(a);
        p += 4;
    }
}

// An uncompressed top-down 32-bit TGA: each pixel 0xRRGGBBAA. The reader takes TGA pictures at 24
// bits, so their alpha is dropped.
void WriteTga(const std::filesystem::path& path, int w, int h, const std::vector<uint32_t>& rgba)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(w);
    bytes[14] = static_cast<char>(h);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (uint32_t px : rgba)
        bytes += std::string{static_cast<char>(px >> 8), static_cast<char>(px >> 16), static_cast<char>(px >> 24),
                             static_cast<char>(px)};
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG of RGBA pixels (0xRRGGBBAA each), read at 32 bits with its alpha.
void WritePng(const std::filesystem::path& path, int w, int h, const std::vector<uint32_t>& rgba)
{
    std::vector<uint8_t> samples;
    for (uint32_t px : rgba)
        samples.insert(samples.end(), {static_cast<uint8_t>(px >> 24), static_cast<uint8_t>(px >> 16),
                                       static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px)});
    const std::vector<uint8_t> bytes =
        picturetest::MakePng(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 6, samples);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture of blocks, each side pixels square: block (bx, by) is filled by block(bx, by, x, y), x
// and y counting inside the block.
template <class Block>
std::vector<uint32_t> Blocks(int nColumns, int nRows, int side, Block block)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < nRows * side; ++y)
        for (int x = 0; x < nColumns * side; ++x)
            pixels.push_back(block(x / side, y / side, x % side, y % side));
    return pixels;
}

struct Probe {
    int x, y;
    uint32_t rgba;  // 0xRRGGBBAA
};

uint32_t PixelAt(const CISImageEx& image, int x, int y)
{
    const uint8_t* p =
        image.GetBits() + (static_cast<size_t>(y) * static_cast<size_t>(image.GetWidth()) + static_cast<size_t>(x)) * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Loads the file into the image object at the rectangle with the hit-test setting on.
void LoadWithHitTest(CKivoraImageObject& image, const std::filesystem::path& file, const CRect& rect, int nUseTransColor)
{
    image.m_strImageFile = file.string().c_str();
    image.m_rect = rect;
    image.m_nUseTransColor = nUseTransColor;
    image.m_nHitTest = 1;
    image.LoadImageFrom("");
}

int AlphaAt(const CISImageEx& image, int x, int y)
{
    return image.GetBits()[(static_cast<size_t>(y) * static_cast<size_t>(image.GetWidth()) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(ButtonPlay, ToggleButtonRoad)
{
    CKivoraButtonObject button;
    button.m_nStyle = 1;
    EXPECT_TRUE(button.HighlightOnEnter());
    EXPECT_EQ(button.m_nDrawState, 1);
    EXPECT_TRUE(button.PressDown());  // the click sound plays, the state stays
    EXPECT_EQ(button.m_nDrawState, 1);
    button.ReleaseUp();
    EXPECT_EQ(button.m_nToggleState, 1);
    EXPECT_EQ(button.m_nDrawState, 4);
    button.AfterClick();
    EXPECT_EQ(button.m_nDrawState, 1);
    EXPECT_TRUE(button.RestOnLeave());
    EXPECT_EQ(button.m_nDrawState, 3);
    EXPECT_TRUE(button.HighlightOnEnter());
    EXPECT_EQ(button.m_nDrawState, 4);
    EXPECT_FALSE(button.HighlightOnEnter());  // already highlighted: no second "On Enter"
    button.ReleaseUp();
    EXPECT_EQ(button.m_nToggleState, 0);
    EXPECT_EQ(button.m_nDrawState, 1);
    EXPECT_TRUE(button.RestOnLeave());
    EXPECT_EQ(button.m_nDrawState, 0);
    EXPECT_FALSE(button.RestOnLeave());
}

TEST(ButtonPlay, PushButtonHeldThenLeft)
{
    CKivoraButtonObject button;
    EXPECT_TRUE(button.HighlightOnEnter());
    EXPECT_TRUE(button.PressDown());
    EXPECT_EQ(button.m_nDrawState, 3);
    EXPECT_FALSE(button.PressDown());
    EXPECT_FALSE(button.HighlightOnEnter());  // held down: the move over it changes nothing
    EXPECT_TRUE(button.RestOnLeave());
    EXPECT_EQ(button.m_nDrawState, 0);
    button.m_nEnabled = 0;
    button.m_nDrawState = 4;
    button.AfterClick();  // a click script that disabled the button leaves its state alone
    EXPECT_EQ(button.m_nDrawState, 4);
}

TEST(ButtonPlay, RestStatesAndTextColours)
{
    struct Case { int style, toggle, enabled, rest; } cases[] = {
        {0, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 2}, {1, 0, 1, 0}, {1, 1, 1, 3}, {1, 1, 0, 5}, {1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        CKivoraButtonObject button;
        button.m_nStyle = c.style;
        button.m_nToggleState = c.toggle;
        button.m_nEnabled = c.enabled;
        button.ResetState();
        EXPECT_EQ(button.m_nDrawState, c.rest) << c.style << c.toggle << c.enabled;
    }
    CKivoraButtonObject button;
    button.m_crColorNormal = 10, button.m_crColorHighlight = 11, button.m_crColorDisabled = 12, button.m_crColorDown = 13;
    const DWORD expected[] = {10, 11, 12, 13, 11, 12};
    for (int state = 0; state < 6; ++state)
        EXPECT_EQ(button.GetStateTextColor(state), expected[state]) << state;
}

TEST(ButtonPlay, TextPlacedByTheCaptionCentre)
{
    CKivoraButtonObject button;
    button.m_rect = CRect(100, 200, 300, 250);  // height 50
    button.m_nXOffset = 3, button.m_nYOffset = -2, button.m_nLeftMargin = 5, button.m_nRightMargin = 7;
    // 50 * (50 + 3) / 100 = 26.5 -> 26; a text 15 high goes 7 above it.
    const CRect rect = button.GetTextRect(15, 50, 3);
    EXPECT_EQ(rect, CRect(108, 200 - 2 + 26 - 7, 108 + 188, 200 - 2 + 26 - 7 + 15));
}

TEST(AlphaHit, ThresholdEdgesAndBounds)
{
    CISImageEx image;
    AlphaRow(image, {200, 201, 0});
    EXPECT_FALSE(IsAlphaAbove(image, 0, 0, 200));
    EXPECT_TRUE(IsAlphaAbove(image, 1, 0, 200));
    EXPECT_FALSE(IsAlphaAbove(image, 2, 0, 200));
    for (CPoint outside : {CPoint(3, 0), CPoint(0, 1), CPoint(-1, 0), CPoint(0, -1)})
        EXPECT_FALSE(IsAlphaAbove(image, outside.x, outside.y, 200)) << outside.x << "," << outside.y;
    CISImageEx rgb;
    ASSERT_EQ(rgb.Allocate(1, 1, 24), ISIMG_OK);
    EXPECT_TRUE(IsAlphaAbove(rgb, 0, 0, 200));  // no alpha channel: every point counts
}

TEST(ImagePlay, OpacityScalesAlpha)
{
    struct Case { int opacity, alpha; } cases[] = {{100, 254}, {50, 126}, {0, 0}};
    for (const Case& c : cases) {
        CISImageEx image;
        AlphaRow(image, {255});
        CKivoraImageObject::ScaleAlpha(image, c.opacity);
        EXPECT_EQ(AlphaAt(image, 0, 0), c.alpha) << c.opacity;
    }
}

TEST(ObjectSound, KindChoosesTheFile)
{
    EXPECT_EQ(SelectObjectSound(0, "own.wav", "default.wav"), "");
    EXPECT_EQ(SelectObjectSound(1, "own.wav", "default.wav"), "default.wav");
    EXPECT_EQ(SelectObjectSound(2, "own.wav", "default.wav"), "own.wav");
    EXPECT_EQ(SelectObjectSound(3, "own.wav", "default.wav"), "");
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kv_image_play_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // 2 x 1: an opaque white pixel and an opaque red one.
        WriteTga(folder_ / "pic.tga", 2, 1, {0xFFFFFFFF, 0xFF0000FF});
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(ImageFiles, PreparesAtTheObjectSizeWithOpacityAndSeeThroughColour)
{
    CKivoraImageObject image;
    image.m_strImageFile = (folder_ / "pic.tga").string().c_str();
    image.m_rect = CRect(10, 10, 14, 12);  // 4 x 2
    image.m_nUseTransColor = 1;            // white goes
    image.m_nOpacity = 50;
    image.LoadImageFrom("");
    ASSERT_TRUE(image.m_nImageLoaded);
    EXPECT_EQ(image.GetDrawnImage().GetWidth(), 4);
    EXPECT_EQ(image.m_PreparedImage.GetHeight(), 2);
    EXPECT_EQ(AlphaAt(image.m_PreparedImage, 0, 0), 0);
    EXPECT_EQ(AlphaAt(image.m_PreparedImage, 3, 1), 255);
    EXPECT_EQ(AlphaAt(image.m_WorkingImage, 3, 1), 126);
    // The hit test reads the prepared picture: opacity does not change it.
    EXPECT_FALSE(image.ImageHitAt(CPoint(10, 10)));
    EXPECT_TRUE(image.ImageHitAt(CPoint(13, 11)));
    image.m_nOpacity = 0;
    image.ApplyOpacityFrom("");
    EXPECT_EQ(AlphaAt(image.m_WorkingImage, 3, 1), 0);
    EXPECT_TRUE(image.ImageHitAt(CPoint(13, 11)));
    // A script resize before the next paint: points beyond the prepared picture do not hit.
    image.m_rect = CRect(10, 10, 40, 40);
    EXPECT_FALSE(image.ImageHitAt(CPoint(30, 30)));
}

TEST_F(ImageFiles, SeeThroughColourWithinTheTolerance)
{
    // Colour 0x00BBGGRR = R 100, G 150, B 200; tolerance 10 gives 25 either side.
    struct Case { uint32_t rgb; bool clearAt0, clearAt10; } cases[] = {
        {0x6496C8, true, true},    {0x6596C8, false, true},  {0x4BAFE1, false, true},
        {0x4A96C8, false, false},  {0x64B0C8, false, false}, {0x6496E2, false, false},
    };
    std::vector<uint32_t> row;
    for (const Case& c : cases)
        row.push_back(c.rgb << 8 | 0xFF);
    WriteTga(folder_ / "row.tga", 6, 1, row);
    for (int nTolerance : {0, 10}) {
        CKivoraImageObject image;
        image.m_strImageFile = (folder_ / "row.tga").string().c_str();
        image.m_rect = CRect(0, 0, 6, 1);
        image.m_nUseTransColor = 1;
        image.m_crTransparentColor = 0xC89664;
        image.m_nTolerance = nTolerance;
        image.LoadImageFrom("");
        ASSERT_TRUE(image.m_nImageLoaded);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(AlphaAt(image.m_PreparedImage, i, 0), (nTolerance ? cases[i].clearAt10 : cases[i].clearAt0) ? 0 : 255)
                << nTolerance << " " << i;
    }
}

// A picture much larger than the object is prepared at the object's size: each new pixel averages
// the block it covers, colour weighted by alpha, with the see-through colour cleared at the
// picture's own pixels first; the picture's alpha is kept; opacity goes only into WorkingImage;
// a new size prepares the picture again from its file.
TEST_F(ImageFiles, PreparesALargePictureAtTheObjectSize)
{
    // 4 x 3 blocks of 10 x 10 pixels.
    auto block = [](int bx, int by, int x, int) -> uint32_t {
        switch (by * 4 + bx) {
        case 0: return 0xFF0000FF;                          // opaque red
        case 1: return 0xFFFFFFFF;                          // white: the see-through colour
        case 2: return 0x00FF0000;                          // clear green
        case 3: return x < 5 ? 0xFF0000FF : 0x0000FFFF;     // red and blue halves
        case 4: return x < 5 ? 0xFF0000FF : 0x0000FF00;     // red and clear blue halves
        case 5: return x < 5 ? 0xFFFFFFFF : 0x000000FF;     // white and black halves
        case 6: return 0x20406064;                          // alpha 100
        default: return 0x102030FF;
        }
    };
    WritePng(folder_ / "big.png", 40, 30, Blocks(4, 3, 10, block));
    WriteTga(folder_ / "big.tga", 40, 30, Blocks(4, 3, 10, block));
    struct Case {
        const char* file;
        int useTransColor;
        std::vector<Probe> probes;
    } cases[] = {
        {"big.png", 0, {{0, 0, 0xFF0000FF}, {1, 0, 0xFFFFFFFF}, {2, 0, 0x00FF0000}, {3, 0, 0x800080FF},
                        {0, 1, 0xFF000080}, {1, 1, 0x808080FF}, {2, 1, 0x20406064}, {3, 2, 0x102030FF}}},
        {"big.png", 1, {{1, 0, 0xFFFFFF00}, {1, 1, 0x00000080}, {3, 0, 0x800080FF}}},
        {"big.tga", 0, {{2, 0, 0x00FF00FF}, {0, 1, 0x800080FF}, {2, 1, 0x204060FF}}},
        {"big.tga", 1, {{1, 0, 0xFFFFFF00}, {1, 1, 0x00000080}, {0, 0, 0xFF0000FF}}},
    };
    for (const Case& c : cases) {
        CKivoraImageObject image;
        image.m_nOpacity = 50;
        LoadWithHitTest(image, folder_ / c.file, CRect(100, 50, 104, 53), c.useTransColor);
        ASSERT_TRUE(image.m_nImageLoaded) << c.file;
        ASSERT_EQ(image.m_PreparedImage.GetWidth(), 4);
        ASSERT_EQ(image.m_PreparedImage.GetHeight(), 3);
        ASSERT_EQ(image.m_PreparedImage.GetBitDepth(), 32);
        for (const Probe& probe : c.probes) {
            const uint32_t prepared = PixelAt(image.m_PreparedImage, probe.x, probe.y);
            EXPECT_EQ(prepared, probe.rgba) << c.file << " " << c.useTransColor << " at " << probe.x << "," << probe.y;
            // The working picture: the same colour, the alpha scaled by 127 / 256.
            EXPECT_EQ(PixelAt(image.m_WorkingImage, probe.x, probe.y), (prepared & ~0xFFu) | ((prepared & 0xFF) * 127 >> 8));
            EXPECT_EQ(image.ImageHitAt(CPoint(100 + probe.x, 50 + probe.y)), (probe.rgba & 0xFF) > 200);
        }
    }
    // At a new size the file is prepared again: 8 x 6 new pixels, each a quarter of a block.
    CKivoraImageObject image;
    image.m_strImageFile = (folder_ / "big.png").string().c_str();
    image.m_rect = CRect(0, 0, 4, 3);
    image.LoadImageFrom("");
    image.m_rect = CRect(0, 0, 8, 6);
    image.LoadImageFrom("");
    ASSERT_TRUE(image.m_nImageLoaded);
    EXPECT_EQ(image.GetDrawnImage().GetWidth(), 8);
    EXPECT_EQ(image.m_PreparedImage.GetHeight(), 6);
    EXPECT_EQ(PixelAt(image.m_PreparedImage, 6, 0), 0xFF0000FF);
    EXPECT_EQ(PixelAt(image.m_PreparedImage, 7, 0), 0x0000FFFF);
    // Opacity 100: the prepared picture is drawn as it is, with no copy of it.
    EXPECT_FALSE(image.m_WorkingImage.IsValid());
    EXPECT_EQ(PixelAt(image.GetDrawnImage(), 7, 0), 0x0000FFFF);
}

// A 24 or 32-bit picture of the object's own size without a see-through colour is prepared as the
// file's pixels, not converted: the same colours and alphas, hits and faded copy as a 32-bit copy
// would give; 24-bit pixels count as opaque inside the picture and never outside it. With the
// see-through colour the picture is converted and keyed as at any other size.
TEST_F(ImageFiles, PreparesAPictureOfTheObjectSizeAsItIs)
{
    // 2 x 1: opaque red, then blue that is opaque in the RGB file and clear in the RGBA one.
    const std::vector<uint8_t> rgb = picturetest::MakePng(2, 1, 2, {255, 0, 0, 0, 0, 255});
    std::ofstream(folder_ / "rgb.png", std::ios::binary).write(reinterpret_cast<const char*>(rgb.data()),
                                                               static_cast<std::streamsize>(rgb.size()));
    WritePng(folder_ / "rgba.png", 2, 1, {0xFF0000FF, 0x0000FF00});
    struct Case {
        const char* file;
        int useTransColor;
        int depth;           // of the prepared picture
        uint32_t second;     // the second pixel, 0xRRGGBBAA (24-bit: alpha 0xFF)
        bool secondHits;
    } cases[] = {
        {"rgb.png", 0, 24, 0x0000FFFF, true},
        {"rgba.png", 0, 32, 0x0000FF00, false},
        {"rgb.png", 1, 32, 0x0000FFFF, true},  // the see-through colour (white) matches neither pixel
    };
    for (const Case& c : cases) {
        CKivoraImageObject image;
        LoadWithHitTest(image, folder_ / c.file, CRect(10, 20, 12, 21), c.useTransColor);
        ASSERT_TRUE(image.m_nImageLoaded) << c.file;
        const CISImageEx& prepared = image.m_PreparedImage;
        ASSERT_EQ(prepared.GetBitDepth(), c.depth) << c.file << " " << c.useTransColor;
        const int nBytes = c.depth / 8;
        const uint8_t* p = prepared.GetBits() + nBytes;
        const uint32_t second = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) |
                                (nBytes == 4 ? p[3] : 0xFFu);
        EXPECT_EQ(second, c.second) << c.file;
        EXPECT_TRUE(image.ImageHitAt(CPoint(10, 20))) << c.file;
        EXPECT_EQ(image.ImageHitAt(CPoint(11, 20)), c.secondHits) << c.file;
        // The faded copy is 32-bit with the alpha scaled.
        image.m_nOpacity = 50;
        image.ApplyOpacityFrom("");
        ASSERT_EQ(image.m_WorkingImage.GetBitDepth(), 32) << c.file;
        EXPECT_EQ(PixelAt(image.m_WorkingImage, 0, 0), 0xFF000000u | (0xFFu * 127 >> 8)) << c.file;
        EXPECT_EQ(PixelAt(image.m_WorkingImage, 1, 0), (c.second & ~0xFFu) | ((c.second & 0xFF) * 127 >> 8)) << c.file;
        // A script resize before the next paint: points beyond the prepared picture do not hit.
        image.m_rect = CRect(10, 20, 30, 40);
        EXPECT_FALSE(image.ImageHitAt(CPoint(25, 30))) << c.file;
        EXPECT_TRUE(image.ImageHitAt(CPoint(10, 20))) << c.file;
    }
}

TEST(ImagePlay, WithoutHitTestOrSeeThroughColourTheWholeRectangleHits)
{
    CKivoraImageObject image;
    image.m_rect = CRect(0, 0, 2, 1);
    AlphaRow(image.m_PreparedImage, {0, 255});  // a picture with its own clear pixel
    EXPECT_TRUE(image.ImageHitAt(CPoint(0, 0)));
    image.m_nHitTest = 1;
    EXPECT_FALSE(image.ImageHitAt(CPoint(0, 0)));
    EXPECT_TRUE(image.ImageHitAt(CPoint(1, 0)));
}

TEST_F(ImageFiles, RelativeNameFoundBelowTheSourceFolderAndMissingFilesFail)
{
    CKivoraImageObject image;
    image.m_strImageFile = "pic.tga";
    image.m_rect = CRect(0, 0, 2, 1);
    image.LoadImageFrom(folder_.string().c_str());
    EXPECT_TRUE(image.m_nImageLoaded);
    image.ReleaseImages();
    EXPECT_FALSE(image.GetDrawnImage().IsValid());
    for (const char* name : {"", "missing.tga"}) {
        image.m_strImageFile = name;
        image.LoadImageFrom(folder_.string().c_str());
        EXPECT_FALSE(image.m_nImageLoaded) << name;
        EXPECT_TRUE(image.ImageHitAt(CPoint(0, 0))) << name;  // the rectangle test
    }
    WriteTga(folder_ / "pic.tga", 0, 0, {});  // a damaged picture
    image.m_strImageFile = "pic.tga";
    image.LoadImageFrom(folder_.string().c_str());
    EXPECT_FALSE(image.m_nImageLoaded);
}

}  // namespace
