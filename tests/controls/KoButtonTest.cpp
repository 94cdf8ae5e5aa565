// Button skins: the manifest's values and defaults, the state images of a ".btn" archive made by
// the test, and damaged or incomplete skins.

#include "controls/KoButton.h"

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace ziptest;

namespace {

// An uncompressed top-down 32-bit TGA of w x h pixels, every pixel B,G,R,A = the given bytes.
std::string Tga(int w, int h, uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    // The 18-byte TGA header is zero except for the image type (2, uncompressed true colour), the
    // size and the depth. No ID field or colour map is declared, so the pixels follow straight
    // after byte 17.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Only the low byte of each little-endian size field is written, so the images made here must
    // stay under 256 pixels a side.
    bytes[12] = static_cast<char>(w);
    bytes[14] = static_cast<char>(h);
    bytes[16] = 32;
    bytes[17] = 0x28; // top-left origin, 8 alpha bits
    // Each pixel appends its four bytes in B,G,R,A order, so a 3 x 2 image ends up 18 + 6 * 4 = 42
    // bytes long.
    for (int i = 0; i < w * h; ++i)
        bytes += std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), static_cast<char>(a)};
    return bytes;
}

// A bottom-up 24-bit BMP of w x h pixels of one colour.
std::string Bmp(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    // Each row is padded up to a multiple of four bytes. For example, w = 5 gives 15 bytes of
    // colour and a row of (15 + 3) / 4 * 4 = 18.
    const int row = (w * 3 + 3) / 4 * 4;
    // The 14-byte file header and the 40-byte info header come before the pixels. A 5 x 1 image is
    // therefore 54 + 18 = 72 bytes.
    const int size = 54 + row * h;
    std::string bytes(static_cast<size_t>(size), '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(at + i)] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A positive height marks the rows as stored bottom-up. Since every pixel has the same colour,
    // the row order never shows in the tests.
    put32(22, static_cast<uint32_t>(h));
    bytes[26] = 1;
    bytes[28] = 24;
    // Pixels are written B,G,R from offset 54, and the padding bytes at the end of each row stay
    // zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(54 + y * row + x * 3);
            bytes[at] = static_cast<char>(b);
            bytes[at + 1] = static_cast<char>(g);
            bytes[at + 2] = static_cast<char>(r);
        }
    return bytes;
}

// Anything in extra is placed after the Image element and inside the state's element, which is how
// tests add per-state values such as DeltaX or FontColor.
std::string State(const char* name, const std::string& image, const std::string& extra = {})
{
    return std::string("<") + name + "><Image>" + image + "</Image>" + extra + "</" + name + ">";
}

// A manifest whose six states name the given images.
std::string Manifest(const std::string (&images)[6], const std::string& head = {})
{
    // The images are listed as Up Normal, Highlight, Disabled, then Down Normal, Highlight,
    // Disabled, so images[i] is the one the tests expect at m_states[i]. The head goes before Up.
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Ko_Button>" + head + "<Up>" +
           State("Normal", images[0]) + State("Highlight", images[1]) + State("Disabled", images[2]) +
           "</Up><Down>" + State("Normal", images[3]) + State("Highlight", images[4]) +
           State("Disabled", images[5]) + "</Down></Ko_Button>";
}

std::string SameImage(const std::string& name)
{
    // All six states name the same string. The loading tests use this to check that one member is
    // shared by every state.
    const std::string images[6] = {name, name, name, name, name, name};
    return Manifest(images);
}

