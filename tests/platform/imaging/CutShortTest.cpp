// Pictures whose files end early: a JPEG (baseline and progressive), a PNG and a GIF (the last two
// also interlaced) cut short are read at their full size, with the rows and scans that were read as
// the whole file gives them and the rest filled; cut inside the header they are refused. The pictures
// are ImageMagick's (written at build time); the cuts are the test's.
#include "tests/platform/imaging/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace imaging_test;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Fixture(const std::string& name)
{
    return LoadFile(std::string(KV_IMAGING_FIXTURES) + "/" + name);
}

Bytes Cut(const Bytes& bytes, size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

const uint8_t* Row(const Picture& p, uint32_t y)
{
    return &p.pixels[static_cast<size_t>(y) * p.width * (p.depth / 8)];
}

bool SameRow(const Picture& a, uint32_t ya, const Picture& b, uint32_t yb)
{
    const size_t bytes = static_cast<size_t>(a.width) * (a.depth / 8);
    return std::equal(Row(a, ya), Row(a, ya) + bytes, Row(b, yb));
}

bool PixelIs(const Picture& p, uint32_t x, uint32_t y, const Bytes& pixel)
{
    return std::equal(pixel.begin(), pixel.end(), Row(p, y) + static_cast<size_t>(x) * pixel.size());
}

bool RowIs(const Picture& p, uint32_t y, const Bytes& pixel)
{
    for (uint32_t x = 0; x < p.width; ++x)
        if (!PixelIs(p, x, y, pixel))
            return false;
    return true;
}

// The mean difference of the samples of two pictures of the same size.
double MeanDifference(const Picture& a, const Picture& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i] - b.pixels[i]);
    return sum / static_cast<double>(a.pixels.size());
}

// How a format lays its data out, which decides what a cut leaves.
enum class Order {
    kRows,   // rows from the top: those read, then the fill
    kScans,  // progressive: scans over the whole picture, each adding detail
    kPasses, // interlaced: the passes read, the odd rows in the last one
};

struct CutCase {
    const char* file;
    int32_t format;
    uint32_t depth;
    Order order;
    int percent; // of the file's bytes, cut off its end
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.file << " cut by " << c.percent << "%"; }

const CutCase kCuts[] = {
    {"rows.jpg", ISK_FMT_JPEG, 24, Order::kRows, 5},
    {"rows.jpg", ISK_FMT_JPEG, 24, Order::kRows, 20},
    {"rows.jpg", ISK_FMT_JPEG, 24, Order::kRows, 45},
    {"rowsprog.jpg", ISK_FMT_JPEG, 24, Order::kScans, 5},
    {"rowsprog.jpg", ISK_FMT_JPEG, 24, Order::kScans, 20},
    {"rowsprog.jpg", ISK_FMT_JPEG, 24, Order::kScans, 60},
    {"rows.png", ISK_FMT_PNG, 24, Order::kRows, 5},
    {"rows.png", ISK_FMT_PNG, 24, Order::kRows, 20},
    {"rows.png", ISK_FMT_PNG, 24, Order::kRows, 45},
    {"rowsinterlaced.png", ISK_FMT_PNG, 24, Order::kPasses, 5},
    {"rowsinterlaced.png", ISK_FMT_PNG, 24, Order::kPasses, 25},
    {"rows.gif", ISK_FMT_GIF, 8, Order::kRows, 5},
    {"rows.gif", ISK_FMT_GIF, 8, Order::kRows, 20},
    {"rows.gif", ISK_FMT_GIF, 8, Order::kRows, 45},
    {"rowsinterlaced.gif", ISK_FMT_GIF, 8, Order::kPasses, 5},
    {"rowsinterlaced.gif", ISK_FMT_GIF, 8, Order::kPasses, 25},
};

// What stands where nothing was read: JPEG blocks without data are mid-grey, PNG rows zero, and GIF
// rows take the transparent index or else the screen's background index.
Bytes Fill(const CutCase& c, const Bytes& file, const Picture& whole)
{
    switch (c.format) {
    case ISK_FMT_JPEG: return {128, 128, 128};
    case ISK_FMT_PNG: return {0, 0, 0};
    default: return {static_cast<uint8_t>(whole.gifTransparentIndex >= 0 ? whole.gifTransparentIndex : file[11])};
    }
}

class CutShort : public testing::TestWithParam<CutCase> {};