// Sets the declared uncompressed size of a member in its local and central headers.
void SetDeclaredSize(const std::string& path, const std::string& member, uint32_t size)
{
    // The archive is patched in place on disk, which leaves every other byte as MakeArchive wrote
    // it.
    std::string bytes = ReadFileBytes(path);
    // Reads a little-endian 16-bit name length at the given offset.
    auto u16 = [&](size_t at) { return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8; };
    auto put32 = [&](size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<char>(size >> (8 * i));
    };
    int patched = 0;
    // The scan checks every byte offset for a header signature. The bound keeps the fixed 46-byte
    // central header inside the buffer before its fields are read.
    for (size_t at = 0; at + 46 < bytes.size(); ++at) {
        // In a local header, the name length is at offset 26, the name at 30 and the uncompressed
        // size at 22. The name must match the member exactly, including its length.
        if (bytes.compare(at, 4, "PK\x03\x04") == 0 && bytes.compare(at + 30, u16(at + 26), member) == 0) {
            put32(at + 22);
            ++patched;
        } else if (bytes.compare(at, 4, "PK\x01\x02") == 0 && bytes.compare(at + 46, u16(at + 28), member) == 0) {
            put32(at + 24);
            ++patched;
        }
    }
    // Both headers of the member must be patched. If not, ASSERT_EQ returns from the function
    // before the write, so the archive is left unpatched.
    ASSERT_EQ(patched, 2);
    WriteFileBytes(path, bytes);
}

class KoButtonTest : public ::testing::Test {
protected:
    std::string Skin(const std::vector<MemberToWrite>& members)
    {
        // The counter gives each archive its own name inside the fixture's temporary folder, so
        // one test can build several skins.
        const std::string path = folder_ / ("skin" + std::to_string(++count_) + ".btn");
        MakeArchive(path, members);
        return path;
    }

    // Checks the state a skin is left in after a failed load: no images, the default hit
    // threshold, an empty first state image and no image data for any state.
    void ExpectEmpty(const CKoButton& skin)
    {
        EXPECT_EQ(skin.GetLoadedImageCount(), 0);
        EXPECT_EQ(skin.m_nHitThreshold, 200);
        EXPECT_TRUE(skin.m_states[0].strImage.IsEmpty());
        for (int i = 0; i < CKoButton::stateCount; ++i)
            EXPECT_EQ(skin.GetStateImageData(i), nullptr);
    }

    TempFolder folder_;
    int count_ = 0;
};

TEST_F(KoButtonTest, DefaultsOfAManifestWithOnlyItsStates)
{
    CKoButton skin;
    // The manifest holds only the six states. Every other value checked below is a default filled
    // in by ReadManifest.
    ASSERT_TRUE(skin.ReadManifest(SameImage("up.tga").c_str()));
    EXPECT_EQ(skin.m_nType, 0);
    EXPECT_EQ(skin.m_nHitThreshold, 200);
    EXPECT_STREQ(skin.m_strFontFace, "Arial");
    EXPECT_EQ(skin.m_nFontSize, 12);
    EXPECT_EQ(skin.m_nCenterX, 50);
    EXPECT_EQ(skin.m_nCenterY, 50);
    EXPECT_TRUE(skin.m_strCaption.IsEmpty());
    for (const KoButtonState& state : skin.m_states) {
        EXPECT_STREQ(state.strImage, "up.tga");
        EXPECT_EQ(state.nFontColor, 0xFFFFFFu);
        EXPECT_EQ(state.nDeltaX, 0);
        EXPECT_EQ(state.nDeltaY, 0);
    }
}

TEST_F(KoButtonTest, ValuesAreFoundInAnyOrderAndTheFirstOfANameCounts)
{
    const std::string images[6] = {"a", "b", "c", "d", "e", "f"};
    // Version, URL and CharSet sit among values in a mixed order, and HitThreshold appears twice.
    // The expectations show that the first one, -1, is kept.
    const std::string head =
        "<Version>2</Version><HitThreshold>-1</HitThreshold><HitThreshold>7</HitThreshold>"
        "<Caption><CenterY>30</CenterY><Font><Size>9</Size><Bold>1</Bold><Face>Tahoma</Face>"
        "<CharSet>2</CharSet><Strikeout>1</Strikeout></Font><Text>Go &amp; see</Text><CenterX>40</CenterX></Caption>"
        "<Info><URL>u</URL><Name>Skin</Name><Author>me</Author></Info><Type>3</Type>";
    CKoButton skin;
    ASSERT_TRUE(skin.ReadManifest(Manifest(images, head).c_str()));
    EXPECT_EQ(skin.m_nHitThreshold, -1);
    EXPECT_EQ(skin.m_nType, 3);
    EXPECT_STREQ(skin.m_strName, "Skin");
    EXPECT_STREQ(skin.m_strAuthor, "me");
    EXPECT_STREQ(skin.m_strURL, "u");
    // The &amp; entity in the Text element comes back as a single ampersand.
    EXPECT_STREQ(skin.m_strCaption, "Go & see");
    EXPECT_STREQ(skin.m_strFontFace, "Tahoma");
    EXPECT_EQ(skin.m_nFontCharSet, 2);
    EXPECT_EQ(skin.m_nFontSize, 9);
    EXPECT_EQ(skin.m_bFontBold, 1);
    // Italic never appears in the head, so it keeps its zero default while Bold and Strikeout are
    // read.
    EXPECT_EQ(skin.m_bFontItalic, 0);
    EXPECT_EQ(skin.m_bFontStrikeout, 1);
    EXPECT_EQ(skin.m_nCenterX, 40);
    EXPECT_EQ(skin.m_nCenterY, 30);
    for (int i = 0; i < CKoButton::stateCount; ++i)
        EXPECT_STREQ(skin.m_states[i].strImage, images[i].c_str());
}

TEST_F(KoButtonTest, FontColoursAreStoredBlueGreenRed)
{
    const struct {
        const char* text;
        uint32_t stored;
    } cases[] = {{"00FF00", 0x0000FF00u}, {"FF0000", 0x000000FFu}, {"0x0000FF", 0x00FF0000u}, {"123456", 0x00563412u}};
    for (const auto& c : cases) {
        const std::string extra = std::string("<DeltaY>-3</DeltaY><FontColor>") + c.text + "</FontColor><DeltaX>4</DeltaX>";
        const std::string images[6] = {"u", "u", "u", "u", "u", "u"};
        std::string text = Manifest(images);
        // Only the first "</Image>", the one closing Up Highlight (state 1), is replaced. The
        // extra values therefore land in that state alone, and state 0 keeps white.
        text.replace(text.find("</Image></Highlight>"), 8, "</Image>" + extra);
        CKoButton skin;
        ASSERT_TRUE(skin.ReadManifest(text.c_str())) << c.text;
        EXPECT_EQ(skin.m_states[1].nFontColor, c.stored) << c.text;
        EXPECT_EQ(skin.m_states[1].nDeltaX, 4);
        EXPECT_EQ(skin.m_states[1].nDeltaY, -3);
        EXPECT_EQ(skin.m_states[0].nFontColor, 0xFFFFFFu);
    }
}

TEST_F(KoButtonTest, AMissingStateOrImageFailsAfterTheOtherValuesAreRead)
{
    std::string text = SameImage("up.tga");
    // rfind selects the last state, Down Disabled. Its Image is swapped for a DeltaY, so that
    // state has a value but no image.
    const size_t last = text.rfind("<Image>up.tga</Image>");
    text.replace(last, std::strlen("<Image>up.tga</Image>"), "<DeltaY>5</DeltaY>");
    CKoButton skin;
    EXPECT_FALSE(skin.ReadManifest(text.c_str()));
    // The DeltaY of the incomplete state is still stored even though the read as a whole fails.
    EXPECT_EQ(skin.m_states[CKoButton::stateDownDisabled].nDeltaY, 5);
    EXPECT_STREQ(skin.m_states[CKoButton::stateDownHighlight].strImage, "up.tga");

    // Without Up the reading stops before Down.
    CKoButton noUp;
    // Down is present here but Up is not. Its image stays unread, which shows that the states are
    // read in order and the read stops at the first missing one.
    EXPECT_FALSE(noUp.ReadManifest("<Ko_Button><Down><Normal><Image>x</Image></Normal></Down></Ko_Button>"));
    EXPECT_TRUE(noUp.m_states[CKoButton::stateDownNormal].strImage.IsEmpty());

    const char* broken[] = {"", "<Ko_Button>", "<Other/>", "<Ko_Button/><Ko_Button/>",
                            "<Ko_Button><Up></Up><Down></Down></Ko_Button>"};
    for (const char* t : broken) {
        CKoButton b;
        EXPECT_FALSE(b.ReadManifest(t)) << t;
    }
}