TEST_P(CutShort, ShowsWhatWasRead)
{
    const CutCase& c = GetParam();
    const Bytes file = Fixture(c.file);
    ASSERT_FALSE(file.empty());
    const Picture whole = ReadAs(c.format, file, c.depth);
    ASSERT_TRUE(whole.ok);
    const Bytes cut = Cut(file, file.size() - file.size() * static_cast<size_t>(c.percent) / 100);

    const Dims dims = QueryDims(c.format, cut);
    EXPECT_TRUE(dims.ok);
    EXPECT_EQ(dims.width, whole.width);
    EXPECT_EQ(dims.height, whole.height);
    const Picture p = ReadAs(c.format, cut, c.depth);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.error, ISK_OK);
    ASSERT_EQ(p.width, whole.width);
    ASSERT_EQ(p.height, whole.height);
    EXPECT_EQ(p.palette, whole.palette);

    // The rows from the top that are as the whole file gives them.
    uint32_t same = 0;
    while (same < p.height && SameRow(p, same, whole, same))
        ++same;
    EXPECT_LT(same, p.height) << "nothing is missing";
    const Bytes fill = Fill(c, file, whole);
    switch (c.order) {
    case Order::kRows: {
        // About as many rows are kept as bytes. JPEG blocks come in rows of 16 pixels, the one the
        // cut falls in read up to it, and the last row of one takes colour from the next: below such
        // a band of two the fill begins. The last pixel's data is always gone.
        const uint32_t band = c.format == ISK_FMT_JPEG ? 32 : 0;
        EXPECT_GE(same + band, p.height * static_cast<uint32_t>(100 - 2 * c.percent) / 100);
        for (uint32_t y = same + band; y < p.height; ++y)
            EXPECT_TRUE(RowIs(p, y, fill)) << "row " << y;
        EXPECT_TRUE(PixelIs(p, p.width - 1, p.height - 1, fill));
        break;
    }
    case Order::kScans: {
        // Every block has the scans read: the picture is near the whole one everywhere, much nearer
        // than the grey of blocks without data, which shows nowhere.
        Picture grey = whole;
        for (size_t i = 0; i < grey.pixels.size(); ++i)
            grey.pixels[i] = 128;
        EXPECT_LT(MeanDifference(p, whole) * 4, MeanDifference(grey, whole));
        for (uint32_t y = 0; y < p.height; ++y)
            EXPECT_FALSE(RowIs(p, y, fill)) << "row " << y;
        break;
    }
    case Order::kPasses: {
        // The even rows are whole; the odd ones, which the last pass holds, are whole up to the cut,
        // and then repeat the row above them.
        uint32_t repeated = 1;
        while (repeated < p.height && SameRow(p, repeated, whole, repeated))
            repeated += 2;
        EXPECT_LT(repeated, p.height);
        EXPECT_GE(repeated, p.height * static_cast<uint32_t>(100 - 4 * c.percent) / 100);
        for (uint32_t y = 0; y < p.height; y += 2)
            EXPECT_TRUE(SameRow(p, y, whole, y)) << "row " << y;
        for (uint32_t y = repeated; y < p.height; y += 2)
            EXPECT_TRUE(SameRow(p, y, p, y - 1)) << "row " << y;
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CutShort, testing::ValuesIn(kCuts));

int32_t FormatOf(const std::string& name)
{
    const std::string extension = name.substr(name.rfind('.'));
    return extension == ".jpg" ? ISK_FMT_JPEG : extension == ".png" ? ISK_FMT_PNG : ISK_FMT_GIF;
}

// Cut inside the header, or where the picture's data begins, a file is refused: its size is known
// once the header is whole, but there is no row to show.
TEST(CutShortHeader, IsRefused)
{
    for (const char* name :
         {"rows.jpg", "rowsprog.jpg", "rows.png", "rowsinterlaced.png", "rows.gif", "rowsinterlaced.gif"}) {
        const int32_t format = FormatOf(name);
        const Bytes file = Fixture(name);
        const size_t start = PictureDataStart(format, file);
        ASSERT_GT(start, 2u) << name;
        for (const size_t length : {size_t{0}, size_t{2}, start / 2, start - 1, start}) {
            const Bytes cut = Cut(file, length);
            const Picture p = ReadAs(format, cut, 24);
            EXPECT_FALSE(p.ok) << name << " cut to " << length;
            EXPECT_EQ(p.error, ISK_ERR_CORRUPT) << name << " cut to " << length;
            EXPECT_EQ(QueryDims(format, cut).ok, length == start) << name << " cut to " << length;
        }
    }
}

// The offsets of a JPEG's markers, scan data skipped.
std::vector<size_t> JpegMarkers(const Bytes& b)
{
    std::vector<size_t> markers;
    for (size_t at = 2; at + 4 <= b.size() && b[at] == 0xFF && b[at + 1] != 0xD9;) {
        markers.push_back(at);
        const bool scan = b[at + 1] == 0xDA;
        at += 2 + (static_cast<size_t>(b[at + 2]) << 8 | b[at + 3]);
        while (scan && at + 1 < b.size() &&
               !(b[at] == 0xFF && b[at + 1] != 0 && (b[at + 1] < 0xD0 || b[at + 1] > 0xD7)))
            ++at;
    }
    return markers;
}

// The picture with a comment of size bytes (marker included) after its start-of-image marker, which
// moves everything after it by that many bytes.
Bytes WithComment(const Bytes& jpeg, size_t size)
{
    Bytes padded(jpeg.size() + size, 'k');
    std::copy(jpeg.begin(), jpeg.begin() + 2, padded.begin());
    padded[2] = 0xFF;
    padded[3] = 0xFE;
    padded[4] = static_cast<uint8_t>((size - 2) >> 8);
    padded[5] = static_cast<uint8_t>(size - 2);
    std::copy(jpeg.begin() + 2, jpeg.end(), padded.begin() + static_cast<std::ptrdiff_t>(2 + size));
    return padded;
}

class CutShortProgressive : public testing::Test {
protected:
    void SetUp() override
    {
        file = Fixture("rowsprog.jpg");
        const std::vector<size_t> markers = JpegMarkers(file);
        ASSERT_GE(markers.size(), 3u);
        lastScan = markers.back();
        ASSERT_EQ(file[lastScan + 1], 0xDA);
        tables = markers[markers.size() - 2];
        ASSERT_EQ(file[tables + 1], 0xC4); // the Huffman table of the last scan
        whole = ReadAs(ISK_FMT_JPEG, file, 24);
        beforeLastScan = ReadAs(ISK_FMT_JPEG, Cut(file, tables), 24);
        ASSERT_TRUE(whole.ok);
        ASSERT_TRUE(beforeLastScan.ok);
        ASSERT_NE(beforeLastScan.pixels, whole.pixels);
    }
    Bytes file;
    size_t lastScan = 0;
    size_t tables = 0;
    Picture whole;
    Picture beforeLastScan;
};

// Cut inside the marker segments between two scans, the picture shows the scans before them, as it
// does cut just before them: the segment cut short is left out whole.
TEST_F(CutShortProgressive, SegmentCutShortIsLeftOut)
{
    for (const size_t length : {tables + 1, tables + 3, tables + 20, lastScan + 1, lastScan + 4, lastScan + 9}) {
        const Picture p = ReadAs(ISK_FMT_JPEG, Cut(file, length), 24);
        ASSERT_TRUE(p.ok) << "cut to " << length;
        EXPECT_EQ(p.pixels, beforeLastScan.pixels) << "cut to " << length;
    }
}

// The decoder gets the source 64 KB at a time: a marker or a stuffed byte of scan data that
// straddles two pieces is read whole, and a segment cut short there is left out as anywhere.
TEST_F(CutShortProgressive, MarkersAcrossPieces)
{
    constexpr size_t kPiece = 65536;
    for (const size_t before : {size_t{1}, size_t{2}, size_t{3}, size_t{4}}) {
        const size_t moved = kPiece - before; // where the table's marker lands
        const Bytes padded = WithComment(file, moved - tables);
        ASSERT_EQ(padded[moved + 1], 0xC4);
        const Picture p = ReadAs(ISK_FMT_JPEG, padded, 24);
        ASSERT_TRUE(p.ok) << before;
        EXPECT_EQ(p.pixels, whole.pixels) << before;
        for (const size_t inside : {size_t{1}, size_t{3}, size_t{6}}) {
            const Picture cut = ReadAs(ISK_FMT_JPEG, Cut(padded, moved + inside), 24);
            ASSERT_TRUE(cut.ok) << before << " " << inside;
            EXPECT_EQ(cut.pixels, beforeLastScan.pixels) << before << " " << inside;
        }
    }
    const Bytes stuffed = {0xFF, 0x00};
    const auto at = std::search(file.begin() + static_cast<std::ptrdiff_t>(lastScan), file.end(), stuffed.begin(),
                                stuffed.end());
    ASSERT_NE(at, file.end());
    const Bytes padded = WithComment(file, kPiece - 1 - static_cast<size_t>(at - file.begin()));
    ASSERT_EQ(padded[kPiece - 1], 0xFF);
    const Picture p = ReadAs(ISK_FMT_JPEG, padded, 24);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.pixels, whole.pixels);
}

} // namespace