TEST_F(KoButtonTest, SixStatesSharingOneMemberLoadItOnce)
{
    const std::string path =
        Skin({{"_MANIFEST.XML", SameImage("UP.tga")}, {"up.tga", Tga(3, 2, 10, 20, 30, 40)}});
    CKoButton skin;
    ASSERT_TRUE(skin.LoadFromFile(path.c_str())) << skin.m_strError.GetString();
    EXPECT_STREQ(skin.m_strPath, path.c_str());
    EXPECT_EQ(skin.GetLoadedImageCount(), 1);
    const CKoBtnImageData* image = skin.GetStateImageData(0);
    ASSERT_NE(image, nullptr);
    for (int i = 1; i < CKoButton::stateCount; ++i)
        EXPECT_EQ(skin.GetStateImageData(i), image);
    // Indexes outside 0 to 5 give null instead of reading past the states.
    EXPECT_EQ(skin.GetStateImageData(-1), nullptr);
    EXPECT_EQ(skin.GetStateImageData(6), nullptr);
    EXPECT_EQ(image->m_image.GetWidth(), 3);
    EXPECT_EQ(image->m_image.GetHeight(), 2);
    EXPECT_EQ(image->m_image.GetBitDepth(), 32); // the TGA's alpha is kept
    EXPECT_EQ(image->m_image.GetSourceType(), ISIMG_TGA_RGB);
    const uint8_t rgba[4] = {30, 20, 10, 40};
    // The last pixel of the 3 x 2 image starts at 5 * 4. The TGA's B,G,R,A bytes 10,20,30,40 come
    // back in R,G,B,A order.
    EXPECT_EQ(std::memcmp(image->m_image.GetBits() + 5 * 4, rgba, 4), 0);
}

TEST_F(KoButtonTest, StatesWithoutAUsableImageAreNullAndTheSkinStillLoads)
{
    // face.img is a BMP despite its name. "sub\\down.bmp" must find the member "sub/down.bmp", and
    // "FACE.IMG" must reuse face.img. The remaining three names are missing, random bytes or a
    // two-byte file.
    const std::string images[6] = {"face.img", "sub\\down.bmp", "absent.png", "noise.png", "bad.tga", "FACE.IMG"};
    const std::string path = Skin({{"_manifest.xml", Manifest(images), 0},
                                   {"face.img", Bmp(2, 2, 200, 100, 50)},
                                   {"sub/down.bmp", Bmp(5, 1, 1, 2, 3), 0},
                                   {"noise.png", NoiseBytes(300)},
                                   {"bad.tga", "\x01\x02"}});
    CKoButton skin;
    ASSERT_TRUE(skin.LoadFromFile(path.c_str())) << skin.m_strError.GetString();
    // Only two images decode: face.img, shared by states 0 and 5, and sub/down.bmp.
    EXPECT_EQ(skin.GetLoadedImageCount(), 2);
    const CKoBtnImageData* face = skin.GetStateImageData(0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->m_image.GetBitDepth(), 24); // at its own depth
    const uint8_t rgb[3] = {200, 100, 50};
    // The BMP's B,G,R bytes come back as R,G,B, so the first pixel reads 200,100,50.
    EXPECT_EQ(std::memcmp(face->m_image.GetBits(), rgb, 3), 0);
    EXPECT_EQ(skin.GetStateImageData(5), face);
    ASSERT_NE(skin.GetStateImageData(1), nullptr);
    EXPECT_EQ(skin.GetStateImageData(1)->m_image.GetWidth(), 5);
    for (int i : {2, 3, 4})
        EXPECT_EQ(skin.GetStateImageData(i), nullptr) << i;
}

TEST_F(KoButtonTest, StateImagesAtTheSizeAskedFor)
{
    const std::string images[6] = {"a.tga", "b.bmp", "a.tga", "b.bmp", "a.tga", "b.bmp"};
    const std::string path = Skin({{"_manifest.xml", Manifest(images)},
                                   {"a.tga", Tga(4, 2, 10, 20, 30, 255)},
                                   {"b.bmp", Bmp(2, 2, 200, 100, 50)}});
    CKoButton skin;
    ASSERT_TRUE(skin.LoadFromFile(path.c_str())) << skin.m_strError.GetString();
    CKoButtonSizes sizes;
    // A width of -1 asks for no resizing, so the loaded image itself is returned, not a copy.
    const CISImageEx* loaded = sizes.Get(skin, 1, -1, 10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, &skin.GetStateImageData(1)->m_image);
    EXPECT_EQ(loaded->GetBitDepth(), 24);
    // Asking for the image's own 2 x 2 size also returns the loaded image.
    EXPECT_EQ(sizes.Get(skin, 1, 2, 2), loaded);    // its own size
    EXPECT_EQ(sizes.Get(skin, 1, 120, -1), loaded); // -1: as loaded
    const CISImageEx* resized = sizes.Get(skin, 1, 120, 40);
    ASSERT_NE(resized, nullptr);
    EXPECT_NE(resized, loaded);
    EXPECT_EQ(resized->GetWidth(), 120);
    EXPECT_EQ(resized->GetHeight(), 40);
    EXPECT_EQ(resized->GetBitDepth(), 24);
    EXPECT_EQ(resized->GetBits()[0], 200);
    // The resized copy is cached per state. Asking again with the same size returns the same
    // pointer without resizing.
    EXPECT_EQ(sizes.Get(skin, 1, 120, 40), resized); // asked again: the same copy
    EXPECT_EQ(loaded->GetWidth(), 2);                   // the loaded image is left as it was
    // Each state keeps its own copy, at the depth of its image.
    const CISImageEx* other = sizes.Get(skin, 0, 8, 4);
    ASSERT_NE(other, nullptr);
    // State 0 uses a.tga, which loaded at 32 bits, and its resized copy keeps that depth.
    EXPECT_EQ(other->GetBitDepth(), 32);
    EXPECT_EQ(other->GetWidth(), 8);
    EXPECT_EQ(sizes.Get(skin, 1, 120, 40), resized);
    // Another size replaces the copy; impossible sizes give the loaded image.
    EXPECT_EQ(sizes.Get(skin, 1, 3, 3)->GetWidth(), 3);
    // A zero width cannot be met, so the loaded image is returned.
    EXPECT_EQ(sizes.Get(skin, 1, 0, 5), loaded);
    EXPECT_EQ(sizes.Get(skin, 6, 10, 10), nullptr);
    EXPECT_EQ(sizes.Get(skin, -1, -1, -1), nullptr);
    // Reset drops the cached copies, so the next request has to resize again.
    sizes.Reset();
    EXPECT_EQ(sizes.Get(skin, 1, 3, 3)->GetWidth(), 3);  // made again
    // Once the skin itself is reset, the states have no images to resize.
    skin.Reset();
    EXPECT_EQ(sizes.Get(skin, 1, 120, 40), nullptr);
}

TEST_F(KoButtonTest, ADeclaredSizeTheArchiveCannotHoldIsNotTrusted)
{
    // An image whose stated size is more than its stored bytes can give: that state has no image.
    const std::string image = Bmp(4, 4, 9, 9, 9);
    const std::string path = Skin({{"_manifest.xml", SameImage("big.bmp")}, {"big.bmp", image, 0}});
    // The declared size is far beyond anything the stored member holds, so the load must reject
    // that image instead of reserving that much.
    SetDeclaredSize(path, "big.bmp", 0xFFFFFF00u);
    CKoButton skin;
    ASSERT_TRUE(skin.LoadFromFile(path.c_str()));
    EXPECT_EQ(skin.GetStateImageData(0), nullptr);

    // A deflated member claiming more than it holds, though within what deflate could give.
    const std::string lying = Skin({{"_manifest.xml", SameImage("big.bmp")}, {"big.bmp", image, 9}});
    // Four times the real size is a ratio deflate can reach. The reader still has to notice that
    // the stream runs out before the declared size.
    SetDeclaredSize(lying, "big.bmp", static_cast<uint32_t>(image.size() * 4));
    ASSERT_TRUE(skin.LoadFromFile(lying.c_str()));
    EXPECT_EQ(skin.GetStateImageData(0), nullptr);

    // The manifest itself.
    const std::string manifest = Skin({{"_manifest.xml", SameImage("big.bmp")}, {"big.bmp", image}});
    // A bad size on the manifest fails the whole load, and the skin reused from the two loads
    // above is left empty.
    SetDeclaredSize(manifest, "_manifest.xml", 0x7FFFFFF0u);
    EXPECT_FALSE(skin.LoadFromFile(manifest.c_str()));
    ExpectEmpty(skin);
}

TEST_F(KoButtonTest, UnusableSkinFilesFailAndLeaveTheSkinEmpty)
{
    const std::string good = Skin({{"_manifest.xml", SameImage("up.tga")}, {"up.tga", Tga(1, 1, 1, 2, 3, 4)}});
    const std::string notZip = folder_ / "text.btn";
    WriteFileBytes(notZip, "not an archive at all");
    // The cases are an empty path, a missing file, a file that is no archive, an archive without a
    // manifest, a cut-off manifest and a manifest with the wrong root element. The last case's
    // member is made with extra arguments to MakeArchive.
    const std::string cases[] = {
        std::string(),
        folder_ / "missing.btn",
        notZip,
        Skin({{"up.tga", Tga(1, 1, 1, 2, 3, 4)}}),
        Skin({{"_manifest.xml", "<Ko_Button><Up>"}, {"up.tga", Tga(1, 1, 1, 2, 3, 4)}}),
        Skin({{"_manifest.xml", "<Button/>"}}),
        Skin({{"_manifest.xml", SameImage("up.tga"), 5, "secret"}}),
    };
    CKoButton emptied;
    ASSERT_TRUE(emptied.LoadFromFile(good.c_str()));
    // A failed load clears a skin that had loaded before, including its path, as ExpectEmpty then
    // checks.
    EXPECT_FALSE(emptied.LoadFromFile(""));
    EXPECT_TRUE(emptied.m_strPath.IsEmpty());
    ExpectEmpty(emptied);
    for (const std::string& path : cases) {
        CKoButton skin;
        // Each case starts from a loaded skin, so a failure must also clear what was there.
        ASSERT_TRUE(skin.LoadFromFile(good.c_str()));
        EXPECT_EQ(skin.GetLoadedImageCount(), 1);
        EXPECT_FALSE(skin.LoadFromFile(path.c_str())) << path;
        EXPECT_FALSE(skin.m_strError.IsEmpty()) << path;
        ExpectEmpty(skin);
    }
}

TEST_F(KoButtonTest, TruncatedAndFlippedArchivesNeverCrash)
{
    const std::string path = Skin({{"_manifest.xml", SameImage("up.tga")}, {"up.tga", Tga(2, 2, 1, 2, 3, 4)}});
    const std::string bytes = ReadFileBytes(path);
    const std::string damaged = folder_ / "damaged.btn";
    // Any cut into the members or the directory (before the 22-byte end record) fails.
    for (size_t length = 0; length + 22 <= bytes.size(); length += 7) {
        WriteFileBytes(damaged, bytes.substr(0, length));
        CKoButton skin;
        EXPECT_FALSE(skin.LoadFromFile(damaged.c_str())) << length;
    }
    for (size_t at = 0; at < bytes.size(); at += 5) {
        std::string flipped = bytes;
        // Every fifth byte is XORed with 0x5A. Single flips can land in headers, names, sizes or
        // compressed data.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        WriteFileBytes(damaged, flipped);
        CKoButton skin;
        skin.LoadFromFile(damaged.c_str()); // any result, no crash
    }
}

} // namespace
